// The reading rule through the real gateway: posted and reversed entries count, drafts
// never do, each currency is summed alone, and the dates bound the selection.
import { expect, test } from "vitest";

import { consultar, ejecutarLote, type Sentencia } from "../capaDatos/sql";
import { armarAsiento, type LineaAsiento } from "./asientos";
import { saldoDeCuentaSql, saldoNatural, sumasPorCuenta, type SumaDeCuenta, type TipoCuenta } from "./lectura";
import { asiento, describirLibros, L, mayorizar, rechazo } from "./librosDePrueba";
import { armarReversa } from "./reversa";

// The reading rule straight over the lines: what the daily totals must always agree with.
function sumasDeLasLineas(moneda: string, desde: string | null, hasta: string): Promise<SumaDeCuenta[]> {
  return consultar<SumaDeCuenta>(
    "SELECT c.id, c.codigo, c.nombre, c.tipo, c.subtipo, c.padre_id, " +
      "sum(l.debe_c) AS debe_c, sum(l.haber_c) AS haber_c " +
      "FROM zelto_asiento_lineas l JOIN zelto_asientos a ON a.id = l.asiento_id " +
      "JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id " +
      "WHERE a.estado IN ('mayorizado','revertido') AND a.moneda = ?1 AND a.fecha <= ?2 " +
      "AND (?3 IS NULL OR a.fecha >= ?3) GROUP BY c.id ORDER BY c.codigo",
    [moneda, hasta, desde],
  );
}

