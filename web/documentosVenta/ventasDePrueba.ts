// Test helper: groups of sales tests against the real gateway, after each of which the
// books and the sales records must agree: every settled part the sum of its active
// applications, every issued document numbered and posted, every void mirrored, every
// sales entry owned by its record, every collection with its one application and its
// one movement. Fixtures for clients, products and funds accounts made by their own
// modules, and for lines and documents.
import { afterEach, expect } from "vitest";

import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { consultar, consultarUno, ejecutarLote } from "../capaDatos/sql";
import { guardarCliente, guardarProducto } from "../maestros";
import { crearCuentaBanco, leerCuentaBanco } from "../tesoreria";
import { describirTesoreria } from "../tesoreria/librosDeTesoreria";
import { emitirFactura } from "./emision";
import { guardarDocumento, type EntradaDocumento } from "./guardar";
import type { EntradaLinea } from "./lineas";

const FALLAS: { que: string; sql: string }[] = [
  {
    que: "factura cuyo saldo aplicado no es la suma de sus aplicaciones activas",
    sql:
      "SELECT d.id, d.aplicado_c FROM zelto_documentos d WHERE d.tipo = 'factura' AND d.aplicado_c <> " +
      "(SELECT coalesce(sum(a.monto_c), 0) FROM zelto_aplicaciones a WHERE a.documento_id = d.id AND a.anulado IS NULL)",
  },
  {
    que: "nota de crédito cuyo saldo usado no es la suma de sus aplicaciones activas",
    sql:
      "SELECT d.id, d.aplicado_c FROM zelto_documentos d WHERE d.tipo = 'nota_credito' AND d.aplicado_c <> " +
      "(SELECT coalesce(sum(a.monto_c), 0) FROM zelto_aplicaciones a " +
      "WHERE a.origen = 'nota_credito' AND a.origen_id = d.id AND a.anulado IS NULL)",
  },
  {
    que: "factura pagada que no llegó al total, o emitida que ya llegó",
    sql:
      "SELECT id, estado, aplicado_c, total_c FROM zelto_documentos WHERE tipo = 'factura' " +
      "AND ((estado = 'pagada' AND aplicado_c <> total_c) OR (estado = 'emitida' AND aplicado_c >= total_c))",
  },
  {
    que: "documento emitido sin número, sin fecha de emisión o sin su asiento",
    sql:
      "SELECT d.id FROM zelto_documentos d WHERE d.tipo IN ('factura','nota_credito') " +
      "AND d.estado IN ('emitida','pagada','anulada') AND (d.numero IS NULL OR d.emitido IS NULL OR NOT EXISTS (" +
      "SELECT 1 FROM zelto_asientos a WHERE a.id = d.asiento_id AND a.estado IN ('mayorizado','revertido') " +
      "AND a.origen = d.tipo AND a.origen_id = d.id))",
  },
  {
    que: "documento anulado sin la reversión de su asiento",
    sql:
      "SELECT d.id FROM zelto_documentos d WHERE d.estado = 'anulada' AND (d.anulado IS NULL OR d.aplicado_c <> 0 " +
      "OR NOT EXISTS (SELECT 1 FROM zelto_asientos r WHERE r.id = d.asiento_anulacion_id AND r.revierte_id = d.asiento_id))",
  },
  {
    que: "borrador de factura o nota con número o asiento",
    sql:
      "SELECT id FROM zelto_documentos WHERE tipo IN ('factura','nota_credito') AND estado = 'borrador' " +
      "AND (numero IS NOT NULL OR asiento_id IS NOT NULL OR emitido IS NOT NULL)",
  },
  {
    que: "totales que no son la suma de los renglones",
    sql:
      "SELECT d.id FROM zelto_documentos d JOIN zelto_documento_lineas l ON l.documento_id = d.id GROUP BY d.id " +
      "HAVING d.subtotal_c <> sum(l.subtotal_c) OR d.descuento_c <> sum(l.descuento_c) " +
      "OR d.impuesto_c <> sum(l.impuesto_c) OR d.total_c <> sum(l.total_c) " +
      "OR sum(l.subtotal_c + l.impuesto_c <> l.total_c) > 0",
  },
  {
    que: "asiento de ventas que ningún registro reconoce",
    sql:
      "SELECT a.numero, a.origen FROM zelto_asientos a WHERE " +
      "(a.origen IN ('factura','nota_credito') AND NOT EXISTS (SELECT 1 FROM zelto_documentos d WHERE d.id = a.origen_id AND d.asiento_id = a.id)) " +
      "OR (a.origen = 'factura_anulada' AND NOT EXISTS (SELECT 1 FROM zelto_documentos d WHERE d.id = a.origen_id AND d.asiento_anulacion_id = a.id)) " +
      "OR (a.origen = 'cobro' AND NOT EXISTS (SELECT 1 FROM zelto_cobros c WHERE c.id = a.origen_id AND c.asiento_id = a.id)) " +
      "OR (a.origen = 'cobro_anulado' AND NOT EXISTS (SELECT 1 FROM zelto_cobros c WHERE c.id = a.origen_id AND c.asiento_anulacion_id = a.id)) " +
      "OR (a.origen = 'saldo_favor' AND NOT EXISTS (SELECT 1 FROM zelto_aplicaciones p WHERE p.origen_id = a.origen_id AND p.asiento_id = a.id)) " +
      "OR (a.origen = 'nota_credito_anulada' AND NOT EXISTS (SELECT 1 FROM zelto_documentos d WHERE d.id = a.origen_id AND d.asiento_anulacion_id = a.id) " +
      "AND NOT EXISTS (SELECT 1 FROM zelto_aplicaciones p WHERE p.origen_id = a.origen_id AND p.asiento_id = a.revierte_id AND p.anulado IS NOT NULL))",
  },
  {
    que: "cobro sin exactamente una aplicación y un movimiento que vayan con él",
    sql:
      "SELECT c.id FROM zelto_cobros c WHERE " +
      "(SELECT count(*) FROM zelto_aplicaciones p WHERE p.origen = 'cobro' AND p.origen_id = c.id AND p.monto_c = c.monto_c " +
      "AND p.asiento_id IS c.asiento_id AND (p.anulado IS NULL) = (c.anulado IS NULL)) <> 1 " +
      "OR (SELECT count(*) FROM zelto_aplicaciones p WHERE p.origen = 'cobro' AND p.origen_id = c.id) <> 1 " +
      "OR (SELECT count(*) FROM zelto_movimientos m WHERE m.origen = 'cobro' AND m.origen_id = c.id AND m.monto_c = c.monto_c " +
      "AND m.tipo = 'ingreso' AND m.cuenta_banco_id = c.cuenta_banco_id AND m.asiento_id IS c.asiento_id " +
      "AND (m.anulado IS NULL) = (c.anulado IS NULL) AND m.asiento_anulacion_id IS c.asiento_anulacion_id) <> 1 " +
      "OR (SELECT count(*) FROM zelto_movimientos m WHERE m.origen = 'cobro' AND m.origen_id = c.id) <> 1",
  },
];

