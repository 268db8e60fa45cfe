// The age of what is owed, on chosen dates: days overdue from the due date (or the date
// when there is none), the five buckets at their edges, only issued invoices with a
// balance, payables by supplier or description, and sums kept apart per currency.
import { beforeAll, describe, expect, test } from "vitest";

import { sumarDias } from "../capaDatos/fechas";
import { nuevoId } from "../capaDatos/ids";
import { ponerPuente } from "../capaDatos/puente";
import { tomarNumero } from "../capaDatos/contadores";
import { ejecutarLote } from "../capaDatos/sql";
import { armarAsiento } from "../motorContable";
import { anularFactura, emitirNotaCredito, guardarDocumento } from "../documentosVenta";
import {
  crearCliente,
  crearCuenta,
  describirVentas,
  documento,
  facturaEmitida,
  linea,
} from "../documentosVenta/ventasDePrueba";
import { anularGasto, registrarGasto } from "../cuentasPorPagar/gastos";
import { registrarPago } from "../cuentasPorPagar/pagos";
import { cuentasPorCobrarAbiertas, cuentasPorPagarAbiertas, sumarPorTramo, tramoDeDias } from "./antiguedad";

test.each([
  [-5, "al_dia"],
  [0, "al_dia"],
  [1, "d1_30"],
  [30, "d1_30"],
  [31, "d31_60"],
  [60, "d31_60"],
  [61, "d61_90"],
  [90, "d61_90"],
  [91, "mas_90"],
  [400, "mas_90"],
] as const)("%d días vencidos → %s", (dias, tramo) => {
  expect(tramoDeDias(dias)).toBe(tramo);
});

test("sumarPorTramo: cada moneda con sus cinco tramos y su total, en el orden en que aparecen", () => {
  const filas = [
    { tramo: "d1_30", saldo_c: 100, moneda: "USD" },
    { tramo: "al_dia", saldo_c: 5_000, moneda: "CRC" },
    { tramo: "d1_30", saldo_c: 250, moneda: "USD" },
    { tramo: "mas_90", saldo_c: 7, moneda: "CRC" },
  ] as const;
  const sumas = sumarPorTramo(filas);
  expect(Object.keys(sumas)).toEqual(["USD", "CRC"]);
  expect(sumas).toEqual({
    USD: { al_dia: 0, d1_30: 350, d31_60: 0, d61_90: 0, mas_90: 0, total: 350 },
    CRC: { al_dia: 5_000, d1_30: 0, d31_60: 0, d61_90: 0, mas_90: 7, total: 5_007 },
  });
  expect(sumarPorTramo([])).toEqual({});
});

