// The four ledger reports on a month of books worked out by hand (librosDeMarzo.ts): each
// figure as computed there, and the invariants that hold whatever the books: the trial
// balance's sides agree, the balance sheet balances with the result of all years, the
// cash flow closes on the cash accounts' balance, and a reversed entry and its mirror
// leave nothing in the statements.
import { beforeAll, describe, expect, test } from "vitest";

import { consultarUno } from "../capaDatos/sql";
import { describirCompras } from "../cuentasPorPagar/comprasDePrueba";
import { balanceGeneral } from "./balance";
import { balanceComprobacion } from "./comprobacion";
import { monedasDeAsientos, monedasDelFiltro } from "./filtros";
import { flujoCaja } from "./flujo";
import { armarLibrosDeMarzo, type LibrosDeMarzo } from "./librosDeMarzo";
import { cargarReporte, reporteVacio } from "./pestanas";
import { estadoResultados } from "./resultados";

const linea = (codigo: string, monto_c: number) => expect.objectContaining({ codigo, monto_c });

// The cash accounts' balance in the books at a date: the figure a cash flow must close on.
async function saldoDeCaja(moneda: string, hasta: string): Promise<number> {
  const fila = await consultarUno<{ saldo: number }>(
    "SELECT coalesce(sum(l.debe_c - l.haber_c), 0) AS saldo FROM zelto_asiento_lineas l " +
      "JOIN zelto_asientos a ON a.id = l.asiento_id JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id " +
      "WHERE a.estado IN ('mayorizado','revertido') AND a.moneda = ?1 AND a.fecha <= ?2 AND c.subtipo IN ('cash','bank')",
    [moneda, hasta],
  );
  return fila!.saldo;
}

