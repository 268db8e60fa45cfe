// Payments through the real gateway: partial and whole payments with their entry and
// movement, what a payment refuses before writing, a payment built from a stale read
// failing whole at the database, the reconciliation's payment, and the void.
import { describe, expect, test } from "vitest";

import { nuevoId } from "../capaDatos/ids";
import { deshacerConciliacion } from "../conciliacionBancaria/conciliar";
import { conciliarMovimiento } from "../conciliacionBancaria/conciliacionDePrueba";
import { consultar, consultarUno, ejecutarLote } from "../capaDatos/sql";
import {
  antesDelLote,
  conteos,
  cuentaDePrueba,
  describirCompras,
  filaDeGasto,
  registrar,
  saldoDeCuenta,
} from "./comprasDePrueba";
import { anularGasto } from "./gastos";
import { anularPago, armarPago, armarPagoConciliado, listarPagos, registrarPago, type DatosPago } from "./pagos";

const pago = (cuenta: string | null, extra: Partial<DatosPago> = {}): DatosPago => ({
  fecha: "2025-03-10",
  monto_c: 40_000,
  cuenta_banco_id: cuenta,
  referencia: "TR-0001",
  ...extra,
});

const movimientosDe = (pagoId: string) =>
  consultar<Record<string, unknown>>("SELECT * FROM zelto_movimientos WHERE origen = 'pago' AND origen_id = ?1", [
    pagoId,
  ]);

async function movimientoDelPago(pagoId: string): Promise<string> {
  return (await movimientosDe(pagoId))[0]!.id as string;
}

async function gastoLeido(id: string) {
  return (await consultarUno<{ id: string; descripcion: string; moneda: string; total_c: number; pagado_c: number }>(
    "SELECT id, descripcion, moneda, total_c, pagado_c FROM zelto_gastos WHERE id = ?1",
    [id],
  ))!;
}

