// Who the printed document names: the company settings, filled from the installation
// record where they are empty, and only the details that are there; the exchange rate a
// document in another currency prints.
import { describe, expect, test } from "vitest";

import { formatearTasaDeCambio } from "../capaDatos/cifras";
import { detalleDeCliente, emisorDeImpresion, saldoImpreso, tasaDeImpresion } from "./impresion";

const vacia = { nombre: "", identificacion: "", direccion: "", telefono: "", correo: "" };

test.each([
  [
    "los ajustes de la empresa",
    { ...vacia, nombre: "Tostadora Sur", identificacion: "3-101-123456", telefono: "2222-3333" },
    { nombre: "Ana", correo: "ana@x.cr" },
    { nombre: "Tostadora Sur", detalle: "3-101-123456 · 2222-3333 · ana@x.cr" },
  ],
  [
    "sin nombre de empresa, el del registro",
    { ...vacia, correo: "ventas@sur.cr" },
    { nombre: "Ana Solís", correo: "ana@x.cr" },
    { nombre: "Ana Solís", detalle: "ventas@sur.cr" },
  ],
  ["sin nada", vacia, null, { nombre: "", detalle: "" }],
])("%s", (_, empresa, registro, esperado) => {
  expect(emisorDeImpresion(empresa, registro)).toEqual(esperado);
});

test("el cliente: identificación, correo, teléfono y dirección que tenga, en ese orden", () => {
  expect(detalleDeCliente({ identificacion: "1-1111-1111", correo: null, telefono: " ", direccion: "San José" })).toBe(
    "1-1111-1111 · San José",
  );
});

test("el saldo se imprime solo en una factura con algo aplicado", () => {
  expect(saldoImpreso({ tipo: "factura", total_c: 1000, aplicado_c: 400 })).toBe(600);
  expect(saldoImpreso({ tipo: "factura", total_c: 1000, aplicado_c: 0 })).toBeNull();
  expect(saldoImpreso({ tipo: "nota_credito", total_c: 1000, aplicado_c: 400 })).toBeNull();
});

describe("el tipo de cambio que imprime un documento en otra moneda", () => {
  const tasas = [
    { de: "USD", a: "CRC", tasa: 510, fecha: "2025-03-10" },
    { de: "USD", a: "CRC", tasa: 508.2, fecha: "2025-03-01" },
    { de: "CRC", a: "EUR", tasa: 0.0018, fecha: "2025-03-03" },
    { de: "EUR", a: "USD", tasa: 1.08, fecha: "2025-02-01" },
  ];
  const doc = (moneda: string, tipo_cambio = 1, fecha = "2025-03-04") => ({ moneda, tipo_cambio, fecha });

  test.each([
    ["en la moneda principal, ninguno", doc("CRC"), "CRC", null],
    [
      "en dólares, el último anotado hasta su fecha, no uno posterior",
      doc("USD"),
      "CRC",
      { de: "USD", a: "CRC", tasa: 508.2 },
    ],
    ["el suyo propio cuando lo trae", doc("USD", 507.5), "CRC", { de: "USD", a: "CRC", tasa: 507.5 }],
    ["sin uno directo, el inverso, como se anotó", doc("EUR"), "CRC", { de: "CRC", a: "EUR", tasa: 0.0018 }],
    [
      "con otra moneda principal, el par con ella antes que con colones",
      doc("EUR"),
      "USD",
      { de: "EUR", a: "USD", tasa: 1.08 },
    ],
    ["en colones con otra principal, el inverso con ella", doc("CRC"), "USD", { de: "USD", a: "CRC", tasa: 508.2 }],
    ["antes de todo tipo anotado, ninguno", doc("USD", 1, "2025-02-28"), "CRC", null],
    ["una moneda sin tipo anotado, ninguno", doc("JPY"), "CRC", null],
  ] as const)("%s", (_, documento, principal, esperado) => {
    expect(tasaDeImpresion(documento, principal, tasas)).toEqual(esperado);
  });

  test.each([
    ["es-CR", 508.2, "508,20"],
    ["en-US", 508.2, "508.20"],
    ["es-CR", 0.0018, "0,0018"],
  ])("en %s, %d se escribe %s", (locale, tasa, texto) => {
    expect(formatearTasaDeCambio(tasa, locale)).toBe(texto);
  });
});
