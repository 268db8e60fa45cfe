// Figures as each interface language writes them: amounts with their currency,
// percentages, plain numbers and short dates. The marks, blanks and symbols are decided
// here, not by the engine's locale tables, so the same books read the same on every Node
// and WebKit, whatever ICU they carry; amounts are written from their integer cents and
// never lose one. A locale the interface does not speak is left to the engine.

// Every negative figure carries the one minus sign, whatever the language.
export const MENOS = "\u2212";

const NBSP = "\u00a0";
const NNBSP = "\u202f";

interface FormatoDeLocale {
  grupo: string;
  decimal: string;
  // Digits the integer part needs before it is grouped: 4 ("1 234") or 5 ("1234", "12.345").
  agruparDesde: number;
  // Where the currency goes: before the number ("₡1 234,50") or after it and a no-break
  // space ("1234,50 €").
  monedaDelante: boolean;
  // Symbols other than the code itself; any other code is written as the code.
  simbolos: Readonly<Record<string, string>>;
  // What stands between a number and its percent sign.
  antesDelPorcentaje: string;
  megabytes: string; // the unit after a blank
  blancoDeUnidad: string;
  meses: readonly string[] | null; // short month names; null writes the month's number
  mesesLargos: readonly string[] | null;
  fechaCorta: (dia: string, mes: string, anio: string) => string;
  // A month by its full name and year ("noviembre de 2026"), by its short one ("nov 2026"),
  // and two months short: of one year ("oct–dic 2026") and of two ("nov 2025 – ene 2027").
  mesLargo: (mes: string, anio: string) => string;
  mesCorto: (mes: string, anio: string) => string;
  mesesDeUnAnio: (desde: string, hasta: string, anio: string) => string;
  mesesDeDosAnios: (desde: string, anioDesde: string, hasta: string, anioHasta: string) => string;
  orden: readonly ("dia" | "mes" | "anio")[];
}

const mesesEs = ["ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sept", "oct", "nov", "dic"];
const mesesLargosEs = [
  "enero",
  "febrero",
  "marzo",
  "abril",
  "mayo",
  "junio",
  "julio",
  "agosto",
  "septiembre",
  "octubre",
  "noviembre",
  "diciembre",
];
const diaMesAnio = (dia: string, mes: string, anio: string) => `${dia} ${mes} ${anio}`;
const mesAnio = (mes: string, anio: string) => `${mes} ${anio}`;
// The dash between two months of different years stands between thin spaces.
const ENTRE = "\u2009\u2013\u2009";
const mesesJuntos = (desde: string, hasta: string, anio: string) => `${desde}\u2013${hasta} ${anio}`;
const mesesSeparados = (desde: string, anioDesde: string, hasta: string, anioHasta: string) =>
  `${desde} ${anioDesde}${ENTRE}${hasta} ${anioHasta}`;
const simbolosComunes = { XCG: "Cg.", XPF: "CFPF" };
// What English and Chinese write alike.
const simbolosDeEnYZh = {
  BRL: "R$",
  CAD: "CA$",
  EUR: "€",
  GBP: "£",
  HKD: "HK$",
  ILS: "₪",
  INR: "₹",
  KRW: "₩",
  MXN: "MX$",
  NZD: "NZ$",
  TWD: "NT$",
  VND: "₫",
  XAF: "FCFA",
  XCD: "EC$",
  XOF: "F\u202fCFA",
  ...simbolosComunes,
};

// How the languages that put the day first write their dates and months.
const diaPrimero = {
  fechaCorta: diaMesAnio,
  mesLargo: mesAnio,
  mesCorto: mesAnio,
  mesesDeUnAnio: mesesJuntos,
  mesesDeDosAnios: mesesSeparados,
  orden: ["dia", "mes", "anio"],
} as const;
const fechasDelEspanol = {
  ...diaPrimero,
  meses: mesesEs,
  mesesLargos: mesesLargosEs,
  mesLargo: (mes: string, anio: string) => `${mes} de ${anio}`,
} as const;

