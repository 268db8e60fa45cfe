// Test helper: groups of purchase tests against the real gateway after each of which the
// invariants of the books and of the funds accounts hold, and so do those of purchases: every expense carries its own
// entry and the paid part its payments add up to, every payment has its one movement
// and entry, a void leaves a mirrored entry, and no receipt row points at nothing.
import { afterEach, expect } from "vitest";

import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { ponerPuente } from "../capaDatos/puente";
import { consultar, consultarUno, ejecutarLote } from "../capaDatos/sql";
import { crearCuentaBanco } from "../tesoreria";
import { describirTesoreria } from "../tesoreria/librosDeTesoreria";
import { registrarGasto, type DatosGasto } from "./gastos";

const FALLAS: { que: string; sql: string }[] = [
  {
    que: "gasto cuyo total no es el monto más el impuesto, o cuyo pagado no suma sus pagos",
    sql:
      "SELECT g.descripcion FROM zelto_gastos g WHERE g.total_c <> g.subtotal_c + g.impuesto_c OR g.subtotal_c <= 0 " +
      "OR g.pagado_c <> (SELECT coalesce(sum(p.monto_c), 0) FROM zelto_pagos p WHERE p.gasto_id = g.id AND p.anulado IS NULL)",
  },
  {
    que: "gasto en un estado que no corresponde a lo pagado",
    sql:
      "SELECT descripcion, estado, pagado_c, total_c FROM zelto_gastos WHERE " +
      "(estado = 'pagado' AND pagado_c <> total_c) OR (estado = 'pendiente' AND pagado_c >= total_c) " +
      "OR (estado = 'anulado' AND (pagado_c <> 0 OR anulado IS NULL OR motivo IS NULL)) " +
      "OR (estado <> 'anulado' AND (anulado IS NOT NULL OR asiento_anulacion_id IS NOT NULL))",
  },
  {
    que: "gasto sin su asiento por el total contra cuentas por pagar",
    sql:
      "SELECT g.descripcion FROM zelto_gastos g LEFT JOIN zelto_asientos a ON a.id = g.asiento_id " +
      "WHERE a.id IS NULL OR a.origen <> 'gasto' OR a.origen_id IS NOT g.id OR a.moneda IS NOT g.moneda " +
      "OR a.estado <> CASE WHEN g.estado = 'anulado' THEN 'revertido' ELSE 'mayorizado' END " +
      "OR (SELECT sum(haber_c) FROM zelto_asiento_lineas l WHERE l.asiento_id = a.id " +
      "AND l.cuenta_id = (SELECT id FROM zelto_cuentas_contables WHERE rol = 'cxp')) IS NOT g.total_c",
  },
  {
    que: "gasto anulado sin la reversión de su asiento",
    sql:
      "SELECT g.descripcion FROM zelto_gastos g LEFT JOIN zelto_asientos r ON r.id = g.asiento_anulacion_id " +
      "WHERE g.estado = 'anulado' AND (r.id IS NULL OR r.revierte_id IS NOT g.asiento_id OR r.origen <> 'gasto_anulado' " +
      "OR r.origen_id IS NOT g.id)",
  },
  {
    que: "pago sin su asiento de cuentas por pagar contra la cuenta que paga",
    sql:
      "SELECT p.id FROM zelto_pagos p JOIN zelto_cuentas_banco b ON b.id = p.cuenta_banco_id " +
      "JOIN zelto_gastos g ON g.id = p.gasto_id LEFT JOIN zelto_asientos a ON a.id = p.asiento_id " +
      "WHERE a.id IS NULL OR a.origen <> 'pago' OR a.origen_id IS NOT p.id OR a.moneda IS NOT g.moneda " +
      "OR b.moneda IS NOT g.moneda " +
      "OR a.estado <> CASE WHEN p.anulado IS NULL THEN 'mayorizado' ELSE 'revertido' END " +
      "OR (SELECT sum(haber_c) FROM zelto_asiento_lineas l WHERE l.asiento_id = a.id AND l.cuenta_id = b.cuenta_contable_id) " +
      "IS NOT p.monto_c " +
      "OR (p.anulado IS NOT NULL AND NOT EXISTS (SELECT 1 FROM zelto_asientos r WHERE r.id = p.asiento_anulacion_id " +
      "AND r.revierte_id = p.asiento_id AND r.origen = 'pago_anulado' AND r.origen_id = p.id))",
  },
  {
    que: "pago sin exactamente un movimiento de salida igual a él",
    sql:
      "SELECT p.id FROM zelto_pagos p JOIN zelto_gastos g ON g.id = p.gasto_id WHERE " +
      "(SELECT count(*) FROM zelto_movimientos m WHERE m.origen = 'pago' AND m.origen_id = p.id) <> 1 " +
      "OR NOT EXISTS (SELECT 1 FROM zelto_movimientos m WHERE m.origen = 'pago' AND m.origen_id = p.id " +
      "AND m.tipo = 'egreso' AND m.monto_c = p.monto_c AND m.cuenta_banco_id = p.cuenta_banco_id AND m.fecha = p.fecha " +
      "AND m.asiento_id = p.asiento_id AND m.categoria_id = g.categoria_id " +
      "AND (m.anulado IS NULL) = (p.anulado IS NULL) AND m.asiento_anulacion_id IS p.asiento_anulacion_id)",
  },
  {
    que: "movimiento de pago sin su pago",
    sql:
      "SELECT m.id FROM zelto_movimientos m WHERE m.origen = 'pago' " +
      "AND NOT EXISTS (SELECT 1 FROM zelto_pagos p WHERE p.id = m.origen_id)",
  },
  {
    que: "adjunto de un gasto que no existe",
    sql:
      "SELECT a.nombre FROM zelto_adjuntos a WHERE a.entidad = 'gasto' " +
      "AND NOT EXISTS (SELECT 1 FROM zelto_gastos g WHERE g.id = a.entidad_id)",
  },
];

