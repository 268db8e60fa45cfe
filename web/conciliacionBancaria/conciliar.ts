// Reconciling a pending statement line with one movement of its account: an existing
// one, the movement of a collection registered for an open invoice or of a payment
// registered for an open expense, or a new manual movement; ignoring a line; and undoing a reconciliation. Each is one batch, and a batch
// built from a line or a movement that has moved on since it was read (a double click,
// a stale panel, another window) fails whole at the database.
import { nuevoId } from "../capaDatos/ids";
import { consultarUno, ejecutarLote, type Sentencia } from "../capaDatos/sql";
import { armarCobro } from "../cuentasPorCobrar";
import { armarPagoConciliado, ErrorCompras } from "../cuentasPorPagar";
import { ErrorVentas } from "../documentosVenta";
import { armarMovimiento } from "../tesoreria";
import { direccionDe } from "./coincidencias";
import { ErrorConciliacion } from "./errorConciliacion";
import type { EstadoLinea, LineaBanco } from "./lineas";

export type ClaseDocumento = "factura" | "gasto";

type LineaAConciliar = Pick<LineaBanco, "id" | "cuenta_banco_id" | "fecha" | "monto_c" | "descripcion" | "referencia">;

// The key of the in-flight guard for the actions on one line: a second click on any of
// its buttons is refused in the page while the first runs.
export function registroDeLinea(lineaId: string): { tipo: string; id: string } {
  return { tipo: "linea_banco", id: lineaId };
}

// The line points at the movement only while it is pending, and the movement is marked
// only while it is neither voided nor reconciled, and only when that line now points at
// it with the same account, direction and amount. Anything else sets a value the table
// refuses (no state, an amount of zero), so the whole batch fails: no movement is ever
// left reconciled without its line, nor a line with a movement that was not free.
export function armarConciliacion(lineaId: string, movimientoId: string): Sentencia[] {
  return [
    {
      sql:
        "UPDATE zelto_lineas_banco SET estado = CASE WHEN estado = 'pendiente' THEN 'conciliada' END, " +
        "movimiento_id = ?2 WHERE id = ?1",
      params: [lineaId, movimientoId],
    },
    {
      sql:
        "UPDATE zelto_movimientos SET conciliado = 1, monto_c = CASE WHEN anulado IS NULL AND conciliado = 0 " +
        "AND EXISTS (SELECT 1 FROM zelto_lineas_banco l WHERE l.id = ?1 AND l.movimiento_id = zelto_movimientos.id " +
        "AND l.estado = 'conciliada' AND l.cuenta_banco_id = zelto_movimientos.cuenta_banco_id " +
        "AND abs(l.monto_c) = zelto_movimientos.monto_c " +
        "AND (l.monto_c > 0) = (zelto_movimientos.tipo = 'ingreso')) THEN monto_c ELSE 0 END WHERE id = ?2",
      params: [lineaId, movimientoId],
    },
  ];
}

interface Situacion {
  linea: { estado: EstadoLinea; movimiento_id: string | null } | null;
  movimiento: { anulado: string | null; conciliado: number } | null;
}

function leerSituacion(lineaId: string, movimientoId: string | null): Promise<Situacion> {
  return Promise.all([
    consultarUno<{ estado: EstadoLinea; movimiento_id: string | null }>(
      "SELECT estado, movimiento_id FROM zelto_lineas_banco WHERE id = ?1",
      [lineaId],
    ),
    movimientoId === null
      ? Promise.resolve(null)
      : consultarUno<{ anulado: string | null; conciliado: number }>(
          "SELECT anulado, conciliado FROM zelto_movimientos WHERE id = ?1",
          [movimientoId],
        ),
  ]).then(([linea, movimiento]) => ({ linea, movimiento }));
}

// After a refused reconciliation: what changed since the line and the movement were
// read, in the person's words; the database's own text when nothing did.
async function explicarRechazo(falla: unknown, lineaId: string, movimientoId: string | null): Promise<never> {
  const { linea, movimiento } = await leerSituacion(lineaId, movimientoId).catch(() => ({
    linea: null,
    movimiento: null,
  }));
  if (linea !== null && linea.estado !== "pendiente") throw new ErrorConciliacion("linea_cambiada");
  if (movimiento !== null && movimiento.anulado !== null) throw new ErrorConciliacion("movimiento_anulado");
  if (movimiento !== null && movimiento.conciliado !== 0) throw new ErrorConciliacion("movimiento_conciliado");
  throw falla;
}

export async function conciliarConMovimiento(lineaId: string, movimientoId: string): Promise<void> {
  try {
    await ejecutarLote(armarConciliacion(lineaId, movimientoId));
  } catch (falla) {
    // The same reconciliation already done (a second click that reached the database
    // after the first): nothing to do.
    const { linea } = await leerSituacion(lineaId, null).catch(() => ({ linea: null }));
    if (linea?.estado === "conciliada" && linea.movimiento_id === movimientoId) return;
    await explicarRechazo(falla, lineaId, movimientoId);
  }
}

// The reference a collection or payment takes from its line: the line's reference, or
// its description when it has none.
function referenciaDe(linea: LineaAConciliar): string | null {
  const referencia = (linea.referencia ?? "").trim();
  return referencia !== "" ? referencia : linea.descripcion;
}

async function sentenciasDeDocumento(
  linea: LineaAConciliar,
  clase: ClaseDocumento,
  documentoId: string,
  movimientoId: string,
): Promise<Sentencia[]> {
  const monto = Math.abs(linea.monto_c);
  if (clase === "gasto") {
    return armarPagoConciliado(
      documentoId,
      { fecha: linea.fecha, monto_c: monto, cuenta_banco_id: linea.cuenta_banco_id, referencia: referenciaDe(linea) },
      movimientoId,
    );
  }
  const { sentencias } = await armarCobro(
    {
      documento_id: documentoId,
      fecha: linea.fecha,
      monto_c: monto,
      cuenta_banco_id: linea.cuenta_banco_id,
      metodo: "Transferencia",
      referencia: referenciaDe(linea),
      confirmado: true,
    },
    movimientoId,
  );
  return sentencias;
}

