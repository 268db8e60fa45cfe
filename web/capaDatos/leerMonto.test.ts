// Reading typed amounts into cents: the decimal mark is the last point or comma with
// one or two final digits; every other one groups thousands.
import { describe, expect, test } from "vitest";

import { leerMonto, leerNumero, MONTO } from "./lectorDeNumeros";
import { formatearDinero, montoEscrito } from "./montos";

describe("leerMonto con texto", () => {
  test.each([
    ["1.234,56", 123456],
    ["1,234.5", 123450],
    ["1,234", 123400],
    ["1.500", 150000],
    [",5", 50],
    ["5.", 500],
    ["-12", -1200],
    ["1 000", 100000],
    ["12,345", 1234500],
    ["12,34", 1234],
    ["  7\u00a0500,00 ", 750000],
    ["0", 0],
    ["-0", 0],
    ["-,05", -5],
    ["25.000,50", 2500050],
    ["1.234.567,8", 123456780],
    ["1.234.567,89", 123456789],
    ["1234567,89", 123456789],
    ["1,234,567.89", 123456789],
    ["113000", 11300000],
    ["1.234.567", 123456700],
    ["0,12", 12],
    // A blank groups thousands of exactly three digits, whichever of the four it is.
    ["1 234,50", 123450],
    ["1 234 567", 123456700],
    ["1\u00a0234\u00a0567,89", 123456789],
    ["1\u202f234", 123400],
    ["1\u2009234.5", 123450],
    ["-1 234", -123400],
    ["100\n", 10000],
  ])("%j → %d", (texto, centimos) => {
    expect(leerMonto(texto)).toBe(centimos);
  });

  test.each([["-"], ["+5"], ["1e3"], [""], ["   "], ["."], [","], ["abc"], ["12-3"], ["5,1a"], ["₡5"]])(
    "%j no es un monto",
    (texto) => {
      expect(leerMonto(texto)).toBeNull();
    },
  );

  // What used to be read at a scale nobody typed: a third decimal taken for a group of
  // thousands, a mark used both ways, groups that are not of three digits.
  test.each([
    ["1.234.567,891", "más de dos decimales tras otra marca de miles"],
    ["1,234,567.891", "más de dos decimales tras otra marca de miles"],
    ["0,125", "tres decimales sobre un cero"],
    ["12,3456", "cuatro decimales"],
    ["1234,567", "un grupo de miles de cuatro cifras"],
    ["1.234.56", "la misma marca como miles y como decimal"],
    ["1,234,5", "la misma marca como miles y como decimal"],
    ["1,5,3", "dos marcas decimales"],
    ["1.2.3", "dos marcas decimales"],
    ["1.234,5.6", "dos marcas decimales"],
    ["1..234", "un grupo vacío"],
    ["1,,5", "un grupo vacío"],
    [".234", "un grupo sin cifras delante"],
    ["1.23a", "letras"],
    ["doce", "letras"],
    ["--5", "dos signos"],
    // Two numbers are not one: a blank anywhere but between groups of three.
    ["100\t200", "dos celdas de una hoja"],
    ["1234\n5678", "dos líneas"],
    ["1 234\n567", "un salto de línea entre miles"],
    ["12 34", "un grupo de dos cifras"],
    ["1 5", "un grupo de una cifra"],
    ["1,5 2", "un blanco tras los decimales"],
    ["1 2345", "un grupo de cuatro cifras"],
    ["1  234", "dos blancos seguidos"],
    ["0 125", "un grupo de miles que empieza en cero"],
    ["- 5", "un blanco tras el signo"],
    ["1 234.567", "blanco y punto como miles a la vez"],
    ["1\u3000234", "otro blanco"],
  ])("%j no se lee (%s)", (texto) => {
    expect(leerMonto(texto)).toBeNull();
  });

  test("un monto que no cabe exacto en un número no se acepta", () => {
    expect(leerMonto("90071992547409,92")).toBeNull();
    expect(leerMonto("90071992547409,91")).toBe(9007199254740991);
  });
});

describe("leerMonto con número", () => {
  test.each([
    [0.125, 13],
    [12.5, 1250],
    [1.005, 101],
    [0.29, 29],
    [-0.125, -12],
    [-2.675, -267],
    [1e-7, 0],
    [100, 10000],
  ])("%d → %d", (numero, centimos) => {
    expect(leerMonto(numero)).toBe(centimos);
  });

  test.each([[Number.NaN], [Number.POSITIVE_INFINITY], [Number.NEGATIVE_INFINITY]])("%d no es un monto", (n) => {
    expect(leerMonto(n)).toBeNull();
  });
});

describe("lo que se dice de un texto que se lee como miles", () => {
  test.each([
    ["12,345", true],
    ["1.125", true],
    ["-12.345", true],
    ["12,34", false],
    ["1.234,56", false],
    ["1.234.567", false],
    ["12345", false],
    ["0,125", false],
  ])("%j → %s", (texto, dudosa) => {
    // An amount's doubt is the same in every language: it never has three decimals.
    for (const locale of ["es-CR", "en-US"]) {
      expect(leerNumero(texto, MONTO, locale).veredicto === "dudoso", locale).toBe(dudosa);
    }
  });
});

describe("el monto escrito de vuelta en cada idioma", () => {
  const NBSP = "\u00a0";
  const NNBSP = "\u202f";
  // Each language's marks as its figures show them, the no-break blanks included.
  test.each([
    [250000000, "es-CR", `2${NBSP}500${NBSP}000,00`],
    [250000000, "en-US", "2,500,000.00"],
    [250000000, "es-ES", "2.500.000,00"],
    [250000000, "fr-FR", `2${NNBSP}500${NNBSP}000,00`],
    [250000000, "it-IT", "2.500.000,00"],
    [250000000, "zh-CN", "2,500,000.00"],
    // Spain and Italy group only from five digits on, as their figures do.
    [123456, "es-ES", "1234,56"],
    [123456, "it-IT", "1234,56"],
    [123456, "fr-FR", `1${NNBSP}234,56`],
    [-100005, "es-CR", `-1${NBSP}000,05`],
    [5, "en-US", "0.05"],
    [99999, "es-CR", "999,99"],
    [900719925474099, "es-CR", `9${NBSP}007${NBSP}199${NBSP}254${NBSP}740,99`],
  ])("%d en %s es %j y se lee otra vez igual", (centimos, locale, texto) => {
    expect(montoEscrito(centimos, locale)).toBe(texto);
    expect(leerMonto(texto)).toBe(centimos);
  });

  // A field beside a figure writes the figure's digits and marks, without its currency.
  const LOCALES = ["es-CR", "es-ES", "en-US", "fr-FR", "it-IT", "zh-CN"];
  const MONTOS = [0, 7, 1_000, 123_456, 1_850_000_000, 25_796_770_000, -123_456, -99, 900719925474099];
  test.each(LOCALES)(
    "en %s cada monto escrito es la cifra sin su moneda y se lee como los mismos céntimos",
    (locale) => {
      for (const centimos of MONTOS) {
        const cifra = formatearDinero(Math.abs(centimos), "CRC", locale).replace(/^[^0-9]+|[^0-9]+$/g, "");
        const escrito = montoEscrito(centimos, locale);
        expect(escrito, `${centimos}`).toBe(centimos < 0 ? `-${cifra}` : cifra);
        expect(leerMonto(escrito), escrito).toBe(centimos);
      }
    },
  );
});
