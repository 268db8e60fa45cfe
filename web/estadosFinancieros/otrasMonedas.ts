// What a report in one currency leaves out: the same report over the same days in each
// other currency the journal holds, kept when it has something to show. Profitability
// already shows every currency, each on its own rows.
import type { FiltrosReporte } from "./filtros";
import { cargarReporte, reporteVacio, type PestanaReporte, type ReporteCargado } from "./pestanas";

export interface ReporteEnOtraMoneda {
  moneda: string;
  reporte: ReporteCargado;
}

// The cash flow always shows its card: in another currency it counts when money moved
// or lay in its accounts.
function algoQueMostrar(r: ReporteCargado): boolean {
  if (r.pestana !== "flujo") return !reporteVacio(r);
  const f = r.datos;
  return f.apertura_c !== 0 || f.entradas_c !== 0 || f.salidas_c !== 0 || f.cierre_c !== 0;
}

export async function reportesEnOtrasMonedas(
  pestana: PestanaReporte,
  filtros: FiltrosReporte,
  monedas: readonly string[],
): Promise<ReporteEnOtraMoneda[]> {
  if (pestana === "rentabilidad") return [];
  const otras = monedas.filter((m) => m !== filtros.moneda);
  const leidos = await Promise.all(
    otras.map(async (moneda) => ({ moneda, reporte: await cargarReporte(pestana, { ...filtros, moneda }) })),
  );
  return leidos.filter((l) => algoQueMostrar(l.reporte));
}