// After a refused payment or collection: an expense or invoice settled or voided in the
// meantime, or with less left than the line, is said so as the payment or collection
// itself would say it.
async function explicarDocumento(clase: ClaseDocumento, documentoId: string, monto: number): Promise<void> {
  if (clase === "factura") {
    const factura = await consultarUno<{ estado: string; saldo: number }>(
      "SELECT estado, total_c - aplicado_c AS saldo FROM zelto_documentos WHERE id = ?1 AND tipo = 'factura'",
      [documentoId],
    ).catch(() => null);
    if (factura !== null && factura.estado !== "emitida") throw new ErrorVentas("factura_no_cobrable");
    if (factura !== null && monto > factura.saldo) throw new ErrorVentas("monto_mayor_que_saldo");
  }
  if (clase === "gasto") {
    const gasto = await consultarUno<{ estado: string; saldo: number }>(
      "SELECT estado, total_c - pagado_c AS saldo FROM zelto_gastos WHERE id = ?1",
      [documentoId],
    ).catch(() => null);
    if (gasto !== null && gasto.estado !== "pendiente") throw new ErrorCompras("gasto_no_pagable");
    if (gasto !== null && monto > gasto.saldo) throw new ErrorCompras("monto_mayor_que_saldo");
  }
}

// The collection or payment posts its own entry and writes the movement the line is
// then reconciled with, all in one batch: refused whole, nothing of it stays.
export async function conciliarConDocumento(
  linea: LineaAConciliar,
  clase: ClaseDocumento,
  documentoId: string,
): Promise<void> {
  const movimientoId = nuevoId();
  // A line already reconciled by an earlier click has often settled the document too:
  // the line's own change is what the person is told, before the document's checks.
  const siLaLineaCambio = async () => {
    const { linea: ahora } = await leerSituacion(linea.id, null).catch(() => ({ linea: null }));
    if (ahora !== null && ahora.estado !== "pendiente") throw new ErrorConciliacion("linea_cambiada");
  };
  let sentencias: Sentencia[];
  try {
    sentencias = [
      ...(await sentenciasDeDocumento(linea, clase, documentoId, movimientoId)),
      ...armarConciliacion(linea.id, movimientoId),
    ];
  } catch (falla) {
    await siLaLineaCambio();
    throw falla;
  }
  try {
    await ejecutarLote(sentencias);
  } catch (falla) {
    await siLaLineaCambio();
    await explicarDocumento(clase, documentoId, Math.abs(linea.monto_c));
    throw falla;
  }
}

// A new manual movement of the line's account, direction, amount, date and texts, with
// the category chosen, reconciled with the line in the same batch.
export async function conciliarCreando(linea: LineaAConciliar, categoriaId: string): Promise<void> {
  const movimientoId = nuevoId();
  const { sentencias } = await armarMovimiento(
    {
      cuenta_banco_id: linea.cuenta_banco_id,
      tipo: direccionDe(linea.monto_c),
      monto_c: Math.abs(linea.monto_c),
      fecha: linea.fecha,
      categoria_id: categoriaId,
      descripcion: linea.descripcion,
      referencia: linea.referencia,
    },
    movimientoId,
  );
  try {
    await ejecutarLote([...sentencias, ...armarConciliacion(linea.id, movimientoId)]);
  } catch (falla) {
    await explicarRechazo(falla, linea.id, null);
  }
}

// Only a pending line is ignored; one that moved on refuses the batch.
export function armarIgnorar(lineaId: string): Sentencia[] {
  return [
    {
      sql: "UPDATE zelto_lineas_banco SET estado = CASE WHEN estado = 'pendiente' THEN 'ignorada' END WHERE id = ?1",
      params: [lineaId],
    },
  ];
}

export async function ignorarLinea(lineaId: string): Promise<void> {
  try {
    await ejecutarLote(armarIgnorar(lineaId));
  } catch (falla) {
    const { linea } = await leerSituacion(lineaId, null).catch(() => ({ linea: null }));
    if (linea?.estado === "ignorada") return;
    if (linea !== null) throw new ErrorConciliacion("linea_cambiada");
    throw falla;
  }
}

// Only a reconciled line is undone: its movement loses the mark first (it is found
// through the line), then the line is pending again. The movement, and any collection
// or payment recorded for the line, stay: they are voided, if at all, from their own
// screens.
export function armarDeshacer(lineaId: string): Sentencia[] {
  return [
    {
      sql:
        "UPDATE zelto_movimientos SET conciliado = 0 WHERE id = " +
        "(SELECT movimiento_id FROM zelto_lineas_banco WHERE id = ?1 AND estado = 'conciliada')",
      params: [lineaId],
    },
    {
      sql:
        "UPDATE zelto_lineas_banco SET estado = CASE WHEN estado = 'conciliada' THEN 'pendiente' END, " +
        "movimiento_id = NULL WHERE id = ?1",
      params: [lineaId],
    },
  ];
}

export async function deshacerConciliacion(lineaId: string): Promise<void> {
  try {
    await ejecutarLote(armarDeshacer(lineaId));
  } catch (falla) {
    // Undone already (a second "Corregir"): the line is as asked.
    const { linea } = await leerSituacion(lineaId, null).catch(() => ({ linea: null }));
    if (linea?.estado === "pendiente") return;
    if (linea !== null) throw new ErrorConciliacion("linea_cambiada");
    throw falla;
  }
}
