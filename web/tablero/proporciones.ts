// Ratios of whole cents worked out on integers and rounded once: the share of a budget
// spent, how many times its average an expense is, a daily average. No binary product
// or quotient ever decides a threshold, so 0.29 × 3 cannot miss by a hair.

// The exact fraction a decimal number stands for: 2.5 → 25/10, 3 → 3/1, 1e-7 → 1/10^7.
function fraccionDe(x: number): { n: bigint; d: bigint } {
  const [mantisa = "0", exponente = "0"] = String(x).toLowerCase().split("e");
  const negativo = mantisa.startsWith("-");
  const [entero = "", decimales = ""] = mantisa.replace("-", "").split(".");
  let n = BigInt(entero + decimales || "0");
  let escala = decimales.length - Number(exponente);
  if (escala < 0) {
    n *= 10n ** BigInt(-escala);
    escala = 0;
  }
  return { n: negativo ? -n : n, d: 10n ** BigInt(escala) };
}

const enteros = (...xs: number[]) => xs.every((x) => Number.isSafeInteger(x));

// ⌊n / d⌋ for d > 0, also below zero.
function piso(n: bigint, d: bigint): bigint {
  const q = n / d;
  return n % d !== 0n && n < 0n ? q - 1n : q;
}

// n / d rounded to a whole number, halves upward (towards positive: 2.5 → 3, −2.5 → −2);
// d must be above zero.
export function cocienteHaciaArriba(n: number, d: number): number {
  if (!Number.isSafeInteger(n) || !Number.isSafeInteger(d) || d <= 0) return Number.NaN;
  const r = piso(2n * BigInt(n) + BigInt(d), 2n * BigInt(d));
  return r === 0n ? 0 : Number(r);
}

// The percent of `total` that `parte` is, a whole number with halves upward: 89,500 of
// 100,000 is 90.
export function porcentajeDe(parte: number, total: number): number {
  if (!Number.isSafeInteger(parte) || !Number.isSafeInteger(total) || total <= 0) return Number.NaN;
  const r = piso(200n * BigInt(parte) + BigInt(total), 2n * BigInt(total));
  return r === 0n ? 0 : Number(r);
}

// How many times the average of `n` amounts summing `suma` an amount is, to one decimal
// with halves upward: 900 over an average of 250 is 3.6.
export function vecesElPromedio(monto: number, suma: number, n: number): number {
  if (!enteros(monto, suma, n) || suma <= 0 || n <= 0) return Number.NaN;
  const r = piso(20n * BigInt(monto) * BigInt(n) + BigInt(suma), 2n * BigInt(suma));
  return Number(r) / 10;
}

// Whether `monto` reaches `veces` times the average of `n` amounts summing `suma`:
// monto × n ≥ veces × suma, on the exact value of `veces`.
export function alcanzaVeces(monto: number, suma: number, n: number, veces: number): boolean {
  if (!enteros(monto, suma, n) || n <= 0 || !Number.isFinite(veces)) return false;
  const { n: p, d: q } = fraccionDe(veces);
  return BigInt(monto) * BigInt(n) * q >= p * BigInt(suma);
}