const formatos: Readonly<Record<string, FormatoDeLocale>> = {
  "es-CR": {
    grupo: NBSP,
    decimal: ",",
    agruparDesde: 4,
    monedaDelante: true,
    simbolos: { CRC: "₡", ...simbolosComunes },
    antesDelPorcentaje: "",
    megabytes: "MB",
    blancoDeUnidad: " ",
    ...fechasDelEspanol,
    // Costa Rica keeps the "de" of the full name when the two months' years differ.
    mesesDeDosAnios: (desde, anioDesde, hasta, anioHasta) => `${desde} de ${anioDesde}${ENTRE}${hasta} de ${anioHasta}`,
  },
  "es-ES": {
    grupo: ".",
    decimal: ",",
    agruparDesde: 5,
    monedaDelante: false,
    simbolos: { EUR: "€", THB: "฿", USD: "US$", VND: "₫", ...simbolosComunes },
    antesDelPorcentaje: NBSP,
    megabytes: "MB",
    blancoDeUnidad: " ",
    ...fechasDelEspanol,
  },
  "en-US": {
    grupo: ",",
    decimal: ".",
    agruparDesde: 4,
    monedaDelante: true,
    simbolos: { ...simbolosDeEnYZh, AUD: "A$", CNY: "CN¥", JPY: "¥", PHP: "₱", USD: "$" },
    antesDelPorcentaje: "",
    megabytes: "MB",
    blancoDeUnidad: " ",
    meses: ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"],
    mesesLargos: [
      "January",
      "February",
      "March",
      "April",
      "May",
      "June",
      "July",
      "August",
      "September",
      "October",
      "November",
      "December",
    ],
    fechaCorta: (dia, mes, anio) => `${mes} ${dia}, ${anio}`,
    mesLargo: mesAnio,
    mesCorto: mesAnio,
    mesesDeUnAnio: (desde, hasta, anio) => `${desde}${ENTRE}${hasta} ${anio}`,
    mesesDeDosAnios: mesesSeparados,
    orden: ["mes", "dia", "anio"],
  },
  "it-IT": {
    grupo: ".",
    decimal: ",",
    agruparDesde: 5,
    monedaDelante: false,
    simbolos: {
      AUD: "A$",
      CAD: "CA$",
      CNY: "CN¥",
      EUR: "€",
      GBP: "£",
      ILS: "₪",
      NZD: "NZ$",
      PHP: "₱",
      THB: "฿",
      XAF: "FCFA",
      XCD: "EC$",
      XCG: "Cf",
      XOF: "F\u202fCFA",
      XPF: "CFPF",
    },
    antesDelPorcentaje: "",
    megabytes: "MB",
    blancoDeUnidad: " ",
    meses: ["gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"],
    mesesLargos: [
      "gennaio",
      "febbraio",
      "marzo",
      "aprile",
      "maggio",
      "giugno",
      "luglio",
      "agosto",
      "settembre",
      "ottobre",
      "novembre",
      "dicembre",
    ],
    ...diaPrimero,
  },
  "fr-FR": {
    grupo: NNBSP,
    decimal: ",",
    agruparDesde: 4,
    monedaDelante: false,
    simbolos: {
      ARS: "$AR",
      AUD: "$AU",
      BMD: "$BM",
      BND: "$BN",
      BRL: "R$",
      BZD: "$BZ",
      CAD: "$CA",
      CLP: "$CL",
      COP: "$CO",
      EUR: "€",
      FJD: "$FJ",
      FKP: "£FK",
      GBP: "£GB",
      GIP: "£GI",
      ILS: "₪",
      INR: "₹",
      KRW: "₩",
      LBP: "£LB",
      MXN: "$MX",
      NAD: "$NA",
      NZD: "$NZ",
      SBD: "$SB",
      SGD: "$SG",
      SRD: "$SR",
      TTD: "$TT",
      USD: "$US",
      UYU: "$UY",
      VND: "₫",
      WST: "$WS",
      XAF: "FCFA",
      XCG: "Cg.",
      XOF: "F\u202fCFA",
      XPF: "FCFP",
    },
    antesDelPorcentaje: NBSP,
    megabytes: "Mo",
    blancoDeUnidad: NNBSP,
    meses: ["janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.", "déc."],
    mesesLargos: [
      "janvier",
      "février",
      "mars",
      "avril",
      "mai",
      "juin",
      "juillet",
      "août",
      "septembre",
      "octobre",
      "novembre",
      "décembre",
    ],
    ...diaPrimero,
  },
  "zh-CN": {
    grupo: ",",
    decimal: ".",
    agruparDesde: 4,
    monedaDelante: true,
    simbolos: { ...simbolosDeEnYZh, AUD: "AU$", CNY: "¥", JPY: "JP¥", USD: "US$" },
    antesDelPorcentaje: "",
    megabytes: "MB",
    blancoDeUnidad: " ",
    meses: null,
    mesesLargos: null,
    fechaCorta: (dia, mes, anio) => `${anio}年${mes}月${dia}日`,
    mesLargo: (mes, anio) => `${anio}年${mes}月`,
    mesCorto: (mes, anio) => `${anio}年${mes}月`,
    mesesDeUnAnio: (desde, hasta, anio) => `${anio}/${desde}${ENTRE}${anio}/${hasta}`,
    mesesDeDosAnios: (desde, anioDesde, hasta, anioHasta) => `${anioDesde}/${desde}${ENTRE}${anioHasta}/${hasta}`,
    orden: ["anio", "mes", "dia"],
  },
};

