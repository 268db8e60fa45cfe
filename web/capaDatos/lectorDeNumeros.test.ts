// The one reader of typed numbers: each text in each kind of field, in Spanish and in
// English, with its verdict, its value and the words its field says under itself.
import { afterEach, describe, expect, test } from "vitest";

import { aplicarIdioma, t } from "../tablasDeTexto/textos";
import {
  CANTIDAD,
  comoSeLeyo,
  entre,
  leerNumero,
  MONTO,
  MONTO_POSITIVO,
  MONTO_SIN_NEGATIVOS,
  palabrasDeLectura,
  palabrasDeRechazo,
  PORCENTAJE,
  TIPO_DE_CAMBIO,
  type Forma,
  type Veredicto,
} from "./lectorDeNumeros";

const b = "\u00a0";
const CAMPOS: Record<string, Forma> = {
  monto: MONTO,
  precio: MONTO_SIN_NEGATIVOS,
  cobro: MONTO_POSITIVO,
  cantidad: CANTIDAD,
  descuento: PORCENTAJE,
  cambio: TIPO_DE_CAMBIO,
  dias: entre(0, 365),
  veces: entre(1.5, 100, 1),
};
const LOCALE = { es: "es-CR", en: "en-US" } as const;

afterEach(() => aplicarIdioma("es"));

// What the field shows under itself: its refusal, else how it read a doubtful mark.
function palabras(texto: string, campo: string, idioma: "es" | "en"): string | null {
  aplicarIdioma(idioma);
  const forma = CAMPOS[campo]!;
  const lectura = leerNumero(texto, forma, LOCALE[idioma]);
  const p = palabrasDeRechazo(lectura, forma, LOCALE[idioma]) ?? palabrasDeLectura(lectura, forma, LOCALE[idioma]);
  return p === null ? null : t(p.clave, p.valores);
}

const GRANDE_MONTO = `Es demasiado grande: el máximo es 90${b}071${b}992${b}547${b}409,91.`;
const ILEGIBLE_MONTO = `No entendemos ese monto. Escribilo con dos decimales como mucho, por ejemplo 1${b}234,56.`;
const ILEGIBLE_NUMERO =
  "No entendemos ese número. Escribilo con cifras y una coma para los decimales, por ejemplo 1,125.";
const MAYOR_QUE_CERO = "Tiene que ser mayor que cero.";
const RANGO_DESCUENTO = "Tiene que estar entre 0 y 100.";

