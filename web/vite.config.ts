// Build and test settings of the interface: a relative base so the page works from
// the program's own URI scheme, every asset emitted as a file (no data addresses),
// and tests in a simulated document.
import { defineConfig } from "vitest/config";

export default defineConfig({
  base: "./",
  esbuild: { jsx: "automatic", jsxImportSource: "preact" },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    target: "es2022",
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    // Each language's text files in one chunk of their own, read only when in use.
    rollupOptions: {
      output: {
        manualChunks: (id) => {
          const idioma = /\/tablasDeTexto\/([\w-]+)\/[^/]+\.json$/.exec(id)?.[1];
          return idioma ? `textos-${idioma}` : undefined;
        },
      },
    },
  },
  server: { port: 1462, strictPort: true },
  test: {
    environment: "jsdom",
    include: ["**/*.test.{ts,tsx}"],
    exclude: ["node_modules/**", "dist/**"],
    setupFiles: ["./pruebas.setup.ts"],
    globalSetup: ["./pruebas.global.ts"],
    restoreMocks: true,
    // A loaded machine (a CI runner, parallel builds) can take seconds to draw a
    // screen the first time; a fault fails these tests whatever the limit.
    testTimeout: 20_000,
  },
});
