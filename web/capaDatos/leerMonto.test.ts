// Reading typed amounts into cents: the decimal mark is the last point or comma with
// one or two final digits; every other one groups thousands.
import { describe, expect, test } from "vitest";

import { leerMonto } from "./montos";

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
