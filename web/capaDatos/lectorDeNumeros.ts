// The one reader of every number a person types: amounts, quantities, percentages,
// exchange rates, thresholds and the cells of a bank's statement. Each text gets one
// verdict (read; read, though its mark could be taken two ways; too large for its
// field; below what its field allows; not a number), and the kit's fields say each
// one under themselves with the same words.
//
// The marks: a blank groups thousands in every language ("2 500"). Two different marks
// are unambiguous, the last one is the decimal one ("1.234,56", "1,234.56"), and one
// mark written twice groups ("1.234.567"). One mark with exactly three digits after it
// ("2.500", "1,125") is where languages part: the language's own decimal mark is read
// as decimals where the field takes three of them, any other reading groups thousands,
// and the field says how it read it. Amounts take two decimals, so "1,125" and "1.125"
// are one thousand one hundred and twenty-five colones in every language.
import type { ClaveTexto, Valores } from "../tablasDeTexto/textos";
import { decimalDe, formatearDinero, montoEscrito } from "./montos";

export type Piso = "libre" | "cero" | "positivo";

// What a field takes.
export interface Forma {
  // Read into whole cents; every other number is read into its own value.
  monto?: boolean;
  // The most decimals the field keeps (two for an amount).
  decimales: number;
  // The largest value, in the value's own unit (cents for an amount).
  maximo: number;
  // A field bounded on both ends (days, thresholds, percentages): its smallest value.
  minimo?: number;
  // What the field allows below: any sign, zero and up, or only above zero.
  piso: Piso;
}

// Amounts in cents up to the largest a number holds exactly: 90 071 992 547 409,91.
export const MONTO: Forma = { monto: true, decimales: 2, maximo: Number.MAX_SAFE_INTEGER, piso: "libre" };
export const MONTO_SIN_NEGATIVOS: Forma = { ...MONTO, piso: "cero" };
export const MONTO_POSITIVO: Forma = { ...MONTO, piso: "positivo" };
// Kilos, hours, units: as many decimals as a number holds exactly, up to a trillion
// less one, so that no line multiplies its price past what the books hold unnoticed.
export const CANTIDAD: Forma = { decimales: 15, maximo: 999_999_999_999, piso: "positivo" };
// A discount or a tax rate: 0 to 100 with two decimals, as the figures show them.
export const PORCENTAJE: Forma = { decimales: 2, minimo: 0, maximo: 100, piso: "cero" };
// Colones per dollar (or any pair): above zero, six decimals.
export const TIPO_DE_CAMBIO: Forma = { decimales: 6, maximo: 1_000_000_000, piso: "positivo" };

// Whole numbers between two bounds (days to pay, a counter, a threshold).
export function entre(minimo: number, maximo: number, decimales = 0): Forma {
  return { decimales, minimo, maximo, piso: minimo > 0 ? "positivo" : "cero" };
}

export type Lectura =
  | { veredicto: "vacio" }
  | { veredicto: "leido"; valor: number }
  // Read, though its one mark could be read the other way: "miles" when it grouped
  // thousands, "decimales" when it marked decimals.
  | { veredicto: "dudoso"; valor: number; como: "miles" | "decimales" }
  | { veredicto: "grande" }
  | { veredicto: "bajo" }
  | { veredicto: "ilegible" };

export type Veredicto = Lectura["veredicto"];

// The value of a text that reads (doubtfully or not), else null.
export function valorDe(lectura: Lectura): number | null {
  return lectura.veredicto === "leido" || lectura.veredicto === "dudoso" ? lectura.valor : null;
}

// A number refused with words: anything but an empty field or a value.
export function rechazada(lectura: Lectura): boolean {
  return lectura.veredicto !== "vacio" && valorDe(lectura) === null;
}

// English and Chinese write decimals after a point; the other four languages after a
// comma.
export function marcaDecimalDe(locale: string): "." | "," {
  return /^(en|zh)\b/i.test(locale) ? "." : ",";
}

