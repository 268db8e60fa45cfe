// The income statement: the period's income and expense accounts and their difference.
import { lineasDeTipo, saldosPorCuenta, totalDe, type LineaReporte } from "./saldos";

export interface EstadoResultados {
  ingresos: LineaReporte[];
  gastos: LineaReporte[];
  totalIngresos_c: number;
  totalGastos_c: number;
  resultado_c: number;
}

export async function estadoResultados(moneda: string, desde: string, hasta: string): Promise<EstadoResultados> {
  const cuentas = await saldosPorCuenta(moneda, desde, hasta);
  const ingresos = lineasDeTipo(cuentas, "ingreso");
  const gastos = lineasDeTipo(cuentas, "gasto");
  const totalIngresos = totalDe(ingresos);
  const totalGastos = totalDe(gastos);
  return {
    ingresos,
    gastos,
    totalIngresos_c: totalIngresos,
    totalGastos_c: totalGastos,
    resultado_c: totalIngresos - totalGastos,
  };
}
