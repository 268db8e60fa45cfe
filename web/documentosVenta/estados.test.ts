// The state a document shows and the balance it carries: an issued invoice past due
// with something still owed is "vencida" even when partly paid, partly paid otherwise
// "parcial"; a quote past its date while unanswered is "vencida"; the rest as stored.
import { describe, expect, test } from "vitest";

import { colorDeEstado, estadoVisible, saldoDocumento } from "./estados";

const HOY = "2025-03-10";
const D = (tipo: string, estado: string, vence: string | null, total_c = 1000, aplicado_c = 0) => ({
  tipo,
  estado,
  vence,
  total_c,
  aplicado_c,
});

describe("estadoVisible", () => {
  test.each([
    ["factura vencida con abono", D("factura", "emitida", "2025-03-09", 1000, 400), "vencida"],
    ["factura vencida sin abono", D("factura", "emitida", "2025-03-09"), "vencida"],
    ["factura con abono que vence hoy", D("factura", "emitida", HOY, 1000, 400), "parcial"],
    ["factura que vence hoy", D("factura", "emitida", HOY), "emitida"],
    ["factura sin vencimiento", D("factura", "emitida", null), "emitida"],
    ["factura pagada y vencida", D("factura", "pagada", "2025-01-01", 1000, 1000), "pagada"],
    ["factura anulada y vencida", D("factura", "anulada", "2025-01-01"), "anulada"],
    ["borrador de factura vencido", D("factura", "borrador", "2025-01-01"), "borrador"],
    ["nota de crédito usada en parte", D("nota_credito", "emitida", null, 1000, 300), "emitida"],
    ["cotización enviada pasada su fecha", D("cotizacion", "enviada", "2025-03-09"), "vencida"],
    ["cotización en borrador pasada su fecha", D("cotizacion", "borrador", "2025-03-09"), "vencida"],
    ["cotización aceptada pasada su fecha", D("cotizacion", "aceptada", "2025-03-09"), "aceptada"],
    ["cotización enviada que vale hasta hoy", D("cotizacion", "enviada", HOY), "enviada"],
    ["cotización convertida", D("cotizacion", "facturada", "2025-01-01"), "facturada"],
  ])("%s → %s", (_, doc, esperado) => {
    expect(estadoVisible(doc, HOY)).toBe(esperado);
  });
});

test("saldoDocumento: lo que falta, y nada en un documento anulado", () => {
  expect(saldoDocumento({ estado: "emitida", total_c: 1000, aplicado_c: 250 })).toBe(750);
  expect(saldoDocumento({ estado: "anulada", total_c: 1000, aplicado_c: 0 })).toBe(0);
});

test("un estado sin color propio se ve gris", () => {
  expect([colorDeEstado("parcial"), colorDeEstado("vencida"), colorDeEstado("otro")]).toEqual([
    "ambar",
    "rojo",
    "gris",
  ]);
});
