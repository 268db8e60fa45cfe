// Calendar dates as "YYYY-MM-DD" text. Arithmetic works on year, month and day alone
// (a UTC calendar with no clock), so neither the computer's time zone nor a
// daylight-saving change can move a date; only "today" reads the local clock.

import { fechaCorta, ordenDeLocale, type ParteFecha } from "./cifras";
import { ErrorCodificado } from "./errores";

interface Dia {
  anio: number;
  mes: number; // 1-12
  dia: number;
}

function leer(fecha: string): Dia {
  const [a, m, d] = fecha.slice(0, 10).split("-");
  const numero = (parte: string | undefined) => (parte === undefined || parte === "" ? 1 : Number(parte));
  return { anio: Number(a), mes: numero(m), dia: numero(d) };
}

function dos(n: number): string {
  return String(n).padStart(2, "0");
}

function texto(anio: number, mes: number, dia: number): string {
  return `${String(anio).padStart(4, "0")}-${dos(mes)}-${dos(dia)}`;
}

// A moment on the UTC calendar for the given day; months and days may overflow.
function calendario(anio: number, mes: number, dia: number): Date {
  const d = new Date(0);
  d.setUTCFullYear(anio, mes - 1, dia);
  return d;
}

function deCalendario(d: Date): string {
  return texto(d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate());
}

export function fechaDeHoy(): string {
  const hoy = new Date();
  return texto(hoy.getFullYear(), hoy.getMonth() + 1, hoy.getDate());
}

export function sumarDias(fecha: string, dias: number): string {
  const { anio, mes, dia } = leer(fecha);
  return deCalendario(calendario(anio, mes, dia + dias));
}

// Days from a to b, negative when b is earlier.
export function diasEntre(a: string, b: string): number {
  const x = leer(a);
  const y = leer(b);
  const ms = calendario(y.anio, y.mes, y.dia).getTime() - calendario(x.anio, x.mes, x.dia).getTime();
  return Math.round(ms / 86_400_000);
}

export function inicioMes(fecha: string): string {
  return `${fecha.slice(0, 7)}-01`;
}

export function finMes(fecha: string): string {
  const { anio, mes } = leer(fecha);
  return deCalendario(calendario(anio, mes + 1, 0));
}

export function mesAnterior(fecha: string): string {
  const { anio, mes } = leer(fecha);
  return deCalendario(calendario(anio, mes - 1, 1));
}

export function mesSiguiente(fecha: string): string {
  const { anio, mes } = leer(fecha);
  return deCalendario(calendario(anio, mes + 1, 1));
}

// Monday to Friday stay; Saturday and Sunday move to the following Monday.
export function siguienteDiaHabil(fecha: string): string {
  const { anio, mes, dia } = leer(fecha);
  const d = calendario(anio, mes, dia);
  const semana = d.getUTCDay();
  if (semana === 6) return sumarDias(deCalendario(d), 2);
  if (semana === 0) return sumarDias(deCalendario(d), 1);
  return deCalendario(d);
}

// A date or a database timestamp as display text: only the first ten characters are
// read, so "2025-03-04T10:00:00.000Z" is 4 March wherever the computer is.
export function formatearFecha(valor: string | null | undefined, locale = "es-CR"): string {
  if (!valor) return "";
  const diez = valor.slice(0, 10);
  try {
    // Through the calendar, so an overflowing day reads as the day it lands on.
    const { anio, mes, dia } = leer(diez);
    const d = calendario(anio, mes, dia);
    return fechaCorta(d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate(), locale);
  } catch {
    return diez;
  }
}

// Whether the text is "YYYY-MM-DD" of a day the calendar has (no 31 February, no month
// 13). What every dated row must hold before it is written.
export function esFechaReal(fecha: unknown): fecha is string {
  if (typeof fecha !== "string" || !/^\d{4}-\d{2}-\d{2}$/.test(fecha)) return false;
  const { anio, mes, dia } = leer(fecha);
  return anio >= 1 && mes >= 1 && mes <= 12 && dia >= 1 && deCalendario(calendario(anio, mes, dia)) === fecha;
}

export type { ParteFecha };

// The order a locale writes a numeric date in (es-CR day, month, year; en-US month,
// day, year; zh-CN year, month, day), for that locale alone, so the computer's own
// settings never change how a date is typed; a locale the interface does not speak is
// asked of the engine.
export function ordenDeFecha(locale: string): ParteFecha[] {
  const propio = ordenDeLocale(locale);
  if (propio) return propio;
  const nombres: Record<string, ParteFecha> = { day: "dia", month: "mes", year: "anio" };
  try {
    const partes = new Intl.DateTimeFormat(locale, {
      day: "2-digit",
      month: "2-digit",
      year: "numeric",
      timeZone: "UTC",
    }).formatToParts(calendario(2026, 3, 31));
    const orden = partes.flatMap((p) => (nombres[p.type] ? [nombres[p.type]!] : []));
    if (orden.length === 3) return orden;
  } catch {
    // An unknown locale writes day first, as the base language does.
  }
  return ["dia", "mes", "anio"];
}

