// Budgets: what counts as spent in their period and category (manual outgoings and
// payments from any account of their currency, cards included; never transfers,
// collections, openings or voided movements), their checks, and the editor's dates.
import { describe, expect, test } from "vitest";

import { consultarUno } from "../capaDatos/sql";
import { registrarCobro } from "../cuentasPorCobrar";
import { anularMovimiento } from "../tesoreria";
import { cuenta, describirTablero, entrada, factura, gastoDe, pagar, salida, traslado } from "./librosDeTablero";
import {
  borrarPresupuesto,
  errorDeHasta,
  guardarPresupuesto,
  hastaDePeriodo,
  hastaQueSigue,
  listarPresupuestos,
  porcentajeGastado,
  presupuestoListo,
  tonoDeAvance,
  type Periodo,
  type PresupuestoNuevo,
} from "./presupuestos";

const marzo = (extra: Partial<PresupuestoNuevo> = {}): PresupuestoNuevo => ({
  nombre: "Marzo",
  periodo: "mensual",
  desde: "2025-03-01",
  hasta: "2025-03-31",
  monto_c: 100_000,
  moneda: "CRC",
  ...extra,
});

async function gastado(id: string): Promise<number> {
  const fila = (await listarPresupuestos()).find((p) => p.id === id);
  return fila!.gastado_c;
}

describirTablero("lo gastado de un presupuesto", () => {
  test("cuenta salidas y pagos del período y la moneda, de cualquier cuenta, y nada más", async () => {
    const banco = await cuenta({ saldo_c: 10_000_000, fecha: "2025-03-10" });
    const tarjeta = await cuenta({ tipo: "tarjeta" });
    const dolares = await cuenta({ moneda: "USD", saldo_c: 500_000 });
    const todo = await guardarPresupuesto(marzo({ nombre: "Todo" }));
    const alquiler = await guardarPresupuesto(marzo({ nombre: "Alquiler", categoria_id: "cat-alquiler" }));
    const enDolares = await guardarPresupuesto(marzo({ nombre: "Dólares", moneda: "USD" }));

    await salida(banco.id, "2025-03-01", 10_000, "cat-alquiler"); // first day
    await salida(banco.id, "2025-03-31", 20_000); // last day
    await salida(banco.id, "2025-02-28", 40_000, "cat-alquiler"); // the day before
    await salida(banco.id, "2025-04-01", 80_000); // the day after
    await salida(tarjeta.id, "2025-03-15", 5_000, "cat-alquiler"); // paid with the card
    await salida(dolares.id, "2025-03-15", 700); // another currency
    const anulada = await salida(banco.id, "2025-03-16", 300_000);
    await anularMovimiento(anulada, "2025-03-16");
    await traslado(banco.id, tarjeta.id, "2025-03-20", 1_000_000);
    await entrada(banco.id, "2025-03-21", 2_000_000);
    // An expense is spent when it is paid, on the payment's date, under its category.
    const recibo = await gastoDe(60_000, { categoria_id: "cat-alquiler", fecha: "2025-02-20" });
    await pagar(recibo, banco.id, "2025-03-05", 25_000);
    await pagar(recibo, banco.id, "2025-04-02", 35_000);
    await gastoDe(9_000, { fecha: "2025-03-08" }); // recorded, not paid
    // A collection brings money in: never spent.
    const f = await factura(50_000, { fecha: "2025-03-06" });
    await registrarCobro({
      documento_id: f,
      fecha: "2025-03-07",
      monto_c: 50_000,
      cuenta_banco_id: banco.id,
      metodo: "Transferencia",
      confirmado: true,
    });

    expect(await gastado(todo)).toBe(10_000 + 20_000 + 5_000 + 25_000);
    expect(await gastado(alquiler)).toBe(10_000 + 5_000 + 25_000);
    expect(await gastado(enDolares)).toBe(700);
  });

  test("la lista trae el nombre de la categoría y va de la fecha inicial más nueva a la más vieja", async () => {
    const viejo = await guardarPresupuesto(marzo({ nombre: "Enero", desde: "2025-01-01", hasta: "2025-01-31" }));
    const nuevo = await guardarPresupuesto(
      marzo({ nombre: "Año", periodo: "anual", desde: "2026-01-01", hasta: "2026-12-31", categoria_id: "cat-seguros" }),
    );
    const filas = await listarPresupuestos();
    expect(filas[0]).toMatchObject({ id: nuevo, categoria: "Seguros", gastado_c: 0, periodo: "anual" });
    expect(filas.at(-1)).toMatchObject({ id: viejo, categoria: null });
    expect(filas.map((p) => p.desde)).toEqual([...filas.map((p) => p.desde)].sort().reverse());
  });
});

