// The assistant's texts in all six tables: one label per state and one remedy per
// state that has one, each naming the provider where the es text does, and card texts
// that speak of this system (Linux), never of Windows.
import { expect, test } from "vitest";

import { idiomas } from "../tablasDeTexto/idiomas";
import { tablas, type Arbol } from "../tablasDeTexto/tablas";
import { ESTADOS_IA } from "./proveedores";

const hojas = (arbol: Arbol): string[] => Object.values(arbol).flatMap((v) => (typeof v === "string" ? [v] : hojas(v)));

test.each(idiomas)("%s: cada estado tiene su etiqueta y su remedio", (idioma) => {
  const ia = tablas[idioma].ia as Arbol;
  const estados = ia.estados as Arbol;
  const remedios = ia.remedio as Arbol;
  for (const estado of ESTADOS_IA) {
    expect(typeof estados[estado], `${idioma} ${estado}`).toBe("string");
    if (estado === "disponible") continue;
    const remedio = remedios[estado];
    expect(typeof remedio, `${idioma} remedio ${estado}`).toBe("string");
    expect(String(remedio).includes("{{nombre}}"), `${idioma} remedio ${estado}`).toBe(estado !== "cancelado");
  }
});

test.each(idiomas)("%s: las tarjetas hablan de Linux, no de Windows", (idioma) => {
  const textos = [...hojas(tablas[idioma].ia as Arbol), ...hojas(tablas[idioma].asistente as Arbol)];
  expect(textos.filter((x) => /windows/i.test(x))).toEqual([]);
  expect((tablas[idioma].ia as Arbol).soloLee).toMatch(/Linux/);
});

test.each(idiomas)("%s: lo que la tarjeta dice de una instalación que no se puede", (idioma) => {
  const ia = tablas[idioma].ia as Arbol;
  expect(String(ia.sinInstalador)).toMatch(/\{\{nombre\}\}.*Codex.*PATH/s);
  expect(String(ia.otraInstalacion)).toContain("{{otro}}");
  expect(String(ia.falloMotivo)).toContain("{{motivo}}");
});
