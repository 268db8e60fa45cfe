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

// The same cells written by the engine, for a reading whose rows leave it as text: a long
// export then crosses to the page as one text per line rather than one value per cell.
// `columna` is a column (alias.column) of the query.
function revisarColumna(columna: string): string {
  if (!/^[a-z_][a-z0-9_]*\.[a-z_][a-z0-9_]*$/.test(columna)) throw new Error(`columna no válida: ${columna}`);
  return columna;
}

// A text cell, as `celda` writes a text (an empty text and NULL both as nothing).
export function textoCsvSql(columna: string): string {
  const c = revisarColumna(columna);
  const formula = `substr(${c}, 1, 1) IN ('=', '+', '-', '@', char(9), char(13))`;
  const texto = `iif(${formula}, '''' || ${c}, ${c})`;
  const pide = `(instr(${c}, '"') OR instr(${c}, ',') OR instr(${c}, ';') OR instr(${c}, char(10)) OR instr(${c}, char(13)))`;
  return `iif(${c} IS NULL, '', iif(${pide}, '"' || replace(${texto}, '"', '""') || '"', ${texto}))`;
}

// A whole number as it stands.
export function enteroCsvSql(columna: string): string {
  return `coalesce(CAST(${revisarColumna(columna)} AS TEXT), '')`;
}

// Cents in currency units with two decimals and a point, as `montoCsv` writes them.
export function montoCsvSql(columna: string): string {
  const c = revisarColumna(columna);
  return `iif(${c} IS NULL, '', iif(${c} < 0, '-', '') || printf('%d.%02d', abs(${c}) / 100, abs(${c}) % 100))`;
}
