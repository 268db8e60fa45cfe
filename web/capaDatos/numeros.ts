// Whole numbers typed into bounded fields (days to pay, percentages): whether the text
// lies outside its bounds. Empty text is the form's business, not the range's.
export function fueraDeRango(texto: string, minimo?: number, maximo?: number): boolean {
  const limpio = texto.trim();
  if (limpio === "") return false;
  const n = Number(limpio.replace(",", "."));
  if (!Number.isFinite(n)) return true;
  return (minimo !== undefined && n < minimo) || (maximo !== undefined && n > maximo);
}

const formatosDePorcentaje = new Map<string, Intl.NumberFormat>();

// A percentage held as a number of hundredths (13 for 13 %) as the locale writes it:
// "13 %" in Spanish, "13%" in English, up to two decimals.
export function formatearPorcentaje(porcentaje: number, locale = "es-CR"): string {
  let formato = formatosDePorcentaje.get(locale);
  if (!formato) {
    formato = new Intl.NumberFormat(locale, { style: "percent", maximumFractionDigits: 2 });
    formatosDePorcentaje.set(locale, formato);
  }
  // Scaled in decimal text, so 4.1 is not read as 0.040999….
  return formato.format(`${porcentaje}E-2` as unknown as number);
}
