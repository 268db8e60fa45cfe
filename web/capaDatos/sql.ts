// Reads and all-or-nothing batches: every query and every change of the books passes here.
import { codigoDeFalla, ErrorCodificado } from "./errores";
import { invocar } from "./puente";

export type ValorJson = null | boolean | number | string | ValorJson[] | { [clave: string]: ValorJson };

export interface Sentencia {
  sql: string;
  params?: ValorJson[];
  // What it means when this statement stops its batch the way it was written to: a
  // guard that fails only when its record moved on since the action read it names that
  // code and the engine's words for its own failure, so the person reads what happened.
  // Any other failure of the same statement (a full disk, a broken constraint) is no
  // news about the record and passes as the gateway said it.
  siFalla?: { codigo: string; motor: string };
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
  try {
    await invocar("zelto_ejecutar", { lote });
  } catch (falla) {
    // The gateway names the statement that stopped the batch, counting from 1, and
    // the engine's words after it.
    const cual = /^sentencia (\d+): ([^]*)$/.exec(codigoDeFalla(falla));
    const propia = cual ? sentencias[Number(cual[1]) - 1]?.siFalla : undefined;
    throw propia !== undefined && cual![2] === propia.motor ? new ErrorCodificado(propia.codigo) : falla;
  }
}
