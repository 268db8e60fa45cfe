// Calendar helpers: local calendar dates, whatever the computer's time zone (the suite
// runs under America/Costa_Rica and Asia/Tokyo).
import { describe, expect, test, vi } from "vitest";

import {
  diasEntre,
  fechaDeHoy,
  finMes,
  inicioMes,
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
