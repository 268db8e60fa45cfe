// Typed texts at their limit across the bookkeeping builders: each takes a text of
// exactly its length whole and refuses one character more with its code, never
// cutting it; lengths count characters.
import { describe, expect, test } from "vitest";

import { armarGasto, LARGOS_GASTO } from "../cuentasPorPagar/gastos";
import { LARGOS_EDITOR } from "../documentosVenta/editor";
import { armarDocumento } from "../documentosVenta/guardar";
import { armarProducto, LARGOS_PRODUCTO } from "../maestros/productos";
import { armarCuentaBanco, LARGOS_CUENTA } from "../tesoreria/cuentas";
import { armarMovimiento, armarTraslado, LARGOS_MOVIMIENTO } from "../tesoreria/movimientos";
import { armarPresupuesto, LARGO_NOMBRE_PRESUPUESTO } from "./presupuestos";

// `n` characters, the last one outside the basic plane, so UTF-16 units would count one more.
const texto = (n: number) => "ñ".repeat(n - 1) + "😀";

const lineaDe = (descripcion: string) => ({
  producto_id: null,
  descripcion,
  cantidad: 1,
  precio_c: 100,
  descuento_pct: 0,
  impuesto_id: null,
  tasa: 0,
});

// Each builder with one text put at a given length; what follows the length check (a
// lookup in the books) is not reached here, so only the length's own refusal counts.
const CASOS: [string, number, (t: string) => unknown][] = [
  ["gasto: descripción", LARGOS_GASTO.descripcion, (t) => armarGasto({ ...GASTO, descripcion: t })],
  ["gasto: número", LARGOS_GASTO.numero, (t) => armarGasto({ ...GASTO, numero: t })],
  ["gasto: notas", LARGOS_GASTO.notas, (t) => armarGasto({ ...GASTO, notas: t })],
  ["movimiento: descripción", LARGOS_MOVIMIENTO.descripcion, (t) => armarMovimiento({ ...MOVIMIENTO, descripcion: t })],
  ["movimiento: referencia", LARGOS_MOVIMIENTO.referencia, (t) => armarMovimiento({ ...MOVIMIENTO, referencia: t })],
  [
    "traslado: descripción",
    LARGOS_MOVIMIENTO.descripcion,
    (t) => armarTraslado({ desde: "a", hacia: "b", monto_c: 100, fecha: "2026-11-02", descripcion: t }),
  ],
  ["renglón de factura", LARGOS_EDITOR.descripcion, (t) => armarDocumento({ ...DOCUMENTO, lineas: [lineaDe(t)] })],
  ["factura: notas", LARGOS_EDITOR.notas, (t) => armarDocumento({ ...DOCUMENTO, notas: t })],
  ["factura: pie", LARGOS_EDITOR.terminos, (t) => armarDocumento({ ...DOCUMENTO, terminos: t })],
  ["nota de crédito: motivo", LARGOS_EDITOR.motivo, (t) => armarDocumento({ ...DOCUMENTO, motivo: t })],
  ["producto: nombre", LARGOS_PRODUCTO.nombre, (t) => armarProducto({ ...PRODUCTO, nombre: t })],
  ["producto: código", LARGOS_PRODUCTO.codigo, (t) => armarProducto({ ...PRODUCTO, codigo: t })],
  ["producto: unidad", LARGOS_PRODUCTO.unidad, (t) => armarProducto({ ...PRODUCTO, unidad: t })],
  ["producto: descripción", LARGOS_PRODUCTO.descripcion, (t) => armarProducto({ ...PRODUCTO, descripcion: t })],
  ["cuenta: nombre", LARGOS_CUENTA.nombre, (t) => armarCuentaBanco({ ...CUENTA, nombre: t })],
  ["cuenta: banco", LARGOS_CUENTA.banco, (t) => armarCuentaBanco({ ...CUENTA, banco: t })],
  ["presupuesto: nombre", LARGO_NOMBRE_PRESUPUESTO, (t) => armarPresupuesto({ ...PRESUPUESTO, nombre: t })],
];

const GASTO = { descripcion: "Papel", categoria_id: "cat", fecha: "2026-11-02", moneda: "CRC", subtotal_c: 100 };
const MOVIMIENTO = {
  cuenta_banco_id: "cb",
  tipo: "egreso" as const,
  monto_c: 100,
  fecha: "2026-11-02",
  categoria_id: "cat",
};
const DOCUMENTO = {
  tipo: "factura" as const,
  cliente_id: "c",
  fecha: "2026-11-02",
  moneda: "CRC",
  lineas: [lineaDe("Servicio")],
};
const PRODUCTO = { tipo: "servicio" as const, nombre: "Corte", precio_c: 100, moneda: "CRC" };
const CUENTA = {
  nombre: "Caja",
  tipo: "efectivo" as const,
  moneda: "CRC",
  saldo_inicial_c: 0,
  fecha_inicial: "2026-11-02",
};
const PRESUPUESTO = {
  nombre: "Comida",
  periodo: "mensual" as const,
  desde: "2026-11-01",
  hasta: "2026-11-30",
  monto_c: 100,
  moneda: "CRC",
};

async function codigo(armar: () => unknown): Promise<string> {
  try {
    await armar();
    return "armado";
  } catch (e) {
    return (e as { codigo?: string }).codigo ?? "otra falla";
  }
}

describe("cada texto en su límite", () => {
  test.each(CASOS)("%s: %d caracteres no se rechazan por largo, uno más sí", async (_, largo, armar) => {
    expect(await codigo(() => armar(texto(largo)))).not.toBe("texto_fuera_de_largo");
    expect(await codigo(() => armar(texto(largo + 1)))).toBe("texto_fuera_de_largo");
  });
});
