// Quantities read as every typed number is, in the interface's language, and the text
// each language writes back and reads again.
import { describe, expect, test } from "vitest";

import { cantidadEscrita, cantidadParaEditar } from "./cantidades";
import { leerCantidad, leerCantidadParaEditar } from "./lectorDeNumeros";

describe("la cantidad escrita, en español y en inglés", () => {
  // locale, typed, read, written back on leaving
  test.each([
    ["es-CR", "1,125", 1.125, "1,125"],
    // In English a comma before three digits groups thousands, as a point does in Spanish.
    ["en-US", "1,125", 1125, "1125"],
    ["es-CR", "0,125", 0.125, "0,125"],
    ["en-US", "0,125", 0.125, "0.125"],
    ["en-US", "1.125", 1.125, "1.125"],
    ["es-CR", "1.125", 1125, "1125"],
    ["es-CR", "2.500", 2500, "2500"],
    ["en-US", "2,500", 2500, "2500"],
    ["es-CR", "1.000,5", 1000.5, "1000,5"],
    ["en-US", "1,000.5", 1000.5, "1000.5"],
    ["es-CR", "1 000", 1000, "1000"],
    ["en-US", "1\u00a0000", 1000, "1000"],
    ["es-CR", "1.5", 1.5, "1,5"],
    ["es-CR", "2", 2, "2"],
    ["en-US", "2", 2, "2"],
    ["es-CR", "2,50", 2.5, "2,5"],
    ["es-CR", " 0,5 ", 0.5, "0,5"],
    ["es-CR", ",5", 0.5, "0,5"],
    ["es-CR", "3,", 3, "3"],
    ["es-CR", "0,0005", 0.0005, "0,0005"],
    ["es-CR", "-1", -1, "-1"],
  ])("en %s, %j es %d y se escribe %j", (locale, texto, cantidad, escrita) => {
    expect(leerCantidad(texto, locale)).toBe(cantidad);
    expect(cantidadEscrita(cantidad, locale)).toBe(escrita);
    expect(leerCantidad(escrita, locale)).toBe(cantidad);
  });

  // Neither a mark twice that groups no thousands, nor signs, units or letters: none is
  // a quantity in either language.
  test.each([
    [""],
    ["   "],
    ["abc"],
    [","],
    ["-"],
    ["1,2,3"],
    ["1.2.3"],
    ["1 00"],
    ["1e3"],
    ["+1"],
    ["0x10"],
    ["₡5"],
    ["5 kg"],
    ["Infinity"],
    // More digits than a quantity keeps exactly.
    ["1,12345678901234567"],
    ["123456789012345678"],
  ])("%j no es una cantidad", (texto) => {
    expect(leerCantidad(texto, "es-CR")).toBeNull();
    expect(leerCantidad(texto, "en-US")).toBeNull();
  });

  test("cada renglón se escribe igual: sin ceros de más ni decimales inventados", () => {
    expect([2, 10, 1.5, 0.125, 1e-7, 1234567].map((n) => cantidadEscrita(n, "es-CR"))).toEqual([
      "2",
      "10",
      "1,5",
      "0,125",
      "0,0000001",
      "1234567",
    ]);
    expect([2, 1.5, 1e-7].map(cantidadParaEditar)).toEqual(["2", "1.5", "0.0000001"]);
    // What a form keeps reads back as the same quantity, three decimals included.
    expect(["2", "1.5", "1.125", "0.0000001"].map(leerCantidadParaEditar)).toEqual([2, 1.5, 1.125, 1e-7]);
    expect([null, undefined, Number.NaN].map((n) => cantidadEscrita(n, "es-CR"))).toEqual(["", "", ""]);
  });

  test.each([
    ["es-CR", "1,125"],
    ["es-ES", "1,125"],
    ["fr-FR", "1,125"],
    ["it-IT", "1,125"],
    ["en-US", "1.125"],
    ["zh-CN", "1.125"],
  ])("en %s 1,125 kg se escribe %j y se lee de vuelta", (locale, texto) => {
    expect(cantidadEscrita(1.125, locale)).toBe(texto);
    expect(leerCantidad(texto, locale)).toBe(1.125);
  });
});
