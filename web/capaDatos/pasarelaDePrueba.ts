// Test helper: runs a group of tests against the real native gateway (the test host
// zelto-pasarela) on a fresh data folder and routes `invocar` to it, so the
// interface's SQL runs through the real policy, triggers and value mapping.
import { afterAll, beforeAll, beforeEach, describe } from "vitest";

import { abrirPasarela, hayPasarela, RUTA_PASARELA, type OpcionesPasarela, type Pasarela } from "./pasarela";
import { invocar, ponerPuente } from "./puente";
import type { Sentencia } from "./sql";

export { abrirPasarela, hayPasarela, RUTA_PASARELA, type Pasarela } from "./pasarela";

// Writes rows as a restored copy or older books may hold them, each in the state it names
// (an invoice issued with no entry, an expense paid with no payment), through the test
// host's own command: the page's batches let a record be born only in its first state.
export async function sembrarLibros(sentencias: Sentencia[]): Promise<void> {
  await invocar("zelto_prueba_sembrar", { lote: sentencias.map((s) => ({ sql: s.sql, params: s.params ?? [] })) });
}

// A group of tests against the real gateway, each file on a fresh data folder (the host
// started with `opciones`). Without the binary the group is skipped, and its name says why.
export function describirConPasarela(
  nombre: string,
  cuerpo: (pasarela: () => Pasarela) => void,
  opciones: OpcionesPasarela = {},
): void {
  const motivo = `no existe ${RUTA_PASARELA}; construí el programa o fijá ZELTO_PASARELA`;
  if (!hayPasarela) console.warn(`Se omite «${nombre}»: ${motivo}`);
  const titulo = hayPasarela ? nombre : `${nombre} (omitido: ${motivo})`;
  describe.skipIf(!hayPasarela)(titulo, () => {
    let pasarela: Pasarela | null = null;
    beforeAll(async () => {
      pasarela = await abrirPasarela(undefined, opciones);
    }, 30_000);
    afterAll(async () => {
      await pasarela?.cerrar();
    });
    beforeEach(() => {
      ponerPuente(pasarela!.puente);
    });
    cuerpo(() => pasarela!);
  });
}
