// The reports' filters: the period they start on, the quick periods, and the currencies
// offered (the main one first, then every other one the journal holds, each once).
import type { Ajustes } from "../capaDatos/ajustes";
import { fechaDeHoy, inicioMes } from "../capaDatos/fechas";
import type { Agrupacion } from "./rentabilidad";

export interface FiltrosReporte {
  desde: string;
  hasta: string;
  moneda: string;
  agrupacion: Agrupacion;
}

export function filtrosIniciales(ajustes: Pick<Ajustes, "moneda">, hoy: string = fechaDeHoy()): FiltrosReporte {
  return { desde: `${hoy.slice(0, 4)}-01-01`, hasta: hoy, moneda: ajustes.moneda, agrupacion: "cliente" };
}

export type PeriodoRapido = "mes" | "trimestre" | "anio";

// Up to today, from the first day of this month, of this quarter (January, April, July
// or October) or of this year.
export function periodoRapido(rapido: PeriodoRapido, hoy: string = fechaDeHoy()): { desde: string; hasta: string } {
  const anio = hoy.slice(0, 4);
  if (rapido === "anio") return { desde: `${anio}-01-01`, hasta: hoy };
  if (rapido === "mes") return { desde: inicioMes(hoy), hasta: hoy };
  const mes = Number(hoy.slice(5, 7));
  const primero = mes - ((mes - 1) % 3);
  return { desde: `${anio}-${String(primero).padStart(2, "0")}-01`, hasta: hoy };
}

export { monedasDeAsientos, monedasDelFiltro } from "../motorContable";
