// The state a document shows and the balance it carries: an issued invoice past due
// with something still owed is "vencida" even when partly paid, partly paid otherwise
// "parcial"; a quote past its date while unanswered is "vencida"; the rest as stored.
import { describe, expect, test } from "vitest";

import { estadoVisible, saldoDocumento } from "./estados";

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
    ["factura vencida con abono", "vencida", D("factura", "emitida", "2025-03-09", 1000, 400)],
    ["factura vencida sin abono", "vencida", D("factura", "emitida", "2025-03-09")],
    ["factura con abono que vence hoy", "parcial", D("factura", "emitida", HOY, 1000, 400)],
    ["factura que vence hoy", "emitida", D("factura", "emitida", HOY)],
    ["factura sin vencimiento", "emitida", D("factura", "emitida", null)],
    ["factura pagada y vencida", "pagada", D("factura", "pagada", "2025-01-01", 1000, 1000)],
    ["factura anulada y vencida", "anulada", D("factura", "anulada", "2025-01-01")],
    ["borrador de factura vencido", "borrador", D("factura", "borrador", "2025-01-01")],
    ["nota de crédito usada en parte", "emitida", D("nota_credito", "emitida", null, 1000, 300)],
    ["cotización enviada pasada su fecha", "vencida", D("cotizacion", "enviada", "2025-03-09")],
    ["cotización en borrador pasada su fecha", "vencida", D("cotizacion", "borrador", "2025-03-09")],
    ["cotización aceptada pasada su fecha", "aceptada", D("cotizacion", "aceptada", "2025-03-09")],
    ["cotización enviada que vale hasta hoy", "enviada", D("cotizacion", "enviada", HOY)],
    ["cotización convertida", "facturada", D("cotizacion", "facturada", "2025-01-01")],
  ])("%s → %s", (_, esperado, doc) => {
    expect(estadoVisible(doc, HOY)).toBe(esperado);
  });
});

test("saldoDocumento: lo que falta, y nada en un documento anulado", () => {
  expect(saldoDocumento({ estado: "emitida", total_c: 1000, aplicado_c: 250 })).toBe(750);
  expect(saldoDocumento({ estado: "anulada", total_c: 1000, aplicado_c: 0 })).toBe(0);
});
