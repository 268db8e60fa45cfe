// A month of the program's own work through the modules' builders, step by step, over the
// real gateway: accounts opened with and without an amount (a card's owed), a budget, a
// quote sent, accepted and made into an invoice, invoices issued and one voided, a credit
// note, collections split and one voided, an expense paid in parts and one payment
// voided, transfers and one voided, a manual movement, a statement imported and
// reconciled (with an existing movement, with the invoice it pays, undone and done again,
// a line ignored, one deposit that paid two invoices reconciled with both collections,
// undone and done again), and a journal entry reversed. Every batch is checked by the database
// against the rules between records as it lands, and after each step the books, the
// funds accounts, sales, purchases and the statement lines hold together: no step of the
// program's own breaks any of them.
import { beforeAll, expect, test } from "vitest";

import { consultarUno } from "../capaDatos/sql";
import { guardarAsientoManual, revertirAsiento } from "../contabilidad/diario";
import { anularCobro, registrarCobro, type CobroNuevo } from "../cuentasPorCobrar";
import { filaDeGasto, registrar } from "../cuentasPorPagar/comprasDePrueba";
import { anularPago, registrarPago } from "../cuentasPorPagar";
import {
  anularFactura,
  cambiarEstadoCotizacion,
  convertirCotizacion,
  emitirFactura,
  emitirNotaCredito,
  guardarDocumento,
  leerDocumento,
} from "../documentosVenta";
import { crearCliente, documento, linea } from "../documentosVenta/ventasDePrueba";
import { guardarPresupuesto } from "../tablero/presupuestos";
import { anularMovimiento, crearCuentaBanco, registrarMovimiento, registrarTraslado } from "../tesoreria";
import {
  describirConciliacion,
  filaDeLinea,
  filaDeMovimiento,
  lineaDePrueba,
  movimientoDePrueba,
} from "./conciliacionDePrueba";
import {
  conciliarConDocumento,
  conciliarConMovimiento,
  conciliarEnGrupo,
  deshacerConciliacion,
  ignorarLinea,
} from "./conciliar";

const movimientoDe = async (origen: string, origenId: string) =>
  (await consultarUno<{ id: string }>(
    "SELECT id FROM zelto_movimientos WHERE origen = ?1 AND origen_id = ?2 ORDER BY tipo",
    [origen, origenId],
  ))!.id;

