// Linking, the state check at start and unlinking, with the books in the real gateway
// and the account service in the loopback stand-in: what row 1 holds after each road,
// that an outage never ends a session, that the unlink reaches the service with a live
// token, and that no token ever reaches the log or the diagnostic report.
import { readFileSync } from "node:fs";
import { join } from "node:path";

import { afterEach, describe, expect, test, vi } from "vitest";

import { describirConPasarela } from "../capaDatos/pasarelaDePrueba";
import { consultar, ejecutarLote } from "../capaDatos/sql";
import { prepararServicioDePrueba } from "./conServicioDePrueba";
import { conectarCuenta, desconectarCuenta, revisarCuenta } from "./cuenta";
import { leerRegistro, type Registro } from "./registro";
import { RUTAS } from "./servicioDePrueba.mjs";
import { leerSesion, textoDeSesion, type SesionCuenta } from "./sesion";

const servicio = prepararServicioDePrueba();
const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;
const SELLO = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/;

const ANA = { correo: "ana@velmar.cr", clave: "Secreta 1", nombre: "Ana Mora", empresa: "Café La Esquina" };

async function registro(): Promise<Registro> {
  const fila = await leerRegistro();
  expect(fila).not.toBeNull();
  return fila!;
}

async function sesionGuardada(): Promise<SesionCuenta | null> {
  return leerSesion((await registro()).velmar_sesion);
}

// A linked installation whose stored session has `ms` left.
async function vinculadaQueVenceEn(ms: number): Promise<SesionCuenta> {
  servicio().agregarCuenta(ANA);
  await conectarCuenta(ANA.correo, ANA.clave);
  const sesion = { ...(await sesionGuardada())!, expires_at: Date.now() + ms };
  await ejecutarLote([
    { sql: "UPDATE zelto_registro SET velmar_sesion = ? WHERE id = 1", params: [textoDeSesion(sesion)] },
  ]);
  servicio().pedidos.length = 0;
  return sesion;
}

