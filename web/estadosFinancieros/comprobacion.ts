// The trial balance: every account that moved in the period with its debits, credits and
// their difference (not the natural balance); the books balance when the two totals agree.
import { saldosPorCuenta } from "./saldos";

export interface FilaComprobacion {
  codigo: string;
  nombre: string;
  debe_c: number;
  haber_c: number;
  saldo_c: number;
}

export interface BalanceComprobacion {
  filas: FilaComprobacion[];
  debe_c: number;
  haber_c: number;
  cuadra: boolean;
}

export async function balanceComprobacion(moneda: string, desde: string, hasta: string): Promise<BalanceComprobacion> {
  const cuentas = await saldosPorCuenta(moneda, desde, hasta);
  const filas = cuentas.map((c) => ({
    codigo: c.codigo,
    nombre: c.nombre,
    debe_c: c.debe_c,
    haber_c: c.haber_c,
    saldo_c: c.debe_c - c.haber_c,
  }));
  const debe = filas.reduce((s, f) => s + f.debe_c, 0);
  const haber = filas.reduce((s, f) => s + f.haber_c, 0);
  return { filas, debe_c: debe, haber_c: haber, cuadra: debe === haber };
}
