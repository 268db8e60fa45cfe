// Every code this module can answer has its text in all six languages: in this
// module's own text file, or in the shared one when another module uses it too.
import { expect, test } from "vitest";

import { idiomas } from "../tablasDeTexto/idiomas";
import { tablas, type Arbol } from "../tablasDeTexto/tablas";
import { CODIGOS_CONCILIACION } from "./errorConciliacion";

test("cada código tiene su texto en los seis idiomas", () => {
  for (const idioma of idiomas) {
    const errores = tablas[idioma].errores as Arbol;
    for (const codigo of CODIGOS_CONCILIACION) {
      const texto = errores[codigo];
      expect(typeof texto === "string" && texto.trim() !== "", `${idioma} ${codigo}`).toBe(true);
    }
  }
});
