// The test host's long replies as this client takes them: their pieces joined into the
// value the command gave, whether a text, rows or an error, with other replies between.
import { randomBytes } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { expect, test } from "vitest";

import { describirConPasarela } from "./pasarelaDePrueba";

describirConPasarela("Las respuestas largas de la pasarela", (pasarela) => {
  test("un recibo de 2 MiB llega entero y una lectura contesta mientras tanto", async () => {
    const lugar = mkdtempSync(join(tmpdir(), "zelto-larga-"));
    try {
      const bytes = randomBytes(2 * 1024 * 1024);
      const archivo = join(lugar, "recibo.pdf");
      writeFileSync(archivo, bytes);
      await pasarela().dialogo(archivo);
      const { id } = (await pasarela().invocar("zelto_adjunto_elegir")) as { id: string };
      const vista = pasarela().invocar("zelto_adjunto_ver", { id });
      const lectura = pasarela().invocar("zelto_consultar", { sql: "SELECT 7 AS n", params: [] });
      expect(await lectura).toEqual([{ n: 7 }]);
      expect(await vista).toBe(bytes.toString("base64"));
    } finally {
      rmSync(lugar, { recursive: true, force: true });
    }
  });

  test("veinte mil filas llegan como las dio el motor", async () => {
    const filas = (await pasarela().invocar("zelto_consultar", {
      sql:
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) " +
        "SELECT i, 'línea «' || i || '» \"cita\" \\ ñ' AS t FROM n",
      params: [],
    })) as { i: number; t: string }[];
    expect(filas).toHaveLength(20000);
    expect(filas[0]).toEqual({ i: 1, t: 'línea «1» "cita" \\ ñ' });
    expect(filas[19999]).toEqual({ i: 20000, t: 'línea «20000» "cita" \\ ñ' });
  });

  test("un texto largo de toda clase de caracteres llega sin cambiar uno", async () => {
    // Controls, quotes, a backslash and sequences of two to four bytes, so the pieces are
    // cut next to every kind of escape and character.
    const patron = 'a\u0001😀\\"é\n€\u001f\t';
    const [fila] = (await pasarela().invocar("zelto_consultar", {
      sql: "SELECT replace(printf('%.*c', 40000, 'x'), 'x', ?1) AS t",
      params: [patron],
    })) as { t: string }[];
    expect(fila?.t === patron.repeat(40000)).toBe(true);
  });

  test("un texto largo que el comando da tal cual llega sin cambiar un carácter", async () => {
    // An entry of ASCII alone, then one of 3,000 lines with one of them past U+00FF, so the
    // pieces come as the text's own bytes, as one byte a character and one of them, between
    // two others, as UTF-8, cut across the pipe's blocks.
    const sql = (s: string) => ({ sql: s, params: [] });
    await pasarela().invocar("zelto_ejecutar", {
      lote: [
        sql(
          "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) VALUES ('as-abre', " +
            "(SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento'), '2025-03-02', 'Apertura', " +
            "'borrador', 'manual', 'CRC')",
        ),
        sql(
          "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c, detalle) " +
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2499) " +
            "SELECT 'a-' || i, 'as-abre', i, iif(i % 2, 'cc-1.1.05', 'cc-1.1.01'), iif(i % 2, 0, 100), " +
            "iif(i % 2, 100, 0), 'linea ' || i || ' ' || hex(randomblob(20)) FROM n",
        ),
        sql("UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'as-abre'"),
        sql("UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento'"),
        sql(
          "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) VALUES ('as-largo', " +
            "(SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento'), '2025-03-04', 'Cierre «largo»', " +
            "'borrador', 'manual', 'CRC')",
        ),
        sql(
          "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c, detalle) " +
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) " +
            "SELECT 'l-' || i, 'as-largo', i, iif(i % 2, 'cc-4.1.02', 'cc-1.1.01'), iif(i % 2, 0, 100), " +
            "iif(i % 2, 100, 0), 'línea ' || i || iif(i = 1600, ' 日本 😀', '') || ' \"cita\", ñ ' || " +
            "hex(randomblob(20)) FROM n",
        ),
        sql("UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'as-largo'"),
        sql("UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento'"),
      ],
    });
    const periodo = { moneda: "CRC", desde: "2025-03-01", hasta: "2025-03-31" };
    const texto = (await pasarela().invocar("zelto_libro_diario", periodo)) as string;
    const lugar = mkdtempSync(join(tmpdir(), "zelto-larga-"));
    try {
      const archivo = join(lugar, "diario.csv");
      await pasarela().dialogo(archivo);
      expect(await pasarela().invocar("zelto_exportar_libro_diario", { ...periodo, nombre: "diario.csv" })).toBe(true);
      const escrito = readFileSync(archivo).subarray(3).toString();
      const bytes = (t: string) => Buffer.byteLength(t);
      const pieza = 256 * 1024;
      const japones = bytes(texto.slice(0, texto.indexOf("日本")));
      expect(bytes(texto.slice(0, texto.search(/[^ -~\n]/)))).toBeGreaterThan(pieza);
      expect(japones).toBeGreaterThan(pieza);
      expect(bytes(texto)).toBeGreaterThan((Math.floor(japones / pieza) + 1) * pieza);
      expect(texto === escrito).toBe(true);
      expect(texto).toContain('línea 1600 日本 😀 ""cita"", ñ ');
    } finally {
      rmSync(lugar, { recursive: true, force: true });
    }
  });

  test("dos respuestas largas a la vez y una menor tras ellas llegan cada una entera", async () => {
    // A reply alone first, past the room a reply is first given, so the next ones find
    // room left by it. Then two that come piece by piece in turn: the first is more than
    // the host's output holds, and while this process reads nothing both are written and
    // the host waits on the first. The last, shorter, comes where their bytes were.
    const texto = (patron: string, veces: number) =>
      pasarela()
        .invocar("zelto_consultar", {
          sql: "SELECT replace(printf('%.*c', ?2, 'x'), 'x', ?1) AS t",
          params: [patron, veces],
        })
        .then((filas) => (filas as { t: string }[])[0]?.t);
    expect((await texto("ef", 6_000_000)) === "ef".repeat(6_000_000)).toBe(true);
    const dos = Promise.all([texto("bc", 6_000_000), texto("áé«", 500_000)]);
    Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 500);
    const [llanas, acentos] = await dos;
    expect(llanas === "bc".repeat(6_000_000)).toBe(true);
    expect(acentos === "áé«".repeat(500_000)).toBe(true);
    expect((await texto("dñ", 200_000)) === "dñ".repeat(200_000)).toBe(true);
  });

  test("un error largo llega entero como rechazo", async () => {
    const largo = "a".repeat(300_000);
    const error = await pasarela()
      .invocar("zelto_consultar", { sql: `SELECT * FROM t${largo}`, params: [] })
      .then(
        () => "",
        (e: unknown) => String(e),
      );
    expect(error).toBe(`no such table: t${largo}`);
  });
});
