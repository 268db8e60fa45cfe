// The income-tax estimate on books worked out by hand: what the deductible expenses add
// (a tax without credit is part of the cost), the withholdings and payments on account,
// each counted for exactly one year, and what is left without a taxpayer type.
//
// 2025:   1 Jan  rate USD → CRC 500
//        10 Feb  10,000.00 + 13 % with credit, deductible          1,000,000
//        11 Feb   2,000.00 + 13 % without credit, deductible         226,000
//        12 Feb   5,000.00, not deductible                               —
//        13 Feb   3,000.00, deductible, voided                          —
//        14 Feb  USD 100.00, deductible                          5,000,000
//        15 Feb  EUR 10.00, deductible, no euro rate              missing EUR
import { beforeAll, expect, test } from "vitest";

import { ajustesIniciales, type Ajustes } from "../capaDatos/ajustes";
import { anularGasto, registrarGasto, type DatosGasto } from "../cuentasPorPagar";
import { describirImpuestos } from "./librosDeImpuestos";
import { guardarRegistroFiscal, type RegistroFiscalNuevo } from "./registrosFiscales";
import { rentaDelAnio } from "./renta";
import { guardarTipoCambio } from "./tiposCambio";

const gasto = (fecha: string, subtotal_c: number, tasa: number, extra: Partial<DatosGasto> = {}) =>
  registrarGasto({
    descripcion: `Gasto del ${fecha}`,
    categoria_id: "cat-otros-gastos",
    fecha,
    moneda: "CRC",
    subtotal_c,
    tasa,
    ...extra,
  });

const registro = (
  tipo: RegistroFiscalNuevo["tipo"],
  desde: string,
  hasta: string,
  monto_c: number,
  impuesto: "iva" | "renta" = "renta",
) => guardarRegistroFiscal({ impuesto, tipo, desde, hasta, monto_c });

const perfil = (extra: Partial<Ajustes> = {}) => ({ ...ajustesIniciales(), ...extra });

describirImpuestos("renta de los gastos y las retenciones", () => {
  beforeAll(async () => {
    await guardarTipoCambio({ de: "USD", a: "CRC", tasa: 500, fecha: "2025-01-01" });
    await gasto("2025-02-10", 1_000_000, 13);
    await gasto("2025-02-11", 200_000, 13, { iva_acreditable: false });
    await gasto("2025-02-12", 500_000, 0, { deducible: false });
    await anularGasto(await gasto("2025-02-13", 300_000, 0), "no era del negocio", "2025-02-14");
    await gasto("2025-02-14", 10_000, 0, { moneda: "USD" });
    await gasto("2025-02-15", 1_000, 0, { moneda: "EUR" });

    await registro("retencion", "2025-01-01", "2025-12-31", 10_000);
    await registro("pago_parcial", "2025-06-01", "2025-06-30", 20_000);
    await registro("retencion", "2025-01-01", "2026-12-31", 40_000);
    await registro("retencion", "2026-01-01", "2026-12-31", 80_000);
    await registro("retencion", "2024-10-01", "2025-09-30", 100_000);
    // Neither a declaration nor a VAT withholding lowers the income tax.
    await registro("declaracion", "2025-01-01", "2025-12-31", 1_000_000);
    await registro("retencion", "2025-01-01", "2025-12-31", 1_000_000, "iva");
  }, 60_000);

  test("los gastos deducibles vigentes suman su monto, y el IVA que no da crédito; sin tasa cuentan cero", async () => {
    expect(await rentaDelAnio(2025, perfil({ contribuyente: "fisica" }))).toEqual({
      anio: 2025,
      ingresos_c: 0,
      devoluciones_c: 0,
      deducibles_c: 6_226_000,
      base_c: 0,
      tabla: "fisica",
      impuesto_c: 0,
      creditos_c: 0,
      retenciones_c: 70_000,
      aPagar_c: 0,
      vence: "2026-03-16",
      faltan: [{ moneda: "EUR", fecha: "2025-02-15" }],
      sinContribuyente: false,
    });
  });

  test("sin tipo de contribuyente no hay tabla ni impuesto, pero sí el resto de las cifras", async () => {
    expect(await rentaDelAnio(2025, perfil())).toMatchObject({
      tabla: null,
      impuesto_c: 0,
      creditos_c: 0,
      aPagar_c: 0,
      sinContribuyente: true,
      deducibles_c: 6_226_000,
      retenciones_c: 70_000,
    });
  });

  test("cada retención rebaja un solo año: uno que termina en diciembre del año siguiente cuenta solo para el suyo", async () => {
    const porAnio: Record<number, number> = {};
    for (const anio of [2023, 2024, 2025, 2026, 2027]) {
      porAnio[anio] = (await rentaDelAnio(anio, perfil({ contribuyente: "juridica" }))).retenciones_c;
    }
    expect(porAnio).toEqual({ 2023: 0, 2024: 100_000, 2025: 70_000, 2026: 80_000, 2027: 0 });
    // Every income-tax withholding and payment on account, counted once across the years.
    expect(Object.values(porAnio).reduce((s, n) => s + n, 0)).toBe(250_000);
  });
});
