// Reconciling a pending statement line with one movement of its account: an existing
// one, the movement of a collection registered for an open invoice or of a payment
// registered for an open expense, or a new manual movement; or with several collections
// or payments at once, when one transfer paid them all; ignoring a line; and undoing a
// reconciliation. Each is one batch, and a batch built from a line or a movement that has
// moved on since it was read (a double click, a stale panel, another window) fails whole
// at the database.
import { nuevoId } from "../capaDatos/ids";
import { consultar, consultarUno, ejecutarLote, type Sentencia } from "../capaDatos/sql";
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

// A line reconciled with several movements at once: its movimiento_id names the first,
// as for one, and each of the others gets its row in the line's group. Every one is
// marked only while it is neither voided nor reconciled and the line now names it with
// the same account and direction; anything else sets an amount of zero, which the table
// refuses. That they add up to the line, and that none is held by another line, is the
// books' own rule at the batch's end.
export type Movimientos = readonly [string, ...string[]];

export function armarConciliacionEnGrupo(lineaId: string, movimientoIds: Movimientos): Sentencia[] {
  const [primero, ...otros] = movimientoIds;
  if (otros.length === 0) return armarConciliacion(lineaId, primero);
  return [
    {
      sql:
        "UPDATE zelto_lineas_banco SET estado = CASE WHEN estado = 'pendiente' THEN 'conciliada' END, " +
        "movimiento_id = ?2 WHERE id = ?1",
      params: [lineaId, primero],
    },
    ...otros.map((m): Sentencia => ({
      sql: "INSERT INTO zelto_lineas_banco_movimientos (movimiento_id, linea_id) VALUES (?1, ?2)",
      params: [m, lineaId],
    })),
    {
      sql:
        "UPDATE zelto_movimientos SET conciliado = 1, monto_c = CASE WHEN anulado IS NULL AND conciliado = 0 " +
        "AND EXISTS (SELECT 1 FROM zelto_lineas_banco l WHERE l.id = ?1 AND l.estado = 'conciliada' " +
        "AND (l.movimiento_id = zelto_movimientos.id OR EXISTS (SELECT 1 FROM zelto_lineas_banco_movimientos k " +
        "WHERE k.linea_id = l.id AND k.movimiento_id = zelto_movimientos.id)) " +
        "AND l.cuenta_banco_id = zelto_movimientos.cuenta_banco_id " +
        "AND (l.monto_c > 0) = (zelto_movimientos.tipo = 'ingreso')) THEN monto_c ELSE 0 END " +
        "WHERE id IN (SELECT value FROM json_each(?2))",
      params: [lineaId, JSON.stringify(movimientoIds)],
    },
  ];
}

interface Situacion {
  linea: { estado: EstadoLinea; movimientos: string[] } | null;
  movimientos: { anulado: string | null; conciliado: number }[];
}

// The line's state and the movements it names (its first, then its group's), and the
// marks of the movements asked for.
function leerSituacion(lineaId: string, movimientoIds: readonly string[] = []): Promise<Situacion> {
  return Promise.all([
    consultarUno<{ estado: EstadoLinea; movimientos: string }>(
      "SELECT estado, (SELECT json_group_array(id) FROM (SELECT movimiento_id AS id FROM zelto_lineas_banco " +
        "WHERE id = ?1 AND movimiento_id IS NOT NULL UNION ALL " +
        "SELECT movimiento_id FROM zelto_lineas_banco_movimientos WHERE linea_id = ?1)) AS movimientos " +
        "FROM zelto_lineas_banco WHERE id = ?1",
      [lineaId],
    ),
    movimientoIds.length === 0
      ? Promise.resolve([])
      : consultar<{ anulado: string | null; conciliado: number }>(
          "SELECT anulado, conciliado FROM zelto_movimientos WHERE id IN (SELECT value FROM json_each(?1))",
          [JSON.stringify(movimientoIds)],
        ),
  ]).then(([linea, movimientos]) => ({
    linea: linea === null ? null : { estado: linea.estado, movimientos: JSON.parse(linea.movimientos) as string[] },
    movimientos,
  }));
}

// After a refused reconciliation: what changed since the line and the movements were
// read, in the person's words; the database's own text when nothing did.
async function explicarRechazo(falla: unknown, lineaId: string, movimientoIds: readonly string[]): Promise<never> {
  const { linea, movimientos } = await leerSituacion(lineaId, movimientoIds).catch(() => ({
    linea: null,
    movimientos: [],
  }));
  if (linea !== null && linea.estado !== "pendiente") throw new ErrorConciliacion("linea_cambiada");
  if (movimientos.some((m) => m.anulado !== null)) throw new ErrorConciliacion("movimiento_anulado");
  if (movimientos.some((m) => m.conciliado !== 0)) throw new ErrorConciliacion("movimiento_conciliado");
  throw falla;
}

// The same reconciliation already done (a second click that reached the database after
// the first): the line names exactly these movements.
function yaConciliada(linea: Situacion["linea"], movimientoIds: readonly string[]): boolean {
  if (linea?.estado !== "conciliada") return false;
  const nombrados = [...linea.movimientos].sort();
  const pedidos = [...movimientoIds].sort();
  return nombrados.length === pedidos.length && nombrados.every((m, i) => m === pedidos[i]);
}

export function conciliarConMovimiento(lineaId: string, movimientoId: string): Promise<void> {
  return conciliarEnGrupo(lineaId, [movimientoId]);
}

// One line with the movements of several collections or payments that together are its
// amount; with one movement, the same as conciliarConMovimiento.
export async function conciliarEnGrupo(lineaId: string, movimientoIds: Movimientos): Promise<void> {
  try {
    await ejecutarLote(armarConciliacionEnGrupo(lineaId, movimientoIds));
  } catch (falla) {
    const { linea } = await leerSituacion(lineaId).catch(() => ({ linea: null }));
    if (yaConciliada(linea, movimientoIds)) return;
    await explicarRechazo(falla, lineaId, movimientoIds);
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
    const { linea: ahora } = await leerSituacion(linea.id).catch(() => ({ linea: null }));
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
    await explicarRechazo(falla, linea.id, []);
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
    const { linea } = await leerSituacion(lineaId).catch(() => ({ linea: null }));
    if (linea?.estado === "ignorada") return;
    if (linea !== null) throw new ErrorConciliacion("linea_cambiada");
    throw falla;
  }
}

// Only a reconciled line is undone: its movements lose the mark first (they are found
// through the line: its first and those of its group), the group is let go, then the
// line is pending again. The movements, and any collection or payment recorded for the
// line, stay: they are voided, if at all, from their own screens.
export function armarDeshacer(lineaId: string): Sentencia[] {
  return [
    {
      sql:
        "UPDATE zelto_movimientos SET conciliado = 0 WHERE id IN " +
        "(SELECT movimiento_id FROM zelto_lineas_banco WHERE id = ?1 AND estado = 'conciliada' UNION ALL " +
        "SELECT k.movimiento_id FROM zelto_lineas_banco_movimientos k JOIN zelto_lineas_banco l ON l.id = k.linea_id " +
        "WHERE k.linea_id = ?1 AND l.estado = 'conciliada')",
      params: [lineaId],
    },
    { sql: "DELETE FROM zelto_lineas_banco_movimientos WHERE linea_id = ?1", params: [lineaId] },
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
    const { linea } = await leerSituacion(lineaId).catch(() => ({ linea: null }));
    if (linea?.estado === "pendiente") return;
    if (linea !== null) throw new ErrorConciliacion("linea_cambiada");
    throw falla;
  }
}
