// The journal of the accounting section: the newest entries of one currency with their
// lines, and what the person does with them (a manual entry drafted or posted, a draft
// posted or deleted, a manual or opening entry reversed). Each action is one batch that
// fails whole when the entry already moved on, never one that passes changing nothing.
import { fechaDeHoy } from "../capaDatos/fechas";
import { consultar, consultarUno, ejecutarLote, type Preparado, type Sentencia } from "../capaDatos/sql";
import { armarAsiento, mayorizarAsiento, type LineaAsiento } from "../motorContable/asientos";
import { ErrorContable } from "../motorContable/errorContable";
import type { Origen } from "../motorContable/origenes";
import { armarReversa } from "../motorContable/reversa";
import { anularApertura } from "../tesoreria/movimientosEnCuenta";

export const LIMITE_DIARIO = 300;

export interface FilaDiario {
  id: string;
  numero: number;
  fecha: string;
  descripcion: string;
  estado: "borrador" | "mayorizado" | "revertido";
  origen: Origen | string;
  moneda: string;
  revierte_id: string | null;
  total_c: number;
}

export interface LineaDeAsiento {
  id: string;
  cuenta_id: string;
  debe_c: number;
  haber_c: number;
  detalle: string | null;
  codigo: string;
  nombre: string;
}

// The newest entries of one currency (?1) first: by date, then by number within a date,
// at most ?2 of them.
export const SQL_DIARIO =
  "SELECT a.id, a.numero, a.fecha, a.descripcion, a.estado, a.origen, a.moneda, a.revierte_id, " +
  "coalesce((SELECT sum(l.debe_c) FROM zelto_asiento_lineas l WHERE l.asiento_id = a.id), 0) AS total_c " +
  "FROM zelto_asientos a WHERE a.moneda = ?1 ORDER BY a.fecha DESC, a.numero DESC LIMIT ?2";

export function listarAsientos(moneda: string, limite = LIMITE_DIARIO): Promise<FilaDiario[]> {
  return consultar<FilaDiario>(SQL_DIARIO, [moneda, limite]);
}

// Whether the currency has entries beyond the newest `limite` the journal shows: the
// first one past them is enough, so the books' whole count is never taken.
export async function hayMasAsientos(moneda: string, limite = LIMITE_DIARIO): Promise<boolean> {
  const fila = await consultarUno<{ mas: number }>(
    "SELECT EXISTS (SELECT 1 FROM zelto_asientos WHERE moneda = ?1 LIMIT 1 OFFSET ?2) AS mas",
    [moneda, limite],
  );
  return fila?.mas === 1;
}

export function lineasDeAsiento(asientoId: string): Promise<LineaDeAsiento[]> {
  return consultar<LineaDeAsiento>(
    "SELECT l.id, l.cuenta_id, l.debe_c, l.haber_c, l.detalle, c.codigo, c.nombre " +
      "FROM zelto_asiento_lineas l JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id " +
      "WHERE l.asiento_id = ?1 ORDER BY l.orden",
    [asientoId],
  );
}

// The engine's words when a guard's line without an entry is refused: its own failure,
// and nothing else the statement could meet.
export const FALLA_DE_GUARDA = "NOT NULL constraint failed: zelto_asiento_lineas.asiento_id";

// A statement that stops the whole batch unless `condicion` (SQL over the parameters)
// holds when the batch runs: a line without an entry breaks its NOT NULL column, and no
// guard trigger looks at a line that names no entry. The condition is what the action
// read before building its batch, so when it no longer holds another action changed
// the record in between, and the batch fails saying so.
export function seguirSoloSi(condicion: string, params: Sentencia["params"] = []): Sentencia {
  return {
    sql:
      "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id) " +
      `SELECT lower(hex(randomblob(16))), NULL, NULL WHERE NOT (${condicion})`,
    params,
    siFalla: { codigo: "registro_cambiado", motor: FALLA_DE_GUARDA },
  };
}

const EXISTE_MANUAL = "EXISTS (SELECT 1 FROM zelto_asientos WHERE id = ?1 AND origen = 'manual')";
const ES_BORRADOR_MANUAL =
  "EXISTS (SELECT 1 FROM zelto_asientos WHERE id = ?1 AND origen = 'manual' AND estado = 'borrador')";