interface Partes {
  negativo: boolean;
  entero: string;
  fraccion: string;
  como?: "miles" | "decimales";
}

// The blanks that group thousands: space, no-break space, narrow no-break space, thin
// space. Any other blank (a tab, a line break) stands between two numbers.
const CON_BLANCOS = /^([1-9][0-9]{0,2}(?:[ \u00a0\u202f\u2009][0-9]{3})+)(?:([.,])([0-9]*))?$/u;
const INICIO_DE_GRUPO = /^[1-9][0-9]{0,2}$/;

// A run grouped by one mark into threes after a lead of one to three digits ("1.234.567"),
// as its digits; null for any other run. A leading group of 0 would be a decimal in disguise.
function sinGrupos(corrida: string, marca: string): string | null {
  const grupos = corrida.split(marca);
  if (grupos.length < 2 || !INICIO_DE_GRUPO.test(grupos[0]!)) return null;
  return grupos.slice(1).every((g) => /^[0-9]{3}$/.test(g)) ? grupos.join("") : null;
}

function cuantas(texto: string, marca: string): number {
  let n = 0;
  for (const c of texto) if (c === marca) n++;
  return n;
}

// Sign, whole part and decimals of a text, or null when its marks are no number's.
function partir(texto: string, marcaPropia: "." | ",", caben: number): Partes | null {
  let cuerpo = texto;
  const negativo = cuerpo.startsWith("-") || cuerpo.startsWith("\u2212");
  if (negativo) cuerpo = cuerpo.slice(1);
  if (/\s/u.test(cuerpo)) {
    const m = CON_BLANCOS.exec(cuerpo);
    return m ? { negativo, entero: m[1]!.replace(/[^0-9]/g, ""), fraccion: m[3] ?? "" } : null;
  }
  if (!/^[0-9.,]+$/.test(cuerpo)) return null;
  const puntos = cuantas(cuerpo, ".");
  const comas = cuantas(cuerpo, ",");
  if (puntos + comas === 0) return { negativo, entero: cuerpo, fraccion: "" };
  if (puntos > 0 && comas > 0) {
    const decimal = cuerpo.lastIndexOf(".") > cuerpo.lastIndexOf(",") ? "." : ",";
    const i = cuerpo.lastIndexOf(decimal);
    if (cuerpo.indexOf(decimal) !== i) return null;
    const entero = sinGrupos(cuerpo.slice(0, i), decimal === "." ? "," : ".");
    return entero === null ? null : { negativo, entero, fraccion: cuerpo.slice(i + 1) };
  }
  const marca = puntos > 0 ? "." : ",";
  if (puntos + comas > 1) {
    const entero = sinGrupos(cuerpo, marca);
    return entero === null ? null : { negativo, entero, fraccion: "" };
  }
  const i = cuerpo.indexOf(marca);
  const antes = cuerpo.slice(0, i);
  const despues = cuerpo.slice(i + 1);
  if (antes === "" && despues === "") return null;
  if (despues.length === 3 && INICIO_DE_GRUPO.test(antes)) {
    return marca === marcaPropia && caben >= 3
      ? { negativo, entero: antes, fraccion: despues, como: "decimales" }
      : { negativo, entero: antes + despues, fraccion: "", como: "miles" };
  }
  return { negativo, entero: antes, fraccion: despues };
}

// The digits of a number with its decimals written out in full (1e-7 → "0.0000001").
export function decimalesCompletos(n: number): string {
  const [mantisa = "0", exponente = "0"] = String(Math.abs(n)).toLowerCase().split("e");
  const [entero = "", fraccion = ""] = mantisa.split(".");
  let digitos = entero + fraccion;
  let coma = entero.length + Number(exponente);
  if (coma <= 0) {
    digitos = "0".repeat(1 - coma) + digitos;
    coma = 1;
  }
  if (coma > digitos.length) digitos = digitos.padEnd(coma, "0");
  const parteEntera = digitos.slice(0, coma).replace(/^0+(?=[0-9])/, "");
  const parteDecimal = digitos.slice(coma).replace(/0+$/, "");
  return parteDecimal === "" ? parteEntera : `${parteEntera}.${parteDecimal}`;
}