// A fixed seed, so a failure can be replayed.
function azarDesde(semilla: number): () => number {
  let a = semilla >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

describirLibros("lectura de los libros", () => {
  test("cuenta lo mayorizado y lo revertido de una moneda, nunca un borrador", async () => {
    await mayorizar([L(1000, 0, "cc-1.1.01"), L(0, 1000, "cc-3.1")], { fecha: "2025-01-10" });
    const revertido = await mayorizar([L(300, 0, "cc-1.1.02"), L(0, 300, "cc-3.1")], { fecha: "2025-02-10" });
    await mayorizar([L(99900, 0, "cc-1.1.01"), L(0, 99900, "cc-3.1")], { fecha: "2025-01-10", moneda: "USD" });
    const borrador = armarAsiento(asiento([L(5, 0, "cc-1.1.01"), L(0, 5, "cc-3.1")], { mayorizar: false }));
    await ejecutarLote(borrador.sentencias);

    const fila = (codigo: string, debe_c: number, haber_c: number) =>
      expect.objectContaining({ codigo, debe_c, haber_c });
    expect(await sumasPorCuenta("CRC", null, "2025-12-31")).toEqual([
      fila("1.1.01", 1000, 0),
      fila("1.1.02", 300, 0),
      fila("3.1", 0, 1300),
    ]);

    await ejecutarLote((await armarReversa(revertido, "2025-03-10", "Reversa", "reversa")).sentencias);
    expect(await sumasPorCuenta("CRC", null, "2025-12-31")).toEqual([
      fila("1.1.01", 1000, 0),
      fila("1.1.02", 300, 300),
      fila("3.1", 300, 1300),
    ]);
    expect(await sumasPorCuenta("CRC", "2025-02-01", "2025-02-28")).toEqual([
      fila("1.1.02", 300, 0),
      fila("3.1", 0, 300),
    ]);
    expect(await sumasPorCuenta("USD", null, "2025-01-09")).toEqual([]);
    expect(await sumasPorCuenta("EUR", null, "2025-12-31")).toEqual([]);

    await ejecutarLote([{ sql: "DELETE FROM zelto_asientos WHERE id = ?1", params: [borrador.id] }]);
  });

  test("en libros al azar con reversiones, borradores y lotes fallidos, las sumas son las de las líneas", async () => {
    const azar = azarDesde(17);
    const uno = <T>(lista: readonly T[]): T => lista[Math.floor(azar() * lista.length)]!;
    const CUENTAS = ["cc-1.1.01", "cc-1.1.02", "cc-1.1.03", "cc-2.1.01", "cc-3.1", "cc-4.1.02", "cc-5.2.03"];
    const MONEDAS = ["CRC", "USD", "EUR"] as const;
    // Few days, so entries share them; the bounds fall on, between and beyond them.
    const DIAS = ["2024-12-31", "2025-01-01", "2025-01-15", "2025-02-28", "2025-03-01"];
    const LIMITES = [null, "2024-12-30", ...DIAS, "2025-02-01", "2025-12-31"];

    const lineasAlAzar = (): LineaAsiento[] => {
      const lineas: LineaAsiento[] = [];
      let saldo = 0;
      for (let i = 0, n = 1 + Math.floor(azar() * 4); i < n; i++) {
        const m = Math.floor(azar() * 5000);
        // Now and then a line whose sides cancel: it stays, as a line of zero.
        const cancela = azar() < 0.1;
        lineas.push(L(m, cancela ? m : 0, uno(CUENTAS)));
        saldo += cancela ? 0 : m;
      }
      lineas.push(L(0, saldo + 1, uno(CUENTAS)));
      lineas[0] = { ...lineas[0]!, debe_c: lineas[0]!.debe_c + 1 };
      return lineas;
    };

    const mayorizados: string[] = [];
    const borradores: string[] = [];
    for (let vuelta = 0; vuelta < 40; vuelta++) {
      const lote: Sentencia[] = [];
      const nuevos: string[] = [];
      for (let k = 0, n = 1 + Math.floor(azar() * 3); k < n; k++) {
        const que = azar();
        if (que < 0.2 && mayorizados.length > 0) {
          const id = mayorizados.splice(Math.floor(azar() * mayorizados.length), 1)[0]!;
          lote.push(...(await armarReversa(id, uno(DIAS), "Reversa", "reversa", id)).sentencias);
        } else if (que < 0.3 && borradores.length > 0) {
          const id = borradores.splice(Math.floor(azar() * borradores.length), 1)[0]!;
          lote.push({ sql: "DELETE FROM zelto_asientos WHERE id = ?1", params: [id] });
        } else {
          const borrador = que > 0.85;
          const a = armarAsiento(
            asiento(lineasAlAzar(), { fecha: uno(DIAS), moneda: uno(MONEDAS), mayorizar: !borrador }),
          );
          lote.push(...a.sentencias);
          (borrador ? borradores : nuevos).push(a.id);
        }
      }
      if (azar() < 0.15 && (mayorizados.length > 0 || nuevos.length > 0)) {
        // The batch posts and reverses, then trips a guard: nothing of it may stay.
        lote.push({ sql: "UPDATE zelto_asientos SET descripcion = 'otra' WHERE estado = 'mayorizado'", params: [] });
        expect(String(await rechazo(lote))).toContain("asiento_mayorizado");
        borradores.splice(
          0,
          borradores.length,
          ...(await consultar<{ id: string }>("SELECT id FROM zelto_asientos WHERE estado = 'borrador'")).map(
            (f) => f.id,
          ),
        );
        mayorizados.splice(
          0,
          mayorizados.length,
          ...(await consultar<{ id: string }>("SELECT id FROM zelto_asientos WHERE estado = 'mayorizado'")).map(
            (f) => f.id,
          ),
        );
      } else {
        await ejecutarLote(lote);
        mayorizados.push(...nuevos);
      }
      for (let c = 0; c < 4; c++) {
        const moneda = uno(MONEDAS);
        const desde = uno(LIMITES);
        const hasta = uno(LIMITES) ?? "2025-12-31";
        expect(await sumasPorCuenta(moneda, desde, hasta), `${moneda} ${desde}..${hasta}`).toEqual(
          await sumasDeLasLineas(moneda, desde, hasta),
        );
      }
      const moneda = uno(MONEDAS);
      expect(
        await consultar(
          `SELECT c.id, ${saldoDeCuentaSql("c.id", "?1")} AS saldo FROM zelto_cuentas_contables c ORDER BY c.id`,
          [moneda],
        ),
        `saldos en ${moneda}`,
      ).toEqual(
        await consultar(
          "SELECT c.id, coalesce((SELECT sum(l.debe_c) - sum(l.haber_c) FROM zelto_asiento_lineas l " +
            "JOIN zelto_asientos a ON a.id = l.asiento_id WHERE l.cuenta_id = c.id " +
            "AND a.estado IN ('mayorizado','revertido') AND a.moneda = ?1), 0) AS saldo " +
            "FROM zelto_cuentas_contables c ORDER BY c.id",
          [moneda],
        ),
      );
    }
    // The run must have met what it is about.
    const [hechos] = await consultar<{ revertidos: number; borradores: number }>(
      "SELECT sum(estado = 'revertido') AS revertidos, sum(estado = 'borrador') AS borradores FROM zelto_asientos",
    );
    expect(hechos!.revertidos).toBeGreaterThan(3);
    expect(hechos!.borradores).toBeGreaterThan(0);
    await ejecutarLote([{ sql: "DELETE FROM zelto_asientos WHERE estado = 'borrador'", params: [] }]);
  });
});

test.each<[TipoCuenta, number]>([
  ["activo", 700],
  ["gasto", 700],
  ["pasivo", -700],
  ["patrimonio", -700],
  ["ingreso", -700],
])("el saldo natural de una cuenta de %s con debe 1000 y haber 300 es %d", (tipo, saldo) => {
  expect(saldoNatural(tipo, 1000, 300)).toBe(saldo);
});

// The balance expression takes only a column or a positional parameter: anything else
// would be SQL text spliced into the query.
test.each(["cb.moneda; DELETE FROM zelto_ajustes", "'CRC'", "?0", "moneda", "cb.moneda--"])(
  "saldoDeCuentaSql rechaza %s",
  (x) => {
    expect(() => saldoDeCuentaSql("cb.cuenta_contable_id", x)).toThrow("columna no válida");
    expect(() => saldoDeCuentaSql(x, "?1")).toThrow("columna no válida");
  },
);
