// Which numbers purchases take as amounts.

// Whole cents above zero that a number holds exactly.
export function esMontoPositivo(x: unknown): x is number {
  return typeof x === "number" && Number.isSafeInteger(x) && x > 0;
}
