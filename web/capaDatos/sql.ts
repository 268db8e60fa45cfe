// Reads and all-or-nothing batches: every query and every change of the books passes here.
import { invocar } from "./puente";

export type ValorJson = null | boolean | number | string | ValorJson[] | { [clave: string]: ValorJson };

export interface Sentencia {
  sql: string;
  params?: ValorJson[];
}

// What every writer returns: the id of the main record it creates and its statements,
// which the caller joins with others into one batch.
export interface Preparado {
  id: string;
  sentencias: Sentencia[];
}

export type Fila = Record<string, ValorJson>;

export function consultar<T = Fila>(sql: string, params: ValorJson[] = []): Promise<T[]> {
  return invocar<T[]>("zelto_consultar", { sql, params });
}

export async function consultarUno<T = Fila>(sql: string, params: ValorJson[] = []): Promise<T | null> {
  const filas = await consultar<T>(sql, params);
  return filas.length > 0 ? (filas[0] as T) : null;
}

export async function ejecutarLote(sentencias: Sentencia[]): Promise<void> {
  if (sentencias.length === 0) return;
  const lote = sentencias.map((s) => ({ sql: s.sql, params: s.params ?? [] }));
  await invocar("zelto_ejecutar", { lote });
}