// language, field, typed, verdict, value, words under the field
const CASOS: [("es" | "en")[], string, string, Veredicto, number | null, string | null][] = [
  // One mark before three digits: thousands in a Spanish price and quantity alike.
  [["es"], "precio", "2.500", "dudoso", 250000, `Se lee ₡2${b}500,00`],
  [["es"], "cantidad", "2.500", "dudoso", 2500, `Se lee 2${b}500`],
  [["en"], "cantidad", "2,500", "dudoso", 2500, `Read as 2${b}500`],
  // The language's own decimal mark reads decimals where the field keeps three, and says so.
  [["es"], "cantidad", "1,125", "dudoso", 1.125, "Se lee 1,125: la coma separa los decimales."],
  [["en"], "cantidad", "1.125", "dudoso", 1.125, "Read as 1.125: the point marks the decimals."],
  [["en"], "cantidad", "2.500", "dudoso", 2.5, "Read as 2.5: the point marks the decimals."],
  [["en"], "cantidad", "1,125", "dudoso", 1125, `Read as 1${b}125`],
  // An amount has two decimals: three digits after a mark group thousands in every language.
  [["es"], "monto", "1,125", "dudoso", 112500, `Se lee ₡1${b}125,00`],
  [["en"], "monto", "1,125", "dudoso", 112500, `Read as CRC${b}1,125.00`],
  [["en"], "monto", "1.125", "dudoso", 112500, `Read as CRC${b}1,125.00`],
  // A percentage keeps two decimals, so its thousands are too many.
  [["es"], "descuento", "1,125", "grande", null, RANGO_DESCUENTO],
  // Two marks, or a blank, are read one way only: nothing to say.
  [["es", "en"], "precio", "1.234,56", "leido", 123456, null],
  [["es", "en"], "cantidad", "1.234,56", "leido", 1234.56, null],
  [["es", "en"], "precio", "2 500", "leido", 250000, null],
  [["es", "en"], "cantidad", "2 500", "leido", 2500, null],
  [["es", "en"], "cantidad", `2${b}500,5`, "leido", 2500.5, null],
  [["es"], "cantidad", "2,5", "leido", 2.5, null],
  [["es"], "cantidad", "2.5", "leido", 2.5, null],
  [["en"], "cantidad", "2,5", "leido", 2.5, null],
  [["es"], "cambio", "508,20", "leido", 508.2, null],
  [["en"], "cambio", "508.20", "leido", 508.2, null],
  [["es"], "descuento", "12,5", "leido", 12.5, null],
  // A stray letter is no number, wherever it stands.
  [["es"], "precio", "1.234,5x", "ilegible", null, ILEGIBLE_MONTO],
  [["es"], "cantidad", "1.234,5x", "ilegible", null, ILEGIBLE_NUMERO],
  [["es"], "cantidad", "2 kg", "ilegible", null, ILEGIBLE_NUMERO],
  [
    ["en"],
    "cantidad",
    "1.5a",
    "ilegible",
    null,
    "We cannot read that number. Use digits and a decimal point, for example 1.125.",
  ],
  [
    ["es"],
    "dias",
    "30d",
    "ilegible",
    null,
    "No entendemos ese número. Escribilo con cifras, sin decimales, por ejemplo 30.",
  ],
  [
    ["es"],
    "dias",
    "12,5",
    "ilegible",
    null,
    "No entendemos ese número. Escribilo con cifras, sin decimales, por ejemplo 30.",
  ],
  [["es"], "precio", "0,125", "ilegible", null, ILEGIBLE_MONTO],
  // Zero with a minus sign is zero: where the field wants more, it says so.
  [["es", "en"], "monto", "-0", "leido", 0, null],
  [["es", "en"], "descuento", "-0", "leido", 0, null],
  [["es"], "cobro", "-0", "bajo", null, MAYOR_QUE_CERO],
  [["es"], "cobro", "0", "bajo", null, MAYOR_QUE_CERO],
  [["es"], "cantidad", "-0", "bajo", null, MAYOR_QUE_CERO],
  [["en"], "cobro", "-0", "bajo", null, "It must be greater than zero."],
  // Below zero where the field allows none.
  [["es"], "descuento", "-5", "bajo", null, RANGO_DESCUENTO],
  [["en"], "descuento", "-5", "bajo", null, "It must be between 0 and 100."],
  [["es"], "precio", "-5", "bajo", null, "El monto no puede ser negativo."],
  [["es"], "monto", "-5", "leido", -500, null],
  [["es"], "monto", "\u22125", "leido", -500, null],
  [["es"], "cambio", "-508", "bajo", null, MAYOR_QUE_CERO],
  [["es"], "veces", "1", "bajo", null, "Tiene que estar entre 1,5 y 100."],
  // Too large for the field, said as too large and never as a matter of decimals.
  [["es"], "precio", "99999999999999999", "grande", null, GRANDE_MONTO],
  [["es"], "monto", "90071992547409,92", "grande", null, GRANDE_MONTO],
  [["es"], "monto", "90071992547409,91", "leido", Number.MAX_SAFE_INTEGER, null],
  [
    ["en"],
    "precio",
    "99999999999999999",
    "grande",
    null,
    "That is too large: the most it takes is 90,071,992,547,409.91.",
  ],
  [
    ["es"],
    "cantidad",
    "99999999999999999",
    "grande",
    null,
    `Es demasiado grande: el máximo es 999${b}999${b}999${b}999.`,
  ],
  [["es"], "cantidad", "999999999999", "leido", 999_999_999_999, null],
  [["es"], "dias", "366", "grande", null, "Tiene que estar entre 0 y 365."],
  [["es"], "descuento", "100,5", "grande", null, RANGO_DESCUENTO],
  // Nothing typed is the form's business.
  [["es", "en"], "cantidad", "   ", "vacio", null, null],
];

describe("cada texto en cada campo", () => {
  const filas = CASOS.flatMap(([idiomas, ...resto]) => idiomas.map((idioma) => [idioma, ...resto] as const));
  test.each(filas)("en %s, un %s con %j es %s (%s) y dice %j", (idioma, campo, texto, veredicto, valor, dicho) => {
    const lectura = leerNumero(texto, CAMPOS[campo]!, LOCALE[idioma]);
    expect(lectura.veredicto).toBe(veredicto);
    expect("valor" in lectura ? lectura.valor : null).toBe(valor);
    expect(palabras(texto, campo, idioma)).toBe(dicho);
  });
});

describe("lo que se dice de cómo se leyó", () => {
  test.each([
    [2500, "es-CR", `2${b}500`],
    [1234567.5, "es-CR", `1${b}234${b}567,5`],
    [1234567.5, "en-US", `1${b}234${b}567.5`],
    [0.125, "en-US", "0.125"],
    [-2500, "es-CR", `-2${b}500`],
  ])("%d en %s se escribe %j", (valor, locale, texto) => {
    expect(comoSeLeyo(valor, locale)).toBe(texto);
  });

  test("un monto en otra moneda se dice como la nombran las cifras", () => {
    const lectura = leerNumero("1.500", MONTO, "es-CR");
    expect(palabrasDeLectura(lectura, MONTO, "es-CR", "USD")?.valores).toEqual({ monto: `USD${b}1${b}500,00` });
  });
});
