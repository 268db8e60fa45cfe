// The self-test steps over the real gateway: the first use and the reopening of real
// books, the assistant with fake agents, and what each step writes. The result command,
// the updater and the restart are stand-ins: they end or replace the program itself,
// which the end-to-end journey checks with the real one.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";

import { abrirPasarela, hayPasarela, type Pasarela } from "../capaDatos/pasarela";
import { ponerPuenteDePrueba, reenviar, type Respuesta } from "../capaDatos/puenteDePrueba";
import { fallasDeLosLibros } from "../motorContable/librosDePrueba";
import paquete from "../package.json";
import { ponerAgentes } from "./agentesDePrueba.mjs";
import { correrPaso, PREGUNTA_IA } from "./pasos";
import { codigoDeFallo } from "./resultado";

const COMANDOS_DE_LA_BASE = ["zelto_abrir_base", "zelto_consultar", "zelto_ejecutar"] as const;
const COMANDOS_IA = ["zelto_ia_estado", "zelto_ia_preguntar"] as const;

interface Escrito {
  json: string;
  terminar: boolean;
  limpiarLlavero: boolean;
  registro: Record<string, unknown>;
}

// Runs one step with the gateway's commands handed on to `pasarela` (when given) and
// the rest answered by `respuestas`; what the step asked the native side to write.
async function correr(
  paso: string,
  pasarela: Pasarela | null,
  respuestas: Record<string, Respuesta> = {},
): Promise<{ escritos: Escrito[]; llamadas: { comando: string; args: Record<string, unknown> }[] }> {
  const escritos: Escrito[] = [];
  const puente = ponerPuenteDePrueba({
    ...(pasarela ? reenviar(pasarela.puente, [...COMANDOS_DE_LA_BASE, ...COMANDOS_IA]) : {}),
    "plugin:updater|check": null,
    zelto_prueba_resultado: (args: Record<string, unknown>) => {
      const json = args.json as string;
      escritos.push({
        json,
        terminar: args.terminar as boolean,
        limpiarLlavero: args.limpiarLlavero as boolean,
        registro: JSON.parse(json) as Record<string, unknown>,
      });
      return null;
    },
    ...respuestas,
  });
  await correrPaso(paso);
  return { escritos, llamadas: puente.llamadas };
}

// The one record a step wrote and ended with, without the writer's two members, after
// checking them and the layout.
function unico(escritos: Escrito[], limpiarLlavero = false): Record<string, unknown> {
  expect(escritos).toHaveLength(1);
  const [e] = escritos;
  expect({ terminar: e!.terminar, limpiarLlavero: e!.limpiarLlavero }).toEqual({ terminar: true, limpiarLlavero });
  expect(e!.json).toBe(JSON.stringify(e!.registro, null, 1));
  const { version, cuando, ...resto } = e!.registro;
  expect(version).toBe(paquete.version);
  expect(cuando).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  expect(Math.abs(Date.parse(cuando as string) - Date.now())).toBeLessThan(60_000);
  return resto;
}

const rechazo = (texto: unknown) => () => {
  throw texto;
};

const CIFRAS_DEL_PRIMER_USO = {
  ingresos_c: 18_000_000,
  gastos_c: 2_000_000,
  resultado_c: 16_000_000,
  // The bank and the VAT the expense gives credit for.
  activos_c: 23_340_000,
  balance_cuadra: true,
  caja_cierre_c: 23_080_000,
  por_cobrar: 0,
  saldo_banco_c: 23_080_000,
  clientes: 1,
  documentos: 1,
  cobros: 2,
  gastos: 1,
  // Opening balance, invoice, two collections, the expense and its payment.
  asientos: 6,
};

const CIFRAS_VACIAS = {
  ingresos_c: 0,
  gastos_c: 0,
  resultado_c: 0,
  activos_c: 0,
  balance_cuadra: true,
  caja_cierre_c: 0,
  por_cobrar: 0,
  saldo_banco_c: null,
  clientes: 0,
  documentos: 0,
  cobros: 0,
  gastos: 0,
  asientos: 0,
};

