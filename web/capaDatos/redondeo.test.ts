// Rounding half away from zero on the exact decimal value, never on a binary
// floating-point product.
import { describe, expect, test } from "vitest";

import { aplicarPorcentaje, redondear, redondearCociente, redondearProducto } from "./montos";

describe("redondear", () => {
  test.each([
    [2.5, 3],
    [-2.5, -3],
    [-0.5, -1],
    [0.5, 1],
    [2.4999, 2],
    [-2.4999, -2],
    [0.29 * 50, 15],
    [30 * 535.55, 16067],
    [1.005 * 1000, 1005],
    [-0.4, 0],
    [7, 7],
    [0, 0],
    [9007199254740991, 9007199254740991],
  ])("%d → %d", (x, r) => {
    expect(redondear(x)).toBe(r);
  });
});

describe("aplicarPorcentaje", () => {
  test.each([
    [1005, 13, 131],
    [50, 29, 15],
    [-50, 29, -15],
    [100, 0.5, 1],
    [150, 1, 2],
    [149, 1, 1],
    [1_000_000, 13, 130_000],
    [0, 13, 0],
    [333, 33.3333, 111],
    [624_400_000, 10, 62_440_000],
  ])("%d céntimos al %d %% → %d", (c, p, r) => {
    expect(aplicarPorcentaje(c, p)).toBe(r);
  });
});

describe("productos y cocientes exactos", () => {
  test.each([
    [0.29, 50, 15],
    [30, 535.55, 16067],
    [-30, 535.55, -16067],
    [2.675, 100, 268],
    [1e-7, 5_000_000, 1],
    [123456789, 1.5, 185185184],
  ])("%d × %d → %d", (a, b, r) => {
    expect(redondearProducto(a, b)).toBe(r);
  });

  test.each([
    [1000, 0.0019, 526316],
    [5, 2, 3],
    [-5, 2, -3],
    [1, 3, 0],
    [2, 3, 1],
    [16066.5, 1, 16067],
  ])("%d ÷ %d → %d", (a, b, r) => {
    expect(redondearCociente(a, b)).toBe(r);
  });

  test("dividir por cero no da un monto", () => {
    expect(redondearCociente(5, 0)).toBeNaN();
  });
});
