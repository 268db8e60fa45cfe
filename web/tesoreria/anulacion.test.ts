// Voiding movements through the real gateway: one reversal for a movement or for both
// legs of a transfer, a void that happens once however often it is asked for, and the
// movements that are voided elsewhere or are reconciled, which stay as they are.
import { beforeAll, expect, test } from "vitest";

import { fechaDeHoy } from "../capaDatos/fechas";
import { nuevoId } from "../capaDatos/ids";
import { ponerPuente } from "../capaDatos/puente";
import { consultar, consultarUno, ejecutarLote } from "../capaDatos/sql";
import { deshacerConciliacion } from "../conciliacionBancaria/conciliar";
import { conciliarMovimiento } from "../conciliacionBancaria/conciliacionDePrueba";
import { armarAnulacionCobro, registrarCobro } from "../cuentasPorCobrar/cobros";
import { registrar } from "../cuentasPorPagar/comprasDePrueba";
import { registrarPago } from "../cuentasPorPagar/pagos";
import { crearCliente, facturaEmitida, linea } from "../documentosVenta/ventasDePrueba";
import { crearCuentaBanco, listarCuentasBanco } from "./cuentas";
import { ErrorTesoreria } from "./errorTesoreria";
import { describirTesoreria, huella } from "./librosDeTesoreria";
import { anularMovimiento, armarAnulacion, registrarMovimiento, registrarTraslado } from "./movimientos";

const saldos = async () => Object.fromEntries((await listarCuentasBanco()).map((c) => [c.nombre, c.saldo_c]));

const fila = (id: string) =>
  consultarUno<{
    anulado: string | null;
    asiento_id: string;
    asiento_anulacion_id: string | null;
    traslado_id: string | null;
  }>("SELECT * FROM zelto_movimientos WHERE id = ?1", [id]);

const patas = (traslado: string) =>
  consultar<{ id: string; anulado: string | null; asiento_anulacion_id: string | null; asiento_id: string }>(
    "SELECT * FROM zelto_movimientos WHERE traslado_id = ?1 ORDER BY tipo",
    [traslado],
  );

// Reconciled as the screen does, through a line of the account's statement, and undone
// the same way.
const lineasConciliadas = new Map<string, string>();
const conciliar = async (id: string) => {
  lineasConciliadas.set(id, await conciliarMovimiento(id));
};
const deshacer = (id: string) => deshacerConciliacion(lineasConciliadas.get(id)!);

// A collection of an issued invoice into the account, and a payment of an expense out of
// it, as their screens record them: answers their movements.
async function cobroYPago(cuenta: string): Promise<string[]> {
  const cliente = await crearCliente(`Cliente ${nuevoId()}`);
  const factura = await facturaEmitida(cliente, [linea("Servicio", 1, 900, 0)]);
  const cobro = await registrarCobro({
    documento_id: factura,
    fecha: "2025-03-15",
    monto_c: 900,
    cuenta_banco_id: cuenta,
    metodo: "Transferencia",
    referencia: null,
    notas: null,
    confirmado: true,
  });
  const pago = await registrarPago(await registrar(), {
    fecha: "2025-03-15",
    monto_c: 900,
    cuenta_banco_id: cuenta,
    referencia: "TR-0001",
  });
  const movimiento = async (origen: string, id: string) =>
    (await consultarUno<{ id: string }>("SELECT id FROM zelto_movimientos WHERE origen = ?1 AND origen_id = ?2", [
      origen,
      id,
    ]))!.id;
  const ids = [await movimiento("cobro", cobro), await movimiento("pago", pago)];
  return ids;
}

