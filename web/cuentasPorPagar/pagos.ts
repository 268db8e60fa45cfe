// Payments of an expense from one of the person's accounts, whole or in parts, each with
// its entry (payables against the paying account) and its outgoing movement; and their
// void, which reverses the entry and reopens the expense.
import { exigirFecha, fechaDeHoy } from "../capaDatos/fechas";
import { nuevoId } from "../capaDatos/ids";
import { consultar, consultarUno, ejecutarLote, type Preparado, type Sentencia } from "../capaDatos/sql";
import { textoONulo } from "../maestros";
import { armarAsiento, armarReversa, cuentaDeRol } from "../motorContable";
import { anularMovimientos, leerCuentaBanco } from "../tesoreria";
import { ErrorCompras } from "./errorCompras";
import { esMontoPositivo } from "./reglas";

// What a payment needs to know of its expense: the balance the caller read.
export interface GastoPorPagar {
  id: string;
  descripcion: string;
  moneda: string;
  total_c: number;
  pagado_c: number;
}

export interface DatosPago {
  fecha: string;
  monto_c: number;
  cuenta_banco_id: string | null;
  metodo?: string | null;
  referencia?: string | null;
}

export interface Pago {
  id: string;
  gasto_id: string;
  fecha: string;
  monto_c: number;
  cuenta_banco_id: string;
  metodo: string | null;
  referencia: string | null;
  asiento_id: string | null;
  asiento_anulacion_id: string | null;
  anulado: string | null;
  creado: string;
  cuenta: string;
}

// The method written on payments that the reconciliation records from a statement line.
export const METODO_CONCILIADO = "Conciliación bancaria";

const AHORA = "strftime('%Y-%m-%dT%H:%M:%fZ','now')";

async function cuentaQuePaga(id: string | null, moneda: string): Promise<{ cuenta_contable_id: string }> {
  const cuenta = id === null ? null : await leerCuentaBanco(id);
  if (cuenta === null || cuenta.activa !== 1) throw new ErrorCompras("cuenta_requerida");
  if (cuenta.moneda !== moneda) throw new ErrorCompras("moneda_distinta");
  return cuenta;
}

export async function armarPago(
  gasto: GastoPorPagar,
  pago: DatosPago,
  movimientoId: string = nuevoId(),
): Promise<Preparado & { pagoId: string }> {
  if (!esMontoPositivo(pago.monto_c)) throw new ErrorCompras("monto_invalido");
  exigirFecha(pago.fecha);
  if (pago.monto_c > gasto.total_c - gasto.pagado_c) throw new ErrorCompras("monto_mayor_que_saldo");
  const cuenta = await cuentaQuePaga(pago.cuenta_banco_id, gasto.moneda);
  const cxp = await cuentaDeRol("cxp");

  const pagoId = nuevoId();
  const asiento = armarAsiento({
    fecha: pago.fecha,
    descripcion: `Pago: ${gasto.descripcion}`,
    origen: "pago",
    origen_id: pagoId,
    moneda: gasto.moneda,
    lineas: [
      { cuenta_id: cxp, debe_c: pago.monto_c, haber_c: 0 },
      { cuenta_id: cuenta.cuenta_contable_id, debe_c: 0, haber_c: pago.monto_c },
    ],
  });
  const referencia = textoONulo(pago.referencia);
  const sentencias: Sentencia[] = [
    ...asiento.sentencias,
    {
      sql:
        "INSERT INTO zelto_pagos (id, gasto_id, fecha, monto_c, cuenta_banco_id, metodo, referencia, asiento_id) " +
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
      params: [
        pagoId,
        gasto.id,
        pago.fecha,
        pago.monto_c,
        pago.cuenta_banco_id,
        textoONulo(pago.metodo),
        referencia,
        asiento.id,
      ],
    },
    {
      // Only a pending expense takes a payment. One that has moved on (paid or voided by
      // an action that ran after the caller read it) gets an amount below zero, which the
      // table's check refuses, so the whole batch fails instead of leaving an entry, a
      // payment and a movement behind with the expense unchanged. An amount above the
      // balance trips the check that keeps the paid part within the total.
      sql:
        "UPDATE zelto_gastos SET " +
        "pagado_c = CASE WHEN estado = 'pendiente' THEN pagado_c + ?2 ELSE -1 END, " +
        "estado = CASE WHEN estado = 'pendiente' AND pagado_c + ?2 >= total_c THEN 'pagado' ELSE estado END " +
        "WHERE id = ?1",
      params: [gasto.id, pago.monto_c],
    },
    {
      // The category comes from the expense row itself, so this also works for an
      // expense inserted earlier in the same batch.
      sql:
        "INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, descripcion, referencia, " +
        "categoria_id, origen, origen_id, asiento_id) " +
        "SELECT ?1, ?2, ?3, 'egreso', ?4, ?5, ?6, categoria_id, 'pago', ?7, ?8 FROM zelto_gastos WHERE id = ?9",
      params: [
        movimientoId,
        pago.cuenta_banco_id,
        pago.fecha,
        pago.monto_c,
        gasto.descripcion,
        referencia,
        pagoId,
        asiento.id,
        gasto.id,
      ],
    },
  ];
  return { id: pagoId, pagoId, sentencias };
}

interface GastoLeido extends GastoPorPagar {
  estado: string;
}