describirVentas("cuentas abiertas por antigüedad", (pasarela) => {
  const HOY = "2025-06-30";
  beforeAll(() => {
    ponerPuente(pasarela().puente);
  });

  test("por cobrar: días desde el vencimiento, o desde la fecha sin vencimiento, y solo lo emitido con saldo", async () => {
    const cliente = await crearCliente("Edad", { correo: "edad@ejemplo.cr" });
    const vencida = (dias: number) =>
      facturaEmitida(cliente, [linea(`a ${dias}`, 1, 1_000 + dias, 0)], {
        fecha: "2025-01-01",
        vence: sumarDias(HOY, -dias),
      });
    const ids = [];
    for (const d of [91, 90, 31, 30, 0, -10]) ids.push(await vencida(d));
    // Issuing gives every invoice a due date; one without, as older books may hold, counts
    // from its date.
    const sinVence = nuevoId();
    const asientoSinVence = armarAsiento({
      fecha: sumarDias(HOY, -45),
      descripcion: "Factura sin vencimiento",
      origen: "factura",
      origen_id: sinVence,
      moneda: "CRC",
      lineas: [
        { cuenta_id: "cc-1.1.03", debe_c: 2_000, haber_c: 0 },
        { cuenta_id: "cc-4.1.02", debe_c: 0, haber_c: 2_000 },
      ],
    });
    // A draft with its line, issued with its entry and the counter's number.
    const numero = tomarNumero("factura");
    await ejecutarLote([
      {
        sql:
          "INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, vence, moneda, estado, subtotal_c, " +
          "total_c) VALUES (?1, 'factura', ?2, ?3, NULL, 'CRC', 'borrador', 2000, 2000)",
        params: [sinVence, cliente, sumarDias(HOY, -45)],
      },
      {
        sql:
          "INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, subtotal_c, total_c) " +
          "VALUES (?1, ?2, 'Servicio', 1, 2000, 2000, 2000)",
        params: [nuevoId(), sinVence],
      },
      ...asientoSinVence.sentencias,
      {
        sql: `UPDATE zelto_documentos SET numero = ${numero.valor}, estado = 'emitida', asiento_id = ?2, emitido = ?3 WHERE id = ?1`,
        params: [sinVence, asientoSinVence.id, sumarDias(HOY, -45)],
      },
      numero.avanzar,
      // A reminder sent once it was issued.
      { sql: "UPDATE zelto_documentos SET recordatorio = ?2 WHERE id = ?1", params: [sinVence, "2025-06-01"] },
    ]);
    // Partly settled by a credit note: only its balance counts.
    const parcial = await facturaEmitida(cliente, [linea("parcial", 1, 5_000, 0)], { vence: HOY });
    const nota = await guardarDocumento(
      documento("nota_credito", cliente, [linea("x", 1, 1_500, 0)], { referencia_id: parcial }),
    );
    await emitirNotaCredito(nota);
    // None of these owe anything.
    const pagada = await facturaEmitida(cliente, [linea("pagada", 1, 700, 0)], { vence: "2025-01-01" });
    await emitirNotaCredito(
      await guardarDocumento(documento("nota_credito", cliente, [linea("x", 1, 700, 0)], { referencia_id: pagada })),
    );
    await anularFactura(await facturaEmitida(cliente, [linea("anulada", 1, 700, 0)], { vence: "2025-01-01" }), "error");
    await guardarDocumento(documento("factura", cliente, [linea("borrador", 1, 700, 0)], { vence: "2025-01-01" }));

    const mias = (await cuentasPorCobrarAbiertas(HOY)).filter((f) => f.nombre === "Edad");
    expect(mias.map((f) => [f.vence, f.dias, f.tramo, f.saldo_c])).toEqual([
      [sumarDias(HOY, -91), 91, "mas_90", 1_091],
      [sumarDias(HOY, -90), 90, "d61_90", 1_090],
      [sumarDias(HOY, -45), 45, "d31_60", 2_000],
      [sumarDias(HOY, -31), 31, "d31_60", 1_031],
      [sumarDias(HOY, -30), 30, "d1_30", 1_030],
      [HOY, 0, "al_dia", 1_000],
      [HOY, 0, "al_dia", 3_500],
      [sumarDias(HOY, 10), 0, "al_dia", 990],
    ]);
    expect(mias.find((f) => f.id === sinVence)).toMatchObject({
      recordatorio: "2025-06-01",
      correo: "edad@ejemplo.cr",
      moneda: "CRC",
    });
    expect(mias.every((f) => f.numero?.startsWith("FAC-"))).toBe(true);
  });

  test("colones y dólares dan dos filas de tramos que no se mezclan", async () => {
    const cliente = await crearCliente("Monedas");
    await facturaEmitida(cliente, [linea("x", 1, 10_000, 0)], { vence: sumarDias(HOY, -5) });
    await facturaEmitida(cliente, [linea("x", 1, 300, 0)], { moneda: "USD", vence: sumarDias(HOY, -70) });
    await facturaEmitida(cliente, [linea("x", 1, 200, 0)], { moneda: "USD", vence: sumarDias(HOY, -75) });
    const sumas = sumarPorTramo((await cuentasPorCobrarAbiertas(HOY)).filter((f) => f.nombre === "Monedas"));
    expect(sumas).toEqual({
      USD: { al_dia: 0, d1_30: 0, d31_60: 0, d61_90: 500, mas_90: 0, total: 500 },
      CRC: { al_dia: 0, d1_30: 10_000, d31_60: 0, d61_90: 0, mas_90: 0, total: 10_000 },
    });
  });

  describe("por pagar", () => {
    test("los gastos pendientes con su proveedor, o su descripción sin proveedor; lo pagado o anulado no", async () => {
      const proveedor = nuevoId();
      await ejecutarLote([
        { sql: "INSERT INTO zelto_proveedores (id, nombre) VALUES (?1, 'Distribuidora Norte')", params: [proveedor] },
      ]);
      const cuenta = (await crearCuenta("Banco de los gastos")).id;
      // Each written as the program writes it: registered, paid in part or whole, voided.
      const gasto = (descripcion: string, total_c: number, vence: string | null, conProveedor: boolean) =>
        registrarGasto({
          descripcion,
          numero: `G-${descripcion}`,
          proveedor_id: conProveedor ? proveedor : null,
          categoria_id: "cat-otros-gastos",
          fecha: "2025-05-01",
          vence,
          moneda: "CRC",
          subtotal_c: total_c,
          tasa: 0,
        });
      const pagar = (id: string, monto_c: number) =>
        registrarPago(id, { fecha: "2025-05-02", monto_c, cuenta_banco_id: cuenta, metodo: "Transferencia" });
      await pagar(await gasto("luz", 8_000, "2025-06-20", true), 3_000);
      await gasto("agua", 2_000, null, false);
      await pagar(await gasto("internet", 5_000, "2025-06-01", true), 5_000);
      await anularGasto(await gasto("error", 5_000, "2025-06-01", true), "error");
      expect(
        (await cuentasPorPagarAbiertas(HOY)).map((f) => [
          f.numero,
          f.nombre,
          f.vence,
          f.dias,
          f.tramo,
          f.saldo_c,
          f.moneda,
        ]),
      ).toEqual([
        ["G-agua", "agua", "2025-05-01", 60, "d31_60", 2_000, "CRC"],
        ["G-luz", "Distribuidora Norte", "2025-06-20", 10, "d1_30", 5_000, "CRC"],
      ]);
    });
  });
});