// The text's value in the field's unit, or the verdict that refuses it.
function valorDePartes(p: Partes, forma: Forma): number | "grande" | "ilegible" {
  const entero = p.entero.replace(/^0+(?=[0-9])/, "") || "0";
  if (forma.monto) {
    if (p.fraccion.length > 2) return "ilegible";
    const centimos = BigInt(entero) * 100n + BigInt(p.fraccion.padEnd(2, "0"));
    return centimos > BigInt(forma.maximo) ? "grande" : Number(centimos);
  }
  // Zeros after the last decimal digit add nothing ("30,0" days are thirty).
  const fraccion = p.fraccion.replace(/0+$/, "");
  if (BigInt(entero) > BigInt(Math.floor(forma.maximo))) return "grande";
  if (fraccion.length > forma.decimales) return "ilegible";
  const limpio = fraccion === "" ? entero : `${entero}.${fraccion}`;
  const n = Number(limpio);
  // What is kept must be what was typed: digits a number cannot hold exactly are
  // refused rather than rounded behind the person's back.
  if (!Number.isFinite(n) || decimalesCompletos(n) !== limpio) return "ilegible";
  return n > forma.maximo ? "grande" : n;
}

// What the text says in a field of this form, in the interface's language.
export function leerNumero(texto: string, forma: Forma, locale: string): Lectura {
  const limpio = texto.trim();
  if (limpio === "") return { veredicto: "vacio" };
  const partes = partir(limpio, marcaDecimalDe(locale), forma.monto ? 2 : forma.decimales);
  if (partes === null || (partes.entero === "" && partes.fraccion === "")) return { veredicto: "ilegible" };
  const absoluto = valorDePartes(partes, forma);
  if (typeof absoluto === "string") return { veredicto: absoluto };
  const valor = partes.negativo && absoluto !== 0 ? -absoluto : absoluto;
  const bajo =
    (forma.piso === "cero" && valor < 0) ||
    (forma.piso === "positivo" && valor <= 0) ||
    (forma.minimo !== undefined && valor < forma.minimo);
  if (bajo) return { veredicto: "bajo" };
  return partes.como ? { veredicto: "dudoso", valor, como: partes.como } : { veredicto: "leido", valor };
}

// Halves of a cent towards positive infinity, on the number's exact decimal value.
function centimosDeNumero(x: number): number | null {
  if (!Number.isFinite(x)) return null;
  const { digitos, escala } = decimalDe(x);
  const d = 10n ** BigInt(escala);
  const por100 = digitos * 100n;
  const piso = por100 >= 0n ? por100 / d : -((-por100 + d - 1n) / d);
  const resto = por100 - piso * d;
  const n = Number(2n * resto >= d ? piso + 1n : piso);
  return Number.isSafeInteger(n) ? (n === 0 ? 0 : n) : null;
}

// Typed text or a number → cents, or null when it is no amount read exactly. The same
// in every language: an amount never has three decimals, so "1,125" and "1.125" both
// group thousands.
export function leerMonto(entrada: string | number | null | undefined): number | null {
  if (typeof entrada === "number") return centimosDeNumero(entrada);
  if (typeof entrada !== "string") return null;
  return valorDe(leerNumero(entrada, MONTO, "es-CR"));
}

// A quantity as typed in the interface's language, or null when it is none; a negative
// reads, so the form can say it must be above zero.
export function leerCantidad(texto: string | null | undefined, locale: string): number | null {
  if (typeof texto !== "string") return null;
  return valorDe(leerNumero(texto, { ...CANTIDAD, piso: "libre" }, locale));
}

