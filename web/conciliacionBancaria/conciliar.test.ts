// Reconciling statement lines through the real gateway: with an existing movement, with
// an open invoice or expense (its collection or payment recorded in the same batch),
// with a new movement of a category; ignoring; "Corregir"; and every batch built from a line or a movement that
// moved on since it was read refused whole, so a double click or a stale panel never
// leaves a reconciled movement without its line, nor a second payment.
import { describe, expect, test } from "vitest";

import { consultar, ejecutarLote, type Sentencia } from "../capaDatos/sql";
import { anularCobro, registrarCobro } from "../cuentasPorCobrar";
import { cuentaDePrueba, filaDeGasto, registrar, saldoDeCuenta } from "../cuentasPorPagar/comprasDePrueba";
import { anularPago, guardarProveedor, registrarPago } from "../cuentasPorPagar";
import { leerDocumento } from "../documentosVenta";
import { crearCliente, facturaEmitida, linea as renglon } from "../documentosVenta/ventasDePrueba";
import { anularMovimiento, crearCuentaBanco } from "../tesoreria";
import { buscarCoincidencias } from "./coincidencias";
import {
  cobrosDeUnaTransferencia,
  describirConciliacion,
  filaDeLinea,
  filaDeMovimiento,
  fotografia,
  importar,
  lineaDePrueba,
  movimientoDePrueba,
} from "./conciliacionDePrueba";
import {
  armarConciliacion,
  armarDeshacer,
  armarIgnorar,
  conciliarConDocumento,
  conciliarConMovimiento,
  conciliarCreando,
  conciliarEnGrupo,
  deshacerConciliacion,
  ignorarLinea,
} from "./conciliar";

function codigo(promesa: Promise<unknown>): Promise<string> {
  return promesa.then(
    () => "pasó",
    (e: unknown) => (e as { codigo?: string }).codigo ?? String(e),
  );
}

// A batch the database must refuse, leaving every row as it was: by a statement's own
// guard, or by the rules between records at its end.
async function refusado(lote: Sentencia[], error: RegExp = /^sentencia \d+: /): Promise<void> {
  const antes = await fotografia();
  await expect(ejecutarLote(lote)).rejects.toMatch(error);
  expect(await fotografia()).toEqual(antes);
}