export interface AsientoManual {
  // The draft this entry replaces, reopened in the dialog; none for a new entry.
  id?: string;
  fecha: string;
  descripcion: string;
  moneda: string;
  lineas: LineaAsiento[];
  mayorizar: boolean;
}

// A reopened draft is replaced whole and keeps its id (its journal number is taken
// again, as any entry's). Only a draft that is still one goes: a draft another action
// posted, deleted or replaced in the meantime fails the whole batch, so nothing is
// written in its name.
export function armarAsientoManual(entrada: AsientoManual): Preparado {
  const { id: reemplazado, ...asiento } = entrada;
  const sentencias: Sentencia[] =
    reemplazado === undefined
      ? []
      : [
          seguirSoloSi(ES_BORRADOR_MANUAL, [reemplazado]),
          { sql: "DELETE FROM zelto_asientos WHERE id = ?1 AND origen = 'manual'", params: [reemplazado] },
        ];
  const nuevo = armarAsiento({ ...asiento, id: reemplazado, origen: "manual" });
  return { id: nuevo.id, sentencias: [...sentencias, ...nuevo.sentencias] };
}

export async function guardarAsientoManual(entrada: AsientoManual): Promise<string> {
  const { id, sentencias } = armarAsientoManual(entrada);
  await ejecutarLote(sentencias);
  return id;
}

// Posting is not limited to drafts in SQL: a posted or reversed entry trips the
// database's guard ("asiento_mayorizado"), and one that does not balance its check
// ("asiento_descuadrado"), so a stale second post fails instead of passing.
export function armarMayorizacion(asientoId: string): Preparado {
  return {
    id: asientoId,
    sentencias: [seguirSoloSi(EXISTE_MANUAL, [asientoId]), mayorizarAsiento(asientoId)],
  };
}

export async function mayorizarBorrador(asientoId: string): Promise<void> {
  await ejecutarLote(armarMayorizacion(asientoId).sentencias);
}

// Its lines go with it; a posted entry is kept by the database's guard.
export function armarBorrado(asientoId: string): Preparado {
  return {
    id: asientoId,
    sentencias: [
      seguirSoloSi(EXISTE_MANUAL, [asientoId]),
      { sql: "DELETE FROM zelto_asientos WHERE id = ?1 AND origen = 'manual'", params: [asientoId] },
    ],
  };
}

export async function borrarBorrador(asientoId: string): Promise<void> {
  await ejecutarLote(armarBorrado(asientoId).sentencias);
}

// Only what the person wrote here (manual entries) and the opening of a funds account
// are reversed from the journal; every other entry goes with the void of its document.
export const REVERSIBLES_DESDE_EL_DIARIO: readonly string[] = ["manual", "apertura"];

export function seRevierteDesdeElDiario(fila: Pick<FilaDiario, "estado" | "origen">): boolean {
  return fila.estado === "mayorizado" && REVERSIBLES_DESDE_EL_DIARIO.includes(fila.origen);
}

export async function armarReversion(asientoId: string, fecha: string, motivo: string): Promise<Preparado | null> {
  const asiento = await consultarUno<{ descripcion: string; origen: string }>(
    "SELECT descripcion, origen FROM zelto_asientos WHERE id = ?1",
    [asientoId],
  );
  if (asiento === null) return null;
  if (!REVERSIBLES_DESDE_EL_DIARIO.includes(asiento.origen)) throw new ErrorContable("revertir_desde_documento");
  const razon = motivo.trim();
  const reversa = await armarReversa(
    asientoId,
    fecha,
    razon === "" ? asiento.descripcion : razon,
    "reversa",
    asientoId,
  );
  // The opening movement goes with its entry, in the same batch, as a void of a movement would.
  if (asiento.origen === "apertura") reversa.sentencias.push(anularApertura(asientoId, reversa.id));
  return reversa;
}

// Reversing the opening entry of a funds account voids its opening movement and leaves
// the account's recorded opening balance as it is.
export async function revertirAsiento(asientoId: string, fecha: string = fechaDeHoy(), motivo = ""): Promise<void> {
  const preparado = await armarReversion(asientoId, fecha, motivo);
  if (preparado !== null) await ejecutarLote(preparado.sentencias);
}
