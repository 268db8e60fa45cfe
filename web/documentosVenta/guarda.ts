// The statement that makes an action's batch fail whole when its record has moved on
// since the action read it.
import type { Sentencia, ValorJson } from "../capaDatos/sql";

// An action reads what it checks, then sends its batch; the same action sent twice, or
// another one on the same record, can run in between. Without a guard the late batch
// would still post its entry, take its number or write its collection while the
// record's own update matched nothing. SQLite has no RAISE outside triggers, so when
// `condicion` (SQL text of this module's own, never typed text) fails, the guard sets
// the journal counter to 0, which the counter's CHECK (siguiente >= 1) refuses; when it
// holds, the guard changes nothing.
export function guarda(condicion: string, params: ValorJson[]): Sentencia {
  return {
    sql: `UPDATE zelto_contadores SET siguiente = 0 WHERE clave = 'asiento' AND NOT (${condicion})`,
    params,
  };
}

// The words of the guard's refusal inside a batch's error text.
export const RECHAZO_DE_GUARDA = "CHECK constraint failed: siguiente >= 1";
