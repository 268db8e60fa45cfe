// The cash flow by origin and the cash forecast read the totals the database keeps by
// origin; on random books (several currencies, reversals and voids of every kind,
// transfers to cash and to a card, openings and their replacements) they answer what the
// lines themselves answer, for any period.
import { beforeAll, describe, expect, test } from "vitest";

import { ponerPuente } from "../capaDatos/puente";
import { consultar, ejecutarLote, type Sentencia } from "../capaDatos/sql";
import { armarAsiento, armarReversa, type LineaAsiento } from "../motorContable";
import { describirLibros } from "../motorContable/librosDePrueba";
import type { Origen } from "../motorContable/origenes";
import { netosDeCaja, type NetoDelDia } from "../tablero/prevision";
import { flujoCaja, sumasDeCajaPorOrigen, type SumaDeOrigen } from "./flujo";

// The figures as they were read before the totals existed: every cash line of the period
// with its entry and the entry it reverses.
const SUMAS_DE_LAS_LINEAS =
  "SELECT a.origen, o.origen AS revertido, sum(l.debe_c) AS debe_c, sum(l.haber_c) AS haber_c " +
  "FROM zelto_asientos a JOIN zelto_asiento_lineas l ON l.asiento_id = a.id " +
  "JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id LEFT JOIN zelto_asientos o ON o.id = a.revierte_id " +
  "WHERE a.estado IN ('mayorizado','revertido') AND a.moneda = ?1 AND a.fecha BETWEEN ?2 AND ?3 " +
  "AND c.subtipo IN ('cash', 'bank') GROUP BY a.origen, o.origen";
const NETOS_DE_LAS_LINEAS =
  "SELECT a.fecha, sum(l.debe_c) - sum(l.haber_c) AS neto_c FROM zelto_asiento_lineas l " +
  "JOIN zelto_asientos a ON a.id = l.asiento_id JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id " +
  "WHERE a.estado IN ('mayorizado','revertido') AND a.moneda = ?1 AND a.fecha BETWEEN ?2 AND ?3 " +
  "AND c.subtipo IN ('cash', 'bank') AND a.origen NOT IN ('traslado', 'apertura', 'saldo_inicial', " +
  "'saldo_inicial_reversa') GROUP BY a.fecha HAVING sum(l.debe_c) <> sum(l.haber_c) ORDER BY a.fecha";
const CAJA_DE_LAS_LINEAS =
  "SELECT coalesce(sum(l.debe_c - l.haber_c), 0) AS saldo FROM zelto_asiento_lineas l " +
  "JOIN zelto_asientos a ON a.id = l.asiento_id JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id " +
  "WHERE a.estado IN ('mayorizado','revertido') AND a.moneda = ?1 AND a.fecha <= ?2 AND c.subtipo IN ('cash','bank')";

// A small seeded generator, so a failure can be run again as it was.
function generador(semilla: number): () => number {
  let x = semilla >>> 0;
  return () => {
    x = (Math.imul(x, 1664525) + 1013904223) >>> 0;
    return x / 2 ** 32;
  };
}

const CAJAS = ["cc-1.1.01", "cc-1.1.02"];
const OTRAS = ["cc-1.1.03", "cc-2.1.08", "cc-3.1", "cc-4.1.02", "cc-1.2.01"];
const ORIGENES_DE_ALTA: Origen[] = [
  "factura",
  "cobro",
  "gasto",
  "pago",
  "movimiento",
  "traslado",
  "apertura",
  "saldo_inicial",
  "manual",
];
const ORIGENES_QUE_DESHACEN: Origen[] = [
  "reversa",
  "cobro_anulado",
  "pago_anulado",
  "movimiento_anulado",
  "saldo_inicial_reversa",
];
const MONEDAS = ["CRC", "CRC", "CRC", "USD"];

const fecha = (azar: () => number) => {
  const d = new Date(Date.UTC(2025, 0, 1) + Math.floor(azar() * 181) * 86_400_000);
  return d.toISOString().slice(0, 10);
};
const elegir = <T>(azar: () => number, xs: readonly T[]): T => xs[Math.floor(azar() * xs.length)]!;

