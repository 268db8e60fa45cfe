// The link and unlink procedures against the stand-in: a link counts only on a 2xx
// whose body says so, every other status or shape is its own failure, and the access
// token (not the client key) authorises both.
import { describe, expect, test } from "vitest";

import { CLAVE_DE_PRUEBA, prepararServicioDePrueba } from "./conServicioDePrueba";
import { RUTAS } from "./servicioDePrueba.mjs";
import { entrarConClave, type SesionCuenta } from "./sesion";
import { desvincularInstalacion, vincularInstalacion } from "./vinculo";

const servicio = prepararServicioDePrueba();
const INSTALACION = "3f1c2b7e-9d1a-4c5e-8f00-aa11bb22cc33";

async function entrar(
  cuenta: Partial<Parameters<ReturnType<typeof servicio>["agregarCuenta"]>[0]> = {},
): Promise<SesionCuenta> {
  servicio().agregarCuenta({ correo: "ana@velmar.cr", clave: "x", ...cuenta });
  return entrarConClave("ana@velmar.cr", "x");
}

describe("vincularInstalacion", () => {
  test("una cuenta activa queda vinculada a esta instalación con su nombre, correo y empresa", async () => {
    const sesion = await entrar({ nombre: "Ana Mora", empresa: "Café La Esquina" });
    expect(await vincularInstalacion(sesion, INSTALACION)).toEqual({
      nombre: "Ana Mora",
      correo: "ana@velmar.cr",
      empresa: "Café La Esquina",
    });
    const [pedido] = servicio().pedidosA(RUTAS.vincular);
    expect(pedido!.cuerpo).toEqual({ p_app: "velmar-zelto", p_installation_id: INSTALACION });
    expect(pedido!.cabeceras).toMatchObject({
      apikey: CLAVE_DE_PRUEBA,
      authorization: `Bearer ${sesion.access_token}`,
    });
    expect(servicio().vinculos.get(INSTALACION)).toBe("ana@velmar.cr");
  });

  test.each([
    ["deshabilitada", "no_habilitada"],
    ["sin_cuenta", "sin_cuenta_velmar"],
  ] as const)("una cuenta %s → %s", async (estado, codigo) => {
    const sesion = await entrar({ estado });
    await expect(vincularInstalacion(sesion, INSTALACION)).rejects.toMatchObject({ codigo });
    expect(servicio().vinculos.size).toBe(0);
  });

  test("un token vencido es credenciales", async () => {
    const sesion = await entrar();
    servicio().caducar();
    await expect(vincularInstalacion(sesion, INSTALACION)).rejects.toMatchObject({ codigo: "credenciales" });
  });

  test.each([
    [200, { linked: true }, { nombre: "", correo: "", empresa: null }],
    [
      201,
      { linked: true, name: "Ana", email: "ana@velmar.cr", institution: null },
      { nombre: "Ana", correo: "ana@velmar.cr", empresa: null },
    ],
    [200, { linked: true, name: 5, email: ["x"], institution: 9 }, { nombre: "", correo: "", empresa: null }],
  ])("estado %i con %j → %j", async (estado, cuerpo, esperado) => {
    const sesion = await entrar();
    servicio().fijar(RUTAS.vincular, { estado, cuerpo });
    expect(await vincularInstalacion(sesion, INSTALACION)).toEqual(esperado);
  });

  test.each([
    [401, { linked: true }, "credenciales"],
    [403, null, "credenciales"],
    [500, { linked: true }, "servidor"],
    [503, null, "servidor"],
    [429, null, "servidor"],
    [200, { linked: false, reason: "disabled" }, "no_habilitada"],
    [200, { linked: false, reason: "otro" }, "sin_cuenta_velmar"],
    [200, { linked: false }, "sin_cuenta_velmar"],
    // A reply of another status or shape is neither a link nor a refusal.
    [400, { linked: false }, "rechazado"],
    [404, null, "rechazado"],
    [422, { linked: true }, "rechazado"],
    [200, null, "rechazado"],
    [200, {}, "rechazado"],
    [200, { linked: "true" }, "rechazado"],
    [200, [{ linked: true }], "rechazado"],
    [204, undefined, "rechazado"],
  ])("estado %i con %j → %s", async (estado, cuerpo, codigo) => {
    const sesion = await entrar();
    servicio().fijar(RUTAS.vincular, { estado, cuerpo });
    await expect(vincularInstalacion(sesion, INSTALACION)).rejects.toMatchObject({ codigo });
  });

  test("sin red", async () => {
    const sesion = await entrar();
    servicio().fijar(RUTAS.vincular, "cortar");
    await expect(vincularInstalacion(sesion, INSTALACION)).rejects.toMatchObject({ codigo: "sin_red" });
  });
});

describe("desvincularInstalacion", () => {
  test("quita el vínculo de esta instalación con el token de la sesión", async () => {
    const sesion = await entrar();
    await vincularInstalacion(sesion, INSTALACION);
    await desvincularInstalacion(sesion, INSTALACION);
    expect(servicio().vinculos.size).toBe(0);
    expect(servicio().pedidosA(RUTAS.desvincular)[0]!.cabeceras.authorization).toBe(`Bearer ${sesion.access_token}`);
  });

  test.each([
    [401, "credenciales"],
    [500, "servidor"],
    [429, "servidor"],
    [404, "rechazado"],
  ])("estado %i → %s", async (estado, codigo) => {
    const sesion = await entrar();
    servicio().fijar(RUTAS.desvincular, { estado, cuerpo: null });
    await expect(desvincularInstalacion(sesion, INSTALACION)).rejects.toMatchObject({ codigo });
  });
});