describirConPasarela("cuenta de la plataforma", (pasarela) => {
  afterEach(async () => {
    // Whatever road a test took, a stored session is always a whole token record and a
    // link always has its stamp.
    for (const fila of await consultar<Registro>("SELECT * FROM zelto_registro")) {
      if (fila.velmar_sesion !== null) expect(leerSesion(fila.velmar_sesion)).not.toBeNull();
      if (fila.velmar_sesion !== null) expect(fila.velmar_conectado).toMatch(SELLO);
    }
    await ejecutarLote([{ sql: "DELETE FROM zelto_registro" }]);
  });

  describe("conectarCuenta", () => {
    test("el primer vínculo crea la fila con un id nuevo y los datos de la cuenta", async () => {
      servicio().agregarCuenta(ANA);
      expect(await conectarCuenta("  Ana@Velmar.cr ", ANA.clave)).toEqual({
        nombre: "Ana Mora",
        correo: "ana@velmar.cr",
        empresa: "Café La Esquina",
      });
      const fila = await registro();
      expect(fila).toMatchObject({
        nombre: "Ana Mora",
        correo: "ana@velmar.cr",
        whatsapp: null,
        velmar_usuario: "ana@velmar.cr",
        velmar_correo: "ana@velmar.cr",
        velmar_nombre: "Ana Mora",
        velmar_empresa: "Café La Esquina",
      });
      expect(fila.instalacion_id).toMatch(UUID);
      expect(fila.creado).toMatch(SELLO);
      expect(servicio().vinculos.get(fila.instalacion_id)).toBe("ana@velmar.cr");
      expect(servicio().tokens()).toContain((await sesionGuardada())!.refresh_token);
      // The password is used for the grant and stored nowhere.
      expect(JSON.stringify(fila)).not.toContain(ANA.clave);
    });

    test("una cuenta sin nombre ni correo deja en la fila nueva el correo escrito", async () => {
      servicio().agregarCuenta(ANA);
      servicio().fijar(RUTAS.vincular, { estado: 200, cuerpo: { linked: true } });
      await conectarCuenta(" Ana@Velmar.cr", ANA.clave);
      expect(await registro()).toMatchObject({
        nombre: "Ana@Velmar.cr",
        correo: "ana@velmar.cr",
        velmar_nombre: "",
        velmar_empresa: null,
      });
    });

    test("volver a conectar después de desconectar guarda el id, el nombre y el correo de la instalación", async () => {
      await ejecutarLote([
        {
          sql: "INSERT INTO zelto_registro (id, instalacion_id, nombre, correo, whatsapp, creado) VALUES (1, 'inst-1', 'Tienda Sol', 'sol@correo.cr', '8888-1234', '2025-01-02T03:04:05.000Z')",
        },
      ]);
      servicio().agregarCuenta(ANA);
      await conectarCuenta(ANA.correo, ANA.clave);
      await desconectarCuenta();
      await conectarCuenta(ANA.correo, ANA.clave);
      expect(await registro()).toMatchObject({
        instalacion_id: "inst-1",
        nombre: "Tienda Sol",
        correo: "sol@correo.cr",
        whatsapp: "8888-1234",
        creado: "2025-01-02T03:04:05.000Z",
        velmar_nombre: "Ana Mora",
      });
      expect([...servicio().vinculos.keys()]).toEqual(["inst-1"]);
    });

    test("una clave equivocada no toca los libros", async () => {
      servicio().agregarCuenta(ANA);
      await expect(conectarCuenta(ANA.correo, "otra")).rejects.toMatchObject({ codigo: "credenciales" });
      expect(await leerRegistro()).toBeNull();
    });

    test.each([
      ["deshabilitada", "no_habilitada"],
      ["sin_cuenta", "sin_cuenta_velmar"],
    ] as const)("una cuenta %s deja la fila creada y sin vínculo (%s)", async (estado, codigo) => {
      servicio().agregarCuenta({ ...ANA, estado });
      await expect(conectarCuenta(ANA.correo, ANA.clave)).rejects.toMatchObject({ codigo });
      const fila = await registro();
      expect(fila).toMatchObject({
        nombre: "ana@velmar.cr",
        correo: "ana@velmar.cr",
        velmar_sesion: null,
        velmar_conectado: null,
      });
    });

    test("un vínculo sin respuesta deja la fila sin vínculo", async () => {
      servicio().agregarCuenta(ANA);
      servicio().fijar(RUTAS.vincular, "cortar");
      await expect(conectarCuenta(ANA.correo, ANA.clave)).rejects.toMatchObject({ codigo: "sin_red" });
      expect((await registro()).velmar_sesion).toBeNull();
    });
  });

  describe("revisarCuenta al arrancar", () => {
    test("sin fila o sin sesión: sin_conectar, sin pedir nada", async () => {
      expect(await revisarCuenta()).toBe("sin_conectar");
      await ejecutarLote([
        {
          sql: "INSERT INTO zelto_registro (id, instalacion_id, nombre, correo, creado) VALUES (1, 'i', 'n', 'c', '2025-01-02T03:04:05.000Z')",
        },
      ]);
      expect(await revisarCuenta()).toBe("sin_conectar");
      expect(servicio().pedidos).toHaveLength(0);
    });

    test("una sesión con dos minutos se usa como está y trae el nombre y la empresa al día", async () => {
      const sesion = await vinculadaQueVenceEn(120_000);
      servicio().cuentas.get(ANA.correo)!.nombre = "Ana Mora Solís";
      servicio().cuentas.get(ANA.correo)!.empresa = null;
      expect(await revisarCuenta()).toBe("conectado");
      expect(servicio().pedidosA(RUTAS.renovar)).toHaveLength(0);
      expect(await sesionGuardada()).toEqual(sesion);
      expect(await registro()).toMatchObject({ velmar_nombre: "Ana Mora Solís", velmar_empresa: null });
    });

    test("una sesión que vence en 30 segundos se renueva y se guarda la nueva", async () => {
      const vieja = await vinculadaQueVenceEn(30_000);
      expect(await revisarCuenta()).toBe("conectado");
      const nueva = (await sesionGuardada())!;
      expect(nueva.refresh_token).not.toBe(vieja.refresh_token);
      expect(servicio().pedidosA(RUTAS.vincular)[0]!.cabeceras.authorization).toBe(`Bearer ${nueva.access_token}`);
      expect(await revisarCuenta()).toBe("conectado");
    });

    test.each([
      ["el servicio rechaza la renovación", RUTAS.renovar, { estado: 400, cuerpo: { error: "invalid_grant" } }],
      ["la renovación responde sin tokens", RUTAS.renovar, { estado: 200, cuerpo: { access_token: "a" } }],
      ["el vínculo rechaza el token", RUTAS.vincular, { estado: 401, cuerpo: null }],
      ["la cuenta quedó deshabilitada", RUTAS.vincular, { estado: 200, cuerpo: { linked: false, reason: "disabled" } }],
      ["la cuenta ya no existe", RUTAS.vincular, { estado: 200, cuerpo: { linked: false } }],
    ])("%s: vencida, se borra la sesión y lo demás del vínculo queda", async (_, ruta, respuesta) => {
      await vinculadaQueVenceEn(0);
      servicio().fijar(ruta, respuesta);
      expect(await revisarCuenta()).toBe("vencida");
      expect(await registro()).toMatchObject({
        velmar_sesion: null,
        velmar_usuario: ANA.correo,
        velmar_correo: ANA.correo,
        velmar_nombre: ANA.nombre,
        velmar_empresa: ANA.empresa,
      });
      expect((await registro()).velmar_conectado).toMatch(SELLO);
    });

    test.each([
      ["la renovación da error del servidor", RUTAS.renovar, { estado: 503, cuerpo: null }],
      ["la renovación da 500", RUTAS.renovar, { estado: 500, cuerpo: { message: "boom" } }],
      ["la renovación pide esperar", RUTAS.renovar, { estado: 429, cuerpo: null }],
      ["la renovación se corta", RUTAS.renovar, "cortar" as const],
      ["el vínculo da error del servidor", RUTAS.vincular, { estado: 502, cuerpo: null }],
      ["el vínculo responde algo ilegible", RUTAS.vincular, { estado: 200, crudo: "<html>" }],
      ["el vínculo se corta", RUTAS.vincular, "cortar" as const],
    ])("%s: sin_red y la sesión sigue guardada", async (_, ruta, respuesta) => {
      const sesion = await vinculadaQueVenceEn(0);
      servicio().fijar(ruta, respuesta);
      expect(await revisarCuenta()).toBe("sin_red");
      const guardada = (await sesionGuardada())!;
      // Either the one it had or the one a successful renewal gave.
      expect([sesion.refresh_token, ...servicio().tokens()]).toContain(guardada.refresh_token);
      servicio().soltar(ruta);
      expect(await revisarCuenta()).toBe("conectado");
    });

    test("sin red del todo", async () => {
      await vinculadaQueVenceEn(0);
      vi.stubEnv("VITE_ORIGEN_CUENTAS", "https://127.0.0.1:1");
      expect(await revisarCuenta()).toBe("sin_red");
      expect(await sesionGuardada()).not.toBeNull();
    });

    test("una sesión guardada ilegible es sin_red y no se toca", async () => {
      await vinculadaQueVenceEn(120_000);
      await ejecutarLote([{ sql: "UPDATE zelto_registro SET velmar_sesion = 'acceso-no-json{' WHERE id = 1" }]);
      expect(await revisarCuenta()).toBe("sin_red");
      expect((await registro()).velmar_sesion).toBe("acceso-no-json{");
      await ejecutarLote([{ sql: "UPDATE zelto_registro SET velmar_sesion = NULL WHERE id = 1" }]);
    });

    test("desconectar mientras la revisión espera al servicio no resucita la sesión", async () => {
      await vinculadaQueVenceEn(120_000);
      let contestar!: () => void;
      const retenida = new Promise<void>((listo) => (contestar = listo));
      servicio().fijar(RUTAS.vincular, async () => {
        await retenida;
        return undefined;
      });
      const revision = revisarCuenta();
      await expect.poll(() => servicio().pedidosA(RUTAS.vincular).length).toBe(1);
      expect(await desconectarCuenta()).toBe(true);
      contestar();
      await revision;
      expect(await registro()).toMatchObject({ velmar_sesion: null, velmar_usuario: null, velmar_nombre: null });
    });
  });

  describe("desconectarCuenta", () => {
    test("con el token vencido renueva primero, y el vínculo se quita también en el servicio", async () => {
      const vieja = await vinculadaQueVenceEn(-60_000);
      servicio().caducar();
      expect(await desconectarCuenta()).toBe(true);
      const [renovacion] = servicio().pedidosA(RUTAS.renovar);
      expect(renovacion!.cuerpo).toEqual({ refresh_token: vieja.refresh_token });
      const [quitar] = servicio().pedidosA(RUTAS.desvincular);
      expect(quitar!.cabeceras.authorization).not.toBe(`Bearer ${vieja.access_token}`);
      expect(servicio().vinculos.size).toBe(0);
      expect(await registro()).toMatchObject({
        velmar_usuario: null,
        velmar_correo: null,
        velmar_nombre: null,
        velmar_empresa: null,
        velmar_sesion: null,
        velmar_conectado: null,
        nombre: ANA.nombre,
      });
    });

    test.each([
      ["el servicio no contesta", RUTAS.desvincular, "cortar" as const],
      ["el servicio da error", RUTAS.desvincular, { estado: 500, cuerpo: null }],
      ["la renovación se rechaza", RUTAS.renovar, { estado: 400, cuerpo: null }],
    ])("%s: el vínculo local se borra igual y se avisa que el servicio no lo confirmó", async (_, ruta, respuesta) => {
      await vinculadaQueVenceEn(0);
      servicio().fijar(ruta, respuesta);
      expect(await desconectarCuenta()).toBe(false);
      expect((await registro()).velmar_sesion).toBeNull();
      expect(servicio().vinculos.size).toBe(1);
    });

    test("sin sesión no llama al servicio", async () => {
      expect(await desconectarCuenta()).toBe(true);
      await ejecutarLote([
        {
          sql: "INSERT INTO zelto_registro (id, instalacion_id, nombre, correo, creado, velmar_nombre) VALUES (1, 'i', 'n', 'c', '2025-01-02T03:04:05.000Z', 'Ana')",
        },
      ]);
      expect(await desconectarCuenta()).toBe(true);
      expect(servicio().pedidos).toHaveLength(0);
      expect((await registro()).velmar_nombre).toBeNull();
    });
  });

  test("ningún token llega a la bitácora ni al diagnóstico", async () => {
    await vinculadaQueVenceEn(0);
    servicio().fijar(RUTAS.vincular, { estado: 503, cuerpo: null });
    await revisarCuenta();
    servicio().soltar(RUTAS.vincular);
    await revisarCuenta();
    // A stored record that does not parse: the engine's parse error quotes the text
    // around the fault, here the start of the access token.
    const guardada = (await registro()).velmar_sesion!;
    const rota = guardada.replace(':"acceso-', ":acceso-");
    expect(rota).not.toBe(guardada);
    await ejecutarLote([{ sql: "UPDATE zelto_registro SET velmar_sesion = ? WHERE id = 1", params: [rota] }]);
    await revisarCuenta();
    await desconectarCuenta();
    await vinculadaQueVenceEn(0);
    servicio().fijar(RUTAS.renovar, { estado: 400, cuerpo: null });
    await revisarCuenta();
    await desconectarCuenta();

    // The log lines are written in the order the commands arrive, so they are all in
    // once the report has answered.
    const diagnostico = String(await pasarela().invocar("zelto_diagnostico"));
    const bitacora = readFileSync(join(pasarela().carpeta, "bitacora.log"), "utf8");
    expect(bitacora).toContain("[velmar] revisar: servidor");
    expect(bitacora).toContain("[velmar] revisar: sesion_ilegible");
    expect(servicio().tokens().length).toBeGreaterThan(4);
    // Not a whole token, and not a piece of one either: the stand-in's tokens begin with
    // these words, which nothing else writes.
    expect(bitacora).not.toMatch(/acceso-|renovacion-/);
    expect(diagnostico).not.toMatch(/acceso-|renovacion-/);
    for (const token of servicio().tokens()) {
      expect(bitacora).not.toContain(token);
      expect(diagnostico).not.toContain(token);
    }
  });
});