// The bare language keys write as their locales do (the assistant's question is written
// under the key itself).
const alias: Readonly<Record<string, string>> = { es: "es-ES", en: "en-US", it: "it-IT", fr: "fr-FR", zh: "zh-CN" };

function formatoDe(locale: string): FormatoDeLocale | undefined {
  const propio = Object.hasOwn(alias, locale) ? alias[locale]! : locale;
  return Object.hasOwn(formatos, propio) ? formatos[propio] : undefined;
}

// Digits of a whole number with the locale's group marks.
function agrupar(digitos: string, f: FormatoDeLocale): string {
  if (digitos.length < f.agruparDesde) return digitos;
  const cabeza = digitos.length % 3 || 3;
  let texto = digitos.slice(0, cabeza);
  for (let i = cabeza; i < digitos.length; i += 3) texto += f.grupo + digitos.slice(i, i + 3);
  return texto;
}

function conMarcas(entero: string, fraccion: string, f: FormatoDeLocale): string {
  return fraccion === "" ? agrupar(entero, f) : `${agrupar(entero, f)}${f.decimal}${fraccion}`;
}

// A decimal as its digits and the place of its point: 0.29 → 29 at scale 2, 1e-7 → 1 at
// scale 7, 1e21 → 1 followed by 21 zeros at scale 0. The shortest text that reads back as
// the number, so 4.1 is 41 tenths and never 4.0999….
function decimalExacto(x: number): { digitos: bigint; escala: number } {
  const [mantisa = "0", exponente = "0"] = String(Math.abs(x)).toLowerCase().split("e");
  const [entero = "", fraccion = ""] = mantisa.split(".");
  let digitos = BigInt(entero + fraccion || "0");
  let escala = fraccion.length - Number(exponente);
  if (escala < 0) {
    digitos *= 10n ** BigInt(-escala);
    escala = 0;
  }
  return { digitos, escala };
}

// |x| rounded half away from zero to at most `maximo` decimals and written with at least
// `minimo`: the whole part's digits and the decimals' digits.
function partesRedondeadas(x: number, minimo: number, maximo: number): { entero: string; fraccion: string } {
  const { digitos, escala } = decimalExacto(x);
  const d = 10n ** BigInt(Math.abs(escala - maximo));
  const valor = escala > maximo ? (2n * digitos + d) / (2n * d) : digitos * d;
  const texto = valor.toString().padStart(maximo + 1, "0");
  const entero = texto.slice(0, texto.length - maximo);
  let fraccion = texto.slice(texto.length - maximo);
  while (fraccion.length > minimo && fraccion.endsWith("0")) fraccion = fraccion.slice(0, -1);
  return { entero, fraccion };
}

