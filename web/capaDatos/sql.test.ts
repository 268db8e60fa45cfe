// The road of reads, batches and log lines as they reach the native side.
import { describe, expect, test } from "vitest";

import { t } from "../tablasDeTexto/textos";
import { abrirEnlace, anotarError } from "./bitacora";
import { textoDeError } from "./errores";
import { describirConPasarela } from "./pasarelaDePrueba";
import { ponerPuenteDePrueba } from "./puenteDePrueba";
import { consultar, consultarUno, ejecutarLote } from "./sql";

describe("ejecutarLote", () => {
  test("una lista vacía termina sin llamar al programa", async () => {
    const p = ponerPuenteDePrueba({});
    await ejecutarLote([]);
    expect(p.llamadas).toEqual([]);
  });

  test("manda un solo lote con los parámetros que falten como lista vacía", async () => {
    const p = ponerPuenteDePrueba({ zelto_ejecutar: [{ filas: 1, ultimoId: 1 }] });
    await ejecutarLote([{ sql: "DELETE FROM a" }, { sql: "UPDATE b SET c = ?", params: [1] }]);
    expect(p.llamadasA("zelto_ejecutar")).toEqual([
      {
        lote: [
          { sql: "DELETE FROM a", params: [] },
          { sql: "UPDATE b SET c = ?", params: [1] },
        ],
      },
    ]);
  });

  test("el rechazo del programa pasa tal cual", async () => {
    ponerPuenteDePrueba({
      zelto_ejecutar: () => {
        throw "sentencia 2: asiento_descuadrado";
      },
    });
    await expect(ejecutarLote([{ sql: "x" }])).rejects.toBe("sentencia 2: asiento_descuadrado");
  });
});

// A guard that stops its batch because the record moved on answers its own code; the
// same failure of any other statement, another failure of the guard itself, or a
// failure that names no statement, passes as the gateway said it.
const FALLA_PROPIA = "NOT NULL constraint failed: zelto_asiento_lineas.asiento_id";
const SI_FALLA = { codigo: "registro_cambiado", motor: FALLA_PROPIA };

describirConPasarela("ejecutarLote con una guarda", () => {
  const guarda = (sigue: boolean, asiento = "NULL") => ({
    sql: `INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id) SELECT 'x', ${asiento}, NULL WHERE NOT ${sigue ? 1 : 0}`,
    siFalla: SI_FALLA,
  });
  const ajuste = { sql: "UPDATE zelto_contadores SET siguiente = siguiente WHERE clave = 'asiento'" };
  const nula = { sql: "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id) SELECT 'y', NULL, NULL" };
  test.each([
    ["la guarda que no se cumple, primera", [guarda(false), ajuste], { codigo: "registro_cambiado" }],
    ["la guarda que no se cumple, después de otra", [ajuste, guarda(false)], { codigo: "registro_cambiado" }],
    ["otra sentencia que falla después de una guarda que se cumple", [guarda(true), nula], /^sentencia 2: NOT NULL/],
    [
      "la guarda que falla por otra cosa que la suya",
      [ajuste, guarda(false, "'otro'")],
      /^sentencia 2: NOT NULL constraint failed: zelto_asiento_lineas\.cuenta_id$/,
    ],
  ] as const)("%s", async (_, lote, esperado) => {
    const falla = await ejecutarLote([...lote]).then(
      () => "pasó",
      (f: unknown) => f,
    );
    if (esperado instanceof RegExp) expect(String(falla)).toMatch(esperado);
    else expect(falla).toMatchObject(esperado);
  });
});

describe("ejecutarLote con una guarda que el motor detiene por otra causa", () => {
  test.each([
    ["el disco lleno", "sentencia 1: database or disk is full"],
    ["la base bloqueada", "sentencia 1: database is locked"],
    ["las palabras de la guarda con algo más", `sentencia 1: ${FALLA_PROPIA} (2)`],
    ["las palabras de la guarda sin sentencia", FALLA_PROPIA],
  ])("%s pasa tal cual y no dice que el registro cambió", async (_, rechazo) => {
    ponerPuenteDePrueba({
      zelto_ejecutar: () => {
        throw rechazo;
      },
      zelto_bitacora_anotar: null,
    });
    const falla = await ejecutarLote([{ sql: "INSERT INTO x SELECT 1", siFalla: SI_FALLA }, { sql: "y" }]).then(
      () => "pasó",
      (f: unknown) => f,
    );
    expect(falla).toBe(rechazo);
    expect(textoDeError(falla, "prueba")).toBe(t("errores.inesperado"));
  });

  test("la falla propia de la guarda sí dice que el registro cambió", async () => {
    ponerPuenteDePrueba({
      zelto_ejecutar: () => {
        throw `sentencia 1: ${FALLA_PROPIA}`;
      },
      zelto_bitacora_anotar: null,
    });
    const falla = await ejecutarLote([{ sql: "INSERT INTO x SELECT 1", siFalla: SI_FALLA }]).then(
      () => "pasó",
      (f: unknown) => f,
    );
    expect(textoDeError(falla, "prueba")).toBe(t("errores.registro_cambiado"));
    expect(t("errores.registro_cambiado")).toMatch(/^Eso ya cambió/);
  });
});

