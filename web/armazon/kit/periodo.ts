// How a span of days is named on screen, in the interface language: a card's period (a
// month by its name, a year, the days it runs between or its cut-off day) and, where room
// is short, a span as briefly as it still reads whole (a calendar month as "dic 2026").
import { mesesBreves, nombreDelMes } from "../../capaDatos/cifras";
import { esFechaReal, finMes, inicioMes } from "../../capaDatos/fechas";

export type PeriodoDeTarjeta = { mes: string } | { anio: number } | { desde: string; hasta: string } | { al: string };

// A "YYYY-MM-DD" or "YYYY-MM" text as its year and month.
const anioYMes = (fecha: string) => ({ anio: Number(fecha.slice(0, 4)), mes: Number(fecha.slice(5, 7)) });

// A month ("YYYY-MM") as its name and year: "noviembre de 2026", "November 2026"; as
// given when it is no month.
export function formatearMes(mes: string, locale = "es-CR"): string {
  if (!esFechaReal(`${mes}-01`)) return mes;
  const { anio, mes: numero } = anioYMes(mes);
  return nombreDelMes(anio, numero, locale);
}

export function textoDePeriodo(periodo: PeriodoDeTarjeta, fecha: (f: string) => string, locale: string): string {
  if ("mes" in periodo) return formatearMes(periodo.mes, locale);
  if ("anio" in periodo) return String(periodo.anio);
  if ("al" in periodo) return fecha(periodo.al);
  return `${fecha(periodo.desde)} – ${fecha(periodo.hasta)}`;
}

// From the first day of a month to the last of the same or a later one: a calendar month,
// a quarter, a year as months. Named by its months it reads whole in a third of the room
// of its two days; any other span keeps its two days, joined by " → ".
export function periodoBreve(desde: string, hasta: string, fecha: (f: string) => string, locale = "es-CR"): string {
  const deMeses = esFechaReal(desde) && esFechaReal(hasta) && desde === inicioMes(desde) && hasta === finMes(hasta);
  if (!deMeses || hasta < desde) return `${fecha(desde)} → ${fecha(hasta)}`;
  if (desde.slice(5, 7) === "01" && hasta.slice(5) === "12-31" && desde.slice(0, 4) === hasta.slice(0, 4))
    return desde.slice(0, 4);
  return mesesBreves(anioYMes(desde), anioYMes(hasta), locale);
}
