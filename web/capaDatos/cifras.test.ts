// The figures of the six interface languages, written out here mark by mark, so they
// hold whatever Node and ICU the tests run on.
import { describe, expect, test } from "vitest";

import {
  fechaCorta,
  formatearDinero,
  formatearMegabytes,
  formatearNumero,
  formatearPorcentaje,
  formatearTasaDeCambio,
  marcaDecimal,
  mesesBreves,
  nombreDelMes,
  ordenDeLocale,
} from "./cifras";

// Visible stand-ins for the blanks: "·" no-break space, "^" narrow no-break space, "'"
// thin space.
const marcado = (s: string) =>
  s
    .replace(/\u00a0/g, "·")
    .replace(/\u202f/g, "^")
    .replace(/\u2009/g, "'");
const MAYOR = 9_007_199_254_740_991; // the largest whole number of cents the books hold

describe("formatearDinero", () => {
  test.each([
    ["es-CR", 123456, "CRC", "₡1·234,56"],
    ["es-CR", 99, "CRC", "₡0,99"],
    ["es-CR", -123450, "CRC", "−₡1·234,50"],
    ["es-CR", 123450, "USD", "USD·1·234,50"],
    ["es-CR", MAYOR, "CRC", "₡90·071·992·547·409,91"],
    ["es-CR", -MAYOR, "CRC", "−₡90·071·992·547·409,91"],
    ["es-ES", 123450, "EUR", "1234,50·€"],
    ["es-ES", 1234550, "EUR", "12.345,50·€"],
    ["es-ES", 123450, "USD", "1234,50·US$"],
    ["es-ES", -5, "CRC", "−0,05·CRC"],
    ["en-US", -123450, "USD", "−$1,234.50"],
    ["en-US", 123450, "CRC", "CRC·1,234.50"],
    ["en-US", 123450, "cad", "CA$1,234.50"],
    ["en-US", 123450, "XOF", "F^CFA·1,234.50"],
    ["en-US", MAYOR, "USD", "$90,071,992,547,409.91"],
    ["it-IT", 123450, "EUR", "1234,50·€"],
    ["it-IT", 100000000, "USD", "1.000.000,00·USD"],
    ["fr-FR", 123450, "EUR", "1^234,50·€"],
    ["fr-FR", -123450, "USD", "−1^234,50·$US"],
    ["zh-CN", 123450, "CNY", "¥1,234.50"],
    ["zh-CN", 123450, "USD", "US$1,234.50"],
    ["zh-CN", 0, "CRC", "CRC·0.00"],
  ])("%s: %d %s → %s", (locale, centimos, moneda, texto) => {
    expect(marcado(formatearDinero(centimos, moneda, locale))).toBe(texto);
  });

  test("cada cifra entre el menor y el mayor monto de los libros sale entera, sin perder un céntimo", () => {
    for (const c of [MAYOR, MAYOR - 1, MAYOR - 99, 2 ** 53 - 100, 1e15 + 1]) {
      const digitos = formatearDinero(c, "CRC", "es-CR").replace(/[^0-9]/g, "");
      expect(digitos).toBe(String(c).padStart(3, "0"));
    }
  });

  test("un código que no es de tres letras sale tal cual, tras el monto", () => {
    expect(formatearDinero(1250, "EURO", "es-CR")).toBe("12.50 EURO");
    expect(formatearDinero(-7, "X", "en-US")).toBe("−0.07 X");
  });
});

describe("formatearPorcentaje", () => {
  test.each([
    ["es-CR", 13, "13%"],
    ["es-CR", 4.1, "4,1%"],
    ["es-CR", 33.335, "33,34%"],
    ["es-CR", 12345.678, "12·345,68%"],
    ["es-CR", -4.5, "−4,5%"],
    ["es-ES", 13, "13·%"],
    ["es-ES", 1234, "1234·%"],
    ["es-ES", 12345.678, "12.345,68·%"],
    ["en-US", 0.5, "0.5%"],
    ["en-US", 1234, "1,234%"],
    ["it-IT", 13, "13%"],
    ["fr-FR", 13, "13·%"],
    ["fr-FR", 1234, "1^234·%"],
    ["zh-CN", 99.995, "100%"],
    ["es-CR", -0.001, "0%"],
  ])("%s: %d → %s", (locale, porcentaje, texto) => {
    expect(marcado(formatearPorcentaje(porcentaje, locale))).toBe(texto);
  });
});

