// The six text tables hold exactly the same keys, in the same order, with the same
// placeholders, and the texts that are never translated stay as they are.
import { describe, expect, test } from "vitest";

import { idiomas } from "./idiomas";
import { archivosPorIdioma, tablas, unirArchivos, uniones } from "./tablas";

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

  test.each(idiomas)("%s llama Velmar Zelto al programa y mantiene la palabra BORRAR", (idioma) => {
    const tabla = tablas[idioma] as { app: Arbol; errores: Arbol };
    expect(tabla.app.nombre).toBe("Velmar Zelto");
    expect(tabla.errores.confirmacion).toContain("BORRAR");
  });
});

describe("los archivos de cada idioma", () => {
  test.each(idiomas.filter((i) => i !== "es"))("%s tiene los mismos archivos que es", (idioma) => {
    expect(Object.keys(archivosPorIdioma[idioma]).sort()).toEqual(Object.keys(archivosPorIdioma.es).sort());
  });

  test.each(idiomas)("en %s ninguna clave está en dos archivos", (idioma) => {
    expect(uniones[idioma].repetidas).toEqual([]);
  });

  test("se unen grupo por grupo en el orden de los nombres, y una clave repetida se nombra con sus dos archivos", () => {
    const { tabla, repetidas } = unirArchivos({
      tesoreria: {
        bancos: { titulo: "Bancos" },
        errores: { misma_cuenta: "Elegí dos cuentas", monto_invalido: "otro" },
      },
      errores: { errores: { inesperado: "Algo falló", monto_invalido: "Revisá el monto" } },
      ventas: { bancos: "un texto donde otro archivo tiene un grupo", errores: { inesperado: { x: "y" } } },
    });
    expect(tabla).toEqual({
      errores: { inesperado: "Algo falló", monto_invalido: "Revisá el monto", misma_cuenta: "Elegí dos cuentas" },
      bancos: { titulo: "Bancos" },
    });
    expect(Object.keys(tabla)).toEqual(["errores", "bancos"]);
    expect(repetidas).toEqual([
      "errores.monto_invalido (errores y tesoreria)",
      "bancos (tesoreria y ventas)",
      "errores.inesperado (errores y ventas)",
    ]);
  });
});
