// The codes taxes can answer show their text in all six languages, the one without a
// text of its own shows the generic one, and every taxpayer table and record type the
// computations name has its label.
import { expect, test } from "vitest";

import { textoDeError } from "../capaDatos/errores";
import { idiomas } from "../tablasDeTexto/idiomas";
import { tablas, type Arbol } from "../tablasDeTexto/tablas";
import { t } from "../tablasDeTexto/textos";
import { ErrorImpuestos } from "./errorImpuestos";
import { TABLAS_RENTA } from "./formularios";
import { IMPUESTOS_FISCALES, TIPOS_REGISTRO } from "./registrosFiscales";

const hoja = (arbol: Arbol, ruta: string) =>
  ruta.split(".").reduce<string | Arbol | undefined>((n, p) => (typeof n === "object" ? n[p] : undefined), arbol);

test("cada código y cada nombre tiene su texto en los seis idiomas", () => {
  const rutas = [
    "errores.tasa_invalida",
    ...TABLAS_RENTA.map((x) => `impuestos.tablas.${x}`),
    ...IMPUESTOS_FISCALES.map((x) => `impuestos.impuestos.${x}`),
    ...TIPOS_REGISTRO.map((x) => `impuestos.tipos.${x}`),
  ];
  for (const idioma of idiomas) {
    for (const ruta of rutas) {
      const texto = hoja(tablas[idioma], ruta);
      expect(typeof texto === "string" && texto.trim() !== "", `${idioma} ${ruta}`).toBe(true);
    }
  }
});

test("datos inválidos no tiene texto propio: se ve el texto general", () => {
  expect(textoDeError(new ErrorImpuestos("datos_invalidos"), "prueba")).toBe(t("errores.inesperado"));
  expect(textoDeError(new ErrorImpuestos("tasa_invalida"), "prueba")).toBe("La tasa tiene que estar entre 0 y 100.");
});
