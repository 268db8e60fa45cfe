// The statement lines the person keeps after the review: stored once per account by
// their fingerprint, as pending lines that change no balance, and listed per account.
import { exigirFecha } from "../capaDatos/fechas";
import { nuevoId } from "../capaDatos/ids";
import { consultar, ejecutarLote, type Sentencia, type ValorJson } from "../capaDatos/sql";
import type { LineaLeida } from "./estadoDeCuenta";

export type EstadoLinea = "pendiente" | "conciliada" | "ignorada";

export interface LineaBanco {
  id: string;
  cuenta_banco_id: string;
  fecha: string;
  descripcion: string | null;
  // Signed: above 0 funds in, below 0 funds out; never 0.
  monto_c: number;
  referencia: string | null;
  huella: string;
  estado: EstadoLinea;
  movimiento_id: string | null;
  archivo: string | null;
  importado: string;
}

const MAXIMO_LISTADAS = 1000;

// The inserts of one import. A repeated line is left out unless the person chose to keep
// it, and then its fingerprint is widened with the file's name and the line's place
// among the file's non-blank lines so it stands beside the line it repeats (and the same
// choice made again on the same file finds it stored). Within one import a fingerprint goes once; one
// stored by another import in between is ignored by the account's unique fingerprint.
export function armarGuardado(
  cuentaId: string,
  archivo: string,
  lineas: readonly LineaLeida[],
  elegidas: ReadonlySet<number> = new Set(),
): Sentencia[] {
  const enviadas = new Set<string>();
  const sentencias: Sentencia[] = [];
  for (const linea of lineas) {
    if (linea.duplicada && !elegidas.has(linea.fila)) continue;
    const huella = linea.duplicada ? [linea.huella, archivo, linea.posicion ?? linea.fila].join("|") : linea.huella;
    if (enviadas.has(huella)) continue;
    exigirFecha(linea.fecha);
    enviadas.add(huella);
    sentencias.push({
      sql:
        "INSERT OR IGNORE INTO zelto_lineas_banco " +
        "(id, cuenta_banco_id, fecha, descripcion, monto_c, referencia, huella, estado, archivo) " +
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 'pendiente', ?8)",
      params: [nuevoId(), cuentaId, linea.fecha, linea.descripcion, linea.monto_c, linea.referencia, huella, archivo],
    });
  }
  return sentencias;
}

// One batch; answers how many lines were sent to be stored.
export async function guardarLineas(
  cuentaId: string,
  archivo: string,
  lineas: readonly LineaLeida[],
  elegidas: ReadonlySet<number> = new Set(),
): Promise<number> {
  const sentencias = armarGuardado(cuentaId, archivo, lineas, elegidas);
  await ejecutarLote(sentencias);
  return sentencias.length;
}

// Newest date first and, within a date, the latest imported first.
export function listarLineas(cuentaId: string, estado?: EstadoLinea | null): Promise<LineaBanco[]> {
  const params: ValorJson[] = [cuentaId];
  if (estado) params.push(estado);
  return consultar<LineaBanco>(
    "SELECT * FROM zelto_lineas_banco WHERE cuenta_banco_id = ?1" +
      (estado ? " AND estado = ?2" : "") +
      // The lines of one import share their stamp; the row order keeps them apart.
      ` ORDER BY fecha DESC, importado DESC, rowid DESC LIMIT ${MAXIMO_LISTADAS}`,
    params,
  );
}
