// Quantities as people type them (1,125 kg; 0,5 h; 3 units): one decimal mark, never a
// thousands mark, and written back in the language's own decimal mark, the same way on
// every line.

import { marcaDecimal } from "./cifras";

// An optional minus, digits, and at most one point or comma followed by digits.
const CANTIDAD = /^(-?)([0-9]*)(?:[.,]([0-9]*))?$/;

// The digits of a number with its decimals written out in full (1e-7 → "0.0000001").
function decimalesCompletos(n: number): string {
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

// Typed text → the quantity, or null when it is none. The one point or comma is the
// decimal mark whichever the language ("1,125" and "1.125" are both one and one eighth),
// so no text is ever read at a thousand times what was meant; a second mark, a blank, a
// sign other than a leading minus or digits a number cannot hold exactly are refused.
// A negative reads, so the field can say it must be above zero.
export function leerCantidad(entrada: string | null | undefined): number | null {
  if (typeof entrada !== "string") return null;
  const partes = CANTIDAD.exec(entrada.trim());
  if (!partes) return null;
  const [, signo = "", entero = "", decimales = ""] = partes;
  if (entero === "" && decimales === "") return null;
  const n = Number(`${signo}${entero || "0"}.${decimales || "0"}`);
  if (!Number.isFinite(n)) return null;
  // What is kept must be what was typed: 17 digits a double cannot hold are refused
  // rather than rounded behind the person's back.
  const parteEntera = (entero || "0").replace(/^0+(?=[0-9])/, "");
  const parteDecimal = decimales.replace(/0+$/, "");
  const limpio = parteDecimal === "" ? parteEntera : `${parteEntera}.${parteDecimal}`;
  if (decimalesCompletos(n) !== limpio) return null;
  return n === 0 ? 0 : n;
}

// A quantity as a field writes it in the interface language: its decimals as they are
// (none for a whole number), the locale's decimal mark and no grouping, which
// `leerCantidad` reads back as the same number: "1,125" in Spanish, "1.125" in English.
export function cantidadEscrita(cantidad: number | null | undefined, locale: string): string {
  if (typeof cantidad !== "number" || !Number.isFinite(cantidad)) return "";
  const texto = decimalesCompletos(cantidad).replace(".", marcaDecimal(locale));
  return cantidad < 0 ? `-${texto}` : texto;
}

// A quantity as the plain text the forms keep: its decimals with a point ("1.125").
export function cantidadParaEditar(cantidad: number | null | undefined): string {
  return cantidadEscrita(cantidad, "en-US");
}
