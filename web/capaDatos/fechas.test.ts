// Calendar helpers: local calendar dates, whatever the computer's time zone (the suite
// runs under America/Costa_Rica and Asia/Tokyo).
import { describe, expect, test, vi } from "vitest";

import {
  anioCorto,
  diasEntre,
  escribirFecha,
  escribirMes,
  esFechaReal,
  fechaDeHoy,
  finMes,
  inicioMes,
  leerFechaEscrita,
  leerMesEscrito,
  mesDeFechaEscrita,
  mesAnterior,
  mesSiguiente,
  siguienteDiaHabil,
  sumarDias,
} from "./fechas";

describe("fechaDeHoy", () => {
  test.each([
    [2025, 2, 4, 0, 30, "2025-03-04"],
    [2025, 2, 4, 23, 30, "2025-03-04"],
    [2025, 11, 31, 23, 59, "2025-12-31"],
    [2026, 0, 1, 0, 1, "2026-01-01"],
  ])("a la hora local %d-%d-%d %d:%d es %s", (a, m, d, h, min, esperado) => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(a, m, d, h, min));
    expect(fechaDeHoy()).toBe(esperado);
  });
});

describe("sumarDias", () => {
  test.each([
    ["2025-12-31", 1, "2026-01-01"],
    ["2026-01-01", -1, "2025-12-31"],
    ["2024-02-28", 1, "2024-02-29"],
    ["2023-02-28", 1, "2023-03-01"],
    ["2025-03-01", -30, "2025-01-30"],
    ["2025-03-08", 2, "2025-03-10"],
    ["2025-11-01", 2, "2025-11-03"],
    ["2025-03", 0, "2025-03-01"],
    ["2025-01-31", 365, "2026-01-31"],
  ])("%s + %d → %s", (f, n, r) => {
    expect(sumarDias(f, n)).toBe(r);
  });
});

describe("diasEntre", () => {
  test.each([
    ["2025-01-01", "2025-01-31", 30],
    ["2025-01-31", "2025-01-01", -30],
    ["2025-03-01", "2025-04-01", 31],
    ["2025-10-25", "2025-10-27", 2],
    ["2024-01-01", "2025-01-01", 366],
    ["2025-05-05", "2025-05-05", 0],
  ])("de %s a %s hay %d días", (a, b, n) => {
    expect(diasEntre(a, b)).toBe(n);
  });
});

describe("meses", () => {
  test.each([
    ["2024-02-10", "2024-02-01", "2024-02-29", "2024-01-01", "2024-03-01"],
    ["2025-01-31", "2025-01-01", "2025-01-31", "2024-12-01", "2025-02-01"],
    ["2025-12-15", "2025-12-01", "2025-12-31", "2025-11-01", "2026-01-01"],
    ["2023-02-28", "2023-02-01", "2023-02-28", "2023-01-01", "2023-03-01"],
    ["2025-04-30", "2025-04-01", "2025-04-30", "2025-03-01", "2025-05-01"],
    ["2100-02-01", "2100-02-01", "2100-02-28", "2100-01-01", "2100-03-01"],
  ])("%s: inicio %s, fin %s, anterior %s, siguiente %s", (f, ini, fin, ant, sig) => {
    expect(inicioMes(f)).toBe(ini);
    expect(finMes(f)).toBe(fin);
    expect(mesAnterior(f)).toBe(ant);
    expect(mesSiguiente(f)).toBe(sig);
  });
});

describe("siguienteDiaHabil", () => {
  test.each([
    ["2025-03-15", "2025-03-17"],
    ["2025-03-16", "2025-03-17"],
    ["2025-03-17", "2025-03-17"],
    ["2025-03-21", "2025-03-21"],
    ["2026-04-15", "2026-04-15"],
    ["2023-04-15", "2023-04-17"],
    ["2025-05-31", "2025-06-02"],
    ["2022-12-31", "2023-01-02"],
  ])("%s → %s", (f, r) => {
    expect(siguienteDiaHabil(f)).toBe(r);
  });
});

