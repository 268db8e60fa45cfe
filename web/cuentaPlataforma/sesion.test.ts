// The password grant and the renewal of the token record against the stand-in: which
// replies give a session and which failure each other reply is, and that only a
// refusal ends a session while an outage leaves it for later.
import { describe, expect, test } from "vitest";

import { prepararServicioDePrueba } from "./conServicioDePrueba";
import { RUTAS } from "./servicioDePrueba.mjs";
import {
  entrarConClave,
  leerSesion,
  renovarSesion,
  sesionDeRespuesta,
  textoDeSesion,
  type SesionCuenta,
} from "./sesion";

const servicio = prepararServicioDePrueba();

const tokens = { access_token: "a", refresh_token: "r" };

describe("entrarConClave", () => {
  test("el correo viaja recortado y en minúsculas; la sesión trae los dos tokens y su vencimiento", async () => {
    servicio().agregarCuenta({ correo: "ana@velmar.cr", clave: "Secreta 1" });
    servicio().servicio.duracion = 120;
    const antes = Date.now();
    const sesion = await entrarConClave("  Ana@Velmar.CR ", "Secreta 1");
    expect(servicio().pedidosA(RUTAS.clave)[0]!.cuerpo).toEqual({ email: "ana@velmar.cr", password: "Secreta 1" });
    expect(servicio().tokens()).toEqual([sesion.access_token, sesion.refresh_token]);
    expect(sesion.expires_at).toBeGreaterThanOrEqual(antes + 120_000);
    expect(sesion.expires_at).toBeLessThanOrEqual(Date.now() + 120_000);
  });

  test("una contraseña equivocada es credenciales", async () => {
    servicio().agregarCuenta({ correo: "ana@velmar.cr", clave: "Secreta 1" });
    await expect(entrarConClave("ana@velmar.cr", "secreta 1")).rejects.toMatchObject({ codigo: "credenciales" });
  });

  test.each([
    [400, { error: "invalid_grant" }, "credenciales"],
    [401, null, "credenciales"],
    [422, { msg: "email inválido" }, "credenciales"],
    [500, null, "servidor"],
    [503, { message: "mantenimiento" }, "servidor"],
    [429, { message: "rate limit" }, "servidor"],
    [200, { access_token: "a" }, "rechazado"],
    [200, { access_token: "a", refresh_token: "" }, "rechazado"],
    [200, { access_token: 7, refresh_token: "r" }, "rechazado"],
    [200, null, "rechazado"],
    [404, tokens, "rechazado"],
    [403, tokens, "rechazado"],
  ])("estado %i con %j → %s", async (estado, cuerpo, codigo) => {
    servicio().fijar(RUTAS.clave, { estado, cuerpo });
    await expect(entrarConClave("ana@velmar.cr", "x")).rejects.toMatchObject({ codigo });
  });

  test("sin red", async () => {
    servicio().fijar(RUTAS.clave, "cortar");
    await expect(entrarConClave("ana@velmar.cr", "x")).rejects.toMatchObject({ codigo: "sin_red" });
  });
});

describe("sesionDeRespuesta", () => {
  test.each([
    ["ausente", undefined, 3600],
    ["120", 120, 120],
    ["cero", 0, 3600],
    ["negativo", -5, 3600],
    ["en texto", "7200", 3600],
    ["infinito", Number.POSITIVE_INFINITY, 3600],
    ["con decimales", 1.5, 1.5],
  ])("expires_in %s vale %s segundos", (_, expires_in, segundos) => {
    expect(sesionDeRespuesta({ ...tokens, expires_in }, 1_000_000)).toEqual({
      ...tokens,
      expires_at: 1_000_000 + segundos * 1000,
    });
  });
});

describe("renovarSesion", () => {
  async function sesionQueVenceEn(ms: number): Promise<SesionCuenta> {
    servicio().agregarCuenta({ correo: "ana@velmar.cr", clave: "x" });
    const s = await entrarConClave("ana@velmar.cr", "x");
    return { ...s, expires_at: Date.now() + ms };
  }

  test("con dos minutos por delante se usa como está, sin pedir nada", async () => {
    const sesion = await sesionQueVenceEn(120_000);
    expect(await renovarSesion(sesion)).toBe(sesion);
    expect(servicio().pedidosA(RUTAS.renovar)).toHaveLength(0);
  });

  test.each([
    ["30 segundos", 30_000],
    ["vencida hace una hora", -3_600_000],
  ])("%s: se renueva con el token de renovación", async (_, ms) => {
    const sesion = await sesionQueVenceEn(ms);
    const nueva = await renovarSesion(sesion);
    expect(servicio().pedidosA(RUTAS.renovar)[0]!.cuerpo).toEqual({ refresh_token: sesion.refresh_token });
    expect(nueva.access_token).not.toBe(sesion.access_token);
    expect(nueva.refresh_token).not.toBe(sesion.refresh_token);
    expect(nueva.expires_at).toBeGreaterThan(Date.now() + 3_500_000);
  });

  test("un token de renovación que el servicio no conoce es credenciales", async () => {
    const sesion = await sesionQueVenceEn(0);
    await renovarSesion(sesion);
    // The stand-in, like the real service, retires a refresh token once used.
    await expect(renovarSesion(sesion)).rejects.toMatchObject({ codigo: "credenciales" });
  });

  test.each([
    [400, null, "credenciales"],
    [401, null, "credenciales"],
    [403, null, "credenciales"],
    [422, null, "credenciales"],
    [200, { access_token: "a" }, "credenciales"],
    [201, {}, "credenciales"],
    [500, null, "servidor"],
    [502, null, "servidor"],
    [503, { message: "mantenimiento" }, "servidor"],
    [429, null, "servidor"],
  ])("estado %i con %j → %s", async (estado, cuerpo, codigo) => {
    const sesion = await sesionQueVenceEn(0);
    servicio().fijar(RUTAS.renovar, { estado, cuerpo });
    await expect(renovarSesion(sesion)).rejects.toMatchObject({ codigo });
  });

  test("sin red", async () => {
    const sesion = await sesionQueVenceEn(0);
    servicio().fijar(RUTAS.renovar, "cortar");
    await expect(renovarSesion(sesion)).rejects.toMatchObject({ codigo: "sin_red" });
  });
});

describe("la sesión guardada", () => {
  const buena = { access_token: "a", refresh_token: "r", expires_at: 1_700_000_000_000 };

  test("ida y vuelta", () => {
    expect(leerSesion(textoDeSesion(buena))).toEqual(buena);
  });

  test.each([
    ["texto que no es JSON", "acceso-secreto{"],
    ["null", "null"],
    ["un arreglo", "[1,2]"],
    ["sin refresh_token", JSON.stringify({ access_token: "a", expires_at: 1 })],
    ["un token vacío", JSON.stringify({ ...buena, access_token: "" })],
    ["vencimiento en texto", JSON.stringify({ ...buena, expires_at: "1700000000000" })],
    ["nada", null],
  ])("%s no es una sesión", (_, texto) => {
    expect(leerSesion(texto)).toBeNull();
  });
});
