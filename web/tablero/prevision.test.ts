// The cash forecast: when there is history enough to project, the average day rounded
// once, the weekly points, and over real books which entries move the daily changes
// (transfers, openings and their replacement never do) and which make today's balance.
import { describe, expect, test } from "vitest";

import { sumarDias } from "../capaDatos/fechas";
import { ejecutarLote } from "../capaDatos/sql";
import { flujoCaja } from "../estadosFinancieros";
import { armarAsiento, armarReversa, cuentaDeRol } from "../motorContable";
import { anularMovimiento } from "../tesoreria";
import { cuenta, describirTablero, entrada, gastoDe, salida, traslado } from "./librosDeTablero";
import { preverCaja, proyectar, type NetoDelDia } from "./prevision";

const HOY = "2025-06-30";
// Net changes on the given days before today.
const dias = (...antes: [number, number][]): NetoDelDia[] =>
  antes.map(([n, neto_c]) => ({ fecha: sumarDias(HOY, -n), neto_c }));

describe("cuándo hay historia para proyectar", () => {
  test.each([
    ["sin movimientos", dias(), "pocos_dias"],
    ["tres días", dias([60, 100], [30, 100], [1, 100]), "pocos_dias"],
    ["cuatro días en 20 días", dias([21, 100], [14, 100], [7, 100], [1, 100]), "poco_tiempo"],
    ["cuatro días en 28 días", dias([29, 100], [14, 100], [7, 100], [1, 100]), "poco_tiempo"],
    ["cuatro días en 29 días", dias([30, 100], [14, 100], [7, 100], [1, 100]), null],
    ["el último hace 31 días", dias([80, 100], [60, 100], [40, 100], [31, 100]), "sin_reciente"],
    ["el último hace 30 días", dias([80, 100], [60, 100], [40, 100], [30, 100]), null],
  ] as const)("%s → %s", (_, netos, motivo) => {
    const p = proyectar(netos, 50_000, 90, HOY);
    expect(p.diasActivos).toBe(netos.length);
    expect(p.primero).toBe(netos[0]?.fecha ?? null);
    expect(p.ultimo).toBe(netos.at(-1)?.fecha ?? null);
    if (motivo === null) {
      expect(p).toMatchObject({ suficiente: true });
      expect(p.motivo).toBeUndefined();
    } else {
      expect(p).toMatchObject({ suficiente: false, motivo, promedioDiario_c: 0, puntos: [] });
    }
  });

  test("un promedio de −1.000 por día desde 50.000 cruza el cero cerca del día 56", () => {
    // 60 days from the first movement to today, 60,000 out in all.
    const p = proyectar(dias([59, -15_000], [40, -15_000], [20, -15_000], [1, -15_000]), 50_000, 60, HOY);
    expect(p.promedioDiario_c).toBe(-1_000);
    expect(p.puntos.map((x) => x.saldo_c)).toEqual([
      50_000, 43_000, 36_000, 29_000, 22_000, 15_000, 8_000, 1_000, -6_000,
    ]);
    expect(p.puntos.map((x) => x.fecha)).toEqual([0, 7, 14, 21, 28, 35, 42, 49, 56].map((n) => sumarDias(HOY, n)));
  });

  test.each([
    [-45, -1], // −1.5 goes up to −1
    [45, 2],
    [-75, -2],
    [-44, -1],
    [14, 0],
  ])("un total de %d en 30 días da %d por día (las mitades hacia arriba)", (total, promedio) => {
    const p = proyectar(dias([29, total - 3], [20, 1], [10, 1], [0, 1]), 0, 30, HOY);
    expect(p.promedioDiario_c).toBe(promedio);
  });

  test.each([
    [30, 5, 28],
    [60, 9, 56],
    [90, 13, 84],
    [180, 26, 175],
    [365, 53, 364],
  ])("a %d días salen %d puntos, el último en el día %d", (horizonte, n, ultimo) => {
    const p = proyectar(dias([40, 10], [30, 10], [20, 10], [1, 10]), 0, horizonte, HOY);
    expect(p.puntos).toHaveLength(n);
    expect(p.puntos.at(-1)!.fecha).toBe(sumarDias(HOY, ultimo));
  });
});

