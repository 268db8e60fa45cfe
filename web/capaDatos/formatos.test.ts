// Amounts and dates as text in each language's locale, and the plain edit text.
import { describe, expect, test, vi } from "vitest";

import { formatearFecha } from "./fechas";
import { formatearDinero, montoParaEditar } from "./montos";

// Formatters put narrow and ordinary no-break spaces between groups; compare on blanks.
const blancos = (s: string) => s.replace(/[\u00a0\u202f]/g, " ");

describe("formatearDinero", () => {
  test.each([
    [123456, "CRC", "es-CR", "₡1 234,56"],
    [-123450, "USD", "en-US", "−$1,234.50"],
    [123450, "EUR", "es-ES", "1234,50 €"],
    [123450, "EUR", "fr-FR", "1 234,50 €"],
    [123450, "EUR", "it-IT", "1234,50 €"],
    [123450, "CNY", "zh-CN", "¥1,234.50"],
    [5, "CRC", "es-CR", "₡0,05"],
    [1250, "EURO", "es-CR", "12.50 EURO"],
    [-7, "X", "en-US", "−0.07 X"],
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

// A table draws hundreds of amounts and dates: the engine's formatters behind them are
// heavy, so each locale (and currency) makes one for the whole page, whatever the order.
describe("un formateador por locale", () => {
  test("los montos de una tabla usan uno por locale y moneda", () => {
    const hechos = vi.spyOn(Intl, "NumberFormat");
    const pasos: [string, string, number][] = [
      ["de-DE", "CHF", 1],
      ["de-DE", "CHF", 1],
      ["de-DE", "JPY", 2],
      ["de-CH", "CHF", 3],
      ["de-DE", "CHF", 3],
    ];
    for (const [locale, moneda, esperados] of pasos) {
      for (let i = 0; i < 300; i++) formatearDinero(i * 101, moneda, locale);
      expect(hechos, `${locale} ${moneda}`).toHaveBeenCalledTimes(esperados);
    }
    expect(blancos(formatearDinero(123456, "CHF", "de-DE"))).toBe("1.234,56 CHF");
  });

  test("las fechas de una tabla usan uno por locale", () => {
    const hechos = vi.spyOn(Intl, "DateTimeFormat");
    for (const [locale, esperados] of [
      ["de-DE", 1],
      ["de-DE", 1],
      ["de-AT", 2],
      ["de-DE", 2],
    ] as const) {
      for (let dia = 1; dia <= 28; dia++) formatearFecha(`2025-02-${String(dia).padStart(2, "0")}`, locale);
      expect(hechos, locale).toHaveBeenCalledTimes(esperados);
    }
    expect(formatearFecha("2025-02-03", "de-DE")).toBe("03. Feb. 2025");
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