async function armarLibrosAlAzar(semilla: number, asientos: number): Promise<void> {
  const azar = generador(semilla);
  const hechos: string[] = [];
  let lote: Sentencia[] = [];
  for (let i = 0; i < asientos; i++) {
    const monto = 1 + Math.floor(azar() * 100_000);
    const partes = 1 + Math.floor(azar() * 3);
    const lineas: LineaAsiento[] = [];
    // A cash side, now and then on both sides (a transfer between cash accounts), and
    // now and then none at all.
    const conCaja = azar() < 0.85;
    const de = conCaja ? elegir(azar, CAJAS) : elegir(azar, OTRAS);
    const debe = azar() < 0.5;
    for (let p = 0; p < partes; p++) {
      const parte = p === partes - 1 ? monto - Math.floor(monto / partes) * (partes - 1) : Math.floor(monto / partes);
      const a = azar() < 0.2 ? elegir(azar, CAJAS) : elegir(azar, OTRAS);
      lineas.push({ cuenta_id: a, debe_c: debe ? 0 : parte, haber_c: debe ? parte : 0 });
    }
    lineas.unshift({ cuenta_id: de, debe_c: debe ? monto : 0, haber_c: debe ? 0 : monto });
    const { id, sentencias } = armarAsiento({
      fecha: fecha(azar),
      descripcion: `al azar ${i}`,
      origen: elegir(azar, ORIGENES_DE_ALTA),
      moneda: elegir(azar, MONEDAS),
      lineas,
    });
    lote.push(...sentencias);
    hechos.push(id);
    if (lote.length > 200) {
      await ejecutarLote(lote);
      lote = [];
    }
  }
  if (lote.length > 0) await ejecutarLote(lote);
  // A quarter of them undone, on another day, by each kind of entry that undoes.
  for (const id of hechos) {
    if (azar() >= 0.25) continue;
    const { sentencias } = await armarReversa(id, fecha(azar), "deshecho", elegir(azar, ORIGENES_QUE_DESHACEN));
    await ejecutarLote(sentencias);
  }
}

const ordenar = (xs: SumaDeOrigen[]) =>
  [...xs].sort((x, y) => `${x.origen}|${x.revertido ?? ""}`.localeCompare(`${y.origen}|${y.revertido ?? ""}`));

describirLibros("las sumas por origen contestan lo que contestan las líneas", (pasarela) => {
  beforeAll(async () => {
    ponerPuente(pasarela().puente);
    await armarLibrosAlAzar(20250629, 400);
  }, 120_000);

  const periodos: [string, string][] = [
    ["2025-01-01", "2025-06-30"],
    ["2025-01-01", "2025-01-01"],
    ["2025-02-10", "2025-03-20"],
    ["2025-06-01", "2025-12-31"],
    ["2024-01-01", "2024-12-31"],
  ];
  const alAzar = generador(7);
  for (let i = 0; i < 10; i++) {
    const a = fecha(alAzar);
    const b = fecha(alAzar);
    periodos.push(a < b ? [a, b] : [b, a]);
  }

  describe.each(["CRC", "USD", "EUR"])("en %s", (moneda) => {
    test.each(periodos)("del %s al %s", async (desde, hasta) => {
      const deLasLineas = await consultar<SumaDeOrigen>(SUMAS_DE_LAS_LINEAS, [moneda, desde, hasta]);
      expect(ordenar(await sumasDeCajaPorOrigen(moneda, desde, hasta))).toEqual(ordenar(deLasLineas));
      expect(await netosDeCaja(moneda, desde, hasta)).toEqual(
        await consultar<NetoDelDia>(NETOS_DE_LAS_LINEAS, [moneda, desde, hasta]),
      );
      const [caja] = await consultar<{ saldo: number }>(CAJA_DE_LAS_LINEAS, [moneda, hasta]);
      expect((await flujoCaja(moneda, desde, hasta)).cierre_c).toBe(caja!.saldo);
    });
  });

  test("los libros tienen de todo lo que las sumas deben distinguir", async () => {
    const [f] = await consultar<{ reversas: number; tipos: number; traslados: number; aperturas: number }>(
      "SELECT count(DISTINCT CASE WHEN revierte_id IS NOT NULL THEN origen END) AS reversas, " +
        "count(DISTINCT origen) AS tipos, sum(origen = 'traslado') AS traslados, " +
        "sum(origen IN ('apertura','saldo_inicial')) AS aperturas FROM zelto_asientos",
    );
    expect(f!.reversas).toBe(ORIGENES_QUE_DESHACEN.length);
    expect(f!.tipos).toBe(ORIGENES_DE_ALTA.length + ORIGENES_QUE_DESHACEN.length);
    expect(f!.traslados).toBeGreaterThan(10);
    expect(f!.aperturas).toBeGreaterThan(10);
  });
});
