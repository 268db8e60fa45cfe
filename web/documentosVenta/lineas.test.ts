// Line and document arithmetic in whole cents: every step rounded half away from zero on
// the exact decimal value, the discount clamped to 0..100, the document the plain sum of
// its lines; and the order in which bad lines are refused.
import { describe, expect, test } from "vitest";

import { ErrorVentas } from "./errorVentas";
import { calcularLinea, sumarLineas, validarLineas, type EntradaLinea } from "./lineas";

const L = (
  cantidad: number,
  precio_c: number,
  descuento_pct: number | null | undefined,
  tasa: number,
): EntradaLinea => ({
  descripcion: "x",
  cantidad,
  precio_c,
  descuento_pct,
  tasa,
});

describe("calcularLinea", () => {
  // cantidad, precio, descuento %, tasa → bruto, descuento, subtotal, impuesto, total, % guardado
  test.each([
    [
      "el ejemplo: 2 × 10.000.000 con 10 % y 13 %",
      L(2, 10_000_000, 10, 13),
      [20_000_000, 2_000_000, 18_000_000, 2_340_000, 20_340_000, 10],
    ],
    ["0,5 × 101 da un bruto de 51", L(0.5, 101, 0, 0), [51, 0, 51, 0, 51, 0]],
    ["50 % de 101 es 51 de descuento y 50 de subtotal", L(1, 101, 50, 0), [101, 51, 50, 0, 50, 50]],
    ["0,29 × 50 es 14,5 exacto: 15, no 14", L(0.29, 50, 0, 0), [15, 0, 15, 0, 15, 0]],
    ["33,3 % de 1.500 es 499,5 exacto: 500, no 499", L(1, 1500, 33.3, 0), [1500, 500, 1000, 0, 1000, 33.3]],
    ["1,15 × 10 es 11,5: 12", L(1.15, 10, 0, 0), [12, 0, 12, 0, 12, 0]],
    ["tasa 4 sobre 1.005", L(1, 1005, 0, 4), [1005, 0, 1005, 40, 1045, 0]],
    ["tasa 2 sobre 1.025: 20,5 es 21", L(1, 1025, 0, 2), [1025, 0, 1025, 21, 1046, 0]],
    ["tasa 1 sobre 150: 1,5 es 2", L(1, 150, 0, 1), [150, 0, 150, 2, 152, 0]],
    ["tasa 13 sobre 1.005: 130,65 es 131", L(1, 1005, 0, 13), [1005, 0, 1005, 131, 1136, 0]],
    ["exento", L(3, 1999, 0, 0), [5997, 0, 5997, 0, 5997, 0]],
    ["un descuento de 150 % se guarda como 100 y deja todo en 0", L(2, 500, 150, 13), [1000, 1000, 0, 0, 0, 100]],
    ["un descuento negativo se guarda como 0", L(2, 500, -5, 13), [1000, 0, 1000, 130, 1130, 0]],
    ["sin descuento cuenta 0", L(2, 500, undefined, 13), [1000, 0, 1000, 130, 1130, 0]],
    ["un descuento ilegible cuenta 0", L(2, 500, Number.NaN, 13), [1000, 0, 1000, 130, 1130, 0]],
    ["precio 0", L(4, 0, 0, 13), [0, 0, 0, 0, 0, 0]],
  ] as const)("%s", (_, entrada, [bruto_c, descuento_c, subtotal_c, impuesto_c, total_c, descuento_pct]) => {
    expect(calcularLinea(entrada)).toEqual({
      ...entrada,
      descuento_pct,
      bruto_c,
      descuento_c,
      subtotal_c,
      impuesto_c,
      total_c,
    });
  });
});

