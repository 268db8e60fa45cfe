// How long a typed text is: counted in characters, not UTF-16 units.
import { expect, test } from "vitest";

import { cabenTodos, pasaDelLargo } from "./largos";

test.each([
  ["", 0, false],
  ["abc", 3, false],
  ["abcd", 3, true],
  ["😀😀😀", 3, false],
  ["ñ😀ñ😀", 3, true],
  [null, 3, false],
  ["abcd", undefined, false],
] as const)("%j con límite %s pasa del largo: %s", (t, largo, pasa) => {
  expect(pasaDelLargo(t, largo)).toBe(pasa);
  expect(cabenTodos([t, largo ?? Infinity])).toBe(!pasa);
});
