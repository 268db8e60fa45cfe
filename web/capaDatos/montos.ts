// Amounts in whole cents: rounding half away from zero, percentages and currency text
// (what a person types is read by lectorDeNumeros, figures are written by cifras).
// Products and quotients are taken on the exact decimal values, so a half is never lost
// to binary floating point (0.29 × 50 is 14.5, not 14.4999…).

import { cifrasDeCentimos } from "./cifras";

export { formatearDinero } from "./cifras";

export interface Decimal {
  digitos: bigint; // signed
  escala: number; // value = digitos / 10^escala
}

// The shortest decimal that reads back as this number: 0.29 → 29/100, 1e-7 → 1/10^7.
export function decimalDe(x: number): Decimal {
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

// a × b on their exact decimal values, rounded half away from zero, as a whole number
// of any size (a quantity by a price past what a number holds is told, not rounded).
export function productoExacto(a: number, b: number): bigint {
  const x = decimalDe(a);
  const y = decimalDe(b);
  return cocienteRedondo(x.digitos * y.digitos, 10n ** BigInt(x.escala + y.escala));
}

// cents × percent / 100 on the exact values, rounded half away from zero, of any size.
export function porcentajeExacto(centimos: bigint, porcentaje: number): bigint {
  const p = decimalDe(porcentaje);
  return cocienteRedondo(centimos * p.digitos, 100n * 10n ** BigInt(p.escala));
}

// a × b on their exact decimal values, rounded half away from zero (an amount at a
// rate: 30 cents at 535.55 is 16,066.5 → 16,067).
export function redondearProducto(a: number, b: number): number {
  if (!Number.isFinite(a) || !Number.isFinite(b)) return Number.NaN;
  return aNumero(productoExacto(a, b));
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
