// Comma-separated text for the exports. A text cell that a spreadsheet would run as a
// formula (one that begins with "=", "+", "-", "@", a tab or a carriage return) is
// written with a leading apostrophe; a cell holding a quote, a comma, a semicolon or a
// line break is quoted. Amounts are their own kind of cell and stay plain numbers.
import { montoParaEditar } from "../capaDatos/montos";

// Cents, written in currency units with two decimals and a point: 150000 is 1500.00.
export interface MontoCsv {
  centimos: number;
}

export type CeldaCsv = string | number | MontoCsv | null | undefined;

export function montoCsv(centimos: number): MontoCsv {
  return { centimos };
}

const ARRANQUE_DE_FORMULA = /^[=+\-@\t\r]/;
const PIDE_COMILLAS = /[",;\n\r]/;

function celda(valor: CeldaCsv): string {
  if (valor === null || valor === undefined) return "";
  if (typeof valor === "number") return Number.isFinite(valor) ? String(valor) : "";
  if (typeof valor === "object") return montoParaEditar(valor.centimos);
  const texto = ARRANQUE_DE_FORMULA.test(valor) ? `'${valor}` : valor;
  return PIDE_COMILLAS.test(texto) ? `"${texto.replaceAll('"', '""')}"` : texto;
}

// Rows joined by one line feed, none after the last; the header goes through the same rule.
export function armarCsv(encabezado: readonly CeldaCsv[], filas: readonly (readonly CeldaCsv[])[]): string {
  return [encabezado, ...filas].map((fila) => fila.map(celda).join(",")).join("\n");
}
