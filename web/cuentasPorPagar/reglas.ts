// Small rules every builder of purchases shares: how optional texts are stored and
// which numbers are amounts.

// Trimmed text, or null when nothing is left: how every optional text is stored.
export function textoONulo(texto: string | null | undefined): string | null {
  const limpio = (texto ?? "").trim();
  return limpio === "" ? null : limpio;
}

// Whole cents above zero that a number holds exactly.
export function esMontoPositivo(x: unknown): x is number {
  return typeof x === "number" && Number.isSafeInteger(x) && x > 0;
}
