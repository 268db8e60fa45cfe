// The code of a new child account: the parent's code, a point and one more than the
// largest numbered child, at least two digits wide.
import { expect, test } from "vitest";

import { codigoSiguiente } from "./subcuentas";

test.each([
  ["1.1", ["1.1.01", "1.1.02", "1.1.03", "1.1.04", "1.1.05", "1.1.06", "1.1.07"], "1.1.08"],
  ["1.1.02", [], "1.1.02.01"],
  ["4", ["4.03", "4.01", "4.02"], "4.04"],
  ["2.1.08", ["2.1.08.99"], "2.1.08.100"],
  ["2.1.08", ["2.1.08.100", "2.1.08.7"], "2.1.08.101"],
  ["5.4", ["5.4.02", "5.4.x", "5.4.", "5.4.1e3"], "5.4.03"],
  ["5.4", ["5.4.007"], "5.4.08"],
])("bajo %s con hijos %j → %s", (padre, hijos, esperado) => {
  expect(codigoSiguiente(padre, hijos)).toBe(esperado);
});
