// Amounts in whole cents: reading what the person typed, rounding half away from zero,
// percentages and currency text (written by `cifras.ts`). Products and quotients are taken on the exact decimal
// values, so a half is never lost to binary floating point (0.29 × 50 is 14.5, not 14.4999…).

import { cifrasDeCentimos } from "./cifras";

export { formatearDinero } from "./cifras";

interface Decimal {
  digitos: bigint; // signed
  escala: number; // value = digitos / 10^escala
}

// The shortest decimal that reads back as this number: 0.29 → 29/100, 1e-7 → 1/10^7.
function decimalDe(x: number): Decimal {
  const [mantisa = "0", exponente = "0"] = String(x).toLowerCase().split("e");
  const negativo = mantisa.startsWith("-");
  const [entero = "", fraccion = ""] = mantisa.replace("-", "").split(".");
  let digitos = BigInt(entero + fraccion || "0");
  let escala = fraccion.length - Number(exponente);
  if (escala < 0) {
    digitos *= 10n ** BigInt(-escala);
    escala = 0;
  }
  return { digitos: negativo ? -digitos : digitos, escala };
}

// n / d rounded half away from zero, d > 0.
function cocienteRedondo(n: bigint, d: bigint): bigint {
  const negativo = n < 0n;
  const a = negativo ? -n : n;
  const q = (2n * a + d) / (2n * d);
  return negativo ? -q : q;
}

function aNumero(valor: bigint): number {
  return valor === 0n ? 0 : Number(valor);
}

// Half away from zero: 2.5 → 3, -2.5 → -3. A value within floating-point noise of a
// half (the product 0.29 * 50 is 14.499999999999998) counts as the half it stands for.
export function redondear(x: number): number {
  if (!Number.isFinite(x) || Number.isInteger(x)) return x === 0 ? 0 : x;
  const a = Math.abs(x);
  const limpio = a < 1e15 ? Number(a.toPrecision(15)) : a;
  const r = Math.floor(limpio + 0.5);
  return x < 0 ? (r === 0 ? 0 : -r) : r;
}

// a × b on their exact decimal values, rounded half away from zero (an amount at a
// rate: 30 cents at 535.55 is 16,066.5 → 16,067).
export function redondearProducto(a: number, b: number): number {
  if (!Number.isFinite(a) || !Number.isFinite(b)) return Number.NaN;
  const x = decimalDe(a);
  const y = decimalDe(b);
  return aNumero(cocienteRedondo(x.digitos * y.digitos, 10n ** BigInt(x.escala + y.escala)));
}

// a ÷ b on their exact decimal values, rounded half away from zero.
export function redondearCociente(a: number, b: number): number {
  if (!Number.isFinite(a) || !Number.isFinite(b) || b === 0) return Number.NaN;
  const x = decimalDe(a);
  const y = decimalDe(b);
  let n = x.digitos * 10n ** BigInt(y.escala);
  let d = y.digitos * 10n ** BigInt(x.escala);
  if (d < 0n) {
    n = -n;
    d = -d;
  }
  return aNumero(cocienteRedondo(n, d));
}

// cents × percent / 100, rounded half away from zero: 1005 at 13 % is 131.
export function aplicarPorcentaje(centimos: number, porcentaje: number): number {
  if (!Number.isFinite(centimos) || !Number.isFinite(porcentaje)) return Number.NaN;
  const c = decimalDe(centimos);
  const p = decimalDe(porcentaje);
  return aNumero(cocienteRedondo(c.digitos * p.digitos, 100n * 10n ** BigInt(c.escala + p.escala)));
}

// The decimal part: the last point or comma with one or two final digits, or a bare
// mark at the very end ("5." is five).
const DECIMALES = /^(.*?)([.,])([0-9]{0,2})$/;
const DIGITOS = /^[0-9]+$/;
// Thousands: one to three leading digits, then groups of exactly three after one and the
// same mark. A leading group of 0 would be a decimal in disguise ("0,125").
const MILES = /^(?:[1-9][0-9]{0,2})(?:([.,])[0-9]{3})(?:\1[0-9]{3})*$/;

function seguro(centimos: bigint): number | null {
  const n = Number(centimos);
  return Number.isSafeInteger(n) ? (n === 0 ? 0 : n) : null;
}

// The integer part as digits alone, or null when its grouping is not that of thousands
// or uses the decimal mark itself.
function enteroLimpio(corrida: string, marcaDecimal: string | undefined): string | null {
  if (corrida === "" || DIGITOS.test(corrida)) return corrida;
  const miles = MILES.exec(corrida);
  if (!miles || miles[1] === marcaDecimal) return null;
  return corrida.replace(/[.,]/g, "");
}

