// The candidates of a statement line through the real gateway: the movements of its
// account with its amount and direction within 30 days, the suggestion only when one
// movement alone lies within 3 days, open invoices and expenses of the account's
// currency with that balance at any distance, and everything that must never be offered.
import { expect, test } from "vitest";

import { registrarCobro } from "../cuentasPorCobrar";
import { cuentaDePrueba, registrar } from "../cuentasPorPagar/comprasDePrueba";
import { anularFactura, guardarDocumento, leerDocumento } from "../documentosVenta";
import { crearCliente, documento, facturaEmitida, linea as renglon } from "../documentosVenta/ventasDePrueba";
import { anularGasto, guardarProveedor, registrarPago } from "../cuentasPorPagar";
import { anularMovimiento, registrarTraslado } from "../tesoreria";
import { buscarCoincidencias } from "./coincidencias";
import { describirConciliacion, lineaDePrueba, movimientoDePrueba } from "./conciliacionDePrueba";
import { conciliarConMovimiento } from "./conciliar";

describirConciliacion("candidatos de una línea en la base real", () => {
  test("−25.000,00 el 10 de marzo: dos salidas a 2 y 30 días, la cercana sugerida, el gasto de hace un año al final", async () => {
    const cuenta = await cuentaDePrueba();
    const linea = await lineaDePrueba(cuenta, "10/03/2025", -2_500_000, "Alquiler marzo");
    const cerca = await movimientoDePrueba(cuenta, "egreso", 2_500_000, "2025-03-08", "Alquiler");
    const lejos = await movimientoDePrueba(cuenta, "egreso", 2_500_000, "2025-04-09");
    await movimientoDePrueba(cuenta, "egreso", 2_500_000, "2025-04-10"); // 31 days
    await movimientoDePrueba(cuenta, "egreso", 2_500_000, "2025-02-07"); // 31 days before
    const gasto = await registrar({ descripcion: "Alquiler local", fecha: "2024-03-10", subtotal_c: 2_500_000 });

    const { lista, sugerido } = await buscarCoincidencias(linea);
    expect(lista.map((c) => [c.clase, c.id, c.dias])).toEqual([
      ["movimiento", cerca, 2],
      ["movimiento", lejos, 30],
      ["gasto", gasto, 365],
    ]);
    expect(lista[0]).toMatchObject({ fecha: "2025-03-08", texto: "Alquiler", monto_c: 2_500_000 });
    expect(lista[2]).toMatchObject({ texto: "Alquiler local", monto_c: 2_500_000, fecha: "2024-03-10" });
    expect(sugerido).toBe(cerca);

    // A second movement within three days: nothing stands out.
    const otra = await movimientoDePrueba(cuenta, "egreso", 2_500_000, "2025-03-12");
    const despues = await buscarCoincidencias(linea);
    expect(despues.lista.map((c) => c.id)).toEqual([cerca, otra, lejos, gasto]);
    expect(despues.sugerido).toBeNull();
  });

  test("lo que nunca se ofrece", async () => {
    const cuenta = await cuentaDePrueba();
    const otraCuenta = await cuentaDePrueba();
    const linea = await lineaDePrueba(cuenta, "15/03/2025", -1_000_000, "Pago");
    const bueno = await movimientoDePrueba(cuenta, "egreso", 1_000_000, "2025-03-20");
    // A transfer leg out of the account is a movement like any other.
    await registrarTraslado({ desde: cuenta, hacia: otraCuenta, monto_c: 1_000_000, fecha: "2025-03-01" });

    await movimientoDePrueba(cuenta, "egreso", 1_000_001, "2025-03-15");
    await movimientoDePrueba(cuenta, "ingreso", 1_000_000, "2025-03-15");
    await movimientoDePrueba(otraCuenta, "egreso", 1_000_000, "2025-03-15");
    await anularMovimiento(await movimientoDePrueba(cuenta, "egreso", 1_000_000, "2025-03-15"));
    const conciliado = await movimientoDePrueba(cuenta, "egreso", 1_000_000, "2025-03-14");
    await conciliarConMovimiento((await lineaDePrueba(cuenta, "14/03/2025", -1_000_000, "Otra")).id, conciliado);

    await registrar({ subtotal_c: 1_000_000, moneda: "USD" });
    const pagado = await registrar({ subtotal_c: 1_000_000 });
    // Paid from the other account, so its payment's movement is not this account's.
    await registrarPago(pagado, {
      fecha: "2025-03-01",
      monto_c: 1_000_000,
      cuenta_banco_id: otraCuenta,
      referencia: "x",
    });
    await anularGasto(await registrar({ subtotal_c: 1_000_000 }), "registrado dos veces");
    await registrar({ subtotal_c: 1_500_000, descripcion: "Sin pagar" });
    // Partly paid: what is left to pay is what counts.
    const parcial = await registrar({ subtotal_c: 1_500_000, descripcion: "Parcial", fecha: "2025-03-05" });
    await registrarPago(parcial, {
      fecha: "2025-03-05",
      monto_c: 500_000,
      cuenta_banco_id: otraCuenta,
      referencia: "x",
    });

    const { lista, sugerido } = await buscarCoincidencias(linea);
    expect(lista.map((c) => [c.clase, c.texto, c.monto_c, c.dias])).toEqual([
      ["movimiento", "Movimiento de prueba", 1_000_000, 5],
      ["gasto", "Parcial", 1_000_000, 10],
      ["movimiento", expect.stringMatching(/^Traslado de /), 1_000_000, 14],
    ]);
    expect(lista[0]!.id).toBe(bueno);
    expect(sugerido).toBeNull();
  });

  test("un gasto se nombra con su proveedor, o solo con su descripción", async () => {
    const cuenta = await cuentaDePrueba();
    const proveedor = await guardarProveedor({ nombre: "Ferretería El Clavo" });
    const con = await registrar({
      descripcion: "Tornillos",
      proveedor_id: proveedor,
      subtotal_c: 12_345,
      fecha: "2025-03-01",
    });
    const sin = await registrar({ descripcion: "Tuercas", subtotal_c: 12_345, fecha: "2025-03-02" });
    const { lista, sugerido } = await buscarCoincidencias(await lineaDePrueba(cuenta, "01/03/2025", -12_345));
    expect(lista.map((c) => [c.id, c.texto, c.dias])).toEqual([
      [con, "Tornillos · Ferretería El Clavo", 0],
      [sin, "Tuercas", 1],
    ]);
    // Documents are never suggested, however close.
    expect(sugerido).toBeNull();
  });

  test("una entrada ofrece las facturas emitidas con ese saldo, también cobradas en parte, y ninguna otra", async () => {
    const cuenta = await cuentaDePrueba();
    // Collected into another account, so their movements are not this account's.
    const otra = await cuentaDePrueba();
    const cliente = await crearCliente("Soda La Esquina");
    // Exempt lines, so each total is the amount given.
    const factura = (total: number, extra: Parameters<typeof facturaEmitida>[2] = {}) =>
      facturaEmitida(cliente, [renglon("Almuerzos", 1, total, 0)], extra);
    const cobrar = (id: string, monto_c: number) =>
      registrarCobro({
        documento_id: id,
        fecha: "2025-03-05",
        monto_c,
        cuenta_banco_id: otra,
        metodo: "Efectivo",
        confirmado: true,
      });

    const exacta = await factura(50_000, { fecha: "2024-12-15" });
    const parcial = await factura(80_000, { fecha: "2025-03-01" });
    await cobrar(parcial, 30_000);
    await cobrar(await factura(50_000), 50_000);
    await anularFactura(await factura(50_000), "emitida por error");
    await guardarDocumento(documento("factura", cliente, [renglon("Borrador", 1, 50_000, 0)]));
    await factura(50_000, { moneda: "USD" });
    await factura(50_001);

    const linea = await lineaDePrueba(cuenta, "15/03/2025", 50_000, "SINPE SODA");
    const { lista, sugerido } = await buscarCoincidencias(linea);
    const { numero } = (await leerDocumento(parcial))!;
    expect(lista.map((c) => [c.clase, c.id, c.monto_c, c.dias])).toEqual([
      ["factura", parcial, 50_000, 14],
      ["factura", exacta, 50_000, 90],
    ]);
    expect(lista[0]!.texto).toBe(`${numero} · Soda La Esquina`);
    expect(sugerido).toBeNull();
    // An outgo of the same amount is offered none of them.
    expect((await buscarCoincidencias(await lineaDePrueba(cuenta, "15/03/2025", -50_000))).lista).toEqual([]);
  });

  test("una entrada no ofrece gastos, y una cuenta en dólares no ofrece gastos en colones", async () => {
    const dolares = await cuentaDePrueba("USD");
    await registrar({ subtotal_c: 7_700 });
    expect((await buscarCoincidencias(await lineaDePrueba(dolares, "01/03/2025", -7_700))).lista).toEqual([]);
    const colones = await cuentaDePrueba();
    expect((await buscarCoincidencias(await lineaDePrueba(colones, "01/03/2025", 7_700))).lista).toEqual([]);
  });

  test("los cobros que juntos hacen la entrada van tras los movimientos y antes de las facturas del mismo día, y solo de su cuenta", async () => {
    const cuenta = await cuentaDePrueba();
    const otra = await cuentaDePrueba();
    const cliente = await crearCliente("Pulpería Don Beto");
    const factura = (total: number, fecha = "2025-03-14") =>
      facturaEmitida(cliente, [renglon("Quesos", 1, total, 0)], { fecha });
    const cobrar = async (id: string, monto_c: number, cuenta_banco_id: string) =>
      registrarCobro({
        documento_id: id,
        fecha: "2025-03-14",
        monto_c,
        cuenta_banco_id,
        metodo: "Transferencia",
        referencia: "SINPE 4411",
        confirmado: true,
      });
    await cobrar(await factura(60_000), 60_000, cuenta);
    await cobrar(await factura(40_000), 40_000, cuenta);
    // The same reference in another account is another bank's deposit.
    await cobrar(await factura(40_000), 40_000, otra);
    const abierta = await factura(100_000);
    const movimiento = await movimientoDePrueba(cuenta, "ingreso", 100_000, "2025-03-14", "Depósito suelto");

    const { lista, sugerido } = await buscarCoincidencias(await lineaDePrueba(cuenta, "15/03/2025", 100_000));
    expect(lista.map((c) => [c.clase, c.texto, c.monto_c, c.dias])).toEqual([
      ["movimiento", "Depósito suelto", 100_000, 1],
      [
        "cobros",
        expect.stringMatching(/^Cobro FAC-\d+ · Pulpería Don Beto \+ Cobro FAC-\d+ · Pulpería Don Beto$/),
        100_000,
        1,
      ],
      ["factura", expect.stringMatching(/Pulpería Don Beto$/), 100_000, 1],
    ]);
    expect(lista[0]!.id).toBe(movimiento);
    expect(lista[2]!.id).toBe(abierta);
    // The group is never the suggestion: the movement alone near the line is.
    expect(sugerido).toBe(movimiento);
  });

  test("a lo sumo 20, los más cercanos primero", async () => {
    const cuenta = await cuentaDePrueba();
    const linea = await lineaDePrueba(cuenta, "15/03/2025", 33_300);
    const dias: number[] = [];
    for (let d = 0; d < 24; d++) {
      const dia = 1 + ((d * 5) % 28);
      await movimientoDePrueba(cuenta, "ingreso", 33_300, `2025-03-${String(dia).padStart(2, "0")}`);
      dias.push(Math.abs(dia - 15));
    }
    const { lista } = await buscarCoincidencias(linea);
    expect(lista.map((c) => c.dias)).toEqual(dias.sort((a, b) => a - b).slice(0, 20));
  });
});