export async function fallasDeCompras(): Promise<string[]> {
  const fallas: string[] = [];
  for (const { que, sql } of FALLAS) {
    for (const fila of await consultar(sql)) fallas.push(`${que}: ${JSON.stringify(fila)}`);
  }
  return fallas;
}

export function describirCompras(nombre: string, cuerpo: (pasarela: () => Pasarela) => void): void {
  describirTesoreria(nombre, (pasarela) => {
    afterEach(async () => {
      expect(await fallasDeCompras()).toEqual([]);
    });
    cuerpo(pasarela);
  });
}

// An active account of the person's, made as the funds module makes it; `activa: 0`
// then closes it by hand, since no screen does.
let cuentas = 0;
export async function cuentaDePrueba(moneda = "CRC", extra: { activa?: 0 | 1; nombre?: string } = {}): Promise<string> {
  cuentas += 1;
  const id = await crearCuentaBanco({
    nombre: extra.nombre ?? `Banco ${moneda} ${cuentas}`,
    tipo: "banco",
    moneda,
    saldo_inicial_c: 0,
    fecha_inicial: "2025-01-01",
  });
  if (extra.activa === 0) {
    await ejecutarLote([{ sql: "UPDATE zelto_cuentas_banco SET activa = 0 WHERE id = ?1", params: [id] }]);
  }
  return id;
}

// The balance of an account as the books give it: debits less credits on its sub-account.
export async function saldoDeCuenta(cuentaId: string): Promise<number> {
  const fila = await consultarUno<{ saldo: number }>(
    "SELECT coalesce(sum(l.debe_c - l.haber_c), 0) AS saldo FROM zelto_cuentas_banco b " +
      "JOIN zelto_asiento_lineas l ON l.cuenta_id = b.cuenta_contable_id " +
      "JOIN zelto_asientos a ON a.id = l.asiento_id AND a.estado IN ('mayorizado','revertido') WHERE b.id = ?1",
    [cuentaId],
  );
  return fila?.saldo ?? 0;
}

// A pending expense of 1,000.00 without tax unless told otherwise.
export function gasto(extra: Partial<DatosGasto> = {}): DatosGasto {
  return {
    descripcion: "Compra de prueba",
    categoria_id: "cat-otros-gastos",
    fecha: "2025-03-04",
    moneda: "CRC",
    subtotal_c: 100_000,
    tasa: 0,
    ...extra,
  };
}

export function registrar(extra: Partial<DatosGasto> = {}): Promise<string> {
  return registrarGasto(gasto(extra));
}

export async function filaDeGasto(id: string) {
  return (await consultarUno<Record<string, unknown>>("SELECT * FROM zelto_gastos WHERE id = ?1", [id]))!;
}

// How many rows each table that an action writes holds: what a refused action must
// leave as it was.
export interface Conteos {
  asientos: number;
  lineas: number;
  gastos: number;
  pagos: number;
  movimientos: number;
  adjuntos: number;
  proveedores: number;
  numero: number;
  estados: string | null;
}

export async function conteos(): Promise<Conteos> {
  const fila = await consultarUno<Conteos>(
    "SELECT (SELECT count(*) FROM zelto_asientos) AS asientos, (SELECT count(*) FROM zelto_asiento_lineas) AS lineas, " +
      "(SELECT count(*) FROM zelto_gastos) AS gastos, (SELECT count(*) FROM zelto_pagos) AS pagos, " +
      "(SELECT count(*) FROM zelto_movimientos) AS movimientos, (SELECT count(*) FROM zelto_adjuntos) AS adjuntos, " +
      "(SELECT count(*) FROM zelto_proveedores) AS proveedores, " +
      "(SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento') AS numero, " +
      "(SELECT group_concat(id || ':' || estado || ':' || pagado_c) FROM zelto_gastos) AS estados",
  );
  return fila!;
}

// Runs `entre` through the real gateway just before the next batch of the code under
// test reaches it: another action that lands between that code's read and its write.
export function antesDelLote(pasarela: Pasarela, entre: () => Promise<unknown>): void {
  ponerPuente({
    ...pasarela.puente,
    invocar: async (comando, args) => {
      if (comando === "zelto_ejecutar") {
        ponerPuente(pasarela.puente);
        await entre();
      }
      return pasarela.puente.invocar(comando, args);
    },
  });
}
