// Who owes and is owed, and since when: open receivables and payables with their days
// overdue, their age bucket, and the sums of each bucket per currency.
import { diasEntre, fechaDeHoy } from "../capaDatos/fechas";
import { conLimite } from "../capaDatos/porPartes";
import { consultar } from "../capaDatos/sql";

export const tramosAntiguedad = ["al_dia", "d1_30", "d31_60", "d61_90", "mas_90"] as const;
export type Tramo = (typeof tramosAntiguedad)[number];

export function tramoDeDias(dias: number): Tramo {
  if (dias <= 0) return "al_dia";
  if (dias <= 30) return "d1_30";
  if (dias <= 60) return "d31_60";
  if (dias <= 90) return "d61_90";
  return "mas_90";
}

// From the due date to today; nothing is overdue before its due date.
export function diasVencidos(vence: string, hoy: string): number {
  return Math.max(0, diasEntre(vence, hoy));
}

interface Abierta {
  id: string;
  numero: string | null;
  nombre: string;
  // The due date, or the document's date when it has none.
  vence: string;
  dias: number;
  tramo: Tramo;
  saldo_c: number;
  moneda: string;
}

export interface CuentaPorCobrar extends Abierta {
  recordatorio: string | null;
  correo: string | null;
}

export type CuentaPorPagar = Abierta;

function conTramo<T extends { vence: string }>(filas: T[], hoy: string): (T & { dias: number; tramo: Tramo })[] {
  return filas.map((f) => {
    const dias = diasVencidos(f.vence, hoy);
    return { ...f, dias, tramo: tramoDeDias(dias) };
  });
}

// The issued invoices that still carry a balance, the oldest due first.
export const SQL_POR_COBRAR =
  "SELECT d.id, d.numero, c.nombre, coalesce(d.vence, d.fecha) AS vence, d.total_c - d.aplicado_c AS saldo_c, " +
  "d.moneda, d.recordatorio, c.correo " +
  "FROM zelto_documentos d JOIN zelto_clientes c ON c.id = d.cliente_id " +
  "WHERE d.tipo = 'factura' AND d.estado = 'emitida' AND d.total_c > d.aplicado_c " +
  "ORDER BY coalesce(d.vence, d.fecha), d.fecha, d.numero";

// With `limite`, the first rows only.
export async function cuentasPorCobrarAbiertas(
  hoy: string = fechaDeHoy(),
  limite?: number,
): Promise<CuentaPorCobrar[]> {
  const filas = await consultar<Omit<CuentaPorCobrar, "dias" | "tramo">>(...conLimite(SQL_POR_COBRAR, [], limite));
  return conTramo(filas, hoy);
}

// The pending expenses, the oldest due first; one without a supplier goes by its own
// description. The storage order settles two made in one moment.
export const SQL_POR_PAGAR =
  "SELECT g.id, g.numero, coalesce(p.nombre, g.descripcion) AS nombre, coalesce(g.vence, g.fecha) AS vence, " +
  "g.total_c - g.pagado_c AS saldo_c, g.moneda " +
  "FROM zelto_gastos g LEFT JOIN zelto_proveedores p ON p.id = g.proveedor_id " +
  "WHERE g.estado = 'pendiente' ORDER BY coalesce(g.vence, g.fecha), g.fecha, g.creado, g.rowid";

// With `limite`, the first rows only.
export async function cuentasPorPagarAbiertas(hoy: string = fechaDeHoy(), limite?: number): Promise<CuentaPorPagar[]> {
  const filas = await consultar<Omit<CuentaPorPagar, "dias" | "tramo">>(...conLimite(SQL_POR_PAGAR, [], limite));
  return conTramo(filas, hoy);
}

export type SumaPorTramo = Record<Tramo | "total", number>;

// Keyed by currency in the order the rows first show it; currencies never mix.
export function sumarPorTramo(
  filas: readonly { tramo: Tramo; saldo_c: number; moneda: string }[],
): Record<string, SumaPorTramo> {
  const sumas: Record<string, SumaPorTramo> = {};
  for (const f of filas) {
    const s = (sumas[f.moneda] ??= { al_dia: 0, d1_30: 0, d31_60: 0, d61_90: 0, mas_90: 0, total: 0 });
    s[f.tramo] += f.saldo_c;
    s.total += f.saldo_c;
  }
  return sumas;
}
