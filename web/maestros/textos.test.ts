// Every code this module can answer has its text in the module's tables of all six
// languages, with the same keys in the same order.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { expect, test } from "vitest";

import { idiomas } from "../tablasDeTexto/idiomas";
import { CODIGOS_MAESTROS } from "./errorVentas";

const TABLAS = join(dirname(fileURLToPath(import.meta.url)), "..", "tablasDeTexto");
const leer = (idioma: string) =>
  JSON.parse(readFileSync(join(TABLAS, idioma, "maestros.json"), "utf8")) as { errores: Record<string, string> };

test("cada código tiene su texto en los seis idiomas", () => {
  const base = Object.keys(leer("es").errores);
  expect([...base].sort()).toEqual([...CODIGOS_MAESTROS].sort());
  for (const idioma of idiomas) {
    const { errores } = leer(idioma);
    expect(Object.keys(errores), idioma).toEqual(base);
    for (const codigo of CODIGOS_MAESTROS) expect(errores[codigo]?.trim(), `${idioma} ${codigo}`).toBeTruthy();
  }
});
