// Every failure code of the account and of feedback has its text under registro.falla
// in all six languages, and the six tables of this module hold the same keys in the
// same order with the same placeholders.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { expect, test } from "vitest";

import { idiomas } from "../tablasDeTexto/idiomas";
import { CODIGOS_CUENTA } from "./errorCuenta";

type Arbol = { [clave: string]: string | Arbol };

const TABLAS = join(dirname(fileURLToPath(import.meta.url)), "..", "tablasDeTexto");
const leer = (idioma: string) =>
  JSON.parse(readFileSync(join(TABLAS, idioma, "cuentaPlataforma.json"), "utf8")) as Arbol;

function hojas(arbol: Arbol, prefijo = ""): [string, string][] {
  return Object.entries(arbol).flatMap(([clave, valor]) =>
    typeof valor === "string" ? [[prefijo + clave, valor] as [string, string]] : hojas(valor, `${prefijo}${clave}.`),
  );
}

const marcadores = (texto: string) => [...texto.matchAll(/\{\{\s*([^}]+?)\s*\}\}/g)].map((m) => m[1]).sort();

test("cada código de falla tiene su texto", () => {
  const falla = (leer("es").registro as Arbol).falla as Arbol;
  expect(Object.keys(falla).sort()).toEqual([...CODIGOS_CUENTA].sort());
});

test.each(idiomas)(
  "%s tiene las claves de es, en el mismo orden, con los mismos marcadores y sin textos vacíos",
  (idioma) => {
    const base = hojas(leer("es"));
    const propias = hojas(leer(idioma));
    expect(propias.map(([clave]) => clave)).toEqual(base.map(([clave]) => clave));
    for (const [i, [clave, texto]] of propias.entries()) {
      expect(texto.trim(), `${idioma} ${clave}`).not.toBe("");
      expect(marcadores(texto), `${idioma} ${clave}`).toEqual(marcadores(base[i]![1]));
    }
  },
);
