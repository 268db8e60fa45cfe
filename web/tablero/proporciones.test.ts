// Ratios of whole cents, rounded once on integers: cases where a binary product or
// quotient would land a hair off and decide the wrong way.
import { expect, test } from "vitest";

import { alcanzaVeces, cocienteHaciaArriba, porcentajeDe, vecesElPromedio } from "./proporciones";

test.each([
  [179, 200, 90], // 89.5: 179 / 200 × 100 is 89.49999… in binary
  [89_499, 100_000, 89],
  [1, 3, 33],
  [2, 3, 67],
  [120_000, 100_000, 120],
  [0, 5, 0],
  [-1, 200, 0], // −0.5 goes up
  [-3, 200, -1], // −1.5 goes up
])("%d de %d es %d %%", (parte, total, pct) => {
  expect(porcentajeDe(parte, total)).toBe(pct);
});

test.each([
  [5, 2, 3],
  [-5, 2, -2],
  [-7, 2, -3],
  [-1, 3, 0],
  [21_000, 91, 231],
  [-60_000, 60, -1_000],
])("%d / %d redondeado hacia arriba en las mitades es %d", (n, d, r) => {
  expect(cocienteHaciaArriba(n, d)).toBe(r);
});

test.each([
  // monto, suma de los otros, cuántos, veces, ¿alcanza?, veces a un decimal
  [29, 58, 7, 3.5, true, 3.5], // exactly 3.5 times: (58 / 7) × 3.5 is 29.000000000000004
  [28, 58, 7, 3.5, false, 3.4],
  [30_000, 30_000, 3, 3, true, 3],
  [29_999, 30_000, 3, 3, false, 3],
  [12_000, 20_000, 2, 1.5, false, 1.2],
  [15_000, 20_000, 2, 1.5, true, 1.5],
  [1_050, 1_000, 1, 1, true, 1.1], // 1.05: the half goes up
])("%d frente a %d entre %d, %d veces → %s (%d)", (monto, suma, n, veces, alcanza, redondo) => {
  expect(alcanzaVeces(monto, suma, n, veces)).toBe(alcanza);
  expect(vecesElPromedio(monto, suma, n)).toBe(redondo);
});

test("sin otros gastos ni montos enteros no hay proporción", () => {
  expect(alcanzaVeces(100, 0, 0, 3)).toBe(false);
  expect(vecesElPromedio(100, 0, 0)).toBeNaN();
  expect(porcentajeDe(1.5, 100)).toBeNaN();
  expect(porcentajeDe(1, 0)).toBeNaN();
});