describirTablero("guardar y borrar presupuestos", () => {
  test.each([
    ["un nombre en blanco", { nombre: "   " }, "nombre_requerido"],
    ["un monto de cero", { monto_c: 0 }, "monto_invalido"],
    ["un monto negativo", { monto_c: -100 }, "monto_invalido"],
    ["un monto con fracción de céntimo", { monto_c: 10.5 }, "monto_invalido"],
    ["un final antes del inicio", { desde: "2025-03-10", hasta: "2025-03-09" }, "fechas_invalidas"],
    ["un mensual que cubre tres meses", { desde: "2025-01-01" }, "periodo_no_calza"],
    ["un mensual que termina antes de fin de mes", { hasta: "2025-03-30" }, "periodo_no_calza"],
    ["un trimestral de un mes", { periodo: "trimestral" }, "periodo_no_calza"],
    ["un anual que pasa de diciembre", { periodo: "anual", hasta: "2026-01-31" }, "periodo_no_calza"],
    ["una fecha vacía", { hasta: "" }, "fecha_invalida"],
    ["un día que no existe", { desde: "2025-02-30" }, "fecha_invalida"],
  ] as [string, Partial<PresupuestoNuevo>, string][])(
    "%s se rechaza con su código y no escribe nada",
    async (_, cambio, codigo) => {
      const antes = await consultarUno<{ n: number }>("SELECT count(*) AS n FROM zelto_presupuestos");
      await expect(guardarPresupuesto(marzo(cambio))).rejects.toMatchObject({ codigo, message: codigo });
      expect(await consultarUno("SELECT count(*) AS n FROM zelto_presupuestos")).toEqual(antes);
    },
  );

  test("se guarda con el nombre limpio, se edita en su lugar y se borra", async () => {
    const id = await guardarPresupuesto(
      marzo({ nombre: "  Comida  ", periodo: "personalizado", desde: "2025-05-01", hasta: "2025-05-01" }),
    );
    expect(
      await consultarUno("SELECT nombre, desde, hasta, categoria_id FROM zelto_presupuestos WHERE id = ?1", [id]),
    ).toEqual({
      nombre: "Comida",
      desde: "2025-05-01",
      hasta: "2025-05-01",
      categoria_id: null,
    });
    const mismo = await guardarPresupuesto(
      marzo({
        id,
        nombre: "Comida del trimestre",
        periodo: "trimestral",
        hasta: "2025-05-31",
        monto_c: 250_000,
        categoria_id: "cat-suministros",
      }),
    );
    expect(mismo).toBe(id);
    expect(await consultarUno("SELECT count(*) AS n FROM zelto_presupuestos WHERE id = ?1", [id])).toEqual({ n: 1 });
    expect(
      await consultarUno("SELECT nombre, periodo, monto_c, categoria_id FROM zelto_presupuestos WHERE id = ?1", [id]),
    ).toEqual({
      nombre: "Comida del trimestre",
      periodo: "trimestral",
      monto_c: 250_000,
      categoria_id: "cat-suministros",
    });
    await borrarPresupuesto(id);
    expect(await consultarUno("SELECT count(*) AS n FROM zelto_presupuestos WHERE id = ?1", [id])).toEqual({ n: 0 });
  });
});

describe("porcentaje y color de la barra", () => {
  test.each([
    [90_000, 100_000, 90, "aviso"],
    [89_499, 100_000, 89, "normal"],
    [89_500, 100_000, 90, "aviso"], // a half goes up
    [179, 200, 90, "aviso"], // 89.5 exactly, which a binary product reads as 89.4999…
    [99_500, 100_000, 100, "error"],
    [100_000, 100_000, 100, "error"],
    [120_000, 100_000, 120, "error"],
    [0, 100_000, 0, "normal"],
    [1, 3, 33, "normal"],
  ])("%d de %d → %d %% (%s)", (gastado_c, monto_c, pct, tono) => {
    expect(porcentajeGastado({ gastado_c, monto_c })).toBe(pct);
    expect(tonoDeAvance(pct)).toBe(tono);
  });
});

