// What a pending statement line may be: the movements of its account with the same
// amount and direction near its date, the collections or payments that together make
// that amount (one transfer that paid two invoices), and the open invoices or expenses
// with exactly that balance in the account's currency; one movement is suggested when it
// alone lies within a few days.
import { diasEntre } from "../capaDatos/fechas";
import { consultar, consultarUno } from "../capaDatos/sql";
import type { TipoMovimiento } from "../tesoreria";
import { DIAS_DEL_GRUPO, gruposQueSuman, type MovimientoAgrupable } from "./grupos";
import type { LineaBanco } from "./lineas";

// "cobros" and "pagos" are several collections or payments reconciled together.
export type ClaseCandidato = "movimiento" | "cobros" | "pagos" | "factura" | "gasto";

interface Comun {
  id: string;
  fecha: string;
  texto: string;
  monto_c: number;
  // Whole days between the line's date and the candidate's, without sign (for several,
  // the farthest of them).
  dias: number;
}

export type Candidato =
  | (Comun & { clase: "movimiento" | "factura" | "gasto" })
  // Several movements: their ids joined are the candidate's key in the panel, and the
  // movements go together in date order.
  | (Comun & { clase: "cobros" | "pagos"; movimientos: readonly [string, ...string[]] });

export interface Coincidencias {
  lista: Candidato[];
  sugerido: string | null;
}

const DIAS_MOVIMIENTO = 30;
const DIAS_SUGERIDO = 3;
const MAXIMO_CANDIDATOS = 20;

// Funds in for an amount above 0, funds out otherwise.
export function direccionDe(montoC: number): TipoMovimiento {
  return montoC > 0 ? "ingreso" : "egreso";
}

interface Fila {
  id: string;
  fecha: string;
  texto: string | null;
  monto_c: number;
}

export async function buscarCoincidencias(
  linea: Pick<LineaBanco, "cuenta_banco_id" | "fecha" | "monto_c">,
): Promise<Coincidencias> {
  const monto = Math.abs(linea.monto_c);
  const direccion = direccionDe(linea.monto_c);
  const cuenta = await consultarUno<{ moneda: string }>("SELECT moneda FROM zelto_cuentas_banco WHERE id = ?1", [
    linea.cuenta_banco_id,
  ]);
  if (cuenta === null) return { lista: [], sugerido: null };
  const conDias =
    (clase: "movimiento" | "factura" | "gasto") =>
    (f: Fila): Candidato => ({
      clase,
      id: f.id,
      fecha: f.fecha,
      texto: f.texto ?? "",
      monto_c: f.monto_c,
      dias: Math.abs(diasEntre(linea.fecha, f.fecha)),
    });

  // The date window is also the query's, so an account full of equal amounts (a monthly
  // fee) reads only the month around the line.
  const movimientos = (
    await consultar<Fila>(
      "SELECT m.id, m.fecha, m.descripcion AS texto, m.monto_c FROM zelto_movimientos m " +
        "WHERE m.cuenta_banco_id = ?1 AND m.conciliado = 0 AND m.anulado IS NULL AND m.tipo = ?2 AND m.monto_c = ?3 " +
        "AND m.fecha BETWEEN date(?4, '-30 days') AND date(?4, '+30 days') " +
        "AND NOT EXISTS (SELECT 1 FROM zelto_lineas_banco l WHERE l.movimiento_id = m.id AND l.estado = 'conciliada') " +
        "ORDER BY m.fecha, m.creado, m.rowid",
      [linea.cuenta_banco_id, direccion, monto, linea.fecha],
    )
  )
    .map(conDias("movimiento"))
    .filter((c) => c.dias <= DIAS_MOVIMIENTO);

  const grupos = gruposQueSuman(linea, await agrupables(linea.cuenta_banco_id, direccion, monto, linea.fecha)).map(
    (g): Candidato => ({
      clase: direccion === "ingreso" ? "cobros" : "pagos",
      id: g.movimientos.join("+"),
      fecha: g.fecha,
      texto: g.texto,
      monto_c: g.monto_c,
      dias: g.dias,
      movimientos: g.movimientos,
    }),
  );

  const cercanos = movimientos.filter((c) => c.dias <= DIAS_SUGERIDO);
  const sugerido = cercanos.length === 1 ? cercanos[0]!.id : null;

  const documentos =
    direccion === "ingreso"
      ? await consultar<Fila>(
          "SELECT d.id, d.fecha, coalesce(d.numero, '') || ' · ' || c.nombre AS texto, d.total_c - d.aplicado_c AS monto_c " +
            "FROM zelto_documentos d JOIN zelto_clientes c ON c.id = d.cliente_id " +
            "WHERE d.tipo = 'factura' AND d.estado = 'emitida' AND d.moneda = ?1 AND d.total_c - d.aplicado_c = ?2 " +
            "ORDER BY d.fecha, d.creado, d.rowid",
          [cuenta.moneda, monto],
        )
      : await consultar<Fila>(
          "SELECT g.id, g.fecha, CASE WHEN p.id IS NULL THEN g.descripcion ELSE g.descripcion || ' · ' || p.nombre END AS texto, " +
            "g.total_c - g.pagado_c AS monto_c FROM zelto_gastos g LEFT JOIN zelto_proveedores p ON p.id = g.proveedor_id " +
            "WHERE g.estado = 'pendiente' AND g.moneda = ?1 AND g.total_c - g.pagado_c = ?2 " +
            "ORDER BY g.fecha, g.creado, g.rowid",
          [cuenta.moneda, monto],
        );

  // A stable sort: equal days keep movements first, then those taken together, then the
  // documents, each in the order it was read.
  const lista = [...movimientos, ...grupos, ...documentos.map(conDias(direccion === "ingreso" ? "factura" : "gasto"))]
    .sort((a, b) => a.dias - b.dias)
    .slice(0, MAXIMO_CANDIDATOS);
  return { lista, sugerido };
}

// The unreconciled collections (for funds in) or payments (for funds out) of the account
// within the line's days, each smaller than the line, with its client or supplier.
function agrupables(
  cuentaId: string,
  direccion: TipoMovimiento,
  monto: number,
  fecha: string,
): Promise<MovimientoAgrupable[]> {
  return consultar<MovimientoAgrupable>(
    "SELECT m.id, m.cuenta_banco_id, m.fecha, m.tipo, m.monto_c, m.referencia, m.conciliado, m.anulado, " +
      "coalesce(m.descripcion, '') AS texto, " +
      "CASE m.origen WHEN 'cobro' THEN (SELECT c.cliente_id FROM zelto_cobros c WHERE c.id = m.origen_id) " +
      "ELSE (SELECT g.proveedor_id FROM zelto_pagos p JOIN zelto_gastos g ON g.id = p.gasto_id WHERE p.id = m.origen_id) " +
      "END AS tercero " +
      "FROM zelto_movimientos m " +
      "WHERE m.cuenta_banco_id = ?1 AND m.origen = CASE ?2 WHEN 'ingreso' THEN 'cobro' ELSE 'pago' END " +
      "AND m.tipo = ?2 AND m.conciliado = 0 AND m.anulado IS NULL AND m.monto_c < ?3 " +
      `AND m.fecha BETWEEN date(?4, '-${DIAS_DEL_GRUPO} days') AND date(?4, '+${DIAS_DEL_GRUPO} days') ` +
      "ORDER BY m.fecha, m.creado, m.rowid",
    [cuentaId, direccion, monto, fecha],
  );
}
