// Test helper: groups of tests against the real gateway after each of which the books
// hold only sound entries (the ledger's own checks) and the funds accounts agree with
// them: every movement posted by a counted entry in its account's currency that moves
// its account's sub-account by its amount, both legs of a transfer on one entry, every
// void mirrored by exactly its reversal, every sub-account under its type's parent.
import { afterEach, beforeAll, expect } from "vitest";

import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { ponerPuente } from "../capaDatos/puente";
import { consultar, consultarUno, ejecutarLote } from "../capaDatos/sql";
import { describirLibros } from "../motorContable/librosDePrueba";

const FALLAS: { que: string; sql: string }[] = [
  {
    que: "movimiento sin asiento contado en la moneda de su cuenta",
    sql:
      "SELECT m.id FROM zelto_movimientos m JOIN zelto_cuentas_banco cb ON cb.id = m.cuenta_banco_id " +
      "LEFT JOIN zelto_asientos a ON a.id = m.asiento_id " +
      "WHERE a.id IS NULL OR a.estado NOT IN ('mayorizado','revertido') OR a.moneda IS NOT cb.moneda",
  },
  {
    que: "movimiento cuyo asiento no mueve su cuenta por su monto",
    sql:
      "SELECT m.id FROM zelto_movimientos m JOIN zelto_cuentas_banco cb ON cb.id = m.cuenta_banco_id " +
      "WHERE NOT EXISTS (SELECT 1 FROM zelto_asiento_lineas l WHERE l.asiento_id = m.asiento_id " +
      "AND l.cuenta_id = cb.cuenta_contable_id " +
      "AND ((m.tipo = 'ingreso' AND l.debe_c = m.monto_c) OR (m.tipo = 'egreso' AND l.haber_c = m.monto_c)))",
  },
  {
    que: "traslado que no son dos patas opuestas de un mismo asiento",
    sql:
      "SELECT traslado_id FROM zelto_movimientos WHERE traslado_id IS NOT NULL GROUP BY traslado_id " +
      "HAVING count(*) <> 2 OR count(DISTINCT asiento_id) <> 1 OR count(DISTINCT tipo) <> 2 " +
      "OR count(DISTINCT monto_c) <> 1 OR count(DISTINCT anulado IS NULL) <> 1 OR min(origen) <> 'traslado' " +
      "OR max(origen) <> 'traslado' OR min(origen_id) IS NOT traslado_id OR max(origen_id) IS NOT traslado_id",
  },
  {
    que: "anulación que no es la reversión del asiento del movimiento",
    sql:
      "SELECT m.id FROM zelto_movimientos m LEFT JOIN zelto_asientos r ON r.id = m.asiento_anulacion_id " +
      "WHERE (m.anulado IS NULL) <> (m.asiento_anulacion_id IS NULL) " +
      "OR (m.anulado IS NOT NULL AND (r.id IS NULL OR r.revierte_id IS NOT m.asiento_id))",
  },
  {
    que: "asiento de movimiento revertido sin anular sus movimientos",
    sql:
      "SELECT m.id FROM zelto_asientos r JOIN zelto_movimientos m ON m.asiento_id = r.revierte_id " +
      "WHERE r.origen = 'movimiento_anulado' AND m.asiento_anulacion_id IS NOT r.id",
  },
  {
    que: "subcuenta de una cuenta fuera del padre de su tipo",
    sql:
      "SELECT cb.id FROM zelto_cuentas_banco cb JOIN zelto_cuentas_contables s ON s.id = cb.cuenta_contable_id " +
      "JOIN zelto_cuentas_contables p ON p.id = s.padre_id " +
      "WHERE p.rol IS NOT CASE cb.tipo WHEN 'efectivo' THEN 'efectivo' WHEN 'tarjeta' THEN 'tarjetas' ELSE 'bancos' END " +
      "OR s.subtipo IS NOT CASE cb.tipo WHEN 'efectivo' THEN 'cash' WHEN 'tarjeta' THEN 'credit_card' ELSE 'bank' END " +
      "OR (SELECT count(*) FROM zelto_cuentas_banco o WHERE o.cuenta_contable_id = cb.cuenta_contable_id) <> 1",
  },
];

export async function fallasDeTesoreria(): Promise<string[]> {
  const fallas: string[] = [];
  for (const { que, sql } of FALLAS) {
    for (const fila of await consultar(sql)) fallas.push(`${que}: ${JSON.stringify(fila)}`);
  }
  return fallas;
}

export function describirTesoreria(nombre: string, cuerpo: (pasarela: () => Pasarela) => void): void {
  describirLibros(nombre, (pasarela) => {
    // The group's own set-up (accounts its tests share) already talks to the gateway.
    beforeAll(() => {
      ponerPuente(pasarela().puente);
    });
    afterEach(async () => {
      expect(await fallasDeTesoreria()).toEqual([]);
    });
    cuerpo(pasarela);
  });
}

// How many rows a table holds: the fixtures compare them before and after a refusal.
export async function filasDe(tabla: string): Promise<number> {
  if (!/^zelto_[a-z_]+$/.test(tabla)) throw new Error(`tabla no válida: ${tabla}`);
  const fila = await consultarUno<{ n: number }>(`SELECT count(*) AS n FROM ${tabla}`);
  return fila!.n;
}

// Everything a refused action might have left behind, to compare before and after.
export async function huella(): Promise<Record<string, number>> {
  const tablas = [
    "zelto_cuentas_contables",
    "zelto_cuentas_banco",
    "zelto_categorias",
    "zelto_asientos",
    "zelto_asiento_lineas",
    "zelto_movimientos",
  ];
  const cuentas: Record<string, number> = {};
  for (const t of tablas) cuentas[t] = await filasDe(t);
  const contador = await consultarUno<{ siguiente: number }>(
    "SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento'",
  );
  cuentas.asiento = contador!.siguiente;
  const anulados = await consultarUno<{ n: number }>(
    "SELECT count(*) AS n FROM zelto_movimientos WHERE anulado IS NOT NULL",
  );
  cuentas.anulados = anulados!.n;
  return cuentas;
}

// A movement marked reconciled as the reconciliation marks it, beside a statement line of
// its account, date and amount that names it, in one batch; or both taken back together.
// The books hold the mark only with its line.
export function conciliarDePrueba(movimientoId: string, conciliado = true): Promise<unknown> {
  const linea = `prueba-${movimientoId}`;
  if (!conciliado) {
    return ejecutarLote([
      { sql: "UPDATE zelto_movimientos SET conciliado = 0 WHERE id = ?1", params: [movimientoId] },
      {
        sql: "UPDATE zelto_lineas_banco SET estado = 'pendiente', movimiento_id = NULL WHERE id = ?1",
        params: [linea],
      },
    ]);
  }
  return ejecutarLote([
    {
      sql:
        "INSERT OR IGNORE INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado) " +
        "SELECT ?2, cuenta_banco_id, fecha, CASE tipo WHEN 'ingreso' THEN monto_c ELSE -monto_c END, ?2, " +
        "'pendiente' FROM zelto_movimientos WHERE id = ?1",
      params: [movimientoId, linea],
    },
    {
      sql: "UPDATE zelto_lineas_banco SET estado = 'conciliada', movimiento_id = ?1 WHERE id = ?2",
      params: [movimientoId, linea],
    },
    { sql: "UPDATE zelto_movimientos SET conciliado = 1 WHERE id = ?1", params: [movimientoId] },
  ]);
}
