// The document lists' decisions: the filter by the state shown and the search by number
// and client, the row actions of each type and state in their order, where a double
// click goes, and when a void's reason is long enough.
import { describe, expect, test } from "vitest";

import type { FilaDocumento } from "./consultas";
import { accionesDeDocumento, avisoDeAnulacion, destinoDobleClic, filtrarDocumentos, motivoSuficiente } from "./lista";

const HOY = "2025-03-10";
const doc = (tipo: string, estado: string, extra: Partial<FilaDocumento> = {}) =>
  ({
    id: `${tipo}-${estado}`,
    tipo,
    estado,
    numero: null,
    cliente: "Ana",
    vence: null,
    total_c: 1000,
    aplicado_c: 0,
    ...extra,
  }) as FilaDocumento;

describe("filtrarDocumentos", () => {
  const filas = [
    doc("factura", "borrador", { id: "b", cliente: "José Arias" }),
    doc("factura", "emitida", { id: "v", numero: "FAC-00007", vence: "2025-03-01", aplicado_c: 200 }),
    doc("factura", "emitida", { id: "p", numero: "FAC-00008", vence: "2025-04-01", aplicado_c: 200 }),
    doc("factura", "pagada", { id: "g", numero: "FAC-00009", cliente: "Ferretería El Sol", aplicado_c: 1000 }),
  ];
  test.each([
    ["todas", "", ["b", "v", "p", "g"]],
    ["vencida", "", ["v"]],
    ["parcial", "", ["p"]],
    ["emitida", "", []],
    ["todas", "fac-0000", ["v", "p", "g"]],
    ["todas", "  SOL ", ["g"]],
    ["todas", "00009 ferre", ["g"]],
    ["todas", "josé", ["b"]],
    ["pagada", "ana", []],
  ] as const)("estado %s y búsqueda %j", (estado, busqueda, ids) => {
    expect(filtrarDocumentos(filas, estado, busqueda, HOY).map((f) => f.id)).toEqual(ids);
  });
});

describe("accionesDeDocumento", () => {
  // tipo, estado, cents applied of a total of 1,000 → the actions in their order
  test.each([
    ["factura", "borrador", 0, ["ver", "editar", "emitir", "eliminar"]],
    ["factura", "emitida", 0, ["ver", "cobrar", "notaCredito", "anular"]],
    ["factura", "emitida", 1000, ["ver", "notaCredito", "anular"]],
    ["factura", "pagada", 1000, ["ver", "notaCredito"]],
    ["factura", "anulada", 0, ["ver"]],
    ["nota_credito", "borrador", 0, ["ver", "editar", "emitir", "eliminar"]],
    ["nota_credito", "emitida", 300, ["ver", "usarSaldo", "anular"]],
    ["nota_credito", "emitida", 1000, ["ver", "anular"]],
    ["nota_credito", "anulada", 0, ["ver"]],
    ["cotizacion", "borrador", 0, ["ver", "editar", "marcarEnviada", "aceptar", "rechazar", "eliminar"]],
    ["cotizacion", "enviada", 0, ["ver", "aceptar", "rechazar"]],
    ["cotizacion", "aceptada", 0, ["ver", "convertir"]],
    ["cotizacion", "rechazada", 0, ["ver", "eliminar"]],
    ["cotizacion", "facturada", 0, ["ver"]],
  ] as const)("%s %s con %d aplicado", (tipo, estado, aplicado_c, acciones) => {
    expect(accionesDeDocumento(doc(tipo, estado, { aplicado_c }))).toEqual(acciones);
  });
});

test.each([
  ["factura", "borrador", "editar"],
  ["factura", "emitida", "ver"],
  ["nota_credito", "anulada", "ver"],
  ["cotizacion", "aceptada", "editar"],
  ["cotizacion", "rechazada", "editar"],
  ["cotizacion", "facturada", "ver"],
] as const)("doble clic en %s %s → %s", (tipo, estado, destino) => {
  expect(destinoDobleClic({ tipo, estado })).toBe(destino);
});

test("el motivo de una anulación necesita 5 letras sin contar los blancos de los lados", () => {
  expect(["  abcd  ", "abcde", " error ", "🧾🧾🧾🧾", "🧾🧾🧾🧾🧾"].map(motivoSuficiente)).toEqual([
    false,
    true,
    true,
    false,
    true,
  ]);
});

test("la anulación advierte de los cobros solo en una factura con algo aplicado", () => {
  expect(avisoDeAnulacion({ tipo: "factura", aplicado_c: 1 })).toBe("conCobros");
  expect(avisoDeAnulacion({ tipo: "factura", aplicado_c: 0 })).toBe("espejo");
  expect(avisoDeAnulacion({ tipo: "nota_credito", aplicado_c: 500 })).toBe("espejo");
});
