// The sales modules' own text tables: the six languages with the same keys and
// placeholders, a text for every code the sales logic can answer and for every
// collection method.
import { expect, test } from "vitest";

import { CODIGOS_VENTAS } from "../documentosVenta/errorVentas";
import { idiomas } from "../tablasDeTexto/idiomas";
import { claveDeMetodo, metodosCobro } from "./cobros";

type Arbol = { [clave: string]: string | Arbol };

const tablas = import.meta.glob<Arbol>("../tablasDeTexto/*/{documentosVenta,cuentasPorCobrar}.json", {
  eager: true,
  import: "default",
});

function tabla(idioma: string, modulo: string): Arbol {
  const t = tablas[`../tablasDeTexto/${idioma}/${modulo}.json`];
  if (!t) throw new Error(`falta ${idioma}/${modulo}.json`);
  return t;
}

function hojas(arbol: Arbol, prefijo = ""): [string, string][] {
  return Object.entries(arbol).flatMap(([clave, valor]) =>
    typeof valor === "string" ? [[prefijo + clave, valor] as [string, string]] : hojas(valor, `${prefijo}${clave}.`),
  );
}

const marcadores = (texto: string) => [...texto.matchAll(/\{\{\s*([^}]+?)\s*\}\}/g)].map((m) => m[1]).sort();

test.each(["documentosVenta", "cuentasPorCobrar"].flatMap((m) => idiomas.map((i) => [m, i] as const)))(
  "%s en %s: las claves de es, con sus marcadores y sin textos vacíos",
  (modulo, idioma) => {
    const base = hojas(tabla("es", modulo));
    const otra = hojas(tabla(idioma, modulo));
    expect(otra.map(([k]) => k)).toEqual(base.map(([k]) => k));
    for (const [clave, texto] of otra) {
      expect(texto.trim(), `${idioma} ${clave}`).not.toBe("");
      expect(marcadores(texto), `${idioma} ${clave}`).toEqual(marcadores(new Map(base).get(clave)!));
    }
  },
);

test("cada código de las ventas tiene su texto", () => {
  const errores = {
    ...(tabla("es", "documentosVenta")["errores"] as Arbol),
    ...(tabla("es", "cuentasPorCobrar")["errores"] as Arbol),
  };
  expect(CODIGOS_VENTAS.filter((c) => typeof errores[c] !== "string")).toEqual([]);
});

test("cada método de cobro tiene su texto, y en es es el método mismo", () => {
  const metodos = (tabla("es", "cuentasPorCobrar")["cobros"] as Arbol)["metodos"] as Arbol;
  expect(metodosCobro.map((m) => metodos[claveDeMetodo(m).replace("cobros.metodos.", "")])).toEqual([...metodosCobro]);
});