describirConciliacion("conciliar líneas en la base real", () => {
  describe("con un movimiento existente", () => {
    test("«Es este», la anulación que espera, «Corregir», y la misma sugerencia otra vez", async () => {
      const cuenta = await cuentaDePrueba();
      const linea = await lineaDePrueba(cuenta, "10/03/2025", -2_500_000, "Alquiler");
      const movimiento = await movimientoDePrueba(cuenta, "egreso", 2_500_000, "2025-03-09");

      await conciliarConMovimiento(linea.id, movimiento);
      expect(await filaDeLinea(linea.id)).toMatchObject({ estado: "conciliada", movimiento_id: movimiento });
      expect(await filaDeMovimiento(movimiento)).toMatchObject({ conciliado: 1, anulado: null });
      expect((await buscarCoincidencias(linea)).lista).toEqual([]);

      await expect(anularMovimiento(movimiento)).rejects.toMatchObject({ codigo: "movimiento_conciliado" });

      await deshacerConciliacion(linea.id);
      expect(await filaDeLinea(linea.id)).toMatchObject({ estado: "pendiente", movimiento_id: null });
      expect(await filaDeMovimiento(movimiento)).toMatchObject({ conciliado: 0, anulado: null });
      expect(await buscarCoincidencias(linea)).toMatchObject({
        lista: [{ id: movimiento, dias: 1 }],
        sugerido: movimiento,
      });

      await anularMovimiento(movimiento);
      expect((await filaDeMovimiento(movimiento)).anulado).not.toBeNull();
      expect((await filaDeLinea(linea.id)).estado).toBe("pendiente");
      expect((await buscarCoincidencias(linea)).lista).toEqual([]);
    });

    test("«Es este» dos veces sobre el mismo candidato: la segunda no cambia nada y no es error", async () => {
      const cuenta = await cuentaDePrueba();
      const linea = await lineaDePrueba(cuenta, "10/03/2025", 10_000);
      const movimiento = await movimientoDePrueba(cuenta, "ingreso", 10_000, "2025-03-10");
      await conciliarConMovimiento(linea.id, movimiento);
      const antes = await fotografia();
      await conciliarConMovimiento(linea.id, movimiento);
      expect(await fotografia()).toEqual(antes);
    });

    test("«Es este» sobre dos candidatos, uno tras otro con el panel viejo y los dos a la vez", async () => {
      const cuenta = await cuentaDePrueba();
      const linea = await lineaDePrueba(cuenta, "10/03/2025", -50_000);
      const [m1, m2] = [
        await movimientoDePrueba(cuenta, "egreso", 50_000, "2025-03-09"),
        await movimientoDePrueba(cuenta, "egreso", 50_000, "2025-03-11"),
      ];
      await conciliarConMovimiento(linea.id, m1);
      const antes = await fotografia();
      expect(await codigo(conciliarConMovimiento(linea.id, m2))).toBe("linea_cambiada");
      expect(await fotografia()).toEqual(antes);
      expect((await filaDeMovimiento(m2)).conciliado).toBe(0);

      const otra = await lineaDePrueba(cuenta, "20/03/2025", -70_000);
      const [m3, m4] = [
        await movimientoDePrueba(cuenta, "egreso", 70_000, "2025-03-19"),
        await movimientoDePrueba(cuenta, "egreso", 70_000, "2025-03-21"),
      ];
      const resultados = await Promise.allSettled([
        conciliarConMovimiento(otra.id, m3),
        conciliarConMovimiento(otra.id, m4),
      ]);
      expect(resultados.map((r) => r.status).sort()).toEqual(["fulfilled", "rejected"]);
      const marcados = await consultar<{ id: string }>(
        "SELECT id FROM zelto_movimientos WHERE id IN (?1, ?2) AND conciliado = 1",
        [m3, m4],
      );
      expect(marcados.map((m) => m.id)).toEqual([(await filaDeLinea(otra.id)).movimiento_id]);
    });

    test("dos líneas sobre un mismo movimiento: la segunda dice que ya está conciliado", async () => {
      const cuenta = await cuentaDePrueba();
      const movimiento = await movimientoDePrueba(cuenta, "egreso", 30_000, "2025-03-10");
      const [a, b] = [
        await lineaDePrueba(cuenta, "10/03/2025", -30_000, "A"),
        await lineaDePrueba(cuenta, "10/03/2025", -30_000, "B"),
      ];
      await conciliarConMovimiento(a.id, movimiento);
      expect(await codigo(conciliarConMovimiento(b.id, movimiento))).toBe("movimiento_conciliado");
      expect((await filaDeLinea(b.id)).estado).toBe("pendiente");
    });

    test("un movimiento anulado después de leer los candidatos", async () => {
      const cuenta = await cuentaDePrueba();
      const linea = await lineaDePrueba(cuenta, "10/03/2025", -30_000);
      const movimiento = await movimientoDePrueba(cuenta, "egreso", 30_000, "2025-03-10");
      await anularMovimiento(movimiento);
      const antes = await fotografia();
      expect(await codigo(conciliarConMovimiento(linea.id, movimiento))).toBe("movimiento_anulado");
      expect(await fotografia()).toEqual(antes);
    });

    describe("lotes que la base rechaza enteros", () => {
      type Preparar = (c: { cuenta: string; otra: string }) => Promise<[string, string]>;
      const linea = (c: { cuenta: string }, monto = -40_000) =>
        lineaDePrueba(c.cuenta, "10/03/2025", monto, `L${Math.random()}`);
      const movimiento = (cuenta: string, tipo: "ingreso" | "egreso" = "egreso", monto = 40_000) =>
        movimientoDePrueba(cuenta, tipo, monto, "2025-03-10");
      const CASOS: { que: string; preparar: Preparar }[] = [
        {
          que: "la línea ya está conciliada",
          preparar: async (c) => {
            const l = await linea(c);
            await conciliarConMovimiento(l.id, await movimiento(c.cuenta));
            return [l.id, await movimiento(c.cuenta)];
          },
        },
        {
          que: "la línea fue ignorada",
          preparar: async (c) => {
            const l = await linea(c);
            await ignorarLinea(l.id);
            return [l.id, await movimiento(c.cuenta)];
          },
        },
        { que: "la línea no existe", preparar: async (c) => ["no-existe", await movimiento(c.cuenta)] },
        { que: "el movimiento no existe", preparar: async (c) => [(await linea(c)).id, "no-existe"] },
        {
          que: "el movimiento está anulado",
          preparar: async (c) => {
            const m = await movimiento(c.cuenta);
            await anularMovimiento(m);
            return [(await linea(c)).id, m];
          },
        },
        {
          que: "el movimiento ya es de otra línea",
          preparar: async (c) => {
            const m = await movimiento(c.cuenta);
            await conciliarConMovimiento((await linea(c)).id, m);
            return [(await linea(c)).id, m];
          },
        },
        {
          que: "el movimiento es de otra cuenta",
          preparar: async (c) => [(await linea(c)).id, await movimiento(c.otra)],
        },
        {
          que: "el movimiento es de otro monto",
          preparar: async (c) => [(await linea(c)).id, await movimiento(c.cuenta, "egreso", 40_001)],
        },
        {
          que: "el movimiento va en la otra dirección",
          preparar: async (c) => [(await linea(c)).id, await movimiento(c.cuenta, "ingreso")],
        },
        {
          que: "el movimiento es el saldo inicial, conciliado desde que nace",
          preparar: async () => {
            const abierta = await crearCuentaBanco({
              nombre: `Abierta ${Math.random()}`,
              tipo: "banco",
              moneda: "CRC",
              saldo_inicial_c: 40_000,
              fecha_inicial: "2025-03-10",
            });
            const [apertura] = await consultar<{ id: string }>(
              "SELECT id FROM zelto_movimientos WHERE cuenta_banco_id = ?1 AND origen = 'apertura'",
              [abierta],
            );
            return [(await lineaDePrueba(abierta, "10/03/2025", 40_000)).id, apertura!.id];
          },
        },
      ];

      test.each(CASOS)("$que", async ({ preparar }) => {
        const [lineaId, movimientoId] = await preparar({
          cuenta: await cuentaDePrueba(),
          otra: await cuentaDePrueba(),
        });
        await refusado(armarConciliacion(lineaId, movimientoId));
      });
    });
  });

  describe("con una factura abierta", () => {
    // An exempt invoice, so its total is the amount given.
    const factura = async (total: number, moneda = "CRC") =>
      facturaEmitida(await crearCliente("Café Esquina"), [renglon("Consultoría", 1, total, 0)], { moneda });

    test("registra el cobro de la línea por transferencia, paga la factura y la concilia, en un lote", async () => {
      const cuenta = await cuentaDePrueba();
      const saldo = await saldoDeCuenta(cuenta);
      const id = await factura(20_340_000);
      const { numero } = (await leerDocumento(id))!;
      const [linea] = await importar(cuenta, "Fecha;Detalle;Monto\n12/03/2025;TRANSF CAFE ESQUINA;203.400,00\n");
      expect((await buscarCoincidencias(linea!)).lista).toMatchObject([
        { clase: "factura", id, texto: `${numero} · Café Esquina`, monto_c: 20_340_000 },
      ]);

      await conciliarConDocumento(linea!, "factura", id);
      const [cobro] = await consultar<Record<string, unknown>>(
        "SELECT c.* FROM zelto_cobros c JOIN zelto_aplicaciones a ON a.origen = 'cobro' AND a.origen_id = c.id " +
          "WHERE a.documento_id = ?1",
        [id],
      );
      expect(cobro).toMatchObject({
        fecha: "2025-03-12",
        monto_c: 20_340_000,
        cuenta_banco_id: cuenta,
        metodo: "Transferencia",
        // Without a reference of its own, the line's description stands for it.
        referencia: "TRANSF CAFE ESQUINA",
      });
      expect(await leerDocumento(id)).toMatchObject({ estado: "pagada", aplicado_c: 20_340_000 });
      const conciliada = await filaDeLinea(linea!.id);
      expect(conciliada.estado).toBe("conciliada");
      expect(await filaDeMovimiento(conciliada.movimiento_id!)).toMatchObject({
        origen: "cobro",
        origen_id: cobro!.id,
        tipo: "ingreso",
        monto_c: 20_340_000,
        conciliado: 1,
      });
      expect(await saldoDeCuenta(cuenta)).toBe(saldo + 20_340_000);

      // The collection cannot be voided while its movement is reconciled; after
      // "Corregir" it can, and the invoice is open again while the line waits.
      await expect(anularCobro(cobro!.id as string)).rejects.toMatchObject({ codigo: "movimiento_conciliado" });
      await deshacerConciliacion(linea!.id);
      await anularCobro(cobro!.id as string);
      expect(await leerDocumento(id)).toMatchObject({ estado: "emitida", aplicado_c: 0 });
      expect((await filaDeLinea(linea!.id)).estado).toBe("pendiente");
    });

    test("un segundo cobro para la misma línea nunca se escribe: ni con el panel viejo ni a la vez", async () => {
      const cuenta = await cuentaDePrueba();
      // The line collects part of the invoice, so the invoice alone would take a second one.
      const id = await factura(100_000);
      const linea = await lineaDePrueba(cuenta, "10/03/2025", 40_000);
      await conciliarConDocumento(linea, "factura", id);
      const antes = await fotografia();
      expect(await codigo(conciliarConDocumento(linea, "factura", id))).toBe("linea_cambiada");
      expect(await fotografia()).toEqual(antes);

      const otra = await lineaDePrueba(cuenta, "11/03/2025", 40_000);
      const resultados = await Promise.allSettled([
        conciliarConDocumento(otra, "factura", id),
        conciliarConDocumento(otra, "factura", id),
      ]);
      expect(resultados.map((r) => r.status).sort()).toEqual(["fulfilled", "rejected"]);
      expect(await leerDocumento(id)).toMatchObject({ estado: "emitida", aplicado_c: 80_000 });
      expect(await consultar("SELECT id FROM zelto_aplicaciones WHERE documento_id = ?1", [id])).toHaveLength(2);
    });

    test.each([
      {
        que: "una factura ya cobrada",
        preparar: async (cuenta: string, id: string) => {
          await registrarCobro({
            documento_id: id,
            fecha: "2025-03-01",
            monto_c: 10_000,
            cuenta_banco_id: cuenta,
            metodo: "Efectivo",
            confirmado: true,
          });
          return cuenta;
        },
        codigo: "factura_no_cobrable",
      },
      { que: "una cuenta en otra moneda", preparar: () => cuentaDePrueba("USD"), codigo: "moneda_distinta" },
      {
        que: "un monto mayor que el saldo",
        preparar: async (cuenta: string) => cuenta,
        monto: 10_001,
        codigo: "monto_mayor_que_saldo",
      },
    ])("$que: $codigo, y nada escrito", async ({ preparar, codigo: esperado, monto }) => {
      const cuenta = await cuentaDePrueba();
      const id = await factura(10_000);
      const deLinea = await preparar(cuenta, id);
      const linea = await lineaDePrueba(deLinea, "10/03/2025", monto ?? 10_000);
      const antes = await fotografia();
      expect(await codigo(conciliarConDocumento(linea, "factura", id))).toBe(esperado);
      expect(await fotografia()).toEqual(antes);
    });
  });

  describe("con un gasto abierto", () => {
    test("registra el pago de la línea y la concilia con su movimiento, en un lote", async () => {
      const cuenta = await cuentaDePrueba();
      const saldo = await saldoDeCuenta(cuenta);
      const gasto = await registrar({ descripcion: "Internet marzo", subtotal_c: 2_500_000 });
      const linea = await lineaDePrueba(cuenta, "10/03/2025", -2_500_000, "Pago Internet");
      expect((await buscarCoincidencias(linea)).lista).toMatchObject([{ clase: "gasto", id: gasto }]);

      await conciliarConDocumento(linea, "gasto", gasto);
      const [pago] = await consultar<Record<string, unknown>>("SELECT * FROM zelto_pagos WHERE gasto_id = ?1", [gasto]);
      expect(pago).toMatchObject({
        fecha: "2025-03-10",
        monto_c: 2_500_000,
        cuenta_banco_id: cuenta,
        metodo: "Conciliación bancaria",
      });
      // Without a reference of its own, the line's description stands for it.
      expect(pago!.referencia).toBe("Pago Internet");
      const conciliada = await filaDeLinea(linea.id);
      expect(conciliada.estado).toBe("conciliada");
      expect(await filaDeMovimiento(conciliada.movimiento_id!)).toMatchObject({
        origen: "pago",
        origen_id: pago!.id,
        tipo: "egreso",
        monto_c: 2_500_000,
        conciliado: 1,
      });
      expect(await filaDeGasto(gasto)).toMatchObject({ estado: "pagado", pagado_c: 2_500_000 });
      expect(await saldoDeCuenta(cuenta)).toBe(saldo - 2_500_000);

      // "Corregir" keeps the payment; it is voided, if at all, from the expense, and
      // the line stays pending.
      await deshacerConciliacion(linea.id);
      expect(
        await consultar("SELECT id FROM zelto_pagos WHERE gasto_id = ?1 AND anulado IS NULL", [gasto]),
      ).toHaveLength(1);
      await anularPago(pago!.id as string);
      expect(await filaDeGasto(gasto)).toMatchObject({ estado: "pendiente", pagado_c: 0 });
      expect((await filaDeLinea(linea.id)).estado).toBe("pendiente");
    });

    test("con la referencia de la línea cuando la tiene", async () => {
      const cuenta = await cuentaDePrueba();
      const gasto = await registrar({ subtotal_c: 10_000 });
      const [linea] = await importar(cuenta, "Fecha;Detalle;Monto;Referencia\n10/03/2025;Pago;-100,00;TRF-778\n");
      await conciliarConDocumento(linea!, "gasto", gasto);
      expect(await consultar("SELECT referencia FROM zelto_pagos WHERE gasto_id = ?1", [gasto])).toEqual([
        { referencia: "TRF-778" },
      ]);
    });

    test("un segundo pago para la misma línea nunca se escribe: ni con el panel viejo ni a la vez", async () => {
      const cuenta = await cuentaDePrueba();
      // The line pays part of the expense, so the expense alone would take a second one.
      const gasto = await registrar({ subtotal_c: 100_000 });
      const linea = await lineaDePrueba(cuenta, "10/03/2025", -40_000);
      await conciliarConDocumento(linea, "gasto", gasto);
      const antes = await fotografia();
      expect(await codigo(conciliarConDocumento(linea, "gasto", gasto))).toBe("linea_cambiada");
      expect(await fotografia()).toEqual(antes);

      const otra = await lineaDePrueba(cuenta, "11/03/2025", -40_000);
      const resultados = await Promise.allSettled([
        conciliarConDocumento(otra, "gasto", gasto),
        conciliarConDocumento(otra, "gasto", gasto),
      ]);
      expect(resultados.map((r) => r.status).sort()).toEqual(["fulfilled", "rejected"]);
      expect(await filaDeGasto(gasto)).toMatchObject({ estado: "pendiente", pagado_c: 80_000 });
      expect(await consultar("SELECT id FROM zelto_pagos WHERE gasto_id = ?1", [gasto])).toHaveLength(2);
    });

    test.each([
      {
        que: "un gasto ya pagado",
        preparar: async (cuenta: string, gasto: string) => {
          await registrarPago(gasto, {
            fecha: "2025-03-01",
            monto_c: 10_000,
            cuenta_banco_id: cuenta,
            referencia: "x",
          });
          return cuenta;
        },
        codigo: "gasto_no_pagable",
      },
      { que: "una cuenta en otra moneda", preparar: () => cuentaDePrueba("USD"), codigo: "moneda_distinta" },
      {
        que: "un monto mayor que el saldo",
        preparar: async (cuenta: string) => cuenta,
        monto: -10_001,
        codigo: "monto_mayor_que_saldo",
      },
    ])("$que: $codigo, y nada escrito", async ({ preparar, codigo: esperado, monto }) => {
      const cuenta = await cuentaDePrueba();
      const gasto = await registrar({ subtotal_c: 10_000 });
      const deLinea = await preparar(cuenta, gasto);
      const linea = await lineaDePrueba(deLinea, "10/03/2025", monto ?? -10_000);
      const antes = await fotografia();
      expect(await codigo(conciliarConDocumento(linea, "gasto", gasto))).toBe(esperado);
      expect(await fotografia()).toEqual(antes);
    });
  });

  describe("creando el movimiento", () => {
    test.each([
      { monto: 1_234_500, categoria: "cat-intereses", tipo: "ingreso" },
      { monto: -45_000, categoria: "cat-comisiones", tipo: "egreso" },
    ])("$tipo con $categoria", async ({ monto, categoria, tipo }) => {
      const cuenta = await cuentaDePrueba();
      const saldo = await saldoDeCuenta(cuenta);
      const [linea] = await importar(
        cuenta,
        `Fecha;Detalle;Monto;Referencia\n12/03/2025;Movimiento del banco;${monto / 100};R-9\n`,
      );
      await conciliarCreando(linea!, categoria);
      const conciliada = await filaDeLinea(linea!.id);
      expect(conciliada.estado).toBe("conciliada");
      expect(await filaDeMovimiento(conciliada.movimiento_id!)).toMatchObject({
        cuenta_banco_id: cuenta,
        tipo,
        monto_c: Math.abs(monto),
        fecha: "2025-03-12",
        descripcion: "Movimiento del banco",
        referencia: "R-9",
        categoria_id: categoria,
        origen: "manual",
        conciliado: 1,
      });
      expect(await saldoDeCuenta(cuenta)).toBe(saldo + monto);
    });

    test("una categoría de la otra dirección, o una línea que cambió: nada escrito", async () => {
      const cuenta = await cuentaDePrueba();
      const linea = await lineaDePrueba(cuenta, "12/03/2025", 5_000);
      let antes = await fotografia();
      expect(await codigo(conciliarCreando(linea, "cat-alquiler"))).toBe("categoria_requerida");
      expect(await fotografia()).toEqual(antes);

      await ignorarLinea(linea.id);
      antes = await fotografia();
      expect(await codigo(conciliarCreando(linea, "cat-otros-ingresos"))).toBe("linea_cambiada");
      expect(await fotografia()).toEqual(antes);
    });
  });

  describe("con varios cobros o pagos a la vez", () => {
    const movimientoDe = async (origenId: string) =>
      (await consultar<{ id: string }>("SELECT id FROM zelto_movimientos WHERE origen_id = ?1", [origenId]))[0]!.id;
    const grupoDe = async (lineaId: string) =>
      (
        await consultar<{ movimiento_id: string }>(
          "SELECT movimiento_id FROM zelto_lineas_banco_movimientos WHERE linea_id = ?1 ORDER BY movimiento_id",
          [lineaId],
        )
      ).map((f) => f.movimiento_id);

    test("un depósito de ₡345 631,31 que pagó dos facturas: se ofrecen juntos, se concilian en un paso y «Corregir» los devuelve juntos", async () => {
      const cuenta = await cuentaDePrueba();
      const { cobros, movimientos } = await cobrosDeUnaTransferencia(cuenta, [20_000_000, 14_563_131]);
      const [primero, segundo] = movimientos;
      const linea = await lineaDePrueba(cuenta, "04/11/2026", 34_563_131, "DEPOSITO TR-88");

      // Neither collection alone is the deposit, both invoices are settled: the two
      // together are all there is to offer.
      expect((await buscarCoincidencias(linea)).lista).toMatchObject([
        { clase: "cobros", movimientos, monto_c: 34_563_131, fecha: "2026-11-03", dias: 1 },
      ]);

      await conciliarEnGrupo(linea.id, movimientos);
      expect(await filaDeLinea(linea.id)).toMatchObject({ estado: "conciliada", movimiento_id: primero });
      expect(await grupoDe(linea.id)).toEqual([segundo]);
      for (const m of movimientos) expect((await filaDeMovimiento(m)).conciliado).toBe(1);
      // A second click finds it done.
      const antes = await fotografia();
      await conciliarEnGrupo(linea.id, movimientos);
      expect(await fotografia()).toEqual(antes);
      // Another line of the same amount is offered neither.
      const otra = await lineaDePrueba(cuenta, "05/11/2026", 34_563_131, "OTRO DEPOSITO");
      expect((await buscarCoincidencias(otra)).lista).toEqual([]);
      for (const c of cobros) await expect(anularCobro(c)).rejects.toMatchObject({ codigo: "movimiento_conciliado" });

      await deshacerConciliacion(linea.id);
      expect(await filaDeLinea(linea.id)).toMatchObject({ estado: "pendiente", movimiento_id: null });
      expect(await grupoDe(linea.id)).toEqual([]);
      for (const m of movimientos) expect((await filaDeMovimiento(m)).conciliado).toBe(0);
      expect((await buscarCoincidencias(linea)).lista).toMatchObject([{ clase: "cobros", movimientos }]);

      // Undone, a collection can be voided, and the other alone is no longer the deposit.
      await anularCobro(cobros[1]!);
      expect((await buscarCoincidencias(linea)).lista).toEqual([]);
    });

    test("dos pagos al mismo proveedor en días distintos, sin referencia: se concilian juntos con una salida", async () => {
      const cuenta = await cuentaDePrueba();
      const proveedor = await guardarProveedor({ nombre: `Lechería ${Math.random()}` });
      const pagos: string[] = [];
      for (const [fecha, monto] of [
        ["2026-11-02", 150_000],
        ["2026-11-05", 250_000],
      ] as const) {
        const gasto = await registrar({ proveedor_id: proveedor, fecha, subtotal_c: monto });
        pagos.push(await registrarPago(gasto, { fecha, monto_c: monto, cuenta_banco_id: cuenta, metodo: "SINPE" }));
      }
      const movimientos = (await Promise.all(pagos.map(movimientoDe))) as [string, string];
      const linea = await lineaDePrueba(cuenta, "06/11/2026", -400_000, "DEBITO LECHERIA");
      expect((await buscarCoincidencias(linea)).lista).toMatchObject([
        { clase: "pagos", movimientos, monto_c: 400_000, fecha: "2026-11-02", dias: 4 },
      ]);
      await conciliarEnGrupo(linea.id, movimientos);
      expect(await grupoDe(linea.id)).toEqual([movimientos[1]]);
      await expect(anularPago(pagos[0]!)).rejects.toMatchObject({ codigo: "movimiento_conciliado" });
    });

    test("un cobro del grupo que se concilió o se anuló después de leer los candidatos: se dice y nada se escribe", async () => {
      const cuenta = await cuentaDePrueba();
      const { cobros, movimientos } = await cobrosDeUnaTransferencia(cuenta, [30_000, 20_000]);
      const linea = await lineaDePrueba(cuenta, "04/11/2026", 50_000, "DEPOSITO");
      const sola = await lineaDePrueba(cuenta, "03/11/2026", 20_000, "SOLO EL SEGUNDO");
      await conciliarConMovimiento(sola.id, movimientos[1]!);
      let antes = await fotografia();
      expect(await codigo(conciliarEnGrupo(linea.id, movimientos))).toBe("movimiento_conciliado");
      expect(await fotografia()).toEqual(antes);

      await deshacerConciliacion(sola.id);
      await anularCobro(cobros[1]!);
      antes = await fotografia();
      expect(await codigo(conciliarEnGrupo(linea.id, movimientos))).toBe("movimiento_anulado");
      expect(await fotografia()).toEqual(antes);
    });

    test("dos líneas sobre el mismo grupo a la vez: una sola lo concilia", async () => {
      const cuenta = await cuentaDePrueba();
      const { movimientos } = await cobrosDeUnaTransferencia(cuenta, [30_000, 20_000]);
      const [a, b] = [
        await lineaDePrueba(cuenta, "04/11/2026", 50_000, "A"),
        await lineaDePrueba(cuenta, "04/11/2026", 50_000, "B"),
      ];
      const resultados = await Promise.allSettled([
        conciliarEnGrupo(a.id, movimientos),
        conciliarEnGrupo(b.id, movimientos),
      ]);
      expect(resultados.map((r) => r.status).sort()).toEqual(["fulfilled", "rejected"]);
      const estados = [(await filaDeLinea(a.id)).estado, (await filaDeLinea(b.id)).estado].sort();
      expect(estados).toEqual(["conciliada", "pendiente"]);
    });

    describe("lo que una página hostil escriba a mano, la base lo rechaza entero", () => {
      const REGLA = /^(sentencia \d+: |conciliacion_descuadrada$)/;
      // The statements of a reconciliation in a group without the builder's own guards.
      const aMano = (lineaId: string, [primero, ...otros]: string[]): Sentencia[] => [
        {
          sql: "UPDATE zelto_lineas_banco SET estado = 'conciliada', movimiento_id = ?2 WHERE id = ?1",
          params: [lineaId, primero!],
        },
        ...otros.map((m) => ({
          sql: "INSERT INTO zelto_lineas_banco_movimientos (movimiento_id, linea_id) VALUES (?1, ?2)",
          params: [m, lineaId],
        })),
        {
          sql: "UPDATE zelto_movimientos SET conciliado = 1 WHERE id IN (SELECT value FROM json_each(?1))",
          params: [JSON.stringify([primero, ...otros])],
        },
      ];
      type Libros = { cuenta: string; linea: string; movimientos: [string, ...string[]] };
      const CASOS: { que: string; lote: (l: Libros) => Promise<Sentencia[]> }[] = [
        {
          que: "con un cobro de otra cuenta",
          lote: async (l) => {
            const otra = await cuentaDePrueba();
            const { movimientos } = await cobrosDeUnaTransferencia(otra, [20_000]);
            return aMano(l.linea, [l.movimientos[0], movimientos[0]]);
          },
        },
        {
          que: "con un cobro anulado",
          lote: async (l) => {
            const { cobros, movimientos } = await cobrosDeUnaTransferencia(l.cuenta, [20_000]);
            await anularCobro(cobros[0]!);
            return aMano(l.linea, [l.movimientos[0], movimientos[0]]);
          },
        },
        {
          que: "con un cobro que otra línea ya tiene",
          lote: async (l) => {
            const sola = await lineaDePrueba(l.cuenta, "03/11/2026", 20_000, "OTRA");
            await conciliarConMovimiento(sola.id, l.movimientos[1]!);
            return aMano(l.linea, l.movimientos);
          },
        },
        {
          que: "con cobros que no suman la línea",
          lote: async (l) => aMano(l.linea, [l.movimientos[0]]),
        },
        {
          que: "con un pago, que va en la otra dirección",
          lote: async (l) => {
            const gasto = await registrar({ subtotal_c: 20_000 });
            const pago = await registrarPago(gasto, {
              fecha: "2026-11-03",
              monto_c: 20_000,
              cuenta_banco_id: l.cuenta,
              metodo: "SINPE",
            });
            return aMano(l.linea, [l.movimientos[0], await movimientoDe(pago)]);
          },
        },
        {
          que: "un movimiento del grupo desmarcado solo",
          lote: async (l) => {
            await conciliarEnGrupo(l.linea, l.movimientos);
            return [{ sql: "UPDATE zelto_movimientos SET conciliado = 0 WHERE id = ?1", params: [l.movimientos[1]!] }];
          },
        },
        {
          que: "la línea vuelta a pendiente con sus movimientos marcados",
          lote: async (l) => {
            await conciliarEnGrupo(l.linea, l.movimientos);
            return [
              { sql: "DELETE FROM zelto_lineas_banco_movimientos WHERE linea_id = ?1", params: [l.linea] },
              {
                sql: "UPDATE zelto_lineas_banco SET estado = 'pendiente', movimiento_id = NULL WHERE id = ?1",
                params: [l.linea],
              },
            ];
          },
        },
        {
          que: "el grupo soltado con su movimiento marcado",
          lote: async (l) => {
            await conciliarEnGrupo(l.linea, l.movimientos);
            return [{ sql: "DELETE FROM zelto_lineas_banco_movimientos WHERE linea_id = ?1", params: [l.linea] }];
          },
        },
        {
          que: "todo deshecho menos el grupo",
          lote: async (l) => {
            await conciliarEnGrupo(l.linea, l.movimientos);
            return [
              {
                sql: "UPDATE zelto_movimientos SET conciliado = 0 WHERE id IN (SELECT value FROM json_each(?1))",
                params: [JSON.stringify(l.movimientos)],
              },
              {
                sql: "UPDATE zelto_lineas_banco SET estado = 'pendiente', movimiento_id = NULL WHERE id = ?1",
                params: [l.linea],
              },
            ];
          },
        },
      ];

      test.each(CASOS)("$que", async ({ lote }) => {
        const cuenta = await cuentaDePrueba();
        const { movimientos } = await cobrosDeUnaTransferencia(cuenta, [30_000, 20_000]);
        const linea = (await lineaDePrueba(cuenta, "04/11/2026", 50_000, `L${Math.random()}`)).id;
        await refusado(await lote({ cuenta, linea, movimientos }), REGLA);
      });

      test("lo mismo escrito a mano, con lo que sí cuadra, pasa", async () => {
        const cuenta = await cuentaDePrueba();
        const { movimientos } = await cobrosDeUnaTransferencia(cuenta, [30_000, 20_000]);
        const linea = (await lineaDePrueba(cuenta, "04/11/2026", 50_000, "BIEN")).id;
        await ejecutarLote(aMano(linea, movimientos));
        expect(await grupoDe(linea)).toEqual([movimientos[1]]);
      });
    });
  });

  describe("ignorar y corregir", () => {
    test("ignorar una línea pendiente; otra vez no es error; una conciliada no se ignora", async () => {
      const cuenta = await cuentaDePrueba();
      const linea = await lineaDePrueba(cuenta, "12/03/2025", 5_000);
      await ignorarLinea(linea.id);
      expect((await filaDeLinea(linea.id)).estado).toBe("ignorada");
      await ignorarLinea(linea.id);

      const conciliada = await lineaDePrueba(cuenta, "13/03/2025", 6_000);
      await conciliarConMovimiento(conciliada.id, await movimientoDePrueba(cuenta, "ingreso", 6_000, "2025-03-13"));
      expect(await codigo(ignorarLinea(conciliada.id))).toBe("linea_cambiada");
      await refusado(armarIgnorar(conciliada.id));
    });

    test("«Corregir» solo actúa sobre una línea conciliada", async () => {
      const cuenta = await cuentaDePrueba();
      const linea = await lineaDePrueba(cuenta, "12/03/2025", 5_000);
      const movimiento = await movimientoDePrueba(cuenta, "ingreso", 5_000, "2025-03-12");
      await refusado(armarDeshacer(linea.id));

      await conciliarConMovimiento(linea.id, movimiento);
      await deshacerConciliacion(linea.id);
      // A second "Corregir" finds the line as asked.
      const antes = await fotografia();
      await deshacerConciliacion(linea.id);
      expect(await fotografia()).toEqual(antes);

      await ignorarLinea(linea.id);
      expect(await codigo(deshacerConciliacion(linea.id))).toBe("linea_cambiada");
      await refusado(armarDeshacer(linea.id));
      expect((await filaDeMovimiento(movimiento)).conciliado).toBe(0);
    });
  });
});
