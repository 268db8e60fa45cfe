// Test helper: groups of tests against the real gateway after each of which the books
// must hold only sound entries: posted or reversed, balanced, in whole cents, every
// reversal a mirror of its entry, numbers below the counter, foreign keys intact and the
// daily totals and those by origin those of the lines.
import { afterEach, expect } from "vitest";

import { describirConPasarela, type Pasarela } from "../capaDatos/pasarelaDePrueba";
import { consultar, ejecutarLote, type Sentencia } from "../capaDatos/sql";
import { armarAsiento, type AsientoNuevo, type LineaAsiento } from "./asientos";

// The daily totals the database keeps, and the same totals worked out from the lines.
const SUMAS_GUARDADAS = "SELECT moneda, cuenta_id, fecha, debe_c, haber_c, lineas FROM zelto_sumas_diarias";
const SUMAS_DE_LAS_LINEAS =
  "SELECT * FROM (SELECT a.moneda, l.cuenta_id, a.fecha, sum(l.debe_c), sum(l.haber_c), count(*) " +
  "FROM zelto_asientos a JOIN zelto_asiento_lineas l ON l.asiento_id = a.id " +
  "WHERE a.estado IN ('mayorizado','revertido') AND a.moneda IS NOT NULL GROUP BY a.moneda, l.cuenta_id, a.fecha)";

// The same for the totals by origin.
const POR_ORIGEN_GUARDADAS =
  "SELECT moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas FROM zelto_sumas_por_origen";
const POR_ORIGEN_DE_LAS_LINEAS =
  "SELECT * FROM (SELECT a.moneda, l.cuenta_id, a.fecha, a.origen, coalesce(o.origen, ''), sum(l.debe_c), " +
  "sum(l.haber_c), count(*) FROM zelto_asientos a JOIN zelto_asiento_lineas l ON l.asiento_id = a.id " +
  "LEFT JOIN zelto_asientos o ON o.id = a.revierte_id " +
  "WHERE a.estado IN ('mayorizado','revertido') AND a.moneda IS NOT NULL " +
  "GROUP BY a.moneda, l.cuenta_id, a.fecha, a.origen, coalesce(o.origen, ''))";

