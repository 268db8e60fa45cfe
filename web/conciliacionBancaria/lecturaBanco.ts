// How one cell or one line of a bank's statement file is read: header names brought to
// a comparable form, the separator, fields with their quotes, dates with the day first,
// amounts written the way Costa Rican banks write them (read by the one reader of
// numbers once the bank's marks are set aside), and the fingerprint of a line.
import { leerMonto } from "../capaDatos/lectorDeNumeros";

// Canonical decomposition without its combining marks, lower case, then only a-z and
// 0-9: "Fecha Valor" is fechavalor, "Débitos" is debitos.
export function normalizarEncabezado(texto: string): string {
  return texto
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase()
    .replace(/[^a-z0-9]/g, "");
}

export type Separador = "," | ";" | "\t" | "|";

// In this order, so that a tie goes to the earlier one.
export const SEPARADORES: readonly Separador[] = [",", ";", "\t", "|"];

// Quotes open and close anywhere in a field and are dropped; two in a row inside quotes
// are one quote; a separator inside quotes is text. A field never spans lines: an
// unclosed quote runs to the end of the line. The characters between two quotes or
// separators are taken as one slice, so a long field costs no more than its length.
export function partirLinea(linea: string, separador: string): string[] {
  const campos: string[] = [];
  let campo = "";
  let entreComillas = false;
  let desde = 0;
  for (let i = 0; i < linea.length; i++) {
    const c = linea[i]!;
    if (c !== '"' && (entreComillas || c !== separador)) continue;
    campo += linea.slice(desde, i);
    if (c === '"') {
      if (entreComillas && linea[i + 1] === '"') {
        campo += '"';
        i++;
      } else entreComillas = !entreComillas;
    } else {
      campos.push(campo.trim());
      campo = "";
    }
    desde = i + 1;
  }
  campos.push((campo + linea.slice(desde)).trim());
  return campos;
}

// How many fields partirLinea would give, without making them: inside quotes a doubled
// quote closes and opens again, which leaves the count as it is.
export function contarCampos(linea: string, separador: string): number {
  let campos = 1;
  let entreComillas = false;
  for (let i = 0; i < linea.length; i++) {
    const c = linea[i];
    if (c === '"') entreComillas = !entreComillas;
    else if (c === separador && !entreComillas) campos++;
  }
  return campos;
}

// The separator that splits the header into the most fields.
export function detectarSeparador(encabezado: string): Separador {
  let mejor: Separador = ",";
  let campos = 0;
  for (const separador of SEPARADORES) {
    const n = contarCampos(encabezado, separador);
    if (n > campos) {
      mejor = separador;
      campos = n;
    }
  }
  return mejor;
}

// Year, month and day as "YYYY-MM-DD" when they form a real calendar date. The
// calendar starts at year 1, as the books' dates do: "0000" is no year.
export function fechaValida(anio: number, mes: number, dia: number): string | null {
  if (!Number.isInteger(anio) || !Number.isInteger(mes) || !Number.isInteger(dia)) return null;
  if (anio < 1 || mes < 1 || mes > 12 || dia < 1) return null;
  const bisiesto = (anio % 4 === 0 && anio % 100 !== 0) || anio % 400 === 0;
  const diasDelMes = [31, bisiesto ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][mes - 1]!;
  if (dia > diasDelMes) return null;
  return `${String(anio).padStart(4, "0")}-${String(mes).padStart(2, "0")}-${String(dia).padStart(2, "0")}`;
}

const ANIO_PRIMERO = /^(\d{4})[-/](\d{1,2})[-/](\d{1,2})$/;
const DIA_PRIMERO = /^(\d{1,2})[/.-](\d{1,2})[/.-](\d{4})$/;

// Banks write the time after the date ("5/3/2024 10:22", "2024-03-15T10:22:00"): the
// date is the cell's leading token, of which the first ten characters are read. A date
// that is not year first is day first, as in Costa Rica; two-digit years are refused.
export function leerFechaBanco(celda: string): string | null {
  const token = /^[^\sT]*/.exec(celda.trim())![0].slice(0, 10);
  const ymd = ANIO_PRIMERO.exec(token);
  if (ymd) return fechaValida(Number(ymd[1]), Number(ymd[2]), Number(ymd[3]));
  const dmy = DIA_PRIMERO.exec(token);
  if (dmy) return fechaValida(Number(dmy[3]), Number(dmy[2]), Number(dmy[1]));
  return null;
}

// An amount cell is empty (nothing written), an amount, or text that is not one. An
// empty debit or credit counts as zero; an unreadable one makes the line unreadable,
// so a cell mangled by the wrong encoding is never read as nothing nor as part of it.
export type Celda = { tipo: "vacia" } | { tipo: "monto"; centimos: number } | { tipo: "ilegible" };

// The marks banks write around an amount: a currency's sign or code, and a trailing
// "DB" or "DR" for a debit and "CR" for a credit. A code counts only as a word of its
// own, so "IDR" is neither a debit nor a currency of ours; any other letter left
// makes the cell unreadable ("1.234,5x" is no amount).
const MONEDAS = /(?<![\p{L}])(?:US\$|CRC|USD|EUR)(?![\p{L}])|[₡¢$€£]/giu;
const SUFIJO = /(?<![\p{L}])(DB|DR|CR)$/iu;

export function leerCeldaMonto(celda: string): Celda {
  let limpio = celda
    .replace(/\u2212/g, "-")
    .replace(MONEDAS, "")
    .trim();
  const sufijo = SUFIJO.exec(limpio)?.[1]?.toUpperCase();
  if (sufijo) limpio = limpio.slice(0, -sufijo.length);
  limpio = limpio.replace(/\s/gu, "");
  if (/\p{L}/u.test(limpio)) return { tipo: "ilegible" };
  const parentesis = /^\((.*)\)$/.exec(limpio);
  if (parentesis) limpio = `-${parentesis[1]}`;
  else if (limpio.length > 1 && limpio.endsWith("-") && !limpio.startsWith("-")) limpio = `-${limpio.slice(0, -1)}`;
  if (limpio === "" || limpio === "-") return { tipo: "vacia" };
  const centimos = leerMonto(limpio);
  if (centimos === null) return { tipo: "ilegible" };
  if (sufijo === "DB" || sufijo === "DR") return { tipo: "monto", centimos: -Math.abs(centimos) };
  if (sufijo === "CR") return { tipo: "monto", centimos: Math.abs(centimos) };
  return { tipo: "monto", centimos };
}

// The amount in cents, or null for an empty or unreadable cell.
export function leerMontoBanco(celda: string): number | null {
  const leida = leerCeldaMonto(celda);
  return leida.tipo === "monto" ? leida.centimos : null;
}

// What the type column says about a positive amount: a debit, a charge, a withdrawal.
// "d", "db" and "dr" count only as the whole word, so "Depósito", "Deposit" and
// "Devolución" stay funds in; the other words count as the start of the text.
const TIPO_ENTERO = ["d", "db", "dr"];
const TIPO_PREFIJO = ["debito", "cargo", "retiro", "debit", "egreso", "salida"];

export function esTipoDeSalida(tipo: string): boolean {
  const normal = normalizarEncabezado(tipo);
  return TIPO_ENTERO.includes(normal) || TIPO_PREFIJO.some((p) => normal.startsWith(p));
}

// Date, signed cents, description and reference, the texts normalised as header names:
// 2024-03-15|-150000|pagodeluz|0042.
export function huellaLinea(fecha: string, montoC: number, descripcion: string, referencia: string): string {
  return [fecha, String(montoC), normalizarEncabezado(descripcion), normalizarEncabezado(referencia)].join("|");
}