describirTablero("la previsión sobre los libros", () => {
  test("traslados, aperturas y su reemplazo no mueven los días; sí el saldo de hoy, que es el del flujo de caja", async () => {
    const banco = await cuenta({ saldo_c: 100_000, fecha: "2025-03-01" });
    const caja = await cuenta({ tipo: "efectivo" });
    const tarjeta = await cuenta({ tipo: "tarjeta" });
    const dolares = await cuenta({ moneda: "USD", saldo_c: 900_000, fecha: "2025-05-01" });
    await entrada(banco.id, "2025-03-31", 1_000); // before the window
    await entrada(banco.id, "2025-04-01", 1_000); // its first day
    await entrada(banco.id, "2025-04-20", 30_000);
    await salida(banco.id, "2025-05-10", 10_000);
    await traslado(banco.id, caja.id, "2025-05-25", 20_000);
    await salida(caja.id, "2025-06-05", 5_000);
    await salida(tarjeta.id, "2025-06-10", 7_000); // a card is not cash
    await salida(dolares.id, "2025-06-12", 4_000); // another currency
    await gastoDe(3_000, { fecha: "2025-06-15", pagadoDesde: banco.id });
    // Recorded and voided the same day: that day nets to nothing.
    await anularMovimiento(await salida(banco.id, "2025-06-20", 2_000), "2025-06-20");
    await entrada(banco.id, "2025-06-25", 8_000);
    await entrada(banco.id, "2025-07-05", 99_000); // not yet
    // The books' opening balances, replaced once: a reversal and a new entry.
    const capital = await cuentaDeRol("capital");
    const apertura = (fecha: string, monto: number) =>
      armarAsiento({
        fecha,
        descripcion: "Saldos iniciales",
        origen: "saldo_inicial",
        moneda: "CRC",
        lineas: [
          { cuenta_id: banco.cuenta_contable_id, debe_c: monto, haber_c: 0 },
          { cuenta_id: capital, debe_c: 0, haber_c: monto },
        ],
      });
    const primera = apertura("2025-05-01", 50_000);
    await ejecutarLote(primera.sentencias);
    const reemplazo = await armarReversa(
      primera.id,
      "2025-05-15",
      "Reemplazo del saldo inicial",
      "saldo_inicial_reversa",
      primera.id,
    );
    await ejecutarLote([...reemplazo.sentencias, ...apertura("2025-05-15", 60_000).sentencias]);

    const p = await preverCaja("CRC", 90, HOY);
    expect(p).toMatchObject({ suficiente: true, diasActivos: 6, primero: "2025-04-01", ultimo: "2025-06-25" });
    // 21,000 over the 91 days from the first movement to today: 230.8 → 231.
    expect(p.promedioDiario_c).toBe(231);
    const saldo = 100_000 + 1_000 + 1_000 + 30_000 - 10_000 - 20_000 - 3_000 + 8_000 + 60_000 + (20_000 - 5_000);
    expect(p.saldoHoy_c).toBe(saldo);
    expect(p.saldoHoy_c).toBe((await flujoCaja("CRC", "2025-01-01", HOY)).cierre_c);
    expect(p.puntos).toHaveLength(13);
    expect(p.puntos.at(-1)).toEqual({ fecha: "2025-09-22", saldo_c: saldo + 231 * 84 });
  });

  test("otra moneda tiene su propia previsión", async () => {
    const p = await preverCaja("USD", 30, HOY);
    expect(p).toMatchObject({ suficiente: false, motivo: "pocos_dias", diasActivos: 1, saldoHoy_c: 900_000 - 4_000 });
  });
});
