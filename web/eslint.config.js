// Lint settings of the interface: JavaScript's and TypeScript's recommended rules and
// the hooks rules (a hook called conditionally or with missing dependencies is a fault
// tests rarely see). Layout is the formatter's job (Prettier), not the linter's.
import js from "@eslint/js";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";
import ts from "typescript";
import tseslint from "typescript-eslint";

// Our hooks are named in Spanish (usarDatos, usarTextos), but the hooks rules know a
// hook only by the prefix "use". The linter reads each file with every identifier
// usarX spelt "useZX" (same length, so every position stays right) and its messages
// are spelt back.
const EN_CLAVE = "useZ";
const comoGancho = {
  meta: { name: "ganchos-usar" },
  preprocess(texto, archivo) {
    const fuente = ts.createSourceFile(archivo, texto, ts.ScriptTarget.Latest, true);
    const trozos = [];
    let desde = 0;
    const visitar = (nodo) => {
      if (ts.isIdentifier(nodo) && /^usar[A-Z0-9]/.test(nodo.text)) {
        const inicio = nodo.getStart(fuente);
        trozos.push(texto.slice(desde, inicio), EN_CLAVE);
        desde = inicio + 4;
      }
      ts.forEachChild(nodo, visitar);
    };
    visitar(fuente);
    trozos.push(texto.slice(desde));
    return [trozos.join("")];
  },
  postprocess(mensajes) {
    return mensajes.flat().map((m) => ({ ...m, message: m.message.replaceAll(/\buseZ(?=[A-Z0-9])/g, "usar") }));
  },
};

export default tseslint.config(
  { ignores: ["dist/", "node_modules/"] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ["**/*.{ts,tsx}"],
    processor: comoGancho,
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    plugins: { "react-hooks": reactHooks },
    rules: {
      "react-hooks/rules-of-hooks": "error",
      "react-hooks/exhaustive-deps": "error",
      // "_" names what a destructuring drops on purpose.
      "@typescript-eslint/no-unused-vars": [
        "error",
        { varsIgnorePattern: "^_", argsIgnorePattern: "^_", ignoreRestSiblings: true },
      ],
    },
  },
);
