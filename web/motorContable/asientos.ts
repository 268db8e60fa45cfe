// New journal entries: the lines made sound (whole cents, nothing negative, no empty
// lines), the balance rule for posting, and the statements that write the entry
// inside the caller's batch, numbered there so a failed batch takes no number.
import { exigirFecha } from "../capaDatos/fechas";
import { nuevoId } from "../capaDatos/ids";
import type { Preparado, Sentencia } from "../capaDatos/sql";
import { ErrorContable } from "./errorContable";
import type { Origen } from "./origenes";

export interface LineaAsiento {
  cuenta_id: string;
  debe_c: number;
  haber_c: number;
  detalle?: string | null;
}

export interface LineaNormalizada {
  cuenta_id: string;
  debe_c: number;
  haber_c: number;
  detalle: string | null;
  orden: number;
}

export interface AsientoNuevo {
  id?: string;
  fecha: string;
  descripcion: string;
  origen: Origen;
  origen_id?: string | null;
  moneda: string;
  lineas: LineaAsiento[];
  // Posted unless this is exactly false.
  mayorizar?: boolean;
}

// Beyond the safe range a number no longer holds the exact cents it was given.
function esMonto(x: unknown): x is number {
  return typeof x === "number" && Number.isSafeInteger(x) && x >= 0;
}

// Each line is netted on itself and keeps its place; lines are never merged, so two
// lines of one account stay two, and a line whose sides cancel stays as a zero line.
export function normalizarLineas(lineas: readonly LineaAsiento[]): LineaNormalizada[] {
  const normalizadas: LineaNormalizada[] = [];
  for (const linea of lineas) {
    if (!esMonto(linea.debe_c) || !esMonto(linea.haber_c)) throw new ErrorContable("monto_invalido");
    if (linea.debe_c === 0 && linea.haber_c === 0) continue;
    const neto = linea.debe_c - linea.haber_c;
    normalizadas.push({
      cuenta_id: linea.cuenta_id,
      debe_c: Math.max(neto, 0),
      haber_c: Math.max(-neto, 0),
      detalle: linea.detalle ?? null,
      orden: normalizadas.length,
    });
  }
  return normalizadas;
}

// Summed as big integers: many safe amounts can add up past the safe range.
function sumas(lineas: readonly LineaNormalizada[]): { debe: bigint; haber: bigint } {
  let debe = 0n;
  let haber = 0n;
  for (const l of lineas) {
    debe += BigInt(l.debe_c);
    haber += BigInt(l.haber_c);
  }
  return { debe, haber };
}

export function estaCuadrado(lineas: readonly LineaNormalizada[]): boolean {
  const { debe, haber } = sumas(lineas);
  return lineas.length >= 2 && debe === haber && debe > 0n;
}

// The plain value of the journal counter, read inside the batch that takes it; its
// prefix and width are for documents only. The reversal numbers its mirror the same way.
export const NUMERO_DE_ASIENTO = "(SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento')";

export function avanzarAsiento(): Sentencia {
  return { sql: "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento'", params: [] };
}

export function mayorizarAsiento(id: string): Sentencia {
  return {
    sql: "UPDATE zelto_asientos SET estado = 'mayorizado', mayorizado = strftime('%Y-%m-%dT%H:%M:%fZ','now') WHERE id = ?1",
    params: [id],
  };
}

export function armarAsiento(asiento: AsientoNuevo): Preparado {
  // An entry dated no real day would leave every period's statements while still
  // counting in the balance sheet.
  exigirFecha(asiento.fecha);
  const lineas = normalizarLineas(asiento.lineas);
  const mayorizar = asiento.mayorizar !== false;
  if (mayorizar && !estaCuadrado(lineas)) {
    throw new ErrorContable(lineas.length < 2 ? "asiento_vacio" : "asiento_descuadrado");
  }
  const id = asiento.id ?? nuevoId();
  // The database takes lines only while the entry is a draft and checks the balance
  // when a draft becomes posted, so the header goes in as a draft and is posted last.
  const sentencias: Sentencia[] = [
    {
      sql:
        "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, origen_id, moneda) " +
        `VALUES (?1, ${NUMERO_DE_ASIENTO}, ?2, ?3, 'borrador', ?4, ?5, ?6)`,
      params: [id, asiento.fecha, asiento.descripcion, asiento.origen, asiento.origen_id ?? null, asiento.moneda],
    },
    avanzarAsiento(),
    ...lineas.map((l) => ({
      sql:
        "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c, detalle) " +
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
      params: [nuevoId(), id, l.orden, l.cuenta_id, l.debe_c, l.haber_c, l.detalle],
    })),
  ];
  if (mayorizar) sentencias.push(mayorizarAsiento(id));
  return { id, sentencias };
}
