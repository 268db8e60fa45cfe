// The six text tables hold exactly the same keys, in the same order, with the same
// placeholders, and the texts that are never translated stay as they are.
import { describe, expect, test } from "vitest";

import { idiomas } from "./idiomas";
import { tablas } from "./textos";

type Arbol = { [clave: string]: string | Arbol };

function hojas(arbol: Arbol, prefijo = ""): [string, string][] {
  return Object.entries(arbol).flatMap(([clave, valor]) =>
    typeof valor === "string" ? [[prefijo + clave, valor] as [string, string]] : hojas(valor, `${prefijo}${clave}.`),
  );
}

function marcadores(texto: string): string[] {
  return [...texto.matchAll(/\{\{\s*([^}]+?)\s*\}\}/g)].map((m) => m[1]!).sort();
}

const base = hojas(tablas.es as Arbol);

describe("las seis tablas", () => {
  test.each(idiomas.filter((i) => i !== "es"))("%s tiene las claves de es en el mismo orden", (idioma) => {
    expect(hojas(tablas[idioma] as Arbol).map(([k]) => k)).toEqual(base.map(([k]) => k));
  });

  test.each(idiomas.filter((i) => i !== "es"))("%s usa los mismos marcadores en cada texto", (idioma) => {
    const otros = new Map(hojas(tablas[idioma] as Arbol));
    for (const [clave, texto] of base) {
      expect(marcadores(otros.get(clave) ?? ""), `${idioma} ${clave}`).toEqual(marcadores(texto));
    }
  });

  test.each(idiomas)("%s no deja textos vacíos", (idioma) => {
    for (const [clave, texto] of hojas(tablas[idioma] as Arbol)) {
      expect(texto.trim(), `${idioma} ${clave}`).not.toBe("");
    }
  });

  test("los grupos van en el orden de la app", () => {
    expect(Object.keys(tablas.es)).toEqual([
      "app",
      "secciones",
      "comun",
      "barra",
      "arranque",
      "actualizacion",
      "errores",
    ]);
  });

  test.each(idiomas)("%s llama Velmar Zelto al programa y mantiene la palabra BORRAR", (idioma) => {
    const tabla = tablas[idioma];
    expect(tabla.app.nombre).toBe("Velmar Zelto");
    expect(tabla.errores.confirmacion).toContain("BORRAR");
  });

  test("los grupos que se arman con códigos tienen todas sus claves", () => {
    expect(Object.keys(tablas.es.secciones)).toHaveLength(14);
    // 51 codes, and the ledger's refusal to reverse an entry that is not posted.
    expect(Object.keys(tablas.es.errores)).toHaveLength(52);
    expect(Object.keys(tablas.es.barra.velmar)).toEqual(["conectado", "sin_conectar", "vencida", "sin_red"]);
    expect(Object.keys(tablas.es.arranque.error)).toEqual(["llavero", "masNueva", "sinNativo", "base"]);
  });
});
