// Test helper: runs a group of tests against the real native gateway (the test host
// zelto-pasarela) on a fresh data folder and routes `invocar` to it, so the
// interface's SQL runs through the real policy, triggers and value mapping.
import { afterAll, beforeAll, beforeEach, describe } from "vitest";

import { abrirPasarela, hayPasarela, RUTA_PASARELA, type OpcionesPasarela, type Pasarela } from "./pasarela";
import { ponerPuente } from "./puente";

export { abrirPasarela, hayPasarela, RUTA_PASARELA, type Pasarela } from "./pasarela";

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