// The blanks that group thousands: space, no-break space, narrow no-break space, thin
// space.
const BLANCO_DE_MILES = /[ \u00a0\u202f\u2009]/gu;
// Blank-grouped thousands, then at most a decimal mark with its digits: "1 234,50".
const MILES_CON_BLANCOS = /^-?[1-9][0-9]{0,2}(?:[ \u00a0\u202f\u2009][0-9]{3})+(?:[.,][0-9]{0,2})?$/u;

// The text without its thousands blanks, or null when a blank stands anywhere else:
// two spreadsheet cells ("100\t200"), two lines or "12 34" are no one amount.
function sinBlancosDeMiles(texto: string): string | null {
  if (!/\s/u.test(texto)) return texto;
  return MILES_CON_BLANCOS.test(texto) ? texto.replace(BLANCO_DE_MILES, "") : null;
}

// Typed text or a number → cents, or null when it is not an amount read exactly. The
// last point or comma followed by one or two final digits is the decimal mark; other
// points or commas must group thousands with one mark other than the decimal one
// ("1.234,56", "1,234.5", "1.500" read; "1.234.567,891", "1,5,3", "1..234" do not),
// and a blank only groups thousands ("1 234 567"), so nothing is ever read at a scale
// the person did not type nor two numbers read as one.
export function leerMonto(entrada: string | number | null | undefined): number | null {
  if (typeof entrada === "number") {
    if (!Number.isFinite(entrada)) return null;
    // Halves towards positive infinity, on the number's exact decimal value.
    const { digitos, escala } = decimalDe(entrada);
    const d = 10n ** BigInt(escala);
    const por100 = digitos * 100n;
    const piso = por100 >= 0n ? por100 / d : -((-por100 + d - 1n) / d);
    const resto = por100 - piso * d;
    return seguro(2n * resto >= d ? piso + 1n : piso);
  }
  if (typeof entrada !== "string") return null;
  const texto = sinBlancosDeMiles(entrada.trim());
  if (texto === null) return null;
  const negativo = texto.startsWith("-");
  const cuerpo = negativo ? texto.slice(1) : texto;
  if (!/^[0-9.,]+$/.test(cuerpo)) return null;
  const conDecimales = DECIMALES.exec(cuerpo);
  const corrida = conDecimales ? (conDecimales[1] ?? "") : cuerpo;
  const marca = conDecimales?.[2];
  const decimales = conDecimales?.[3] ?? "";
  // "5." has a whole part; "," or "." alone has nothing.
  if (corrida === "" && decimales === "") return null;
  const entero = enteroLimpio(corrida, marca);
  if (entero === null) return null;
  const centimos = BigInt(entero || "0") * 100n + BigInt(decimales.padEnd(2, "0"));
  return seguro(negativo ? -centimos : centimos);
}

// A text whose one mark has exactly three digits after it ("12,345", "1.125") reads as
// thousands, though a person may have meant decimals: the field says how it read it.
export function lecturaDudosa(texto: string): boolean {
  const cuerpo = texto.trim().replace(/^-/, "");
  return /^[0-9]+[.,][0-9]{3}$/.test(cuerpo) && leerMonto(texto) !== null;
}

// Cents as an amount field writes them in the interface language: the digits, group
// and decimal marks of the figures beside it (`formatearDinero` without its currency),
// so one screen shows one number format, "2 500 000,00" in Costa Rica, "2,500,000.00"
// in English; `leerMonto` reads each back as the same cents, the blanks included. A
// typed text keeps the plain minus a person types.
export function montoEscrito(centimos: number | null | undefined, locale: string): string {
  if (centimos === null || centimos === undefined || !Number.isFinite(centimos)) return "";
  const texto = cifrasDeCentimos(centimos, locale);
  return Math.trunc(centimos) < 0 ? `-${texto}` : texto;
}

// Cents as the plain text an edit field starts with: two decimals and a point.
export function montoParaEditar(centimos: number | null | undefined): string {
  if (centimos === null || centimos === undefined || !Number.isFinite(centimos)) return "";
  const c = BigInt(Math.trunc(centimos));
  const a = c < 0n ? -c : c;
  const texto = `${a / 100n}.${(a % 100n).toString().padStart(2, "0")}`;
  return c < 0n ? `-${texto}` : texto;
}
