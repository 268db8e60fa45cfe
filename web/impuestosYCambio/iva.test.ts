// VAT from the purchases side, on three months of expenses worked out by hand: only the
// tax of expenses in force whose VAT gives credit counts, amounts in other currencies go
// into colones at the recorded rate (or count as nothing and name their currency), and
// the credit is carried month by month, restated by a credit-balance record, and
// forgotten after twelve months.
//
//   10 Jan  10,000.00 + 13 % that gives credit            credit 130,000
//   12 Jan   2,000.00 + 13 % without credit               —
//   15 Jan   5,000.00 + 13 % that gives credit, voided     —
//   20 Jan  USD 10.00 + 13 %, before every dollar rate    missing USD
//    1 Feb  rate USD → CRC 500
//    5 Feb  USD 100.00 + 13 % that gives credit           credit 1,300 × 500 = 650,000
//   10 Feb  EUR 50.00 + 13 %, no euro rate ever           missing EUR
//    3 Mar   1,000.00 + 4 % that gives credit             credit 4,000
import { beforeAll, expect, test } from "vitest";

import { anularGasto, registrarGasto, type DatosGasto } from "../cuentasPorPagar";
import { anularFactura } from "../documentosVenta/anulacion";
import { emitirNotaCredito } from "../documentosVenta/emision";
import { guardarDocumento } from "../documentosVenta/guardar";
import { crearCliente, documento, facturaEmitida, linea } from "../documentosVenta/ventasDePrueba";
import { describirImpuestos } from "./librosDeImpuestos";
import { ivaDelMes, liquidacionIva } from "./iva";
import { borrarRegistroFiscal, guardarRegistroFiscal } from "./registrosFiscales";
import { guardarTipoCambio, tiposDeCambio } from "./tiposCambio";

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

const saldoAFavor = (
  hasta: string,
  monto_c: number,
  extra: { impuesto?: "iva" | "renta"; tipo?: "saldo_favor" | "pago" } = {},
) =>
  guardarRegistroFiscal({
    impuesto: extra.impuesto ?? "iva",
    tipo: extra.tipo ?? "saldo_favor",
    desde: `${hasta.slice(0, 7)}-01`,
    hasta,
    monto_c,
  });

describirImpuestos("IVA de los gastos", () => {
  beforeAll(async () => {
    await gasto("2025-01-10", 1_000_000, 13);
    await gasto("2025-01-12", 200_000, 13, { iva_acreditable: false });
    await anularGasto(await gasto("2025-01-15", 500_000, 13), "registrado dos veces", "2025-01-16");
    await gasto("2025-01-20", 1_000, 13, { moneda: "USD" });
    await guardarTipoCambio({ de: "USD", a: "CRC", tasa: 500, fecha: "2025-02-01" });
    await gasto("2025-02-05", 10_000, 13, { moneda: "USD" });
    await gasto("2025-02-10", 5_000, 13, { moneda: "EUR" });
    await gasto("2025-03-03", 100_000, 4);
  }, 60_000);

  test("el mes suma solo el IVA acreditable de los gastos vigentes; sin tasa cuenta cero y nombra su moneda", async () => {
    expect(await ivaDelMes("2025-01-31", await tiposDeCambio())).toEqual({
      mes: "2025-01",
      debito_c: 0,
      notas_c: 0,
      credito_c: 130_000,
      ventasGravadas_c: 0,
      ventasExentas_c: 0,
      faltan: [{ moneda: "USD", fecha: "2025-01-20" }],
      documentos: 2,
    });
    const febrero = await ivaDelMes("2025-02-01", await tiposDeCambio());
    expect(febrero).toMatchObject({
      credito_c: 650_000,
      faltan: [{ moneda: "EUR", fecha: "2025-02-10" }],
      documentos: 2,
    });
  });

  test("el saldo a favor se arrastra de un mes al siguiente, y un vencimiento en sábado pasa al lunes", async () => {
    const ajustes = { diaVenceIva: 15 };
    expect(await liquidacionIva("2025-01-01", ajustes)).toMatchObject({
      saldoAnterior_c: 0,
      neto_c: -130_000,
      aPagar_c: 0,
      aFavor_c: 130_000,
      vence: "2025-02-17",
    });
    expect(await liquidacionIva("2025-02-01", ajustes)).toMatchObject({
      saldoAnterior_c: 130_000,
      credito_c: 650_000,
      neto_c: -780_000,
      aFavor_c: 780_000,
      vence: "2025-03-17",
    });
    expect(await liquidacionIva("2025-03-01", { diaVenceIva: 31 })).toMatchObject({
      mes: "2025-03",
      saldoAnterior_c: 780_000,
      credito_c: 4_000,
      neto_c: -784_000,
      aPagar_c: 0,
      aFavor_c: 784_000,
      vence: "2025-04-28",
      faltan: [],
    });
  });

  test("un saldo a favor de más de doce meses ya no se arrastra", async () => {
    expect((await liquidacionIva("2026-01-01", { diaVenceIva: 15 })).saldoAnterior_c).toBe(784_000);
    // The window now starts in February 2025: January's credit is left behind.
    expect((await liquidacionIva("2026-02-01", { diaVenceIva: 15 })).saldoAnterior_c).toBe(654_000);
  });

  test("un registro de saldo a favor reemplaza lo calculado de su mes; de dos en el mismo mes gana el último guardado", async () => {
    const registros = [
      await saldoAFavor("2025-02-28", 40_000),
      await saldoAFavor("2025-02-28", 50_000),
      // Neither a payment record, nor an income-tax balance, nor one of the month itself.
      await saldoAFavor("2025-02-28", 9_000_000, { tipo: "pago" }),
      await saldoAFavor("2025-02-28", 9_000_000, { impuesto: "renta" }),
      await saldoAFavor("2025-03-31", 9_000_000),
    ];
    const marzo = await liquidacionIva("2025-03-01", { diaVenceIva: 15 });
    expect(marzo).toMatchObject({ saldoAnterior_c: 50_000, neto_c: -54_000, aFavor_c: 54_000 });
    // April starts from March's own record.
    expect((await liquidacionIva("2025-04-01", { diaVenceIva: 15 })).saldoAnterior_c).toBe(9_000_000);
    // A record at the start of the window carries on to its end.
    expect((await liquidacionIva("2026-03-01", { diaVenceIva: 15 })).saldoAnterior_c).toBe(9_000_000);
    for (const id of registros) await borrarRegistroFiscal(id);
  });
});