describe("consultar", () => {
  test("manda el texto y los parámetros, y consultarUno da la primera fila o null", async () => {
    const p = ponerPuenteDePrueba({
      zelto_consultar: (a: Record<string, unknown>) => ((a.params as unknown[])[0] === 1 ? [{ x: 1 }, { x: 2 }] : []),
    });
    expect(await consultar("SELECT ?", [1])).toEqual([{ x: 1 }, { x: 2 }]);
    expect(await consultarUno("SELECT ?", [1])).toEqual({ x: 1 });
    expect(await consultarUno("SELECT ?", [2])).toBeNull();
    expect(await consultar("SELECT 1")).toEqual([]);
    expect(p.llamadasA("zelto_consultar")[3]).toEqual({ sql: "SELECT 1", params: [] });
  });
});

describe("bitácora y enlaces", () => {
  test("anotarError corta el mensaje en 1.500 caracteres sin partir ninguno", () => {
    const p = ponerPuenteDePrueba({ zelto_bitacora_anotar: null });
    anotarError("carga", new Error("😀".repeat(2000)));
    const mensaje = p.llamadasA("zelto_bitacora_anotar")[0]!.mensaje as string;
    expect(Array.from(mensaje)).toHaveLength(1500);
    expect(mensaje.endsWith("😀")).toBe(true);
  });

  test("anotarError no se entera si la bitácora falla", async () => {
    ponerPuenteDePrueba({});
    expect(() => anotarError("carga", "x")).not.toThrow();
    await Promise.resolve();
  });

  test("abrirEnlace anota el rechazo en el área enlace y no falla", async () => {
    const p = ponerPuenteDePrueba({
      zelto_abrir_enlace: () => {
        throw "enlace_no_permitido";
      },
      zelto_bitacora_anotar: null,
    });
    await abrirEnlace("https://fuera.example");
    expect(p.llamadasA("zelto_bitacora_anotar")).toEqual([{ area: "enlace", mensaje: "enlace_no_permitido" }]);
  });
});

describirConPasarela("consultas y lotes en la base real", () => {
  test("las filas vuelven como objetos por nombre de columna, con sus tipos", async () => {
    expect(
      await consultar("SELECT ?1 AS entero, ?2 AS real, ?3 AS texto, ?4 AS nada, ?5 AS lista", [
        7,
        1.5,
        "ñ",
        null,
        [1, 2],
      ]),
    ).toEqual([{ entero: 7, real: 1.5, texto: "ñ", nada: null, lista: "[1,2]" }]);
    expect(await consultarUno("SELECT clave FROM zelto_contadores WHERE clave = ?", ["no-hay"])).toBeNull();
  });

  test("una lectura que intenta escribir se rechaza y no cambia nada", async () => {
    const falla = await consultar("UPDATE zelto_contadores SET siguiente = 99").catch((f: unknown) => f);
    expect(typeof falla).toBe("string");
    expect(await consultar("SELECT MAX(siguiente) AS m FROM zelto_contadores WHERE clave <> 'asiento'")).toEqual([
      { m: 1 },
    ]);
  });

  test("un lote que falla en su segunda sentencia no deja la primera", async () => {
    const falla = await ejecutarLote([
      { sql: "INSERT INTO zelto_ajustes (clave, valor) VALUES (?, ?)", params: ["lote_a", "1"] },
      { sql: "INSERT INTO zelto_ajustes (clave, valor) VALUES (?, ?)", params: ["lote_a", "2"] },
    ]).catch((f: unknown) => f);
    expect(String(falla)).toMatch(/^sentencia 2: /);
    expect(await consultar("SELECT valor FROM zelto_ajustes WHERE clave = 'lote_a'")).toEqual([]);
  });
});
