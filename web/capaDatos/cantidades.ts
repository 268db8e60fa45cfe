// Quantities written back in the language's own decimal mark, the same way on every
// line (what a person types is read by lectorDeNumeros).
import { marcaDecimal } from "./cifras";
import { decimalesCompletos } from "./lectorDeNumeros";

// A quantity as a field writes it in the interface language: its decimals as they are
// (none for a whole number), the locale's decimal mark and no grouping: "1,125" in
// Spanish, "1.125" in English.
export function cantidadEscrita(cantidad: number | null | undefined, locale: string): string {
  if (typeof cantidad !== "number" || !Number.isFinite(cantidad)) return "";
  const texto = decimalesCompletos(cantidad).replace(".", marcaDecimal(locale));
  return cantidad < 0 ? `-${texto}` : texto;
}

// A quantity as the plain text the forms keep: its decimals with a point ("1.125").
export function cantidadParaEditar(cantidad: number | null | undefined): string {
  return cantidadEscrita(cantidad, "en-US");
}
