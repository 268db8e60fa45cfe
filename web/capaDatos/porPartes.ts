// Reading a long list in two parts: the rows that fill its view first, then every row,
// so a screen draws at once on books of many years.
import type { ValorJson } from "./sql";

// Enough rows to fill the tallest view and scroll a while before the rest has come.
export const PRIMERAS_FILAS = 200;

// A list's read: its first `limite` rows in its order, or every row without a limit.
export type LecturaPorPartes<T> = (limite?: number) => Promise<T[]>;

// The query with its first rows only when `limite` is given: both reads share one text,
// so the first rows are the whole list's first rows, in its order.
export function conLimite(sql: string, params: ValorJson[], limite?: number): [string, ValorJson[]] {
  if (limite === undefined) return [sql, params];
  return [`${sql} LIMIT ?${params.length + 1}`, [...params, limite]];
}

// The first rows, handed to `alPrimeras` as soon as they come, then every row, asked only
// after them so they never wait behind it; a list shorter than the first read is read once.
export async function leerPorPartes<T>(
  leer: LecturaPorPartes<T>,
  alPrimeras: (filas: T[]) => void,
  primeras: number = PRIMERAS_FILAS,
): Promise<T[]> {
  const filas = await leer(primeras);
  if (filas.length < primeras) return filas;
  alPrimeras(filas);
  return leer();
}
