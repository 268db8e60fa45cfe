// Every code purchases can fail with has a text in each of the six languages, in the
// shared error group or in this module's own table, and the module's own tables hold
// the same keys in every language.
import { describe, expect, test } from "vitest";

import en from "../tablasDeTexto/en/cuentasPorPagar.json";
import es from "../tablasDeTexto/es/cuentasPorPagar.json";
import esES from "../tablasDeTexto/es-ES/cuentasPorPagar.json";
import fr from "../tablasDeTexto/fr/cuentasPorPagar.json";
import it from "../tablasDeTexto/it/cuentasPorPagar.json";
import zh from "../tablasDeTexto/zh/cuentasPorPagar.json";
import { tablas } from "../tablasDeTexto/textos";
import { CODIGOS_COMPRAS } from "./errorCompras";

const PROPIAS = { es, "es-ES": esES, en, it, fr, zh } as const;

const claves = (x: unknown, prefijo = ""): string[] =>
  typeof x === "object" && x !== null
    ? Object.entries(x).flatMap(([k, v]) => claves(v, prefijo === "" ? k : `${prefijo}.${k}`))
    : [prefijo];

describe.each(Object.keys(PROPIAS) as (keyof typeof PROPIAS)[])("textos de compras en %s", (idioma) => {
  test("cada código tiene su texto", () => {
    const errores: Record<string, unknown> = { ...tablas[idioma].errores, ...PROPIAS[idioma].errores };
    const sinTexto = CODIGOS_COMPRAS.filter((c) => typeof errores[c] !== "string" || errores[c] === "");
    expect(sinTexto).toEqual([]);
  });

  test("la tabla propia tiene las mismas claves que la de es", () => {
    expect(claves(PROPIAS[idioma])).toEqual(claves(es));
  });
});