describe("el editor", () => {
  const HOY = "2026-05-20";
  test.each([
    ["mensual", "2026-11-15", "", "2026-11-30"],
    ["mensual", "2024-02-10", "", "2024-02-29"],
    ["trimestral", "2026-11-15", "", "2027-01-31"],
    ["trimestral", "2026-01-01", "", "2026-03-31"],
    ["anual", "2026-11-15", "", "2026-12-31"],
    ["personalizado", "2026-11-15", "2026-12-05", "2026-12-05"],
    ["personalizado", "2026-11-15", "", "2026-11-15"],
    // Without a start, the period is counted from the first day of this month.
    ["mensual", "", "", "2026-05-31"],
    ["trimestral", "", "", "2026-07-31"],
    ["anual", "", "2026-06-01", "2026-12-31"],
  ] as [Periodo, string, string, string][])("%s desde «%s» (hasta «%s») → %s", (periodo, desde, hasta, esperado) => {
    expect(hastaDePeriodo(periodo, desde, hasta, HOY)).toBe(esperado);
  });

  const lista = {
    nombre: "Octubre",
    periodo: "mensual" as Periodo,
    monto_c: 1,
    desde: "2026-10-01",
    hasta: "2026-10-31",
  };
  test.each([
    ["todo completo", {}, true],
    ["un solo día de un período personalizado", { periodo: "personalizado", hasta: "2026-10-01" }, true],
    ["un solo día de un mensual", { hasta: "2026-10-01" }, false],
    ["un mensual que sigue hasta diciembre", { hasta: "2026-12-31" }, false],
    ["un trimestral que cierra su tercer mes", { periodo: "trimestral", hasta: "2026-12-31" }, true],
    ["un anual desde octubre hasta diciembre", { periodo: "anual", hasta: "2026-12-31" }, true],
    ["nombre en blanco", { nombre: "  " }, false],
    ["monto que no se lee", { monto_c: null }, false],
    ["monto cero", { monto_c: 0 }, false],
    ["sin inicio", { desde: "" }, false],
    ["sin final", { hasta: "" }, false],
    ["final antes del inicio", { hasta: "2026-09-30" }, false],
    ["un inicio que no existe", { desde: "2026-02-30" }, false],
    ["un final que no existe", { hasta: "2026-10-32" }, false],
  ] as [string, Partial<typeof lista>, boolean][])("%s → %s", (_, cambio, esperado) => {
    expect(presupuestoListo({ ...lista, ...cambio })).toBe(esperado);
  });

  // The end follows a start moved while the person has not typed one; a typed end stays
  // and is judged under its field.
  test.each([
    ["mensual", "2026-10-01", "2026-12-31", false, "2026-10-31", null],
    ["mensual", "2026-10-15", "2026-12-31", false, "2026-10-31", null],
    ["trimestral", "2026-11-01", "2026-12-31", false, "2027-01-31", null],
    ["anual", "2027-03-01", "2026-12-31", false, "2027-12-31", null],
    ["personalizado", "2026-10-01", "2026-12-31", false, "2026-12-31", null],
    // A start still being typed moves nothing.
    ["mensual", "", "2026-12-31", false, "2026-12-31", null],
    ["mensual", "2026-10-01", "2026-12-31", true, "2026-12-31", "periodo_no_calza"],
    ["mensual", "2027-01-01", "2026-12-31", true, "2026-12-31", "fechas_invalidas"],
    ["personalizado", "2026-10-01", "2026-12-15", true, "2026-12-15", null],
  ] as [Periodo, string, string, boolean, string, string | null][])(
    "%s, inicio «%s», final «%s» (escrito: %s) → %s, error %s",
    (periodo, desde, hasta, propio, esperado, error) => {
      const nuevo = hastaQueSigue(periodo, desde, hasta, propio);
      expect(nuevo).toBe(esperado);
      expect(errorDeHasta(periodo, desde, nuevo)).toBe(error);
    },
  );
});
