// Who the printed document names: the company settings, filled from the installation
// record where they are empty, and only the details that are there.
import { expect, test } from "vitest";

import { detalleDeCliente, emisorDeImpresion, saldoImpreso } from "./impresion";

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
