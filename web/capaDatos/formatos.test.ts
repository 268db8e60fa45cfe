// Amounts and dates as text in each language's locale, and the plain edit text.
import { describe, expect, test } from "vitest";

import { formatearFecha } from "./fechas";
import { formatearDinero, montoParaEditar } from "./montos";

// Formatters put narrow and ordinary no-break spaces between groups; compare on blanks.
const blancos = (s: string) => s.replace(/[\u00a0\u202f]/g, " ");

describe("formatearDinero", () => {
  test.each([
    [123456, "CRC", "es-CR", "₡1 234,56"],
    [-123450, "USD", "en-US", "-$1,234.50"],
    [123450, "EUR", "es-ES", "1234,50 €"],
    [123450, "EUR", "fr-FR", "1 234,50 €"],
    [123450, "EUR", "it-IT", "1234,50 €"],
    [123450, "CNY", "zh-CN", "¥1,234.50"],
    [5, "CRC", "es-CR", "₡0,05"],
    [1250, "EURO", "es-CR", "12.50 EURO"],
    [-7, "X", "en-US", "-0.07 X"],
  ])("%d %s en %s → %s", (c, moneda, locale, texto) => {
    expect(blancos(formatearDinero(c, moneda, locale))).toBe(texto);
  });

  test("sin locale usa es-CR", () => {
    expect(blancos(formatearDinero(100000, "CRC"))).toBe("₡1 000,00");
  });

  test("un monto mayor que la precisión de un número decimal binario sale exacto", () => {
    expect(blancos(formatearDinero(9007199254740991, "CRC"))).toBe("₡90 071 992 547 409,91");
  });
});

describe("montoParaEditar", () => {
  test.each([
    [null, ""],
    [undefined, ""],
    [0, "0.00"],
    [5, "0.05"],
    [-5, "-0.05"],
    [123456, "1234.56"],
    [-100, "-1.00"],
  ])("%j → %j", (c, texto) => {
    expect(montoParaEditar(c)).toBe(texto);
  });
});

describe("formatearFecha", () => {
  test.each([
    ["2025-03-04", "es-CR", "04 mar 2025"],
    ["2025-03-04", "en-US", "Mar 04, 2025"],
    ["2025-03-04", "fr-FR", "04 mars 2025"],
    ["2025-03-04", "zh-CN", "2025年3月04日"],
    ["2025-03-04T10:00:00.000Z", "es-CR", "04 mar 2025"],
    ["2025-03-04T23:59:59.999Z", "es-CR", "04 mar 2025"],
    ["2025-01-01T00:00:00.000Z", "es-CR", "01 ene 2025"],
    ["2024-12-31", "es-CR", "31 dic 2024"],
  ])("%s en %s → %s", (valor, locale, texto) => {
    expect(blancos(formatearFecha(valor, locale))).toBe(texto);
  });

  test.each([[""], [null], [undefined]])("%j da el texto vacío", (v) => {
    expect(formatearFecha(v)).toBe("");
  });

  test("lo que no se puede formatear sale con sus diez primeros caracteres", () => {
    expect(formatearFecha("no es fecha alguna")).toBe("no es fech");
    expect(formatearFecha("2025-03-04", "xx-no-es-un-locale-valido-!!")).toBe("2025-03-04");
  });
});