describirCompras("pagos en la base real", (pasarela) => {
  test("dos pagos parciales de 400,00 y 600,00 sobre 1.000,00; un tercero ya no tiene saldo", async () => {
    const cuenta = await cuentaDePrueba();
    const saldo = await saldoDeCuenta(cuenta);
    const id = await registrar({ descripcion: "Mesa de trabajo", categoria_id: "cat-suministros" });

    const primero = await registrarPago(
      id,
      pago(cuenta, { monto_c: 40_000, metodo: " Transferencia ", referencia: " " }),
    );
    expect(await filaDeGasto(id)).toMatchObject({ estado: "pendiente", pagado_c: 40_000 });
    const [fila] = await consultar<Record<string, unknown>>("SELECT * FROM zelto_pagos WHERE id = ?1", [primero]);
    expect(fila).toMatchObject({
      gasto_id: id,
      fecha: "2025-03-10",
      monto_c: 40_000,
      metodo: "Transferencia",
      referencia: null,
      anulado: null,
    });
    expect(
      await consultarUno("SELECT descripcion, origen, origen_id FROM zelto_asientos WHERE id = ?1", [
        fila!.asiento_id as string,
      ]),
    ).toEqual({
      descripcion: "Pago: Mesa de trabajo",
      origen: "pago",
      origen_id: primero,
    });
    expect(await movimientosDe(primero)).toMatchObject([
      {
        cuenta_banco_id: cuenta,
        tipo: "egreso",
        monto_c: 40_000,
        descripcion: "Mesa de trabajo",
        categoria_id: "cat-suministros",
      },
    ]);

    await registrarPago(id, pago(cuenta, { monto_c: 60_000, fecha: "2025-03-20" }));
    expect(await filaDeGasto(id)).toMatchObject({ estado: "pagado", pagado_c: 100_000 });
    expect(await saldoDeCuenta(cuenta)).toBe(saldo - 100_000);

    const antes = await conteos();
    await expect(registrarPago(id, pago(cuenta, { monto_c: 1 }))).rejects.toMatchObject({ codigo: "gasto_no_pagable" });
    expect(await conteos()).toEqual(antes);
  });

  describe("rechazos que no escriben nada", () => {
    const CASOS: {
      que: string;
      pago: (c: { crc: string; usd: string; inactiva: string }) => DatosPago;
      codigo: string;
    }[] = [
      {
        que: "un céntimo más que el saldo",
        pago: (c) => pago(c.crc, { monto_c: 100_001 }),
        codigo: "monto_mayor_que_saldo",
      },
      { que: "monto cero", pago: (c) => pago(c.crc, { monto_c: 0 }), codigo: "monto_invalido" },
      { que: "monto negativo", pago: (c) => pago(c.crc, { monto_c: -500 }), codigo: "monto_invalido" },
      { que: "monto con fracción", pago: (c) => pago(c.crc, { monto_c: 10.5 }), codigo: "monto_invalido" },
      { que: "monto antes que la cuenta", pago: () => pago(null, { monto_c: 0 }), codigo: "monto_invalido" },
      { que: "sin cuenta", pago: () => pago(null), codigo: "cuenta_requerida" },
      { que: "una cuenta que no existe", pago: () => pago("no-existe"), codigo: "cuenta_requerida" },
      { que: "una cuenta inactiva", pago: (c) => pago(c.inactiva), codigo: "cuenta_requerida" },
      { que: "una cuenta en otra moneda", pago: (c) => pago(c.usd), codigo: "moneda_distinta" },
      {
        que: "sin método ni referencia",
        pago: (c) => pago(c.crc, { metodo: "  ", referencia: "" }),
        codigo: "pago_sin_referencia",
      },
      {
        que: "sin referencia, antes que el monto",
        pago: (c) => pago(c.crc, { metodo: null, referencia: null, monto_c: 0 }),
        codigo: "pago_sin_referencia",
      },
    ];

    test.each(CASOS)("$que: $codigo", async ({ pago: armar, codigo }) => {
      const cuentas = {
        crc: await cuentaDePrueba("CRC"),
        usd: await cuentaDePrueba("USD"),
        inactiva: await cuentaDePrueba("CRC", { activa: 0 }),
      };
      const id = await registrar();
      const antes = await conteos();
      await expect(registrarPago(id, armar(cuentas))).rejects.toMatchObject({ codigo });
      expect(await conteos()).toEqual(antes);
    });

    test("un gasto que no existe o anulado no se paga, antes de mirar el pago", async () => {
      const anulado = await registrar();
      await anularGasto(anulado, "Error de digitación");
      const antes = await conteos();
      for (const id of ["no-existe", anulado]) {
        await expect(registrarPago(id, pago(null, { monto_c: 0, referencia: "" }))).rejects.toMatchObject({
          codigo: "gasto_no_pagable",
        });
      }
      expect(await conteos()).toEqual(antes);
    });
  });

  describe("un pago ocurre una vez", () => {
    test("un pago armado con una lectura vieja falla entero en la base", async () => {
      const cuenta = await cuentaDePrueba();
      const id = await registrar();
      const leido = await gastoLeido(id);
      const uno = await armarPago(leido, pago(cuenta, { monto_c: 100_000 }));
      const otro = await armarPago(leido, pago(cuenta, { monto_c: 100_000 }));
      await ejecutarLote(uno.sentencias);
      const antes = await conteos();
      await expect(ejecutarLote(otro.sentencias)).rejects.toMatch(
        /^sentencia \d+: (CHECK constraint failed|monto_invalido|registro_cambiado)/,
      );
      expect(await conteos()).toEqual(antes);
    });

    test("un pago parcial viejo que sumado pasaría el total falla entero", async () => {
      const cuenta = await cuentaDePrueba();
      const id = await registrar();
      const leido = await gastoLeido(id);
      const uno = await armarPago(leido, pago(cuenta, { monto_c: 70_000 }));
      const otro = await armarPago(leido, pago(cuenta, { monto_c: 70_000 }));
      await ejecutarLote(uno.sentencias);
      const antes = await conteos();
      await expect(ejecutarLote(otro.sentencias)).rejects.toMatch(
        /^sentencia \d+: (CHECK constraint failed|monto_invalido|registro_cambiado)/,
      );
      expect(await conteos()).toEqual(antes);
      expect(await filaDeGasto(id)).toMatchObject({ estado: "pendiente", pagado_c: 70_000 });
    });

    test("un pago sobre un gasto que se anuló después de leerlo falla entero", async () => {
      const cuenta = await cuentaDePrueba();
      const id = await registrar();
      const viejo = await armarPago(await gastoLeido(id), pago(cuenta));
      await anularGasto(id, "Se anuló antes del pago");
      const antes = await conteos();
      await expect(ejecutarLote(viejo.sentencias)).rejects.toMatch(
        /^sentencia \d+: (CHECK constraint failed|monto_invalido|registro_cambiado)/,
      );
      expect(await conteos()).toEqual(antes);
    });

    test.each([
      ["el saldo entero", 100_000, "gasto_no_pagable"],
      ["más de lo que quedó", 60_000, "monto_mayor_que_saldo"],
    ] as const)("otro pago que llega entre la lectura y el lote por %s: %s", async (_que, otroMonto, codigo) => {
      const cuenta = await cuentaDePrueba();
      const id = await registrar();
      antesDelLote(pasarela(), () => registrarPago(id, pago(cuenta, { monto_c: otroMonto, referencia: "el primero" })));
      await expect(registrarPago(id, pago(cuenta, { monto_c: 60_000 }))).rejects.toMatchObject({ codigo });
      expect(await consultar("SELECT referencia FROM zelto_pagos WHERE gasto_id = ?1", [id])).toEqual([
        { referencia: "el primero" },
      ]);
    });
  });

  test("el pago de la conciliación: solo sus sentencias, con el método fijo y el movimiento dado", async () => {
    const cuenta = await cuentaDePrueba();
    const id = await registrar();
    const movimiento = nuevoId();
    const antes = await conteos();
    const sentencias = await armarPagoConciliado(
      id,
      { fecha: "2025-03-15", monto_c: 25_000, cuenta_banco_id: cuenta },
      movimiento,
    );
    expect(await conteos()).toEqual(antes);
    await ejecutarLote(sentencias);
    const [p] = await consultar<Record<string, unknown>>("SELECT * FROM zelto_pagos WHERE gasto_id = ?1", [id]);
    expect(p).toMatchObject({ metodo: "Conciliación bancaria", referencia: null, monto_c: 25_000 });
    expect(await consultar("SELECT id, origen_id FROM zelto_movimientos WHERE id = ?1", [movimiento])).toEqual([
      { id: movimiento, origen_id: p!.id },
    ]);

    await registrarPago(id, pago(cuenta, { monto_c: 75_000 }));
    await expect(
      armarPagoConciliado(id, { fecha: "2025-03-15", monto_c: 1, cuenta_banco_id: cuenta }, nuevoId()),
    ).rejects.toMatchObject({
      codigo: "gasto_no_pagable",
    });
  });

  describe("anulación de un pago", () => {
    test("anular el segundo pago reabre el gasto y anula su movimiento; otra vez no cambia nada", async () => {
      const cuenta = await cuentaDePrueba();
      const saldo = await saldoDeCuenta(cuenta);
      const id = await registrar();
      const primero = await registrarPago(id, pago(cuenta, { monto_c: 40_000, fecha: "2025-03-10" }));
      const segundo = await registrarPago(id, pago(cuenta, { monto_c: 60_000, fecha: "2025-03-08" }));

      await anularPago(segundo, "2025-03-25");
      expect(await filaDeGasto(id)).toMatchObject({ estado: "pendiente", pagado_c: 40_000 });
      const [anulado] = await consultar<Record<string, unknown>>("SELECT * FROM zelto_pagos WHERE id = ?1", [segundo]);
      expect(anulado!.anulado).toMatch(/Z$/);
      expect(
        await consultarUno(
          "SELECT fecha, descripcion, origen, origen_id, revierte_id FROM zelto_asientos WHERE id = ?1",
          [anulado!.asiento_anulacion_id as string],
        ),
      ).toEqual({
        fecha: "2025-03-25",
        descripcion: "Pago anulado",
        origen: "pago_anulado",
        origen_id: segundo,
        revierte_id: anulado!.asiento_id,
      });
      expect(await movimientosDe(segundo)).toMatchObject([{ asiento_anulacion_id: anulado!.asiento_anulacion_id }]);
      expect(await saldoDeCuenta(cuenta)).toBe(saldo - 40_000);

      // Voided ones stay in the list, ordered by date, with the paying account's name.
      const lista = await listarPagos(id);
      expect(lista.map((p) => [p.id, p.cuenta, p.anulado === null])).toEqual([
        [segundo, expect.stringMatching(/^Banco CRC/), false],
        [primero, expect.stringMatching(/^Banco CRC/), true],
      ]);

      const antes = await conteos();
      await anularPago(segundo);
      await anularPago("no-existe");
      expect(await conteos()).toEqual(antes);
    });

    test("con su movimiento conciliado se rechaza hasta deshacer la conciliación", async () => {
      const cuenta = await cuentaDePrueba();
      const id = await registrar();
      const p = await registrarPago(id, pago(cuenta, { monto_c: 100_000 }));
      const linea = await conciliarMovimiento(await movimientoDelPago(p));
      const antes = await conteos();
      await expect(anularPago(p)).rejects.toMatchObject({ codigo: "movimiento_conciliado" });
      expect(await conteos()).toEqual(antes);

      await deshacerConciliacion(linea);
      await anularPago(p);
      expect(await filaDeGasto(id)).toMatchObject({ estado: "pendiente", pagado_c: 0 });
    });

    test("una conciliación que llega entre la lectura y el lote hace fallar la anulación entera", async () => {
      const cuenta = await cuentaDePrueba();
      const id = await registrar();
      const p = await registrarPago(id, pago(cuenta, { monto_c: 100_000 }));
      const movimiento = await movimientoDelPago(p);
      antesDelLote(pasarela(), () => conciliarMovimiento(movimiento));
      const antes = await conteos();
      await expect(anularPago(p)).rejects.toMatchObject({ codigo: "movimiento_conciliado" });
      expect(await conteos()).toEqual(antes);
      expect(await filaDeGasto(id)).toMatchObject({ estado: "pagado", pagado_c: 100_000 });
    });

    test("dos anulaciones a la vez: una sola reversión y el gasto rebajado una vez", async () => {
      const cuenta = await cuentaDePrueba();
      const id = await registrar();
      await registrarPago(id, pago(cuenta, { monto_c: 30_000 }));
      const p = await registrarPago(id, pago(cuenta, { monto_c: 50_000 }));
      antesDelLote(pasarela(), () => anularPago(p));
      await anularPago(p);
      expect(await filaDeGasto(id)).toMatchObject({ estado: "pendiente", pagado_c: 30_000 });
      expect(
        await consultar("SELECT id FROM zelto_asientos WHERE origen = 'pago_anulado' AND origen_id = ?1", [p]),
      ).toHaveLength(1);
    });
  });
});
