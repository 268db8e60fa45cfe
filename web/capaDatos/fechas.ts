// Calendar dates as "YYYY-MM-DD" text. Arithmetic works on year, month and day alone
// (a UTC calendar with no clock), so neither the computer's time zone nor a
// daylight-saving change can move a date; only "today" reads the local clock.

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

// One formatter per locale for the whole page: each one holds the engine's calendar and
// pattern tables, too much to make again for every cell of a table.
const formatosDeFecha = new Map<string, Intl.DateTimeFormat>();

function formatoDeFecha(locale: string): Intl.DateTimeFormat {
  let formato = formatosDeFecha.get(locale);
  if (!formato) {
    formato = new Intl.DateTimeFormat(locale, { day: "2-digit", month: "short", year: "numeric", timeZone: "UTC" });
    formatosDeFecha.set(locale, formato);
  }
  return formato;
}

// A date or a database timestamp as display text: only the first ten characters are
// read, so "2025-03-04T10:00:00.000Z" is 4 March wherever the computer is.
export function formatearFecha(valor: string | null | undefined, locale = "es-CR"): string {
  if (!valor) return "";
  const diez = valor.slice(0, 10);
  try {
    const { anio, mes, dia } = leer(diez);
    return formatoDeFecha(locale).format(calendario(anio, mes, dia));
  } catch {
    return diez;
  }
}
