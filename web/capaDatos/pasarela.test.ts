// The test host's long replies as this client takes them: their pieces joined into the
// value the command gave, whether a text, rows or an error, with other replies between.
import { randomBytes } from "node:crypto";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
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