describe.skipIf(!hayPasarela)("los pasos sobre libros reales", () => {
  // Books the steps open themselves, so their first open is the one that creates them.
  let pasarela: Pasarela;
  beforeAll(async () => {
    pasarela = await abrirPasarela(undefined, { abrir: false });
  }, 30_000);
  afterAll(async () => {
    await pasarela?.cerrar();
  });
  afterEach(async () => {
    ponerPuenteDePrueba(reenviar(pasarela.puente, COMANDOS_DE_LA_BASE));
    expect(await fallasDeLosLibros()).toEqual([]);
  });

  test("primer-uso en libros vacíos, luego reabrir y actualizar sin novedad", async () => {
    const primer = unico((await correr("primer-uso", pasarela)).escritos);
    expect(primer).toEqual({
      ok: true,
      base: { ok: true, version: expect.any(Number), nueva: true, error: null },
      factura: { numero: "FAC-00001", estado: "pagada", total_c: 20_340_000 },
      iva: { debito_c: 2_340_000, credito_c: 260_000, a_pagar_c: 2_080_000 },
      cifras: CIFRAS_DEL_PRIMER_USO,
    });
    expect(Object.keys(primer)).toEqual(["ok", "base", "factura", "iva", "cifras"]);

    const reabierto = unico((await correr("reabrir", pasarela)).escritos);
    const esperado = {
      ok: true,
      base: { ok: true, version: expect.any(Number), nueva: false, error: null },
      factura: { numero: "FAC-00001", estado: "pagada" },
      cifras: CIFRAS_DEL_PRIMER_USO,
    };
    expect(reabierto).toEqual(esperado);

    for (const [check, canal] of [
      [null, "al_dia"],
      [rechazo("timeout"), "sin_canal"],
    ] as const) {
      const { escritos, llamadas } = await correr("actualizar", pasarela, { "plugin:updater|check": check });
      const registro = unico(escritos);
      expect(registro).toEqual({ ...esperado, canal });
      expect(Object.keys(registro).at(-1)).toBe("canal");
      expect(llamadas.find((l) => l.comando === "plugin:updater|check")?.args).toEqual({ timeout: 15_000 });
    }
  });

  test("una falla dentro del paso se escribe como ok false, sin dejar nada a medias", async () => {
    const largo = `sentencia 1: ${"ñ".repeat(600)}`;
    const registro = unico((await correr("primer-uso", pasarela, { zelto_ejecutar: rechazo(largo) })).escritos);
    expect(registro).toEqual({ ok: false, error: largo.slice(0, 400) });
  });
});

describe.skipIf(!hayPasarela)("reabrir en una carpeta de prueba nueva", () => {
  let pasarela: Pasarela;
  beforeAll(async () => {
    pasarela = await abrirPasarela(undefined, { abrir: false });
  }, 30_000);
  afterAll(async () => {
    await pasarela?.cerrar();
  });

  test("no encuentra libros que reabrir y lo dice", async () => {
    expect(unico((await correr("reabrir", pasarela)).escritos)).toEqual({
      ok: false,
      base: { ok: true, version: expect.any(Number), nueva: true, error: null },
      factura: null,
      cifras: CIFRAS_VACIAS,
    });
  });
});

describe.skipIf(!hayPasarela)("el paso ia con agentes falsos", () => {
  let pasarela: Pasarela;
  let raiz: string;
  let agentes: string;
  beforeAll(async () => {
    raiz = mkdtempSync(join(tmpdir(), "zelto-autoprueba-ia-"));
    agentes = join(raiz, "bin");
    // Only the fakes' folder and the system's: a real agent of this machine must not answer.
    pasarela = await abrirPasarela(undefined, {
      entorno: { ...process.env, PATH: `${agentes}:/usr/bin:/bin`, HOME: join(raiz, "casa") },
    });
  }, 30_000);
  afterAll(async () => {
    await pasarela?.cerrar();
    rmSync(raiz, { recursive: true, force: true });
  });
  afterEach(() => {
    rmSync(agentes, { recursive: true, force: true });
  });

  test.each([
    [{}, { claude: "ausente", chatgpt: "ausente", pregunto_a: null, respuesta: null }],
    [
      { claude: "disponible", codex: "disponible" },
      {
        claude: "disponible",
        chatgpt: "disponible",
        pregunto_a: "claude",
        respuesta: { estado: "disponible", largo: 5 },
      },
    ],
    [
      { claude: "sin_sesion", codex: "disponible" },
      {
        claude: "sin_sesion",
        chatgpt: "disponible",
        pregunto_a: "codex",
        respuesta: { estado: "disponible", largo: 5 },
      },
    ],
    [{ codex: "sin_sesion" }, { claude: "ausente", chatgpt: "sin_sesion", pregunto_a: null, respuesta: null }],
  ] as const)("con %j", async (puestos, esperado) => {
    ponerAgentes(agentes, puestos);
    const { escritos, llamadas } = await correr("ia", pasarela);
    expect(unico(escritos)).toEqual({ ok: true, ...esperado });
    const preguntas = llamadas.filter((l) => l.comando === "zelto_ia_preguntar").map((l) => l.args);
    expect(preguntas).toEqual(esperado.pregunto_a ? [{ programa: esperado.pregunto_a, texto: PREGUNTA_IA }] : []);
  });
});