describe("fechas escritas en el orden del idioma", () => {
  // Each language's locale: the same typed text is a different day, or none.
  test.each([
    ["es-CR", "31/03/2026", "2026-03-31"],
    ["es-CR", "5/3/2026", "2026-03-05"],
    ["es-CR", "05/03/2026", "2026-03-05"],
    ["es-CR", "05-03-2026", "2026-03-05"],
    ["es-CR", "05.03.2026", "2026-03-05"],
    ["es-CR", " 5 / 3 / 2026 ", "2026-03-05"],
    ["es-CR", "2026-03-05", "2026-03-05"],
    ["es-CR", "29/02/2024", "2024-02-29"],
    ["es-ES", "31/12/2026", "2026-12-31"],
    ["fr-FR", "5/3/2026", "2026-03-05"],
    ["it-IT", "5/3/2026", "2026-03-05"],
    ["en-US", "5/3/2026", "2026-05-03"],
    ["en-US", "03/31/2026", "2026-03-31"],
    ["zh-CN", "2026/3/31", "2026-03-31"],
    // Impossible days.
    ["es-CR", "31/02/2026", ""],
    ["es-CR", "29/02/2026", ""],
    ["es-CR", "2026-13-01", ""],
    ["es-CR", "00/03/2026", ""],
    ["es-CR", "32/01/2026", ""],
    ["es-CR", "13/13/2026", ""],
    ["en-US", "31/03/2026", ""],
    ["fr-FR", "03/31/2026", ""],
    // Partial or not a date.
    ["es-CR", "", ""],
    ["es-CR", "31/03", ""],
    ["es-CR", "31/03/", ""],
    ["es-CR", "31/03/26", ""],
    ["es-CR", "31/03/20266", ""],
    ["es-CR", "treinta/03/2026", ""],
    ["es-CR", "31/03/2026/1", ""],
    ["es-CR", "01/01/0000", ""],
    ["es-CR", "hoy", ""],
  ])("en %s, %j es %j", (locale, texto, fecha) => {
    expect(leerFechaEscrita(texto, locale)).toBe(fecha);
  });

  // A real day with its year cut short is told apart from a day that does not exist.
  test.each([
    ["es-CR", "5/11/26", true],
    ["es-CR", "31/03/026", true],
    ["en-US", "11/5/26", true],
    ["zh-CN", "26/11/5", true],
    ["es-CR", "29/02/24", true],
    ["es-CR", "29/02/25", false],
    ["es-CR", "31/04/26", false],
    ["es-CR", "5/13/26", false],
    ["en-US", "13/5/26", false],
    ["es-CR", "5/11/2026", false],
    ["es-CR", "5/11", false],
    ["es-CR", "a/11/26", false],
  ])("en %s, %j tiene un año corto: %s", (locale, texto, corto) => {
    expect(anioCorto(texto, locale)).toBe(corto);
  });

  test.each([
    ["es-CR", "31/03/2026"],
    ["es-ES", "31/03/2026"],
    ["fr-FR", "31/03/2026"],
    ["it-IT", "31/03/2026"],
    ["en-US", "03/31/2026"],
    ["zh-CN", "2026/03/31"],
  ])("en %s el 31 de marzo se escribe %s y se lee de vuelta", (locale, texto) => {
    expect(escribirFecha("2026-03-31", locale)).toBe(texto);
    expect(leerFechaEscrita(texto, locale)).toBe("2026-03-31");
  });

  test.each([
    ["2026-02-31"],
    [""],
    ["31/03/2026"],
    ["2026-3-31"],
    ["2026-03-31T00:00"],
    ["0000-01-01"],
    [null],
    [undefined],
  ])("%j no es una fecha real ni se escribe", (fecha) => {
    expect(esFechaReal(fecha)).toBe(false);
    expect(escribirFecha(fecha)).toBe("");
  });

  test.each([
    ["es-CR", "3/2026", "2026-03", "03/2026"],
    ["es-CR", "03-2026", "2026-03", "03/2026"],
    ["es-CR", "2026-03", "2026-03", "03/2026"],
    ["en-US", "12/2026", "2026-12", "12/2026"],
    ["zh-CN", "2026/3", "2026-03", "2026/03"],
    ["es-CR", "13/2026", "", ""],
    ["es-CR", "3/26", "", ""],
    ["es-CR", "marzo", "", ""],
  ])("el mes en %s: %j es %j y se muestra %j", (locale, texto, mes, mostrado) => {
    expect(leerMesEscrito(texto, locale)).toBe(mes);
    expect(escribirMes(mes, locale)).toBe(mostrado);
  });
});

describe("mesDeFechaEscrita", () => {
  // A month field names the month of a whole date typed into it, when the date says one.
  test.each([
    ["es-CR", "30/11/2026", "2026-11"],
    ["es-CR", "31/11/2026", "2026-11"],
    ["en-US", "11/31/2026", "2026-11"],
    ["es-CR", "2026-11-31", "2026-11"],
    ["zh-CN", "2026/11/30", "2026-11"],
    ["es-CR", "31/13/2026", ""],
    ["es-CR", "31/11/26", ""],
    ["es-CR", "11/2026", null],
    ["es-CR", "", null],
    ["es-CR", "30 de noviembre", null],
  ])("en %s %j es %j", (locale, texto, mes) => {
    expect(mesDeFechaEscrita(texto, locale)).toBe(mes);
  });
});
