// The five reports as the section shows them: one loader per tab from the filters, and
// when a loaded report has nothing to show (the cash flow always shows its card).
import { balanceGeneral, type BalanceGeneral } from "./balance";
import { balanceComprobacion, type BalanceComprobacion } from "./comprobacion";
import type { FiltrosReporte } from "./filtros";
import { flujoCaja, type FlujoCaja } from "./flujo";
import { estadoResultados, type EstadoResultados } from "./resultados";
import { rentabilidad, type Agrupacion, type FilaRentabilidad } from "./rentabilidad";

export const PESTANAS_REPORTE = ["resultados", "balance", "flujo", "comprobacion", "rentabilidad"] as const;
export type PestanaReporte = (typeof PESTANAS_REPORTE)[number];

export type ReporteCargado =
  | { pestana: "resultados"; datos: EstadoResultados }
  | { pestana: "balance"; datos: BalanceGeneral }
  | { pestana: "flujo"; datos: FlujoCaja }
  | { pestana: "comprobacion"; datos: BalanceComprobacion }
  | { pestana: "rentabilidad"; agrupacion: Agrupacion; datos: FilaRentabilidad[] };

// The balance sheet has no start: it reads everything up to its cut-off date.
export async function cargarReporte(pestana: PestanaReporte, f: FiltrosReporte): Promise<ReporteCargado> {
  switch (pestana) {
    case "resultados":
      return { pestana, datos: await estadoResultados(f.moneda, f.desde, f.hasta) };
    case "balance":
      return { pestana, datos: await balanceGeneral(f.moneda, f.hasta) };
    case "flujo":
      return { pestana, datos: await flujoCaja(f.moneda, f.desde, f.hasta) };
    case "comprobacion":
      return { pestana, datos: await balanceComprobacion(f.moneda, f.desde, f.hasta) };
    case "rentabilidad":
      return { pestana, agrupacion: f.agrupacion, datos: await rentabilidad(f.agrupacion, f.desde, f.hasta) };
  }
}

export function reporteVacio(r: ReporteCargado): boolean {
  switch (r.pestana) {
    case "resultados":
      return r.datos.ingresos.length === 0 && r.datos.gastos.length === 0;
    case "balance":
      return r.datos.activos.length === 0 && r.datos.pasivos.length === 0;
    case "flujo":
      return false;
    case "comprobacion":
      return r.datos.filas.length === 0;
    case "rentabilidad":
      return r.datos.length === 0;
  }
}
