// Lint settings of the interface: JavaScript's and TypeScript's recommended rules and
// the hooks rules (a hook called conditionally or with missing dependencies is a fault
// tests rarely see). Layout is the formatter's job (Prettier), not the linter's.
import { dirname, relative, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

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

// The layers of the interface, bottom up: what each folder may import besides itself.
// Every other folder is a bookkeeping module, which may import any layer (and other
// modules) but never the top: main.tsx and registro.ts, which alone know every module.
const RAIZ = dirname(fileURLToPath(import.meta.url));
const CAPAS = {
  tablasDeTexto: [],
  capaDatos: ["tablasDeTexto"],
  motorContable: ["tablasDeTexto", "capaDatos"],
  armazon: ["tablasDeTexto", "capaDatos"],
};
const CIMA = ["main.tsx", "registro.ts"];

const carpetaDe = (ruta) => {
  const partes = relative(RAIZ, ruta).split(sep);
  return partes[0] === ".." ? null : partes.length > 1 ? partes[0] : "";
};

const capas = {
  meta: {
    type: "problem",
    messages: { hacia: "{{desde}} no puede importar {{hacia}}: las capas apuntan hacia abajo." },
  },
  create(contexto) {
    const archivo = contexto.filename;
    const desde = carpetaDe(archivo);
    if (!desde) return {};
    const revisar = (nodo) => {
      const origen = nodo.source?.value;
      if (typeof origen !== "string" || !origen.startsWith(".")) return;
      const destino = resolve(dirname(archivo), origen);
      const hacia = carpetaDe(destino);
      if (hacia === null || hacia === desde) return;
      const permitido =
        desde in CAPAS
          ? CAPAS[desde].includes(hacia)
          : !(hacia === "" && CIMA.some((f) => relative(RAIZ, destino).startsWith(f.replace(/\.tsx?$/, ""))));
      if (!permitido)
        contexto.report({ node: nodo.source, messageId: "hacia", data: { desde, hacia: hacia || origen } });
    };
    return {
      ImportDeclaration: revisar,
      ExportNamedDeclaration: revisar,
      ExportAllDeclaration: revisar,
      ImportExpression: revisar,
    };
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
    plugins: { "react-hooks": reactHooks, zelto: { rules: { capas } } },
    rules: {
      "zelto/capas": "error",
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
