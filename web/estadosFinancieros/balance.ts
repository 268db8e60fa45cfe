// The balance sheet at a cut-off date: assets, liabilities and equity from every entry up
// to it. Income and expenses are never closed into equity, so the result of all years
// stands beside equity, and the books balance when the difference is zero.
import { lineasDeTipo, resultadoDe, saldosPorCuenta, totalDe, type LineaReporte } from "./saldos";

export interface BalanceGeneral {
  activos: LineaReporte[];
  pasivos: LineaReporte[];
  patrimonio: LineaReporte[];
  totalActivos_c: number;
  totalPasivos_c: number;
  totalPatrimonio_c: number;
  resultadoAcumulado_c: number;
  diferencia_c: number;
}

export async function balanceGeneral(moneda: string, corte: string): Promise<BalanceGeneral> {
  const cuentas = await saldosPorCuenta(moneda, null, corte);
  const activos = lineasDeTipo(cuentas, "activo");
  const pasivos = lineasDeTipo(cuentas, "pasivo");
  const patrimonio = lineasDeTipo(cuentas, "patrimonio");
  const totalActivos = totalDe(activos);
  const totalPasivos = totalDe(pasivos);
  const totalPatrimonio = totalDe(patrimonio);
  const resultado = resultadoDe(cuentas);
  return {
    activos,
    pasivos,
    patrimonio,
    totalActivos_c: totalActivos,
    totalPasivos_c: totalPasivos,
    totalPatrimonio_c: totalPatrimonio,
    resultadoAcumulado_c: resultado,
    diferencia_c: totalActivos - (totalPasivos + totalPatrimonio + resultado),
  };
}
