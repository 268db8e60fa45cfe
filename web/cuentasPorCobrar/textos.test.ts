// The sales texts in all six languages, in the sales files or in the shared ones: every
// code the sales logic can answer, every choice of the state filters, every age bucket
// and every collection method.
import { expect, test } from "vitest";

import { CODIGOS_VENTAS } from "../documentosVenta/errorVentas";
import { FILTROS_DE_ESTADO } from "../documentosVenta/lista";
import { idiomas } from "../tablasDeTexto/idiomas";
import { tablas, type Arbol } from "../tablasDeTexto/tablas";
import { tramosAntiguedad } from "./antiguedad";
import { claveDeMetodo, metodosCobro } from "./cobros";

function texto(tabla: Arbol, clave: string): string | undefined {
  let nodo: string | Arbol | undefined = tabla;
  for (const parte of clave.split(".")) nodo = typeof nodo === "object" ? nodo[parte] : undefined;
  return typeof nodo === "string" ? nodo : undefined;
}

const claves = [
  ...CODIGOS_VENTAS.map((c) => `errores.${c}`),
  // The reminder passes on the link command's refusal.
  "errores.enlace_no_permitido",
  ...new Set(Object.values(FILTROS_DE_ESTADO).flatMap((estados) => estados.map((e) => `estados.${e}`))),
  ...tramosAntiguedad.map((t) => `tramos.${t}`),
  ...metodosCobro.map(claveDeMetodo),
];

test.each(idiomas)("%s tiene cada texto de las ventas", (idioma) => {
  expect(claves.filter((c) => !texto(tablas[idioma], c)?.trim())).toEqual([]);
});

test("en es, cada método de cobro se muestra como se guarda", () => {
  expect(metodosCobro.map((m) => texto(tablas.es, claveDeMetodo(m)))).toEqual([...metodosCobro]);
});
