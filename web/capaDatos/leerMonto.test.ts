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
  ])("%j → %d", (texto, centimos) => {
    expect(leerMonto(texto)).toBe(centimos);
  });

  test.each([["-"], ["+5"], ["1e3"], [""], ["   "], ["."], [","], ["abc"], ["12-3"], ["5,1a"], ["₡5"]])(
    "%j no es un monto",
    (texto) => {
      expect(leerMonto(texto)).toBeNull();
    },
  );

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
