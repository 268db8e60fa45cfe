// The statement that makes an action's batch fail whole when its record has moved on
// since the action read it.
import type { Sentencia, ValorJson } from "../capaDatos/sql";
import { ErrorVentas, type CodigoVentas } from "./errorVentas";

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

// Runs a sales action (its build and its batch). When it fails for another reason than
// its own checks, most often because another action on the same record landed first
// (the guard above, a foreign key, a reversal already made), `explicar` reads the
// record as it is now and names what happened with the sales code the person
// understands; when nothing explains it, the original failure stands.
export async function conMotivo<T>(accion: () => Promise<T>, explicar: () => Promise<CodigoVentas | null>): Promise<T> {
  try {
    return await accion();
  } catch (falla) {
    if (falla instanceof ErrorVentas) throw falla;
    const codigo = await explicar().catch(() => null);
    throw codigo === null ? falla : new ErrorVentas(codigo);
  }
}
