// The brackets of the three built-in tables at their edges, each bracket rounded on its
// own, and the one year a withholding counts for.
import { describe, expect, test } from "vitest";

import { tablasIniciales } from "../capaDatos/tablasIniciales";
import { anioDeRetencion, impuestoPorTramos } from "./renta";

describe("impuestoPorTramos con las tablas oficiales", () => {
  test.each<["fisica" | "pyme" | "juridica", number, number]>([
    ["fisica", 0, 0],
    ["fisica", -100, 0],
    ["fisica", 624_400_000, 0],
    ["fisica", 624_400_004, 0],
    ["fisica", 624_400_005, 1], // 10 % of 5 cents is half a cent: away from zero
    ["fisica", 700_000_000, 7_560_000], // 10 % of 756,000.00
    ["fisica", 832_900_000, 20_850_000],
    ["fisica", 832_900_001, 20_850_000],
    ["fisica", 1_041_400_000, 52_125_000],
    ["fisica", 2_087_200_000, 261_285_000],
    ["fisica", 2_087_200_100, 261_285_025],
    ["pyme", 562_100_000, 28_105_000],
    ["pyme", 562_100_010, 28_105_001],
    ["pyme", 843_300_000, 56_225_000],
    ["pyme", 1_124_300_000, 98_375_000],
    ["pyme", 1_124_300_010, 98_375_002],
    ["juridica", 100_000_000, 30_000_000],
    ["juridica", 3, 1],
    ["juridica", 1, 0],
  ])("%s sobre %d céntimos da %d", (tabla, base, impuesto) => {
    expect(impuestoPorTramos(base, tablasIniciales[tabla])).toBe(impuesto);
  });

  test("cada tramo se redondea por su lado", () => {
    // 5 % of 5 cents and 10 % of 5 cents: 0.25 → 0 and 0.5 → 1, where the whole would be 0.75 → 1.
    const tramos = [
      { hasta_c: 5, tasa: 5 },
      { hasta_c: null, tasa: 10 },
    ];
    expect(impuestoPorTramos(10, tramos)).toBe(1);
    expect(impuestoPorTramos(9, tramos)).toBe(0);
    // A rate with decimals is taken on its exact value: 2,500 cents at 1.14 % is 28.5
    // exactly, which binary arithmetic makes 28.499999999999996.
    expect(impuestoPorTramos(2_500, [{ hasta_c: null, tasa: 1.14 }])).toBe(29);
  });
});

describe("anioDeRetencion", () => {
  test.each<[string, string, string, number]>([
    ["un período dentro de un año cuenta para ese año", "2025-01-01", "2025-12-31", 2025],
    ["un mes de diciembre cuenta para su año", "2025-12-01", "2025-12-31", 2025],
    [
      "un período de Y que termina en diciembre de Y + 1 cuenta para Y, no para los dos",
      "2025-01-01",
      "2026-12-31",
      2025,
    ],
    ["un período que cruza al año siguiente cuenta para el año en que empezó", "2025-10-01", "2026-09-30", 2025],
    ["un período de varios años cuenta para el año antes de su fin", "2022-01-01", "2026-03-31", 2025],
  ])("%s", (_caso, desde, hasta, anio) => {
    expect(anioDeRetencion(desde, hasta)).toBe(anio);
  });
});
