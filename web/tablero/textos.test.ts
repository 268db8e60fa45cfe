// Every code this module can answer has its text in all six languages, and so does
// every alert class, profile, circuit and first step the screens name by key.
import { expect, test } from "vitest";

import { idiomas } from "../tablasDeTexto/idiomas";
import { tablas, type Arbol } from "../tablasDeTexto/tablas";
import { CLASES_ALERTA } from "./alertas";
import { PERFILES } from "./ElegirPerfil";
import { CODIGOS_TABLERO } from "./errorTablero";
import { ETAPAS, PASOS } from "./panorama";

function texto(arbol: Arbol, ruta: string): unknown {
  return ruta
    .split(".")
    .reduce<unknown>((n, parte) => (typeof n === "object" && n !== null ? (n as Arbol)[parte] : undefined), arbol);
}

test.each(idiomas)("en %s cada código y cada clave armada tiene su texto", (idioma) => {
  const claves = [
    ...CODIGOS_TABLERO.map((c) => `errores.${c}`),
    ...CLASES_ALERTA.map((c) => `alertas.${c}`),
    ...PERFILES.flatMap(({ perfil }) => [`panorama.perfiles.${perfil}.nombre`, `panorama.perfiles.${perfil}.texto`]),
    ...ETAPAS.flatMap((e) => ["nombre", "texto", "enMarcha", "pendiente"].map((k) => `panorama.etapas.${e}.${k}`)),
    ...PASOS.flatMap((p) => [`primeros.pasos.${p}.texto`, `primeros.pasos.${p}.boton`]),
  ];
  for (const clave of claves) {
    const valor = texto(tablas[idioma], clave);
    expect(typeof valor === "string" && valor.trim() !== "", `${idioma} ${clave}`).toBe(true);
  }
});