export async function fallasDeVentas(): Promise<string[]> {
  const fallas: string[] = [];
  for (const { que, sql } of FALLAS) {
    for (const fila of await consultar(sql)) fallas.push(`${que}: ${JSON.stringify(fila)}`);
  }
  return fallas;
}

// The ledger's and the funds accounts' invariants and the sales ones, after every test;
// the gateway is in place for the group's own set-up.
export function describirVentas(nombre: string, cuerpo: (pasarela: () => Pasarela) => void): void {
  describirTesoreria(nombre, (pasarela) => {
    afterEach(async () => {
      expect(await fallasDeVentas()).toEqual([]);
    });
    cuerpo(pasarela);
  });
}

export function crearCliente(
  nombre: string,
  extra: { moneda?: string | null; dias_credito?: number; correo?: string | null } = {},
): Promise<string> {
  return guardarCliente({ nombre, ...extra });
}

export function crearProducto(
  tipo: "producto" | "servicio",
  nombre: string,
  precio_c = 0,
  impuesto_id = "imp-13",
): Promise<string> {
  return guardarProducto({ tipo, nombre, precio_c, moneda: "CRC", impuesto_id });
}

// A bank account as the treasury opens it, with its own sub-account; an inactive one
// only through the table, since no screen deactivates an account.
export async function crearCuenta(
  nombre: string,
  moneda = "CRC",
  activa = true,
): Promise<{ id: string; cuenta_contable_id: string }> {
  const id = await crearCuentaBanco({ nombre, tipo: "banco", moneda, saldo_inicial_c: 0, fecha_inicial: "2025-01-01" });
  if (!activa) await ejecutarLote([{ sql: "UPDATE zelto_cuentas_banco SET activa = 0 WHERE id = ?1", params: [id] }]);
  const cuenta = (await leerCuentaBanco(id))!;
  return { id, cuenta_contable_id: cuenta.cuenta_contable_id };
}

