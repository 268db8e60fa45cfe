// How periods are named: a month by its name, and a span as briefly as it reads whole.
import { describe, expect, test } from "vitest";

import { formatearFecha } from "../../capaDatos/fechas";
import { formatearMes, periodoBreve } from "./periodo";

describe("formatearMes", () => {
  test.each([
    ["es-CR", "2026-11", "noviembre de 2026"],
    ["en-US", "2026-11", "November 2026"],
    ["es-CR", "2026-13", "2026-13"],
    ["es-CR", "", ""],
  ])("en %s %j se lee %j", (locale, mes, texto) => {
    expect(formatearMes(mes, locale)).toBe(texto);
  });
});

describe("periodoBreve", () => {
  const llano = (t: string) => t.replace(/\s+/g, " ");
  test.each([
    // A calendar month, a year, months of one year and months across two years.
    ["es-CR", "2026-12-01", "2026-12-31", "dic 2026"],
    ["en-US", "2026-12-01", "2026-12-31", "Dec 2026"],
    ["es-CR", "2024-02-01", "2024-02-29", "feb 2024"],
    ["es-CR", "2026-01-01", "2026-12-31", "2026"],
    ["es-CR", "2026-10-01", "2026-12-31", "oct–dic 2026"],
    ["en-US", "2026-11-01", "2027-01-31", "Nov 2026 – Jan 2027"],
    ["zh-CN", "2026-10-01", "2026-12-31", "2026/10 – 2026/12"],
    // Any other span keeps its days.
    ["es-CR", "2026-12-01", "2026-12-30", "01 dic 2026 → 30 dic 2026"],
    ["es-CR", "2026-12-02", "2026-12-31", "02 dic 2026 → 31 dic 2026"],
    ["es-CR", "2026-12-01", "2026-11-30", "01 dic 2026 → 30 nov 2026"],
  ])("en %s de %s a %s es %j", (locale, desde, hasta, texto) => {
    expect(llano(periodoBreve(desde, hasta, (f) => formatearFecha(f, locale), locale))).toBe(texto);
  });
});