describe("lo que escribe cada paso", () => {
  test("limpiar pide borrar también la llave de la prueba", async () => {
    expect(unico((await correr("limpiar", null)).escritos, true)).toEqual({ ok: true });
  });

  test.each(["otro", "", "primeruso"])("el paso desconocido «%s»", async (paso) => {
    expect(unico((await correr(paso, null)).escritos)).toEqual({ ok: false, error: `paso desconocido: ${paso}` });
  });

  test.each([
    ["primer-uso", { ok: false, version: 0, nueva: false, error: "llavero" }, "llavero"],
    ["reabrir", { ok: false, version: 0, nueva: false, error: "base_mas_nueva" }, "base_mas_nueva"],
    ["actualizar", { ok: false, version: 0, nueva: false, error: "base" }, "base"],
  ])("%s marca la apertura fallida", async (paso, apertura, error) => {
    const { escritos, llamadas } = await correr(paso, null, { zelto_abrir_base: apertura });
    const registro = unico(escritos);
    expect(registro).toEqual({
      ok: false,
      donde: "abrir base",
      error,
      ...(paso === "actualizar" ? { canal: "al_dia" } : {}),
    });
    expect(llamadas.some((l) => l.comando === "zelto_ejecutar")).toBe(false);
  });

  test("una apertura rechazada es una falla del paso", async () => {
    expect(unico((await correr("reabrir", null, { zelto_abrir_base: rechazo("candado") })).escritos)).toEqual({
      ok: false,
      error: "candado",
    });
  });

  test.each([
    [
      "el código de un error del programa",
      Object.assign(new Error("mensaje"), { codigo: "monto_invalido" }),
      "monto_invalido",
    ],
    ["el mensaje de un error sin código", new Error("no such table: zelto_x"), "no such table: zelto_x"],
    ["un objeto con mensaje", { message: "se cortó" }, "se cortó"],
    ["un texto del lado nativo", "sentencia 2: asiento_descuadrado", "sentencia 2: asiento_descuadrado"],
    ["otra cosa, en texto", 42, "42"],
    ["un texto largo, en sus primeros 400 caracteres", "😀".repeat(500), "😀".repeat(400)],
  ])("el error de una falla es %s", (_que, falla, error) => {
    expect(codigoDeFallo(falla)).toBe(error);
  });

  test("una escritura que falla se ignora", async () => {
    const puente = ponerPuenteDePrueba({ zelto_prueba_resultado: rechazo("Permission denied (os error 13)") });
    await expect(correrPaso("limpiar")).resolves.toBeUndefined();
    // The record, then the failure of writing it; that second failure goes nowhere.
    expect(puente.llamadasA("zelto_prueba_resultado").map((a) => JSON.parse(a.json as string).error)).toEqual([
      undefined,
      "Permission denied (os error 13)",
    ]);
  });

  test.each([
    ["la instalación reinicia el programa y no se escribe nada más", null, []],
    [
      "una instalación fallida se escribe como falla",
      rechazo("la firma del paquete no es válida"),
      [{ ok: false, error: "la firma del paquete no es válida" }],
    ],
  ])("con una actualización disponible, %s", async (_que, instalar, despues) => {
    const { escritos, llamadas } = await correr("actualizar", null, {
      "plugin:updater|check": { available: true, currentVersion: paquete.version, version: "0.2.0" },
      "plugin:updater|download_and_install": instalar,
      "plugin:process|restart": null,
    });
    const [aviso, ...resto] = escritos;
    expect(aviso).toEqual({
      json: JSON.stringify({ fase: "instalando", desde: paquete.version, hacia: "0.2.0" }),
      terminar: false,
      limpiarLlavero: false,
      registro: { fase: "instalando", desde: paquete.version, hacia: "0.2.0" },
    });
    expect(resto.map((e) => ({ ...e.registro, version: undefined, cuando: undefined }))).toEqual(
      despues.map((r) => ({ ...r, version: undefined, cuando: undefined })),
    );
    const comandos = llamadas.map((l) => l.comando);
    expect(comandos).not.toContain("zelto_abrir_base");
    expect(comandos.includes("plugin:process|restart")).toBe(instalar === null);
    expect(llamadas.find((l) => l.comando === "plugin:updater|download_and_install")?.args).toMatchObject({
      version: "0.2.0",
    });
  });
});