// One line as the editor sends it; the rate id follows from the percentage.
export function linea(
  descripcion: string,
  cantidad: number,
  precio_c: number,
  tasa = 13,
  extra: Partial<EntradaLinea> = {},
): EntradaLinea {
  const impuesto_id = tasa === 0 ? "imp-0" : `imp-${tasa}`;
  return { descripcion, cantidad, precio_c, tasa, impuesto_id, descuento_pct: 0, ...extra };
}

export function documento(
  tipo: EntradaDocumento["tipo"],
  cliente_id: string,
  lineas: EntradaLinea[],
  extra: Partial<EntradaDocumento> = {},
): EntradaDocumento {
  return { tipo, cliente_id, fecha: "2025-03-04", moneda: "CRC", lineas, ...extra };
}

export async function facturaEmitida(
  cliente_id: string,
  lineas: EntradaLinea[],
  extra: Partial<EntradaDocumento> = {},
): Promise<string> {
  const id = await guardarDocumento(documento("factura", cliente_id, lineas, extra));
  await emitirFactura(id);
  return id;
}

export function fila<T = Record<string, unknown>>(
  sql: string,
  params: (string | number | null)[] = [],
): Promise<T | null> {
  return consultarUno<T>(sql, params);
}

// Entry lines as [account code, debit, credit, detail], in their order.
export async function lineasDeAsiento(asientoId: string): Promise<[string, number, number, string | null][]> {
  const filas = await consultar<{ codigo: string; debe_c: number; haber_c: number; detalle: string | null }>(
    "SELECT c.codigo, l.debe_c, l.haber_c, l.detalle FROM zelto_asiento_lineas l " +
      "JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id WHERE l.asiento_id = ?1 ORDER BY l.orden",
    [asientoId],
  );
  return filas.map((f) => [f.codigo, f.debe_c, f.haber_c, f.detalle]);
}

// How many rows of each table an action may have touched: what a refused action must
// leave exactly as it was.
export async function conteos(): Promise<Record<string, number>> {
  const tablas = [
    "zelto_documentos",
    "zelto_documento_lineas",
    "zelto_asientos",
    "zelto_aplicaciones",
    "zelto_cobros",
    "zelto_movimientos",
  ];
  const r: Record<string, number> = {};
  for (const t of tablas) {
    const f = await consultarUno<{ n: number }>(`SELECT count(*) AS n FROM ${t}`);
    r[t] = f!.n;
  }
  const contadores = await consultar<{ clave: string; siguiente: number }>(
    "SELECT clave, siguiente FROM zelto_contadores",
  );
  for (const c of contadores) r[`contador ${c.clave}`] = c.siguiente;
  return r;
}
