// How the ledger is read: an entry counts when it is posted or reversed (a reversed
// entry and its mirror both count and cancel out), drafts count nowhere, and amounts are
// summed per currency, never converted.
import { consultar } from "../capaDatos/sql";

export const ESTADOS_QUE_CUENTAN = ["mayorizado", "revertido"] as const;

export function cuentaEnLibros(estado: string): boolean {
  return (ESTADOS_QUE_CUENTAN as readonly string[]).includes(estado);
}

// The condition to put in a query's WHERE over the entry table under the given alias.
export function condicionDeLectura(alias: string): string {
  if (!/^[a-z_][a-z0-9_]*$/.test(alias)) throw new Error(`alias no válido: ${alias}`);
  return `${alias}.estado IN ('mayorizado','revertido')`;
}

export type TipoCuenta = "activo" | "pasivo" | "patrimonio" | "ingreso" | "gasto";

export interface SumaDeCuenta {
  id: string;
  codigo: string;
  nombre: string;
  tipo: TipoCuenta;
  subtipo: string | null;
  padre_id: string | null;
  debe_c: number;
  haber_c: number;
}

// Debits and credits per account over the counted entries of one currency dated up to
// `hasta` (and from `desde` when given), ordered by code; each account stands for
// itself, nothing is rolled up to its parents, and accounts without lines are absent.
// They come from the daily totals that the database keeps of exactly these entries
// (zelto_sumas_diarias), so the cost is that of the accounts and days, not of the lines.
export function sumasPorCuenta(moneda: string, desde: string | null, hasta: string): Promise<SumaDeCuenta[]> {
  return consultar<SumaDeCuenta>(
    "SELECT c.id, c.codigo, c.nombre, c.tipo, c.subtipo, c.padre_id, s.debe_c, s.haber_c " +
      "FROM (SELECT cuenta_id, sum(debe_c) AS debe_c, sum(haber_c) AS haber_c FROM zelto_sumas_diarias " +
      "WHERE moneda = ?1 AND fecha <= ?2 AND (?3 IS NULL OR fecha >= ?3) GROUP BY cuenta_id) s " +
      "JOIN zelto_cuentas_contables c ON c.id = s.cuenta_id ORDER BY c.codigo",
    [moneda, hasta, desde],
  );
}

// The same sums worked out from every line, for a reading the totals cannot answer and to
// check them: one pass over the lines in the order they are stored, each kept when its
// entry is among those that count (read first, in one pass too, into a set of the query's
// own), never account by account through an index with a look-up of every line and its
// entry (each on a page of its own, decrypted again and again). NOT INDEXED keeps the
// planner off that road.
export const SQL_SUMAS_DE_LAS_LINEAS =
  "SELECT c.id, c.codigo, c.nombre, c.tipo, c.subtipo, c.padre_id, s.debe_c, s.haber_c " +
  "FROM (SELECT l.cuenta_id, sum(l.debe_c) AS debe_c, sum(l.haber_c) AS haber_c " +
  "FROM zelto_asiento_lineas l NOT INDEXED WHERE l.asiento_id IN (SELECT id FROM zelto_asientos a NOT INDEXED " +
  `WHERE ${condicionDeLectura("a")} AND a.moneda = ?1 AND a.fecha <= ?2 AND (?3 IS NULL OR a.fecha >= ?3)) ` +
  "GROUP BY l.cuenta_id) s JOIN zelto_cuentas_contables c ON c.id = s.cuenta_id ORDER BY c.codigo";

export function sumasPorCuentaDeLasLineas(
  moneda: string,
  desde: string | null,
  hasta: string,
): Promise<SumaDeCuenta[]> {
  return consultar<SumaDeCuenta>(SQL_SUMAS_DE_LAS_LINEAS, [moneda, hasta, desde]);
}

// An SQL expression for the balance (debits less credits) of one account in one currency
// over every counted entry, 0 when nothing counted: read from the same daily totals, so a
// list of accounts with their balances costs their days, not their lines. `cuenta` and
// `moneda` are a column of the outer query (alias.column) or a positional parameter (?N).
export function saldoDeCuentaSql(cuenta: string, moneda: string): string {
  for (const x of [cuenta, moneda]) {
    if (!/^(?:[a-z_][a-z0-9_]*\.[a-z_][a-z0-9_]*|\?[1-9][0-9]*)$/.test(x)) throw new Error(`columna no válida: ${x}`);
  }
  return (
    "coalesce((SELECT sum(s.debe_c) - sum(s.haber_c) FROM zelto_sumas_diarias s " +
    `WHERE s.cuenta_id = ${cuenta} AND s.moneda = ${moneda}), 0)`
  );
}

// Assets and expenses grow with debits; liabilities, equity and income with credits.
export function saldoNatural(tipo: TipoCuenta, debe_c: number, haber_c: number): number {
  return tipo === "activo" || tipo === "gasto" ? debe_c - haber_c : haber_c - debe_c;
}

// Every currency the journal holds, in order: what a screen of one currency can be shown
// in, and what it must say it leaves out. Each is found by one step down the index by
// currency to the next one, so the books' size never counts, only their currencies.
// As a table m(moneda) of a WITH RECURSIVE clause, for a query that reads something per
// currency; its last row is NULL.
export const CTE_MONEDAS_DE_ASIENTOS =
  "m(moneda) AS (SELECT min(moneda) FROM zelto_asientos " +
  "UNION ALL SELECT (SELECT min(a.moneda) FROM zelto_asientos a WHERE a.moneda > m.moneda) FROM m " +
  "WHERE m.moneda IS NOT NULL)";

export const SQL_MONEDAS_DE_ASIENTOS = `WITH RECURSIVE ${CTE_MONEDAS_DE_ASIENTOS} SELECT moneda FROM m WHERE moneda IS NOT NULL`;

export async function monedasDeAsientos(): Promise<string[]> {
  const filas = await consultar<{ moneda: string }>(SQL_MONEDAS_DE_ASIENTOS);
  return filas.map((f) => f.moneda);
}

// The currencies a filter offers: the main one first, then every other one, each once.
export function monedasDelFiltro(principal: string, deAsientos: readonly string[]): string[] {
  return [...new Set([principal, ...deAsientos])];
}
