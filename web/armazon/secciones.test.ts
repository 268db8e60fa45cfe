// Every section of the menu and its foot has its label in all six text tables.
import { describe, expect, test } from "vitest";

import { idiomas } from "../tablasDeTexto/idiomas";
import { tablas, type Arbol } from "../tablasDeTexto/tablas";
import { secciones, seccionesPie } from "./secciones";

describe("textos de las secciones", () => {
  test.each(idiomas)("%s nombra cada sección", (idioma) => {
    const nombres = tablas[idioma].secciones as Arbol;
    for (const { clave } of [...secciones, ...seccionesPie]) {
      expect(typeof nombres[clave] === "string" && nombres[clave] !== "", `${idioma} secciones.${clave}`).toBe(true);
    }
  });
});