describe("números, tipos de cambio y megas", () => {
  test.each([
    ["es-CR", 508.2, "508,20"],
    ["es-CR", 535.55, "535,55"],
    ["es-CR", 0.00196773, "0,00196773"],
    ["es-CR", 1234.5, "1·234,50"],
    ["es-ES", 1234.5, "1234,50"],
    ["en-US", 508.2, "508.20"],
    ["fr-FR", 1234.5, "1^234,50"],
    ["zh-CN", 7.1, "7.10"],
  ])("el tipo de cambio %s de %d es %s", (locale, tasa, texto) => {
    expect(marcado(formatearTasaDeCambio(tasa, locale))).toBe(texto);
  });

  test.each([
    ["es-CR", 2.25, { maximoDecimales: 1 }, "2,3"],
    ["es-CR", -2.25, { maximoDecimales: 1 }, "−2,3"],
    ["es-CR", -0.04, { maximoDecimales: 1 }, "0"],
    ["en-US", 1e21, {}, "1,000,000,000,000,000,000,000"],
    ["es-CR", 12345.5, { maximoDecimales: 4, agrupar: false }, "12345,5"],
    ["it-IT", 12345.5, { maximoDecimales: 1 }, "12.345,5"],
  ] as const)("%s: %d con %j → %s", (locale, n, opciones, texto) => {
    expect(marcado(formatearNumero(n, locale, opciones))).toBe(texto);
  });

  test.each([
    ["es-CR", 12.34, "12,3 MB"],
    ["en-US", 1234.56, "1,234.6 MB"],
    ["es-ES", 1234.56, "1234,6 MB"],
    ["fr-FR", 12.34, "12,3^Mo"],
    ["zh-CN", 0.04, "0 MB"],
  ])("%s: %d megas → %s", (locale, megas, texto) => {
    expect(marcado(formatearMegabytes(megas, locale))).toBe(texto);
  });
});

describe("fechas y marcas de cada idioma", () => {
  test.each([
    ["es-CR", [2025, 9, 4], "04 sept 2025"],
    ["es-ES", [2025, 1, 31], "31 ene 2025"],
    ["en-US", [2025, 3, 4], "Mar 04, 2025"],
    ["it-IT", [2025, 9, 4], "04 set 2025"],
    ["fr-FR", [2025, 2, 4], "04 févr. 2025"],
    ["fr-FR", [2025, 8, 4], "04 août 2025"],
    ["zh-CN", [2025, 3, 4], "2025年3月04日"],
    ["zh-CN", [2025, 12, 25], "2025年12月25日"],
  ] as const)("%s: %j → %s", (locale, [anio, mes, dia], texto) => {
    expect(fechaCorta(anio, mes, dia, locale)).toBe(texto);
  });

  test.each([
    ["es-CR", "noviembre de 2026"],
    ["es-ES", "noviembre de 2026"],
    ["en-US", "November 2026"],
    ["it-IT", "novembre 2026"],
    ["fr-FR", "novembre 2026"],
    ["zh-CN", "2026年11月"],
  ])("%s nombra noviembre de 2026 %j", (locale, texto) => {
    expect(nombreDelMes(2026, 11, locale)).toBe(texto);
  });

  // A month alone, months of one year, and months of two.
  test.each([
    ["es-CR", [2026, 9], [2026, 9], "sept 2026"],
    ["es-CR", [2026, 10], [2026, 12], "oct–dic 2026"],
    ["es-CR", [2025, 11], [2026, 2], "nov de 2025'–'feb de 2026"],
    ["es-ES", [2025, 11], [2026, 2], "nov 2025'–'feb 2026"],
    ["en-US", [2026, 1], [2026, 3], "Jan'–'Mar 2026"],
    ["en-US", [2026, 11], [2027, 1], "Nov 2026'–'Jan 2027"],
    ["it-IT", [2026, 1], [2026, 3], "gen–mar 2026"],
    ["fr-FR", [2026, 1], [2026, 3], "janv.–mars 2026"],
    ["zh-CN", [2026, 3], [2026, 3], "2026年3月"],
    ["zh-CN", [2026, 1], [2026, 3], "2026/1'–'2026/3"],
    ["zh-CN", [2025, 11], [2026, 2], "2025/11'–'2026/2"],
  ] as const)("%s de %j a %j → %s", (locale, [anioDesde, mesDesde], [anioHasta, mesHasta], texto) => {
    expect(marcado(mesesBreves({ anio: anioDesde, mes: mesDesde }, { anio: anioHasta, mes: mesHasta }, locale))).toBe(
      texto,
    );
  });

  test("un día que no es fecha se rechaza, como lo hace el formateador del motor", () => {
    expect(() => fechaCorta(Number.NaN, 1, 1, "es-CR")).toThrow(RangeError);
    expect(() => fechaCorta(2025, 13, 1, "es-CR")).toThrow(RangeError);
  });

  test.each([
    ["es-CR", ",", "dia,mes,anio"],
    ["es-ES", ",", "dia,mes,anio"],
    ["en-US", ".", "mes,dia,anio"],
    ["it-IT", ",", "dia,mes,anio"],
    ["fr-FR", ",", "dia,mes,anio"],
    ["zh-CN", ".", "anio,mes,dia"],
  ])("%s escribe la coma decimal %j y la fecha en orden %s", (locale, marca, orden) => {
    expect(marcaDecimal(locale)).toBe(marca);
    expect(ordenDeLocale(locale)?.join(",")).toBe(orden);
  });
});