// ICU puts a no-break space between a currency written before the number and its first
// digit when the currency does not end in a symbol: "USD 1 234,50" but "₡1 234,50".
function monedaAntes(simbolo: string): string {
  return /[\p{S}\p{Z}]$/u.test(simbolo) ? simbolo : simbolo + NBSP;
}

const formatosDeDinero = new Map<string, Intl.NumberFormat>();

// The engine's currency formatter, for locales the interface does not speak: one per
// locale and currency for the whole page, since each holds megabytes of tables.
function formatoDeDineroDelMotor(locale: string, moneda: string): Intl.NumberFormat {
  const clave = `${locale}\u0000${moneda}`;
  let formato = formatosDeDinero.get(clave);
  if (!formato) {
    formato = new Intl.NumberFormat(locale, {
      style: "currency",
      currency: moneda,
      minimumFractionDigits: 2,
      maximumFractionDigits: 2,
    });
    formatosDeDinero.set(clave, formato);
  }
  return formato;
}

// Whole cents as an unsigned decimal text with a point: 123456 → "1234.56".
function centimosEnTexto(centimos: bigint): string {
  return `${centimos / 100n}.${(centimos % 100n).toString().padStart(2, "0")}`;
}

function enteroDeCentimos(centimos: number): bigint {
  return Number.isFinite(centimos) ? BigInt(Math.trunc(centimos)) : 0n;
}

// The locale's currency text with exactly two decimals: "₡1 234,56", "−$1,234.50",
// "1234,50 €". A code that is not three letters gets the plain amount, a blank and the
// code ("12.50 EURO").
export function formatearDinero(centimos: number, moneda: string, locale = "es-CR"): string {
  const c = enteroDeCentimos(centimos);
  const negativo = c < 0n;
  const a = negativo ? -c : c;
  const signo = negativo ? MENOS : "";
  if (!/^[A-Za-z]{3}$/.test(moneda)) return `${signo}${centimosEnTexto(a)} ${moneda}`;
  const codigo = moneda.toUpperCase();
  const f = formatoDe(locale);
  if (!f) {
    try {
      // A decimal string keeps the value exact; the formatter takes it as written.
      const texto = formatoDeDineroDelMotor(locale, codigo).format(centimosEnTexto(a) as unknown as number);
      return `${signo}${texto}`;
    } catch {
      return `${signo}${centimosEnTexto(a)} ${moneda}`;
    }
  }
  const cifra = conMarcas((a / 100n).toString(), (a % 100n).toString().padStart(2, "0"), f);
  const simbolo = f.simbolos[codigo] ?? codigo;
  return f.monedaDelante ? `${signo}${monedaAntes(simbolo)}${cifra}` : `${signo}${cifra}${NBSP}${simbolo}`;
}

// The cents' absolute value as an amount field writes it: the digits with the group and
// decimal marks of the figures beside it and no currency ("2 500 000,00",
// "2,500,000.00").
export function cifrasDeCentimos(centimos: number, locale: string): string {
  const c = enteroDeCentimos(centimos);
  const a = c < 0n ? -c : c;
  const f = formatoDe(locale);
  if (f) return conMarcas((a / 100n).toString(), (a % 100n).toString().padStart(2, "0"), f);
  try {
    return formatoDeDineroDelMotor(locale, "CRC")
      .formatToParts(centimosEnTexto(a) as unknown as number)
      .filter((p) => p.type === "integer" || p.type === "group" || p.type === "decimal" || p.type === "fraction")
      .map((p) => p.value)
      .join("");
  } catch {
    return centimosEnTexto(a);
  }
}