const FALLAS: { que: string; sql: string }[] = [
  { que: "borrador que quedó en los libros", sql: "SELECT numero FROM zelto_asientos WHERE estado = 'borrador'" },
  {
    que: "asiento contado que no cuadra",
    sql:
      "SELECT a.numero FROM zelto_asientos a LEFT JOIN zelto_asiento_lineas l ON l.asiento_id = a.id " +
      "WHERE a.estado IN ('mayorizado','revertido') GROUP BY a.id " +
      "HAVING count(l.id) < 2 OR coalesce(sum(l.debe_c), 0) <> coalesce(sum(l.haber_c), 0) OR coalesce(sum(l.debe_c), 0) = 0",
  },
  {
    que: "monto que no es un entero de céntimos",
    sql:
      "SELECT id FROM zelto_asiento_lineas WHERE typeof(debe_c) <> 'integer' OR typeof(haber_c) <> 'integer' " +
      "OR debe_c < 0 OR haber_c < 0 OR (debe_c > 0 AND haber_c > 0)",
  },
  {
    que: "reversión que no es espejo de su asiento",
    sql:
      "SELECT r.numero FROM zelto_asientos r JOIN zelto_asientos o ON o.id = r.revierte_id " +
      "WHERE o.estado <> 'revertido' OR o.moneda IS NOT r.moneda " +
      "OR (SELECT count(*) FROM zelto_asiento_lineas WHERE asiento_id = r.id) <> " +
      "(SELECT count(*) FROM zelto_asiento_lineas WHERE asiento_id = o.id) " +
      "OR EXISTS (SELECT 1 FROM zelto_asiento_lineas lo WHERE lo.asiento_id = o.id AND NOT EXISTS (" +
      "SELECT 1 FROM zelto_asiento_lineas lr WHERE lr.asiento_id = r.id AND lr.orden = lo.orden " +
      "AND lr.cuenta_id = lo.cuenta_id AND lr.debe_c = lo.haber_c AND lr.haber_c = lo.debe_c AND lr.detalle IS lo.detalle))",
  },
  {
    que: "asiento revertido sin exactamente una reversión",
    sql:
      "SELECT o.numero FROM zelto_asientos o " +
      "WHERE o.estado = 'revertido' AND (SELECT count(*) FROM zelto_asientos r WHERE r.revierte_id = o.id) <> 1",
  },
  {
    que: "número de asiento que el contador todavía daría",
    sql:
      "SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento' " +
      "AND siguiente <= (SELECT coalesce(max(numero), 0) FROM zelto_asientos)",
  },
  // The gateway refuses every pragma from the interface, the foreign-key check included,
  // so the references of the ledger's tables are checked one by one.
  {
    que: "clave foránea rota",
    sql:
      "SELECT 'linea ' || l.id AS fila FROM zelto_asiento_lineas l WHERE NOT EXISTS (SELECT 1 FROM zelto_asientos a WHERE a.id = l.asiento_id) " +
      "OR NOT EXISTS (SELECT 1 FROM zelto_cuentas_contables c WHERE c.id = l.cuenta_id) " +
      "UNION ALL SELECT 'asiento ' || a.id FROM zelto_asientos a " +
      "WHERE a.revierte_id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM zelto_asientos o WHERE o.id = a.revierte_id) " +
      "UNION ALL SELECT 'cuenta ' || c.id FROM zelto_cuentas_contables c " +
      "WHERE c.padre_id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM zelto_cuentas_contables p WHERE p.id = c.padre_id)",
  },
  {
    que: "suma diaria que no es la de las líneas",
    sql:
      `SELECT 'guardada' AS lado, * FROM (${SUMAS_GUARDADAS} EXCEPT ${SUMAS_DE_LAS_LINEAS}) ` +
      `UNION ALL SELECT 'de las líneas', * FROM (${SUMAS_DE_LAS_LINEAS} EXCEPT ${SUMAS_GUARDADAS})`,
  },
  {
    que: "suma por origen que no es la de las líneas",
    sql:
      `SELECT 'guardada' AS lado, * FROM (${POR_ORIGEN_GUARDADAS} EXCEPT ${POR_ORIGEN_DE_LAS_LINEAS}) ` +
      `UNION ALL SELECT 'de las líneas', * FROM (${POR_ORIGEN_DE_LAS_LINEAS} EXCEPT ${POR_ORIGEN_GUARDADAS})`,
  },
];

export async function fallasDeLosLibros(): Promise<string[]> {
  const fallas: string[] = [];
  for (const { que, sql } of FALLAS) {
    for (const fila of await consultar(sql)) fallas.push(`${que}: ${JSON.stringify(fila)}`);
  }
  return fallas;
}

export function describirLibros(nombre: string, cuerpo: (pasarela: () => Pasarela) => void): void {
  describirConPasarela(nombre, (pasarela) => {
    afterEach(async () => {
      expect(await fallasDeLosLibros()).toEqual([]);
    });
    cuerpo(pasarela);
  });
}

// Small fixtures for the tests: a line, an entry of seeded accounts, the rejection text.
export const L = (debe_c: number, haber_c: number, cuenta_id = "cc-1.1.01", detalle?: string): LineaAsiento => ({
  cuenta_id,
  debe_c,
  haber_c,
  ...(detalle === undefined ? {} : { detalle }),
});

export function asiento(lineas: LineaAsiento[], extra: Partial<AsientoNuevo> = {}): AsientoNuevo {
  return { fecha: "2025-03-04", descripcion: "prueba", origen: "manual", moneda: "CRC", lineas, ...extra };
}

export async function mayorizar(lineas: LineaAsiento[], extra: Partial<AsientoNuevo> = {}): Promise<string> {
  const { id, sentencias } = armarAsiento(asiento(lineas, extra));
  await ejecutarLote(sentencias);
  return id;
}

export function rechazo(lote: Sentencia[]): Promise<unknown> {
  return ejecutarLote(lote).then(
    () => "el lote pasó",
    (falla: unknown) => falla,
  );
}

export async function siguienteAsiento(): Promise<number> {
  const [fila] = await consultar<{ siguiente: number }>(
    "SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento'",
  );
  return fila!.siguiente;
}