function leerGasto(id: string): Promise<GastoLeido | null> {
  return consultarUno<GastoLeido>(
    "SELECT id, descripcion, moneda, total_c, pagado_c, estado FROM zelto_gastos WHERE id = ?1",
    [id],
  );
}

async function gastoPagable(id: string): Promise<GastoLeido> {
  const gasto = await leerGasto(id);
  if (gasto === null || gasto.estado !== "pendiente") throw new ErrorCompras("gasto_no_pagable");
  return gasto;
}

export async function registrarPago(gastoId: string, pago: DatosPago): Promise<string> {
  const gasto = await gastoPagable(gastoId);
  if (textoONulo(pago.metodo) === null && textoONulo(pago.referencia) === null) {
    throw new ErrorCompras("pago_sin_referencia");
  }
  const { pagoId, sentencias } = await armarPago(gasto, pago);
  try {
    await ejecutarLote(sentencias);
  } catch (falla) {
    // The database refused it whole; when the reason is that the expense moved on since
    // it was read, say so in the person's words rather than with the engine's.
    const ahora = await leerGasto(gastoId).catch(() => null);
    if (ahora !== null && ahora.estado !== "pendiente") throw new ErrorCompras("gasto_no_pagable");
    if (ahora !== null && pago.monto_c > ahora.total_c - ahora.pagado_c)
      throw new ErrorCompras("monto_mayor_que_saldo");
    throw falla;
  }
  return pagoId;
}

// The payment the reconciliation writes for a statement line that matches an open
// expense: its statements only, joined to the reconciliation's own batch.
export async function armarPagoConciliado(
  gastoId: string,
  datos: { fecha: string; monto_c: number; cuenta_banco_id: string | null; referencia?: string | null },
  movimientoId: string,
): Promise<Sentencia[]> {
  const gasto = await gastoPagable(gastoId);
  const { sentencias } = await armarPago(gasto, { ...datos, metodo: METODO_CONCILIADO }, movimientoId);
  return sentencias;
}

export function listarPagos(gastoId: string): Promise<Pago[]> {
  return consultar<Pago>(
    "SELECT p.*, c.nombre AS cuenta FROM zelto_pagos p JOIN zelto_cuentas_banco c ON c.id = p.cuenta_banco_id " +
      "WHERE p.gasto_id = ?1 ORDER BY p.fecha, p.creado, p.id",
    [gastoId],
  );
}

interface PagoLeido {
  asiento_id: string | null;
  anulado: string | null;
  monto_c: number;
  gasto_id: string;
}

function leerPago(id: string): Promise<PagoLeido | null> {
  return consultarUno<PagoLeido>("SELECT asiento_id, anulado, monto_c, gasto_id FROM zelto_pagos WHERE id = ?1", [id]);
}

async function movimientoConciliado(pagoId: string): Promise<boolean> {
  const fila = await consultarUno(
    "SELECT 1 AS si FROM zelto_movimientos WHERE origen = 'pago' AND origen_id = ?1 AND anulado IS NULL AND conciliado = 1 LIMIT 1",
    [pagoId],
  );
  return fila !== null;
}

async function sentenciasDeAnulacion(pagoId: string, pago: PagoLeido, fecha: string): Promise<Sentencia[]> {
  const sentencias: Sentencia[] = [];
  let reversaId: string | null = null;
  if (pago.asiento_id !== null) {
    const reversa = await armarReversa(pago.asiento_id, fecha, "Pago anulado", "pago_anulado", pagoId);
    reversaId = reversa.id;
    sentencias.push(...reversa.sentencias);
  }
  sentencias.push(
    {
      // A payment is voided once: a second void (one that raced this and won) meets an
      // amount of zero, which the table refuses, so its reversal and the expense's
      // reopening fail with it even for a payment that had no entry to reverse.
      sql:
        `UPDATE zelto_pagos SET anulado = ${AHORA}, asiento_anulacion_id = ?2, ` +
        "monto_c = CASE WHEN anulado IS NULL THEN monto_c ELSE 0 END WHERE id = ?1",
      params: [pagoId, reversaId],
    },
    // Refused whole should the movement be reconciled by the time the batch runs.
    anularMovimientos({ origen: "pago", origen_id: pagoId }, reversaId),
    {
      sql:
        "UPDATE zelto_gastos SET pagado_c = pagado_c - ?2, " +
        "estado = CASE WHEN estado = 'pagado' THEN 'pendiente' ELSE estado END WHERE id = ?1",
      params: [pago.gasto_id, pago.monto_c],
    },
  );
  return sentencias;
}

export async function anularPago(pagoId: string, fecha: string = fechaDeHoy()): Promise<void> {
  const pago = await leerPago(pagoId);
  if (pago === null || pago.anulado !== null) return;
  if (await movimientoConciliado(pagoId)) throw new ErrorCompras("movimiento_conciliado");

  try {
    await ejecutarLote(await sentenciasDeAnulacion(pagoId, pago, fecha));
  } catch (falla) {
    // A void that lost the race to another one: the payment is voided, as asked. One
    // whose movement was reconciled in between is refused as it would have been before.
    const ahora = await leerPago(pagoId).catch(() => null);
    if (ahora !== null && ahora.anulado !== null) return;
    if (ahora !== null && (await movimientoConciliado(pagoId).catch(() => false))) {
      throw new ErrorCompras("movimiento_conciliado");
    }
    throw falla;
  }
}