// The quantity text a form keeps (`cantidadParaEditar`: a point for decimals and no
// grouping) read back.
export function leerCantidadParaEditar(texto: string | null | undefined): number | null {
  return leerCantidad(texto, "en-US");
}

// A value as the field's note writes how it was read: thousands grouped by no-break
// blanks, which no language reads as decimals, and the language's own decimal mark.
export function comoSeLeyo(valor: number, locale: string): string {
  const texto = decimalesCompletos(valor);
  const [entero = "", fraccion] = texto.split(".");
  const agrupado = entero.replace(/\B(?=(\d{3})+(?!\d))/g, "\u00a0");
  const escrito = fraccion === undefined ? agrupado : `${agrupado}${marcaDecimalDe(locale)}${fraccion}`;
  return valor < 0 ? `-${escrito}` : escrito;
}

// --- the words ----------------------------------------------------------------------

export interface Palabras {
  clave: ClaveTexto;
  valores?: Valores;
}

// A value as a field of this form writes it: an amount with the figures' marks, any
// other number as the note writes it.
function escrito(valor: number, forma: Forma, locale: string): string {
  return forma.monto ? montoEscrito(valor, locale) : comoSeLeyo(valor, locale);
}

// A number the field takes, to show how to write one: 1 234,56 for an amount, 1,125 for
// a quantity, 12,5 for a percentage, 30 for days.
function ejemplo(forma: Forma, locale: string): string {
  if (forma.monto) return montoEscrito(123456, locale);
  const tipico = forma.decimales >= 3 ? 1.125 : forma.decimales >= 1 ? 12.5 : 30;
  return comoSeLeyo(Math.min(forma.maximo, Math.max(forma.minimo ?? 0, tipico)), locale);
}

// What a field says under itself when it refuses the text, or null when it does not.
// A field with two bounds says both; an amount says it keeps two decimals.
export function palabrasDeRechazo(lectura: Lectura, forma: Forma, locale: string): Palabras | null {
  const rango =
    forma.minimo !== undefined
      ? {
          clave: "errores.fuera_de_rango" as const,
          valores: { minimo: escrito(forma.minimo, forma, locale), maximo: escrito(forma.maximo, forma, locale) },
        }
      : null;
  switch (lectura.veredicto) {
    case "ilegible":
      return {
        clave: forma.monto
          ? "errores.monto_ilegible"
          : forma.decimales === 0
            ? "errores.entero_ilegible"
            : "errores.numero_ilegible",
        valores: { ejemplo: ejemplo(forma, locale) },
      };
    case "grande":
      return rango ?? { clave: "errores.numero_grande", valores: { maximo: escrito(forma.maximo, forma, locale) } };
    case "bajo":
      if (rango) return rango;
      if (forma.piso === "positivo") return { clave: "errores.mayor_que_cero" };
      return { clave: forma.monto ? "errores.monto_negativo" : "errores.menor_que_cero" };
    default:
      return null;
  }
}

// How a field says it read a text whose mark could be taken the other way, or null: an
// amount as its figure in `moneda` ("Se lee ₡2 500,00"), another number grouped by
// blanks ("Se lee 2 500") or, read with decimals, saying so ("Se lee 1,125: la coma
// separa los decimales").
export function palabrasDeLectura(lectura: Lectura, forma: Forma, locale: string, moneda = "CRC"): Palabras | null {
  if (lectura.veredicto !== "dudoso") return null;
  if (forma.monto) return { clave: "comun.seLee", valores: { monto: formatearDinero(lectura.valor, moneda, locale) } };
  if (lectura.como === "miles") return { clave: "comun.seLee", valores: { monto: comoSeLeyo(lectura.valor, locale) } };
  return { clave: "comun.seLeeConDecimales", valores: { numero: comoSeLeyo(lectura.valor, locale) } };
}