export interface OpcionesDeNumero {
  minimoDecimales?: number;
  maximoDecimales?: number;
  agrupar?: boolean;
}

const formatosDeNumero = new Map<string, Intl.NumberFormat>();

// A number as the locale writes it, rounded half away from zero to `maximoDecimales`
// (3 unless told) and with at least `minimoDecimales` (none unless told), grouped unless
// `agrupar` is false: 508.2 with two to eight decimals is "508,20" in Spanish.
export function formatearNumero(n: number, locale = "es-CR", opciones: OpcionesDeNumero = {}): string {
  const { minimoDecimales = 0, agrupar: agrupado = true } = opciones;
  const maximoDecimales = Math.max(minimoDecimales, opciones.maximoDecimales ?? 3);
  if (!Number.isFinite(n)) return String(n);
  const f = formatoDe(locale);
  if (!f) {
    const clave = `${locale}\u0000${minimoDecimales}\u0000${maximoDecimales}\u0000${agrupado}`;
    let formato = formatosDeNumero.get(clave);
    if (!formato) {
      formato = new Intl.NumberFormat(locale, {
        minimumFractionDigits: minimoDecimales,
        maximumFractionDigits: maximoDecimales,
        useGrouping: agrupado,
      });
      formatosDeNumero.set(clave, formato);
    }
    return formato.format(Math.abs(n)).replace(/^/, n < 0 ? MENOS : "");
  }
  const { entero, fraccion } = partesRedondeadas(n, minimoDecimales, maximoDecimales);
  const cero = /^0*$/.test(entero + fraccion);
  const signo = n < 0 && !cero ? MENOS : "";
  const texto = agrupado
    ? conMarcas(entero, fraccion, f)
    : fraccion === ""
      ? entero
      : `${entero}${f.decimal}${fraccion}`;
  return signo + texto;
}

const formatosDePorcentaje = new Map<string, Intl.NumberFormat>();

// A percentage held as a number of hundredths (13 for 13 %) as the locale writes it, up
// to two decimals: "13%" in Costa Rica and English, "13 %" in Spain and France.
export function formatearPorcentaje(porcentaje: number, locale = "es-CR"): string {
  const f = formatoDe(locale);
  if (!f) {
    let formato = formatosDePorcentaje.get(locale);
    if (!formato) {
      formato = new Intl.NumberFormat(locale, { style: "percent", maximumFractionDigits: 2 });
      formatosDePorcentaje.set(locale, formato);
    }
    // Scaled in decimal text, so 4.1 is not read as 0.040999….
    const texto = formato.format(`${Math.abs(porcentaje)}E-2` as unknown as number);
    return porcentaje < 0 ? MENOS + texto : texto;
  }
  return `${formatearNumero(porcentaje, locale, { maximoDecimales: 2 })}${f.antesDelPorcentaje}%`;
}

// Megabytes with one decimal at most and the locale's unit: "12,3 MB", "12,3 Mo".
export function formatearMegabytes(megas: number, locale = "es-CR"): string {
  const f = formatoDe(locale);
  if (!f) {
    return new Intl.NumberFormat(locale, { style: "unit", unit: "megabyte", maximumFractionDigits: 1 }).format(megas);
  }
  return `${formatearNumero(megas, locale, { maximoDecimales: 1 })}${f.blancoDeUnidad}${f.megabytes}`;
}

// An exchange rate as stored, in the interface's number format: at least two decimals,
// and every decimal the rate holds up to eight ("508,20", "0,001968").
export function formatearTasaDeCambio(tasa: number, locale = "es-CR"): string {
  return formatearNumero(tasa, locale, { minimoDecimales: 2, maximoDecimales: 8 });
}

// The decimal mark a locale writes ("," in Spanish, "." in English).
export function marcaDecimal(locale: string): string {
  const f = formatoDe(locale);
  if (f) return f.decimal;
  try {
    return new Intl.NumberFormat(locale).formatToParts(1.5).find((p) => p.type === "decimal")?.value ?? ".";
  } catch {
    return ".";
  }
}

