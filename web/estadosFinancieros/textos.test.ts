// Every origin of the journal has its label for the reports, and the report's code has
// its text, in all six languages.
import { expect, test } from "vitest";

import { ORIGENES } from "../motorContable";
import { idiomas } from "../tablasDeTexto/idiomas";
import { tablas, type Arbol } from "../tablasDeTexto/tablas";
import { CODIGOS_REPORTES } from "./errorReportes";

test("cada origen y cada código tiene su texto en los seis idiomas", () => {
  for (const idioma of idiomas) {
    const reportes = tablas[idioma].reportes as Arbol;
    const errores = tablas[idioma].errores as Arbol;
    for (const origen of ORIGENES) {
      const texto = (reportes.origenes as Arbol)[origen];
      expect(typeof texto === "string" && texto.trim() !== "", `${idioma} ${origen}`).toBe(true);
    }
    for (const codigo of CODIGOS_REPORTES) {
      const texto = errores[codigo];
      expect(typeof texto === "string" && texto.trim() !== "", `${idioma} ${codigo}`).toBe(true);
    }
  }
});
