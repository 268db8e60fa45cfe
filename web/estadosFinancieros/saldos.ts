// What the ledger reports read of the books: each account's debits and credits over a
// period under the ledger's reading rule, and the report lines made from them.
import { saldoNatural, sumasPorCuenta, type SumaDeCuenta, type TipoCuenta } from "../motorContable";
import { ErrorReportes } from "./errorReportes";

export type { SumaDeCuenta } from "../motorContable";

// An account with its natural balance: debit-natured accounts grow with debits, the
// others with credits, so a contra account shows below zero.
export interface LineaReporte {
  codigo: string;
  nombre: string;
  monto_c: number;
}

function esFecha(x: unknown): x is string {
  return typeof x === "string" && /^[0-9]{4}-[0-9]{2}-[0-9]{2}$/.test(x);
}

// A period ends on or after its start; an empty one has no days to report.
export function revisarPeriodo(desde: string | null, hasta: string): void {
  if (!esFecha(hasta) || (desde !== null && (!esFecha(desde) || hasta < desde))) {
    throw new ErrorReportes("fechas_invalidas");
  }
}

// Entries of the currency that count, dated up to `hasta` (and from `desde` when given),
// per account, by code; only accounts with lines appear, none rolled up to its parent.
export async function saldosPorCuenta(moneda: string, desde: string | null, hasta: string): Promise<SumaDeCuenta[]> {
  revisarPeriodo(desde, hasta);
  return sumasPorCuenta(moneda, desde, hasta);
}

// The accounts of one type as report lines, leaving out those that end at zero.
export function lineasDeTipo(cuentas: readonly SumaDeCuenta[], tipo: TipoCuenta): LineaReporte[] {
  return cuentas
    .filter((c) => c.tipo === tipo)
    .map((c) => ({ codigo: c.codigo, nombre: c.nombre, monto_c: saldoNatural(c.tipo, c.debe_c, c.haber_c) }))
    .filter((l) => l.monto_c !== 0);
}

export function totalDe(lineas: readonly LineaReporte[]): number {
  return lineas.reduce((s, l) => s + l.monto_c, 0);
}

// Income less expenses of every account of those types, zero lines or not.
export function resultadoDe(cuentas: readonly SumaDeCuenta[]): number {
  let r = 0;
  for (const c of cuentas) {
    if (c.tipo === "ingreso") r += saldoNatural(c.tipo, c.debe_c, c.haber_c);
    else if (c.tipo === "gasto") r -= saldoNatural(c.tipo, c.debe_c, c.haber_c);
  }
  return r;
}