export type ParteFecha = "dia" | "mes" | "anio";

// The order a locale writes a numeric date in, or null for one the interface does not
// speak.
export function ordenDeLocale(locale: string): ParteFecha[] | null {
  const f = formatoDe(locale);
  return f ? [...f.orden] : null;
}

const formatosDeFecha = new Map<string, Intl.DateTimeFormat>();

// A day of the calendar as the locale writes it short: "04 mar 2025", "Mar 04, 2025",
// "2025年3月04日". Throws for a day that is no date, as the engine's formatter does.
export function fechaCorta(anio: number, mes: number, dia: number, locale = "es-CR"): string {
  const f = formatoDe(locale);
  if (!f) {
    let formato = formatosDeFecha.get(locale);
    if (!formato) {
      formato = new Intl.DateTimeFormat(locale, { day: "2-digit", month: "short", year: "numeric", timeZone: "UTC" });
      formatosDeFecha.set(locale, formato);
    }
    const d = new Date(0);
    d.setUTCFullYear(anio, mes - 1, dia);
    return formato.format(d);
  }
  if (![anio, mes, dia].every(Number.isInteger) || mes < 1 || mes > 12 || dia < 1 || dia > 31) {
    throw new RangeError("no es una fecha");
  }
  const nombre = f.meses ? f.meses[mes - 1]! : String(mes);
  return f.fechaCorta(String(dia).padStart(2, "0"), nombre, String(anio));
}

const formatosDeMes = new Map<string, Intl.DateTimeFormat>();

// The engine's month-and-year formatter, for locales the interface does not speak.
function formatoDeMesDelMotor(locale: string, forma: "long" | "short"): Intl.DateTimeFormat {
  const clave = `${locale}|${forma}`;
  let formato = formatosDeMes.get(clave);
  if (!formato) {
    formato = new Intl.DateTimeFormat(locale, { month: forma, year: "numeric", timeZone: "UTC" });
    formatosDeMes.set(clave, formato);
  }
  return formato;
}

function primeroDelMes(anio: number, mes: number): Date {
  const d = new Date(0);
  d.setUTCFullYear(anio, mes - 1, 1);
  return d;
}

// A month of a year by its full name: "noviembre de 2026", "November 2026", "2026年11月".
export function nombreDelMes(anio: number, mes: number, locale = "es-CR"): string {
  const f = formatoDe(locale);
  if (!f) return formatoDeMesDelMotor(locale, "long").format(primeroDelMes(anio, mes));
  const nombre = f.mesesLargos ? f.mesesLargos[mes - 1]! : String(mes);
  return f.mesLargo(nombre, String(anio));
}

// The months from one to another (the same or a later one) by their short names, as
// briefly as they read whole: "dic 2026", "oct–dic 2026", "Nov 2026 – Jan 2027".
export function mesesBreves(
  desde: { anio: number; mes: number },
  hasta: { anio: number; mes: number },
  locale = "es-CR",
): string {
  const f = formatoDe(locale);
  if (!f) {
    const corto = formatoDeMesDelMotor(locale, "short");
    const a = primeroDelMes(desde.anio, desde.mes);
    return desde.anio === hasta.anio && desde.mes === hasta.mes
      ? corto.format(a)
      : corto.formatRange(a, primeroDelMes(hasta.anio, hasta.mes));
  }
  const nombre = (mes: number) => (f.meses ? f.meses[mes - 1]! : String(mes));
  if (desde.anio === hasta.anio && desde.mes === hasta.mes) return f.mesCorto(nombre(desde.mes), String(desde.anio));
  if (desde.anio === hasta.anio) return f.mesesDeUnAnio(nombre(desde.mes), nombre(hasta.mes), String(desde.anio));
  return f.mesesDeDosAnios(nombre(desde.mes), String(desde.anio), nombre(hasta.mes), String(hasta.anio));
}