describirConciliacion("un mes de trabajo del programa", () => {
  let banco = "";
  let caja = "";
  let cliente = "";
  let deLaCotizacion = "";
  let directa = "";
  let cobroVivo = "";
  let gasto = "";
  let pagoVivo = "";
  let manual = "";

  const cobro = (documento_id: string, monto_c: number, fecha: string): CobroNuevo => ({
    documento_id,
    fecha,
    monto_c,
    cuenta_banco_id: banco,
    metodo: "Transferencia",
    referencia: null,
    notas: null,
    confirmado: true,
  });

  beforeAll(async () => {
    cliente = await crearCliente("Ferretería del Mes");
  });

  test("1 mar: se abren un banco con saldo, una caja sin él y una tarjeta que debe", async () => {
    const abrir = (nombre: string, tipo: "banco" | "efectivo" | "tarjeta", saldo_inicial_c: number) =>
      crearCuentaBanco({ nombre, tipo, moneda: "CRC", saldo_inicial_c, fecha_inicial: "2025-03-01" });
    banco = await abrir("Banco del mes", "banco", 10_000_000);
    caja = await abrir("Caja del mes", "efectivo", 0);
    const tarjeta = await abrir("Tarjeta del mes", "tarjeta", 50_000);
    // What a card owes is money out of it.
    expect(await filaDeMovimiento(await movimientoDe("apertura", tarjeta))).toMatchObject({
      tipo: "egreso",
      monto_c: 50_000,
      conciliado: 1,
    });
  });

  test("1 mar: un presupuesto mensual de otros gastos", async () => {
    await guardarPresupuesto({
      nombre: "Gastos del mes",
      periodo: "mensual",
      desde: "2025-03-01",
      hasta: "2025-03-31",
      monto_c: 500_000,
      moneda: "CRC",
      categoria_id: "cat-otros-gastos",
    });
  });

  test("3 mar: una cotización enviada, aceptada y hecha factura, que se emite", async () => {
    const cotizacion = await guardarDocumento(
      documento("cotizacion", cliente, [linea("Instalación", 2, 250_000), linea("Materiales", 1, 100_000, 0)]),
    );
    await cambiarEstadoCotizacion(cotizacion, "enviada");
    await cambiarEstadoCotizacion(cotizacion, "aceptada");
    deLaCotizacion = await convertirCotizacion(cotizacion);
    await emitirFactura(deLaCotizacion);
    expect(await leerDocumento(cotizacion)).toMatchObject({ estado: "facturada" });
    expect(await leerDocumento(deLaCotizacion)).toMatchObject({ estado: "emitida", total_c: 665_000 });
  });

  test("4 mar: otra factura emitida, con una nota de crédito que la rebaja", async () => {
    directa = await guardarDocumento(documento("factura", cliente, [linea("Visita", 1, 200_000)]));
    await emitirFactura(directa);
    const nota = await guardarDocumento(
      documento("nota_credito", cliente, [linea("Descuento", 1, 26_000, 0)], { referencia_id: directa }),
    );
    await emitirNotaCredito(nota);
    expect(await leerDocumento(directa)).toMatchObject({ estado: "emitida", aplicado_c: 26_000 });
  });

  test("5 mar: la factura de la cotización se cobra en dos partes y una se anula", async () => {
    cobroVivo = await registrarCobro(cobro(deLaCotizacion, 300_000, "2025-03-05"));
    const otro = await registrarCobro(cobro(deLaCotizacion, 100_000, "2025-03-05"));
    await anularCobro(otro, "2025-03-06");
    expect(await leerDocumento(deLaCotizacion)).toMatchObject({ estado: "emitida", aplicado_c: 300_000 });
  });

  test("6 mar: un gasto con impuesto se paga en dos partes y un pago se anula", async () => {
    gasto = await registrar({ subtotal_c: 200_000, tasa: 13, fecha: "2025-03-06" });
    pagoVivo = await registrarPago(gasto, {
      fecha: "2025-03-07",
      monto_c: 100_000,
      cuenta_banco_id: banco,
      referencia: "TR-1",
    });
    const otro = await registrarPago(gasto, {
      fecha: "2025-03-07",
      monto_c: 26_000,
      cuenta_banco_id: banco,
      referencia: "TR-2",
    });
    await anularPago(otro, "2025-03-08");
    expect(await filaDeGasto(gasto)).toMatchObject({ estado: "pendiente", pagado_c: 100_000 });
  });

  test("10 mar: traslados del banco a la caja, y uno se anula con sus dos patas", async () => {
    await registrarTraslado({ desde: banco, hacia: caja, monto_c: 150_000, fecha: "2025-03-10" });
    const otro = await registrarTraslado({ desde: banco, hacia: caja, monto_c: 20_000, fecha: "2025-03-10" });
    await anularMovimiento(await movimientoDe("traslado", otro), "2025-03-11");
    expect(
      await consultarUno("SELECT count(*) AS n FROM zelto_movimientos WHERE origen_id = ?1 AND anulado IS NOT NULL", [
        otro,
      ]),
    ).toEqual({ n: 2 });
  });

  test("12 mar: un movimiento manual de comisión", async () => {
    manual = await movimientoDePrueba(banco, "egreso", 1_500, "2025-03-12", "Comisión");
    await registrarMovimiento({
      cuenta_banco_id: caja,
      tipo: "egreso",
      monto_c: 5_000,
      fecha: "2025-03-12",
      categoria_id: "cat-otros-gastos",
      descripcion: "Café",
    });
  });

  test("31 mar: el estado de cuenta se concilia, una conciliación se deshace y se rehace, una línea se ignora", async () => {
    const delCobro = await lineaDePrueba(banco, "2025-03-05", 300_000, "Depósito");
    const delPago = await lineaDePrueba(banco, "2025-03-07", -100_000, "Pago TR-1");
    const comision = await lineaDePrueba(banco, "2025-03-12", -1_500, "Comisión");
    const saldoDirecta = await lineaDePrueba(banco, "2025-03-20", 200_000, "Depósito factura");
    const ajena = await lineaDePrueba(banco, "2025-03-25", 999, "Otra");

    await conciliarConMovimiento(delCobro.id, await movimientoDe("cobro", cobroVivo));
    await conciliarConMovimiento(delPago.id, await movimientoDe("pago", pagoVivo));
    await conciliarConMovimiento(comision.id, manual);
    // The deposit pays what the other invoice still owed: its collection is recorded with it.
    await conciliarConDocumento(saldoDirecta, "factura", directa);
    await deshacerConciliacion(comision.id);
    expect(await filaDeMovimiento(manual)).toMatchObject({ conciliado: 0 });
    await conciliarConMovimiento(comision.id, manual);
    await ignorarLinea(ajena.id);

    expect(await filaDeLinea(comision.id)).toMatchObject({ estado: "conciliada", movimiento_id: manual });
    expect(await filaDeLinea(ajena.id)).toMatchObject({ estado: "ignorada", movimiento_id: null });
    expect(await leerDocumento(directa)).toMatchObject({ estado: "pagada" });
  });

  test("31 mar: un depósito paga dos facturas y se concilia con sus dos cobros, se deshace y se rehace", async () => {
    const primera = await guardarDocumento(documento("factura", cliente, [linea("Tornillos", 1, 40_000, 0)]));
    const segunda = await guardarDocumento(documento("factura", cliente, [linea("Tuercas", 1, 60_000, 0)]));
    await emitirFactura(primera);
    await emitirFactura(segunda);
    const cobros = [
      await registrarCobro(cobro(primera, 40_000, "2025-03-28")),
      await registrarCobro(cobro(segunda, 60_000, "2025-03-28")),
    ];
    const movimientos: [string, string] = [
      await movimientoDe("cobro", cobros[0]!),
      await movimientoDe("cobro", cobros[1]!),
    ];
    const deposito = await lineaDePrueba(banco, "2025-03-31", 100_000, "Depósito de dos facturas");

    await conciliarEnGrupo(deposito.id, movimientos);
    await deshacerConciliacion(deposito.id);
    for (const m of movimientos) expect(await filaDeMovimiento(m)).toMatchObject({ conciliado: 0 });
    await conciliarEnGrupo(deposito.id, movimientos);

    expect(await filaDeLinea(deposito.id)).toMatchObject({ estado: "conciliada", movimiento_id: movimientos[0] });
    expect(
      await consultarUno("SELECT movimiento_id FROM zelto_lineas_banco_movimientos WHERE linea_id = ?1", [deposito.id]),
    ).toEqual({ movimiento_id: movimientos[1] });
    for (const m of movimientos) expect(await filaDeMovimiento(m)).toMatchObject({ conciliado: 1 });
    expect(await leerDocumento(primera)).toMatchObject({ estado: "pagada" });
    expect(await leerDocumento(segunda)).toMatchObject({ estado: "pagada" });
  });

  test("31 mar: un asiento manual se mayoriza y se revierte", async () => {
    const asiento = await guardarAsientoManual({
      fecha: "2025-03-31",
      descripcion: "Provisión",
      moneda: "CRC",
      lineas: [
        { cuenta_id: "cc-5.4.01", debe_c: 40_000, haber_c: 0 },
        { cuenta_id: "cc-2.1.02", debe_c: 0, haber_c: 40_000 },
      ],
      mayorizar: true,
    });
    await revertirAsiento(asiento, "2025-03-31", "Se pagó de una vez");
    expect(await consultarUno("SELECT estado FROM zelto_asientos WHERE id = ?1", [asiento])).toEqual({
      estado: "revertido",
    });
  });

  test("31 mar: una factura emitida por error se anula", async () => {
    const errada = await guardarDocumento(documento("factura", cliente, [linea("Repetida", 1, 10_000)]));
    await emitirFactura(errada);
    await anularFactura(errada, "se emitió dos veces", "2025-03-31");
    expect(await leerDocumento(errada)).toMatchObject({ estado: "anulada" });
  });
});
