// Test helper: the loopback stand-in of the account and feedback services for one test
// file, with the build settings of the page pointed at it (the account service under
// one host name, the feedback service under another) and its memory emptied before
// every test.
import { afterAll, beforeAll, beforeEach, vi } from "vitest";

import { abrirServicioDePrueba, type ServicioDePrueba } from "./servicioDePrueba.mjs";

export const CLAVE_DE_PRUEBA = "sb_publishable_prueba0123456789abcdefghijklm";

export function prepararServicioDePrueba(): () => ServicioDePrueba {
  let servicio: ServicioDePrueba | null = null;
  beforeAll(async () => {
    const certificado = process.env.ZELTO_PRUEBA_CERTIFICADO;
    const llave = process.env.ZELTO_PRUEBA_LLAVE;
    if (!certificado || !llave) {
      throw new Error(
        `sin certificado de prueba: ${process.env.ZELTO_PRUEBA_SIN_CERTIFICADO ?? "¿corrió pruebas.global.ts?"}`,
      );
    }
    servicio = await abrirServicioDePrueba({ certificado, llave, clavePublica: CLAVE_DE_PRUEBA });
  });
  afterAll(async () => {
    await servicio?.cerrar();
  });
  beforeEach(() => {
    servicio!.limpiar();
    vi.stubEnv("VITE_ORIGEN_CUENTAS", servicio!.origen);
    vi.stubEnv("VITE_ORIGEN_API", servicio!.otroOrigen);
    vi.stubEnv("VITE_CLAVE_CUENTAS", CLAVE_DE_PRUEBA);
    return () => vi.unstubAllEnvs();
  });
  return () => servicio!;
}