describirTesoreria("anular movimientos", (pasarela) => {
  let a = "";
  let b = "";
  beforeAll(async () => {
    a = await crearCuentaBanco({
      nombre: "A",
      tipo: "banco",
      moneda: "CRC",
      saldo_inicial_c: 1_000_000,
      fecha_inicial: "2025-01-01",
    });
    b = await crearCuentaBanco({
      nombre: "B",
      tipo: "ahorro",
      moneda: "CRC",
      saldo_inicial_c: 0,
      fecha_inicial: "2025-01-01",
    });
  });
  const traslado = (monto_c = 5_000) => registrarTraslado({ desde: a, hacia: b, monto_c, fecha: "2025-03-01" });
  const gasto = (monto_c = 2_000) =>
    registrarMovimiento({
      cuenta_banco_id: a,
      tipo: "egreso",
      monto_c,
      fecha: "2025-03-01",
      categoria_id: "cat-seguros",
    });

  test("un gasto manual se anula con una reversión y el saldo vuelve", async () => {
    const id = await gasto();
    const antes = await huella();
    expect(await saldos()).toMatchObject({ A: 1_000_000 - 2_000 });
    await anularMovimiento(id, "2025-03-09");
    const anulado = await fila(id);
    expect(anulado!.anulado).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect(
      await consultarUno(
        "SELECT fecha, descripcion, origen, origen_id, revierte_id, estado FROM zelto_asientos WHERE id = ?1",
        [anulado!.asiento_anulacion_id],
      ),
    ).toEqual({
      fecha: "2025-03-09",
      descripcion: "Movimiento anulado",
      origen: "movimiento_anulado",
      origen_id: id,
      revierte_id: anulado!.asiento_id,
      estado: "mayorizado",
    });
    expect(await huella()).toEqual({
      ...antes,
      asiento: antes.asiento! + 1,
      anulados: antes.anulados! + 1,
      zelto_asientos: antes.zelto_asientos! + 1,
      zelto_asiento_lineas: antes.zelto_asiento_lineas! + 2,
    });
    expect(await saldos()).toMatchObject({ A: 1_000_000 });
  });

  test.each([["el origen"], ["el destino"]])(
    "anular la pata de %s anula las dos con una sola reversión",
    async (cual) => {
      const t = await traslado();
      const [egreso, ingreso] = await patas(t);
      const antes = await huella();
      await anularMovimiento(cual === "el origen" ? egreso!.id : ingreso!.id);
      const despues = await patas(t);
      expect(despues.map((p) => p.anulado)).toEqual([expect.any(String), expect.any(String)]);
      expect(new Set(despues.map((p) => p.asiento_anulacion_id)).size).toBe(1);
      expect(await huella()).toMatchObject({ asiento: antes.asiento! + 1, anulados: antes.anulados! + 2 });
      expect(
        await consultarUno("SELECT fecha FROM zelto_asientos WHERE id = ?1", [despues[0]!.asiento_anulacion_id]),
      ).toEqual({ fecha: fechaDeHoy() });
      expect(await saldos()).toMatchObject({ A: 1_000_000, B: 0 });
    },
  );

  test("una segunda anulación no cambia nada, no falla y no gasta número", async () => {
    const id = await gasto();
    const t = await traslado();
    await anularMovimiento(id);
    await anularMovimiento((await patas(t))[0]!.id);
    const antes = await huella();
    await anularMovimiento(id);
    for (const p of await patas(t)) await anularMovimiento(p.id);
    await anularMovimiento("no-existe");
    expect(await armarAnulacion(id)).toEqual({ id, sentencias: [] });
    expect(await huella()).toEqual(antes);
  });

  test("dos anulaciones a la vez (doble clic) dejan una sola reversión", async () => {
    const t = await traslado();
    const [egreso, ingreso] = await patas(t);
    const antes = await huella();
    await Promise.all([anularMovimiento(egreso!.id), anularMovimiento(ingreso!.id), anularMovimiento(egreso!.id)]);
    expect(await huella()).toMatchObject({ asiento: antes.asiento! + 1, anulados: antes.anulados! + 2 });
    expect(await consultar("SELECT id FROM zelto_asientos WHERE revierte_id = ?1", [egreso!.asiento_id])).toHaveLength(
      1,
    );
  });

  test("el lote de una anulación vieja, enviado después de otra, se rechaza entero", async () => {
    const id = await gasto();
    const vieja = await armarAnulacion(id);
    await anularMovimiento(id);
    const antes = await huella();
    await expect(ejecutarLote(vieja.sentencias)).rejects.toMatch(/^sentencia \d+: /);
    expect(await huella()).toEqual(antes);
  });

  test("con una pata conciliada se rechaza con movimiento_conciliado y nada cambia", async () => {
    const t = await traslado();
    const [egreso, ingreso] = await patas(t);
    await conciliar(ingreso!.id);
    const antes = await huella();
    for (const p of [egreso!, ingreso!]) {
      await expect(anularMovimiento(p.id)).rejects.toEqual(new ErrorTesoreria("movimiento_conciliado"));
    }
    const manual = await gasto();
    await conciliar(manual);
    await expect(anularMovimiento(manual)).rejects.toEqual(new ErrorTesoreria("movimiento_conciliado"));
    expect(await huella()).toEqual({
      ...antes,
      zelto_asientos: antes.zelto_asientos! + 1,
      zelto_asiento_lineas: antes.zelto_asiento_lineas! + 2,
      zelto_movimientos: antes.zelto_movimientos! + 1,
      asiento: antes.asiento! + 1,
    });
    // Once the reconciliation is undone the void goes through.
    await deshacer(ingreso!.id);
    await anularMovimiento(egreso!.id);
    expect((await patas(t)).every((p) => p.anulado !== null)).toBe(true);
  });

  test("una conciliación hecha entre armar y enviar la anulación la rechaza entera", async () => {
    const t = await traslado();
    const [egreso, ingreso] = await patas(t);
    // The reconciliation lands while the void's batch is on its way.
    ponerPuente({
      invocar: async (comando, args) => {
        if (comando === "zelto_ejecutar") {
          ponerPuente(pasarela().puente);
          await conciliar(ingreso!.id);
        }
        return pasarela().invocar(comando, args);
      },
      alEvento: () => () => {},
    });
    const antes = await huella();
    await expect(anularMovimiento(egreso!.id)).rejects.toEqual(new ErrorTesoreria("movimiento_conciliado"));
    expect(await huella()).toEqual(antes);
    expect((await patas(t)).map((p) => p.anulado)).toEqual([null, null]);
  });

  test("los movimientos de apertura, cobros y pagos se anulan desde su documento", async () => {
    const apertura = (await consultarUno<{ id: string }>(
      "SELECT id FROM zelto_movimientos WHERE origen = 'apertura' AND cuenta_banco_id = ?1",
      [a],
    ))!.id;
    const ids: string[] = [apertura, ...(await cobroYPago(a))];
    const antes = await huella();
    for (const id of ids)
      await expect(anularMovimiento(id)).rejects.toEqual(new ErrorTesoreria("anular_desde_documento"));
    expect(await huella()).toEqual(antes);
  });
});