describirCompras("reportes de un mes de libros", () => {
  let libros: LibrosDeMarzo;
  beforeAll(async () => {
    libros = await armarLibrosDeMarzo();
  }, 60_000);

  test("el estado de resultados de marzo deja fuera las cuentas que terminan en cero", async () => {
    expect(await estadoResultados("CRC", "2025-03-01", "2025-03-31")).toEqual({
      ingresos: [{ codigo: "4.1.02", nombre: "Prestación de servicios", monto_c: 2_000_000 }],
      gastos: [
        { codigo: "5.2.03", nombre: "Alquileres", monto_c: 1_000_000 },
        { codigo: "5.2.08", nombre: "Suministros de oficina", monto_c: 565_000 },
      ],
      totalIngresos_c: 2_000_000,
      totalGastos_c: 1_565_000,
      resultado_c: 435_000,
    });
    const febrero = await estadoResultados("CRC", "2025-02-01", "2025-02-28");
    expect(febrero.gastos).toEqual([linea("5.2.10", 200_000)]);
    expect(febrero.resultado_c).toBe(-200_000);
  });

  test("el balance general a fin de marzo cuadra con el resultado de todos los meses", async () => {
    const b = await balanceGeneral("CRC", "2025-03-31");
    expect(b.activos).toEqual([
      linea(libros.caja.codigo, 300_000),
      linea(libros.banco.codigo, 5_370_000),
      linea("1.1.07", 130_000),
    ]);
    expect(b.pasivos).toEqual([linea("2.1.01", 765_000)]);
    expect(b.patrimonio).toEqual([linea("3.1", 4_800_000)]);
    expect(b).toMatchObject({
      totalActivos_c: 5_800_000,
      totalPasivos_c: 765_000,
      totalPatrimonio_c: 4_800_000,
      resultadoAcumulado_c: 235_000,
      diferencia_c: 0,
    });
  });

  test("el balance de comprobación suma los dos lados iguales y guarda las cuentas que se cancelaron", async () => {
    const c = await balanceComprobacion("CRC", "2025-03-01", "2025-03-31");
    expect(c).toMatchObject({ debe_c: 11_125_000, haber_c: 11_125_000, cuadra: true });
    const fila = (codigo: string) => c.filas.find((f) => f.codigo === codigo);
    expect(fila(libros.banco.codigo)).toMatchObject({ debe_c: 7_000_000, haber_c: 1_630_000, saldo_c: 5_370_000 });
    expect(fila("2.1.01")).toMatchObject({ debe_c: 1_200_000, haber_c: 1_765_000, saldo_c: -565_000 });
    // The reversed manual entry, the voided movement and the voided expense.
    for (const codigo of ["5.4.01", "2.1.02", "4.2.03", "5.4.02", libros.tarjeta.codigo]) {
      expect(fila(codigo), codigo).toMatchObject({ saldo_c: 0 });
      expect(fila(codigo)!.debe_c, codigo).toBeGreaterThan(0);
    }
    expect(c.filas.map((f) => f.codigo)).toEqual([...c.filas.map((f) => f.codigo)].sort());
  });

  test("un asiento revertido y su reversión no dejan renglón en los estados", async () => {
    const r = await estadoResultados("CRC", "2025-03-25", "2025-03-26");
    expect(r.gastos).toEqual([]);
    expect(r.ingresos).toEqual([]);
    const b = await balanceGeneral("CRC", "2025-03-31");
    expect([...b.activos, ...b.pasivos, ...b.patrimonio].map((l) => l.codigo)).not.toContain("2.1.02");
  });

  describe("flujo de efectivo", () => {
    test("marzo: la apertura de la cuenta es saldo inicial, los traslados entre cajas no son flujo y el pago a la tarjeta baja el cierre", async () => {
      expect(await flujoCaja("CRC", "2025-03-01", "2025-03-31")).toEqual({
        apertura_c: 5_000_000,
        entradas_c: 2_150_000,
        salidas_c: 1_280_000,
        cierre_c: 5_670_000,
        // The voided income shows under the movements, once in and once out.
        porOrigen: [
          { origen: "movimiento", entradas_c: 2_150_000, salidas_c: 150_000 },
          { origen: "pago", entradas_c: 0, salidas_c: 1_130_000 },
        ],
      });
    });

    test.each<[string, string, string, number, number]>([
      [
        "un período que empieza después de la apertura la cuenta una sola vez",
        "2025-03-16",
        "2025-03-31",
        5_000_000,
        5_670_000,
      ],
      ["un período que termina antes de la apertura no la tiene", "2025-03-01", "2025-03-10", 0, 0],
      ["un período antes de todo da cero", "2025-01-01", "2025-02-28", 0, 0],
      ["un solo día: el pago a la tarjeta baja el cierre", "2025-03-20", "2025-03-20", 5_870_000, 5_670_000],
    ])("%s", async (_caso, desde, hasta, apertura, cierre) => {
      const f = await flujoCaja("CRC", desde, hasta);
      expect(f.apertura_c).toBe(apertura);
      expect(f.cierre_c).toBe(cierre);
      expect(f.cierre_c).toBe(await saldoDeCaja("CRC", hasta));
    });
  });

  test("cada moneda se reporta sola, sin convertir", async () => {
    const b = await balanceGeneral("USD", "2025-03-31");
    expect(b.activos).toEqual([linea(libros.bancoUsd.codigo, 100_000)]);
    expect(b.patrimonio).toEqual([linea("3.1", 100_000)]);
    expect(b.diferencia_c).toBe(0);
    expect((await flujoCaja("USD", "2025-03-01", "2025-03-31")).cierre_c).toBe(100_000);
    expect(await monedasDeAsientos()).toEqual(["CRC", "USD"]);
    expect(monedasDelFiltro("USD", await monedasDeAsientos())).toEqual(["USD", "CRC"]);
    expect((await balanceGeneral("EUR", "2025-03-31")).activos).toEqual([]);
  });

  test("antes de todo asiento los reportes están vacíos, salvo el flujo, que siempre muestra su tarjeta", async () => {
    const filtros = { desde: "2024-01-01", hasta: "2024-12-31", moneda: "CRC", agrupacion: "cliente" as const };
    for (const pestana of ["resultados", "balance", "comprobacion", "rentabilidad"] as const) {
      expect(reporteVacio(await cargarReporte(pestana, filtros)), pestana).toBe(true);
    }
    expect(reporteVacio(await cargarReporte("flujo", filtros))).toBe(false);
    expect(reporteVacio(await cargarReporte("balance", { ...filtros, hasta: "2025-03-15" }))).toBe(false);
  });

  test.each(["resultados", "balance", "flujo", "comprobacion", "rentabilidad"] as const)(
    "%s rechaza un período que termina antes de empezar o una fecha que no es fecha",
    async (pestana) => {
      const filtros = { desde: "2025-03-31", hasta: "2025-03-01", moneda: "CRC", agrupacion: "cliente" as const };
      if (pestana !== "balance") {
        await expect(cargarReporte(pestana, filtros)).rejects.toMatchObject({ codigo: "fechas_invalidas" });
      }
      await expect(cargarReporte(pestana, { ...filtros, hasta: "31/03/2025" })).rejects.toMatchObject({
        codigo: "fechas_invalidas",
      });
    },
  );
});
