// What taxes and exchange rates take as a date, a currency and an amount.

// A calendar date as the books store it: four-digit year, month and day.
export function esFecha(x: unknown): x is string {
  if (typeof x !== "string") return false;
  const m = /^([0-9]{4})-([0-9]{2})-([0-9]{2})$/.exec(x);
  if (!m) return false;
  const mes = Number(m[2]);
  const dia = Number(m[3]);
  return mes >= 1 && mes <= 12 && dia >= 1 && dia <= 31;
}

// A currency code as typed, in capitals: three letters or nothing.
export function codigoDeMoneda(x: unknown): string | null {
  if (typeof x !== "string") return null;
  const codigo = x.trim().toUpperCase();
  return /^[A-Z]{3}$/.test(codigo) ? codigo : null;
}

// Whole cents, zero or more, that a number holds exactly.
export function esMontoNoNegativo(x: unknown): x is number {
  return typeof x === "number" && Number.isSafeInteger(x) && x >= 0;
}