// A date as the person types it in the locale's order, with two-digit day and month:
// "31/03/2026" in es-CR, "03/31/2026" in en-US, "2026/03/31" in zh-CN. Empty for no
// date or a text that is no real day.
export function escribirFecha(fecha: string | null | undefined, locale = "es-CR"): string {
  if (!esFechaReal(fecha)) return "";
  const { anio, mes, dia } = leer(fecha);
  const valores: Record<ParteFecha, string> = { dia: dos(dia), mes: dos(mes), anio: String(anio).padStart(4, "0") };
  return ordenDeFecha(locale)
    .map((p) => valores[p])
    .join("/");
}

// What the person typed, read in the locale's order with "/", "-" or "." between the
// parts and one or two digits for day and month ("5/3/2026", "05-03-2026"); a text that
// begins with a four-digit year is read year, month, day in any locale. The answer is
// "YYYY-MM-DD" of a real day, or "" for anything else (31/02, month 13, letters, a
// two-digit year).
export function leerFechaEscrita(texto: string, locale = "es-CR"): string {
  const partes = texto.trim().split(/\s*[/.-]\s*/);
  if (partes.length !== 3 || !partes.every((p) => /^\d+$/.test(p))) return "";
  const orden: ParteFecha[] = /^\d{4}$/.test(partes[0]!) ? ["anio", "mes", "dia"] : ordenDeFecha(locale);
  const valor: Partial<Record<ParteFecha, string>> = {};
  orden.forEach((p, i) => (valor[p] = partes[i]));
  const { anio = "", mes = "", dia = "" } = valor;
  if (!/^\d{4}$/.test(anio) || !/^\d{1,2}$/.test(mes) || !/^\d{1,2}$/.test(dia)) return "";
  const fecha = `${anio}-${mes.padStart(2, "0")}-${dia.padStart(2, "0")}`;
  return esFechaReal(fecha) ? fecha : "";
}

// A date typed in the locale's order whose year has fewer than four digits ("5/11/26")
// but whose day and month exist in that year of this century: the day is real, only
// the year is short. 31/02/26 is no day whatever the year.
export function anioCorto(texto: string, locale = "es-CR"): boolean {
  const partes = texto.trim().split(/\s*[/.-]\s*/);
  if (partes.length !== 3 || !partes.every((p) => /^\d+$/.test(p))) return false;
  const valor: Partial<Record<ParteFecha, string>> = {};
  ordenDeFecha(locale).forEach((p, i) => (valor[p] = partes[i]));
  const { anio = "", mes = "", dia = "" } = valor;
  if (!/^\d{1,3}$/.test(anio) || !/^\d{1,2}$/.test(mes) || !/^\d{1,2}$/.test(dia)) return false;
  const siglo = String(2000 + (Number(anio) % 100)).padStart(4, "0");
  return esFechaReal(`${siglo}-${mes.padStart(2, "0")}-${dia.padStart(2, "0")}`);
}

// A month ("YYYY-MM") as typed in the locale's order without the day: "03/2026" in
// es-CR and en-US, "2026/03" in zh-CN.
export function escribirMes(mes: string | null | undefined, locale = "es-CR"): string {
  if (typeof mes !== "string" || !esFechaReal(`${mes}-01`)) return "";
  const [anio = "", m = ""] = mes.split("-");
  return ordenDeFecha(locale)
    .filter((p) => p !== "dia")
    .map((p) => (p === "anio" ? anio : m))
    .join("/");
}

// A typed month ("3/2026", "03-2026", "2026-03") → "YYYY-MM", or "" when it is none.
export function leerMesEscrito(texto: string, locale = "es-CR"): string {
  const partes = texto.trim().split(/\s*[/.-]\s*/);
  if (partes.length !== 2 || !partes.every((p) => /^\d+$/.test(p))) return "";
  const anioPrimero = /^\d{4}$/.test(partes[0]!) || ordenDeFecha(locale)[0] === "anio";
  const [anio = "", mes = ""] = anioPrimero ? partes : [partes[1], partes[0]];
  if (!/^\d{4}$/.test(anio) || !/^\d{1,2}$/.test(mes)) return "";
  const texto7 = `${anio}-${mes.padStart(2, "0")}`;
  return esFechaReal(`${texto7}-01`) ? texto7 : "";
}

// A whole date typed where a month is asked for ("30/11/2026", or "31/11/2026", a day
// that does not exist in a month that does): null when the text is no date at all,
// else the month it names ("YYYY-MM"), or "" when not even its month and year read.
export function mesDeFechaEscrita(texto: string, locale = "es-CR"): string | null {
  const partes = texto.trim().split(/\s*[/.-]\s*/);
  if (partes.length !== 3 || !partes.every((p) => /^\d+$/.test(p))) return null;
  const orden: ParteFecha[] = /^\d{4}$/.test(partes[0]!) ? ["anio", "mes", "dia"] : ordenDeFecha(locale);
  const valor: Partial<Record<ParteFecha, string>> = {};
  orden.forEach((p, i) => (valor[p] = partes[i]));
  const { anio = "", mes = "" } = valor;
  if (!/^\d{4}$/.test(anio) || !/^\d{1,2}$/.test(mes)) return "";
  const texto7 = `${anio}-${mes.padStart(2, "0")}`;
  return esFechaReal(`${texto7}-01`) ? texto7 : "";
}

// The guard of every builder that writes a dated row: a day that is not real (empty,
// 31 February, a date as typed rather than stored) stops the action before anything is
// sent, with the code whose text tells the person how to write it.
export function exigirFecha(...fechas: unknown[]): void {
  for (const fecha of fechas) if (!esFechaReal(fecha)) throw new ErrorCodificado("fecha_invalida");
}
