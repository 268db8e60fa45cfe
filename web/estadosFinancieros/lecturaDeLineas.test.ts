// The trial balance worked out from every line reads them in one pass in storage order:
// the engine's plan scans the lines table once and never reaches a line or an entry
// through an index; and over books with reversals, several currencies and periods it
// answers what the reading of the daily totals answers, as the journal's export (read
// natively) holds the plain join's lines.
import { beforeAll, describe, expect, test } from "vitest";

import { ponerPuente } from "../capaDatos/puente";
import { consultar, ejecutarLote, type Sentencia, type ValorJson } from "../capaDatos/sql";
import { armarAsiento, armarReversa } from "../motorContable";
import { SQL_SUMAS_DE_LAS_LINEAS, sumasPorCuenta, sumasPorCuentaDeLasLineas } from "../motorContable/lectura";
import { describirLibros } from "../motorContable/librosDePrueba";
import { libroDiarioCsv } from "./libroDiario";

// The journal's rows as a plain join reads them.
const DIARIO_POR_JOIN =
  "SELECT a.numero, a.fecha, a.estado, a.origen, a.descripcion, l.orden, c.codigo, c.nombre AS cuenta, " +
  "l.detalle, a.moneda, l.debe_c, l.haber_c FROM zelto_asientos a JOIN zelto_asiento_lineas l ON l.asiento_id = a.id " +
  "JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id WHERE a.estado IN ('mayorizado','revertido') " +
  "AND a.moneda = ?1 AND a.fecha BETWEEN ?2 AND ?3 ORDER BY a.fecha, a.numero, l.orden";

async function plan(sql: string, params: ValorJson[]): Promise<string[]> {
  const filas = await consultar<{ detail: string }>(`EXPLAIN QUERY PLAN ${sql}`, params);
  return filas.map((f) => f.detail);
}

describirLibros("las lecturas sobre las líneas", (pasarela) => {
  beforeAll(async () => {
    ponerPuente(pasarela().puente);
    const cuentas = ["cc-1.1.01", "cc-1.1.02", "cc-1.1.03", "cc-4.1.02", "cc-3.1"];
    const lote: Sentencia[] = [];
    const ids: string[] = [];
    for (let i = 0; i < 120; i++) {
      const monto = 100 + ((i * 7919) % 50_000);
      const fecha = `2025-0${1 + (i % 6)}-${String(1 + ((i * 13) % 28)).padStart(2, "0")}`;
      const { id, sentencias } = armarAsiento({
        fecha,
        descripcion: `asiento ${i}`,
        origen: "manual",
        moneda: i % 5 === 0 ? "USD" : "CRC",
        lineas: [
          { cuenta_id: cuentas[i % 5]!, debe_c: monto, haber_c: 0, detalle: `d${i}` },
          { cuenta_id: cuentas[(i + 1) % 5]!, debe_c: 0, haber_c: monto - (i % 3) },
          ...(i % 3 === 0 ? [] : [{ cuenta_id: cuentas[(i + 2) % 5]!, debe_c: 0, haber_c: i % 3 }]),
        ],
      });
      lote.push(...sentencias);
      ids.push(id);
    }
    await ejecutarLote(lote);
    for (const id of ids.filter((_, i) => i % 9 === 4)) {
      await ejecutarLote((await armarReversa(id, "2025-06-30", "reversa", "reversa")).sentencias);
    }
  }, 60_000);

  test.each([
    ["el balance sobre las líneas", SQL_SUMAS_DE_LAS_LINEAS, ["CRC", "2025-12-31", null]],
    ["el balance sobre las líneas de un período", SQL_SUMAS_DE_LAS_LINEAS, ["CRC", "2025-03-31", "2025-02-01"]],
  ])("%s recorre las líneas una vez, sin índice", async (_caso, sql, params) => {
    const pasos = await plan(sql, params);
    // The lines once, whole; the entries once, whole; each line finds its entry in the
    // query's own table, never through the books' indexes.
    expect(pasos.filter((p) => /^(SCAN|SEARCH) l\b/.test(p))).toEqual(["SCAN l"]);
    expect(pasos.filter((p) => /^SCAN a\b/.test(p))).toEqual(["SCAN a"]);
    expect(pasos.filter((p) => /^(SCAN|SEARCH) [al] USING (?!AUTOMATIC)/.test(p))).toEqual([]);
  });

  describe.each(["CRC", "USD", "EUR"])("en %s", (moneda) => {
    test.each([
      ["2025-01-01", "2025-12-31"],
      ["2025-02-01", "2025-03-31"],
      ["2025-06-30", "2025-06-30"],
      ["2024-01-01", "2024-12-31"],
    ])("del %s al %s dan lo mismo que los totales y que la unión de siempre", async (desde, hasta) => {
      expect(await sumasPorCuentaDeLasLineas(moneda, desde, hasta)).toEqual(await sumasPorCuenta(moneda, desde, hasta));
      expect(await sumasPorCuentaDeLasLineas(moneda, null, hasta)).toEqual(await sumasPorCuenta(moneda, null, hasta));
      const filas = await consultar(DIARIO_POR_JOIN, [moneda, desde, hasta]);
      expect((await libroDiarioCsv(moneda, desde, hasta)).split("\n").filter((r) => r !== "")).toHaveLength(
        filas.length + 1,
      );
    });
  });
});