describirTesoreria("la marca de anulación que usan cobros y pagos", () => {
  test("marca lo de un cobro con su reversión, y un cobro conciliado rechaza el lote entero", async () => {
    const a = await crearCuentaBanco({
      nombre: "A",
      tipo: "banco",
      moneda: "CRC",
      saldo_inicial_c: 0,
      fecha_inicial: "2025-01-01",
    });
    const cobroDe = async (movimiento: string) =>
      (await consultarUno<{ origen_id: string }>("SELECT origen_id FROM zelto_movimientos WHERE id = ?1", [
        movimiento,
      ]))!.origen_id;
    // The collection's void marks its movement through the shared mark.
    const [primero] = await cobroYPago(a);
    const cobro = await cobroDe(primero!);
    await ejecutarLote((await armarAnulacionCobro(cobro, "2025-03-20")).sentencias);
    const reversa = (await consultarUno<{ id: string }>(
      "SELECT asiento_anulacion_id AS id FROM zelto_cobros WHERE id = ?1",
      [cobro],
    ))!.id;
    expect(await fila(primero!)).toMatchObject({ anulado: expect.any(String), asiento_anulacion_id: reversa });

    // A void built before its movement was reconciled, sent after.
    const [segundo] = await cobroYPago(a);
    const otra = await armarAnulacionCobro(await cobroDe(segundo!), "2025-03-20");
    await conciliar(segundo!);
    const antes = await huella();
    await expect(ejecutarLote(otra.sentencias)).rejects.toMatch(/CHECK constraint failed|registro_cambiado/);
    expect(await huella()).toEqual(antes);
  });
});