// At the largest sizes a field takes, every step is exact: a line's total is its
// subtotal plus its tax to the cent; past the largest whole number of cents a number
// holds, the line is marked too large instead of rounded unnoticed.
describe("calcularLinea en los tamaños más grandes", () => {
  const MAXIMO = Number.MAX_SAFE_INTEGER;
  test.each([
    [
      "123 456 789,125 × ₡729 573,53 con 12,5 % y 13 %",
      L(123_456_789.125, 72_957_353, 12.5, 13),
      [
        9_007_080_544_439_186, 1_125_885_068_054_898, 7_881_195_476_384_288, 1_024_555_411_929_957,
        8_905_750_888_314_245,
      ],
    ],
    [
      "la cantidad más grande por ₡90,07 exento",
      L(999_999_999_999, 9007, 0, 0),
      [9_006_999_999_990_993, 0, 9_006_999_999_990_993, 0, 9_006_999_999_990_993],
    ],
    ["el precio más grande exento", L(1, MAXIMO, 0, 0), [MAXIMO, 0, MAXIMO, 0, MAXIMO]],
    [
      "7 000 000 000 × ₡10 000 con 10 % y 13 %",
      L(7_000_000_000, 1_000_000, 10, 13),
      [7_000_000_000_000_000, 700_000_000_000_000, 6_300_000_000_000_000, 819_000_000_000_000, 7_119_000_000_000_000],
    ],
  ] as const)("%s es exacto", (_, entrada, [bruto_c, descuento_c, subtotal_c, impuesto_c, total_c]) => {
    const l = calcularLinea(entrada);
    expect(l).toMatchObject({ bruto_c, descuento_c, subtotal_c, impuesto_c, total_c });
    expect(l.demasiadoGrande).toBeUndefined();
    expect(BigInt(l.subtotal_c) + BigInt(l.impuesto_c)).toBe(BigInt(l.total_c));
    expect(BigInt(l.bruto_c) - BigInt(l.descuento_c)).toBe(BigInt(l.subtotal_c));
  });

  test.each([
    ["999 999 999 999 × ₡1 000,00", L(999_999_999_999, 100_000, 0, 13)],
    ["el precio más grande con 13 %", L(1, MAXIMO, 0, 13)],
    // Only the total passes: the subtotal fits, the tax takes it past.
    ["un total que pasa por poco", L(1, 7_971_000_225_434_505, 0, 13)],
  ])("%s es demasiado grande y no se guarda", (_, entrada) => {
    expect(calcularLinea(entrada).demasiadoGrande).toBe(true);
    expect(() => validarLineas([entrada])).toThrow(new ErrorVentas("monto_demasiado_grande"));
  });

  test("lo que suman las líneas también cabe, o el documento es demasiado grande", () => {
    const mitad = calcularLinea(L(1, 4_503_599_627_370_496, 0, 0));
    expect(sumarLineas([mitad]).demasiadoGrande).toBeUndefined();
    const suma = sumarLineas([mitad, mitad]);
    expect(suma.demasiadoGrande).toBe(true);
    expect(sumarLineas([calcularLinea(L(999_999_999_999, 100_000, 0, 13))]).demasiadoGrande).toBe(true);
  });
});

describe("sumarLineas", () => {
  test("suma cada importe tal cual, sin redondear ni calcular impuesto sobre el total", () => {
    // Each line's 0.65 of tax rounds to 1, so 3; taken on the total, 1.95 would give 2.
    const lineas = [L(1, 5, 0, 13), L(1, 5, 0, 13), L(1, 5, 0, 13)].map(calcularLinea);
    expect(sumarLineas(lineas)).toEqual({ bruto_c: 15, descuento_c: 0, subtotal_c: 15, impuesto_c: 3, total_c: 18 });
  });

  test("sin líneas todo es 0", () => {
    expect(sumarLineas([])).toEqual({ bruto_c: 0, descuento_c: 0, subtotal_c: 0, impuesto_c: 0, total_c: 0 });
  });
});

describe("validarLineas", () => {
  const buena: EntradaLinea = { descripcion: "Consultoría", cantidad: 1, precio_c: 100, tasa: 13 };

  test.each([
    ["ninguna línea", "sin_lineas", []],
    ["descripción en blanco", "linea_sin_descripcion", [{ ...buena, descripcion: "  \t" }]],
    ["cantidad 0", "cantidad_invalida", [{ ...buena, cantidad: 0 }]],
    ["cantidad negativa", "cantidad_invalida", [{ ...buena, cantidad: -1 }]],
    ["cantidad ilegible", "cantidad_invalida", [{ ...buena, cantidad: Number.NaN }]],
    ["cantidad infinita", "cantidad_invalida", [{ ...buena, cantidad: Number.POSITIVE_INFINITY }]],
    ["precio negativo", "monto_invalido", [{ ...buena, precio_c: -1 }]],
    ["precio con fracción de céntimo", "monto_invalido", [{ ...buena, precio_c: 10.5 }]],
    ["precio ilegible", "monto_invalido", [{ ...buena, precio_c: Number.NaN }]],
    // Line by line in order, and within a line description before quantity before price.
    [
      "la primera línea mala manda",
      "cantidad_invalida",
      [buena, { ...buena, cantidad: 0 }, { ...buena, descripcion: "" }],
    ],
    [
      "en una línea, la descripción antes que la cantidad",
      "linea_sin_descripcion",
      [{ ...buena, descripcion: "", cantidad: 0, precio_c: -1 }],
    ],
    ["en una línea, la cantidad antes que el precio", "cantidad_invalida", [{ ...buena, cantidad: 0, precio_c: -1 }]],
  ] as [string, string, EntradaLinea[]][])("%s → %s", (_, codigo, lineas) => {
    expect(() => validarLineas(lineas)).toThrow(new ErrorVentas(codigo as never));
  });

  test("las líneas buenas vuelven calculadas, en su orden", () => {
    const r = validarLineas([buena, { ...buena, cantidad: 2, descuento_pct: 200 }]);
    expect(r.map((l) => [l.total_c, l.descuento_pct])).toEqual([
      [113, 0],
      [0, 100],
    ]);
  });
});
