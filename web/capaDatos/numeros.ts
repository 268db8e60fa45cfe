// Whole numbers typed into bounded fields (days to pay, percentages): whether the text
// lies outside its bounds. Empty text is the form's business, not the range's.
export function fueraDeRango(texto: string, minimo?: number, maximo?: number): boolean {
  const limpio = texto.trim();
  if (limpio === "") return false;
  const n = Number(limpio.replace(",", "."));
  if (!Number.isFinite(n)) return true;
  return (minimo !== undefined && n < minimo) || (maximo !== undefined && n > maximo);
}

export { formatearPorcentaje } from "./cifras";
