// The lines of a new entry: whole cents only, empty lines dropped, each line netted on
// itself and never merged, and the balance rule that decides whether it can be posted.
import { describe, expect, test } from "vitest";

import { armarAsiento, estaCuadrado, normalizarLineas, type LineaAsiento } from "./asientos";
import { ErrorContable } from "./errorContable";
import { asiento, L } from "./librosDePrueba";

describe("normalizarLineas", () => {
  test.each([
    [
      "dos lados simples",
      [L(1000, 0), L(0, 1000)],
      [
        [1000, 0],
        [0, 1000],
      ],
    ],
    ["una línea con los dos lados se neta sobre sí misma", [L(300, 100)], [[200, 0]]],
    ["y hacia el haber", [L(100, 300)], [[0, 200]]],
    [
      "una línea en cero se quita antes de numerar",
      [L(0, 0), L(5, 0), L(0, 0), L(0, 5)],
      [
        [5, 0],
        [0, 5],
      ],
    ],
    [
      "lados iguales quedan como línea en cero",
      [L(500, 500), L(7, 0)],
      [
        [0, 0],
        [7, 0],
      ],
    ],
    ["sin líneas", [], []],
  ])("%s", (_, lineas, esperado) => {
    const r = normalizarLineas(lineas);
    expect(r.map((l) => [l.debe_c, l.haber_c])).toEqual(esperado);
    expect(r.map((l) => l.orden)).toEqual(esperado.map((_, i) => i));
  });

  test("dos líneas de la misma cuenta siguen siendo dos, con su cuenta y su detalle", () => {
    const r = normalizarLineas([
      L(100, 0, "cc-5.2.03", "enero"),
      L(50, 0, "cc-5.2.03"),
      L(0, 150, "cc-1.1.01", "caja"),
    ]);
    expect(r).toEqual([
      { cuenta_id: "cc-5.2.03", debe_c: 100, haber_c: 0, detalle: "enero", orden: 0 },
      { cuenta_id: "cc-5.2.03", debe_c: 50, haber_c: 0, detalle: null, orden: 1 },
      { cuenta_id: "cc-1.1.01", debe_c: 0, haber_c: 150, detalle: "caja", orden: 2 },
    ]);
  });

  test.each([
    ["medio céntimo", L(10.5, 0)],
    ["negativo", L(0, -1)],
    ["no es un número", { cuenta_id: "cc-1.1.01", debe_c: "1000", haber_c: 0 } as unknown as LineaAsiento],
    ["falta un lado", { cuenta_id: "cc-1.1.01", debe_c: 1000 } as unknown as LineaAsiento],
    ["no es finito", L(Number.POSITIVE_INFINITY, 0)],
    ["NaN", L(Number.NaN, 0)],
    ["fuera del rango exacto", L(2 ** 53, 0)],
  ])("%s → monto_invalido, aunque esté después de líneas buenas", (_, mala) => {
    expect(() => normalizarLineas([L(100, 0), mala, L(0, 100)])).toThrow(new ErrorContable("monto_invalido"));
  });
});

describe("estaCuadrado", () => {
  test.each([
    [[L(1000, 0), L(0, 1000)], true],
    [[L(1000, 0), L(0, 999)], false],
    [[L(1000, 0)], false],
    [[L(500, 500), L(500, 500)], false],
    [[L(0, 0), L(0, 0)], false],
    [[L(500, 500), L(1, 0), L(0, 1)], true],
    // In floating point both sides add up to 2^53; in whole cents the debits are one more.
    [[L(Number.MAX_SAFE_INTEGER, 0), L(2, 0), L(0, Number.MAX_SAFE_INTEGER), L(0, 1)], false],
  ])("%j → %s", (lineas, cuadra) => {
    expect(estaCuadrado(normalizarLineas(lineas))).toBe(cuadra);
  });
});

describe("armarAsiento rechaza antes de escribir", () => {
  test.each([
    ["(500,500) y (0,0): queda una línea", [L(500, 500), L(0, 0)], "asiento_vacio"],
    ["sin líneas", [], "asiento_vacio"],
    ["una sola línea", [L(1000, 0)], "asiento_vacio"],
    ["(500,500) dos veces: el debe suma cero", [L(500, 500), L(500, 500)], "asiento_descuadrado"],
    ["1000 contra 999", [L(1000, 0), L(0, 999)], "asiento_descuadrado"],
    ["un monto con fracción", [L(10.5, 0), L(0, 10.5)], "monto_invalido"],
  ])("%s → %s", (_, lineas, codigo) => {
    expect(() => armarAsiento(asiento(lineas))).toThrow(new ErrorContable(codigo as never));
  });

  test("un borrador no pasa por la regla de cuadre, pero sí por la de montos", () => {
    expect(armarAsiento(asiento([L(1000, 0)], { mayorizar: false })).sentencias).toHaveLength(3);
    expect(() => armarAsiento(asiento([L(-1, 0)], { mayorizar: false }))).toThrow(new ErrorContable("monto_invalido"));
  });

  test("el error lleva su código como mensaje", () => {
    const falla = (() => {
      try {
        armarAsiento(asiento([]));
      } catch (e) {
        return e;
      }
    })() as ErrorContable;
    expect(falla).toBeInstanceOf(ErrorContable);
    expect([falla.message, falla.codigo, falla.name]).toEqual(["asiento_vacio", "asiento_vacio", "ErrorContable"]);
  });
});
