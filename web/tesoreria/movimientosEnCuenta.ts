// The rows of funds movements as every writer puts them: manual movements, transfers
// and opening amounts here, collections and payments from their own modules. Each
// movement is posted by the entry named in `asiento_id`, built in the same batch.
import { exigirFecha } from "../capaDatos/fechas";
import type { Sentencia } from "../capaDatos/sql";

export type TipoMovimiento = "ingreso" | "egreso";
export type OrigenMovimiento = "manual" | "cobro" | "pago" | "traslado" | "apertura";

export interface FilaMovimiento {
  id: string;
  cuenta_banco_id: string;
  fecha: string;
  tipo: TipoMovimiento;
  // Whole cents above zero, in the account's currency; the direction is `tipo`.
  monto_c: number;
  descripcion?: string | null;
  referencia?: string | null;
  categoria_id?: string | null;
  origen: OrigenMovimiento;
  // The collection, payment, transfer or account the movement belongs to.
  origen_id?: string | null;
  traslado_id?: string | null;
  asiento_id: string;
}

// The insert of one movement row, with its values as given (callers trim their texts). A
// movement is born unreconciled; one the bank already shows is marked after, in the same
// batch, as a reconciliation would mark it.
export function insertarMovimiento(m: FilaMovimiento): Sentencia {
  exigirFecha(m.fecha);
  return {
    sql:
      "INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, descripcion, referencia, " +
      "categoria_id, origen, origen_id, traslado_id, asiento_id) " +
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
    params: [
      m.id,
      m.cuenta_banco_id,
      m.fecha,
      m.tipo,
      m.monto_c,
      m.descripcion ?? null,
      m.referencia ?? null,
      m.categoria_id ?? null,
      m.origen,
      m.origen_id ?? null,
      m.traslado_id ?? null,
      m.asiento_id,
    ],
  };
}

// Which movements a void marks: one movement, both legs of a transfer, or what a
// collection or payment wrote.
export type MovimientosAAnular =
  { movimiento: string } | { traslado: string } | { origen: "cobro" | "pago"; origen_id: string };

function condicion(cuales: MovimientosAAnular): { sql: string; params: string[] } {
  if ("movimiento" in cuales) return { sql: "id = ?2", params: [cuales.movimiento] };
  if ("traslado" in cuales) return { sql: "traslado_id = ?2", params: [cuales.traslado] };
  return { sql: "origen = ?2 AND origen_id = ?3", params: [cuales.origen, cuales.origen_id] };
}

// Marks the movements voided by the reversal `reversaId` (null when they had no
// entry). Should one of them be reconciled or voided by the time the batch runs (a
// stale screen, a second click, the reconciliation done in between), the amount is set
// to zero, which the table's check refuses, so the whole batch fails and the reversal
// with it, instead of posting a reversal beside a movement that stays as it was.
export function anularMovimientos(cuales: MovimientosAAnular, reversaId: string | null): Sentencia {
  const { sql, params } = condicion(cuales);
  return {
    sql:
      "UPDATE zelto_movimientos SET anulado = strftime('%Y-%m-%dT%H:%M:%fZ','now'), asiento_anulacion_id = ?1, " +
      `monto_c = CASE WHEN conciliado = 0 AND anulado IS NULL THEN monto_c ELSE 0 END WHERE ${sql}`,
    params: [reversaId, ...params],
  };
}

// Marks the opening movement of a funds account voided by the reversal `reversaId` of
// its opening entry, so the account's movements and its ledger balance agree. The
// opening is always reconciled, so the guard of `anularMovimientos` does not fit; a
// movement already voided is left as it is.
export function anularApertura(asientoId: string, reversaId: string): Sentencia {
  return {
    sql:
      "UPDATE zelto_movimientos SET anulado = strftime('%Y-%m-%dT%H:%M:%fZ','now'), asiento_anulacion_id = ?1 " +
      "WHERE origen = 'apertura' AND asiento_id = ?2 AND anulado IS NULL",
    params: [reversaId, asientoId],
  };
}