// VAT from the sales side, one case a month, each line classed by its own rate after its
// discount: a month's taxed and exempt sales are the sums of their lines, a credit note
// lowers only the tax (its amount is not taken off the sales), and a voided invoice
// counts nowhere.
//
//   Jun  100,000.00 at 13 %                                         taxed 100,000
//   Jul   20,000.00 at 0 %                                          exempt 20,000
//   Aug  100,000.00 at 13 % less 10 %, freight 35,000.00 at 0 %     taxed 90,000, exempt 35,000
//   Sep  credit note on August's: 10,000.00 at 13 %, 5,000.00 at 0 %  tax −1,300, sales untouched
//   Oct  500,000.00 at 13 % and 70,000.00 at 0 %, voided            —
describirImpuestos("IVA de las ventas", () => {
  beforeAll(async () => {
    const cliente = await crearCliente("Comercial Ñandú");
    await facturaEmitida(cliente, [linea("Asesoría", 1, 10_000_000, 13)], { fecha: "2025-06-10" });
    await facturaEmitida(cliente, [linea("Libros", 2, 1_000_000, 0)], { fecha: "2025-07-10" });
    const mixta = await facturaEmitida(
      cliente,
      [linea("Mueble", 1, 10_000_000, 13, { descuento_pct: 10 }), linea("Flete", 1, 3_500_000, 0)],
      { fecha: "2025-08-10" },
    );
    const nota = await guardarDocumento(
      documento("nota_credito", cliente, [linea("Devolución", 1, 1_000_000, 13), linea("Flete", 1, 500_000, 0)], {
        fecha: "2025-09-05",
        referencia_id: mixta,
      }),
    );
    await emitirNotaCredito(nota);
    const anulada = await facturaEmitida(
      cliente,
      [linea("Equipo", 1, 50_000_000, 13), linea("Instalación", 1, 7_000_000, 0)],
      { fecha: "2025-10-10" },
    );
    await anularFactura(anulada, "emitida por error", "2025-10-20");
  }, 60_000);

  test.each([
    ["2025-06", "una factura gravada", 1_300_000, 0, 10_000_000, 0, 1],
    ["2025-07", "una factura exenta", 0, 0, 0, 2_000_000, 1],
    ["2025-08", "una factura mixta con descuento", 1_170_000, 0, 9_000_000, 3_500_000, 1],
    ["2025-09", "una nota de crédito", 0, 130_000, 0, 0, 1],
    ["2025-10", "una factura anulada", 0, 0, 0, 0, 0],
  ])(
    "%s, %s: débito %d, notas %d, gravadas %d, exentas %d",
    async (mes, _, debito_c, notas_c, gravadas, exentas, n) => {
      expect(await ivaDelMes(`${mes}-15`, await tiposDeCambio())).toEqual({
        mes,
        debito_c,
        notas_c,
        credito_c: 0,
        ventasGravadas_c: gravadas,
        ventasExentas_c: exentas,
        faltan: [],
        documentos: n,
      });
    },
  );

  test("el IVA a pagar sigue siendo el de los documentos: la nota deja saldo a favor y la anulada no lo toca", async () => {
    const ajustes = { diaVenceIva: 15 };
    expect(await liquidacionIva("2025-08-01", ajustes)).toMatchObject({ neto_c: 1_170_000, aPagar_c: 1_170_000 });
    expect(await liquidacionIva("2025-09-01", ajustes)).toMatchObject({ neto_c: -130_000, aFavor_c: 130_000 });
    expect(await liquidacionIva("2025-10-01", ajustes)).toMatchObject({ saldoAnterior_c: 130_000, aFavor_c: 130_000 });
  });
});
