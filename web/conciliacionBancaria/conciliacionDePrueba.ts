// Test helper: groups of reconciliation tests against the real gateway after each of
// which the books, the funds accounts, sales and purchases hold their invariants, and so
// do the statement lines: a reconciled line points at live movements of its account and
// direction (one, or several that a group adds) that add up to its amount, they are marked
// and no other line claims them, no marked movement is left without its line, and every
// stored line has a real date and an amount of whole cents other than zero.
import { afterEach, expect } from "vitest";

import { montoParaEditar } from "../capaDatos/montos";
import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { consultar, consultarUno } from "../capaDatos/sql";
import { registrarCobro } from "../cuentasPorCobrar/cobros";
import { describirCompras } from "../cuentasPorPagar/comprasDePrueba";
import { crearCliente, facturaEmitida, fallasDeVentas, linea } from "../documentosVenta/ventasDePrueba";
import { registrarMovimiento, type TipoMovimiento } from "../tesoreria";
import { conciliarConMovimiento } from "./conciliar";
import { leerEstadoCuenta } from "./estadoDeCuenta";
import { leerFechaBanco } from "./lecturaBanco";
import { guardarLineas, listarLineas, type LineaBanco } from "./lineas";

// A line's movements: the one its movimiento_id names and those of its group.
const DE_LA_LINEA =
  "(SELECT l.movimiento_id AS id UNION ALL SELECT k.movimiento_id FROM zelto_lineas_banco_movimientos k " +
  "WHERE k.linea_id = l.id)";

const FALLAS: { que: string; sql: string }[] = [
  {
    que: "línea conciliada sin movimientos vivos de su cuenta y dirección que sumen su monto",
    sql:
      "SELECT l.id FROM zelto_lineas_banco l WHERE l.estado = 'conciliada' AND (l.movimiento_id IS NULL OR " +
      `(SELECT count(m.id) <> count(*) OR sum(m.monto_c) IS NOT abs(l.monto_c) OR max(m.conciliado <> 1 ` +
      "OR m.anulado IS NOT NULL OR m.cuenta_banco_id <> l.cuenta_banco_id OR (l.monto_c > 0) <> (m.tipo = 'ingreso')) " +
      `FROM ${DE_LA_LINEA} x LEFT JOIN zelto_movimientos m ON m.id = x.id))`,
  },
  {
    que: "línea sin conciliar que apunta a un movimiento",
    sql:
      "SELECT l.id, l.estado FROM zelto_lineas_banco l WHERE l.estado <> 'conciliada' AND (l.movimiento_id IS NOT NULL " +
      "OR EXISTS (SELECT 1 FROM zelto_lineas_banco_movimientos k WHERE k.linea_id = l.id))",
  },
  {
    que: "movimiento marcado como conciliado sin exactamente una línea que lo nombre",
    sql:
      "SELECT m.id, m.origen FROM zelto_movimientos m WHERE m.conciliado NOT IN (0, 1) " +
      "OR (m.conciliado = 1 AND m.origen <> 'apertura' AND (SELECT count(*) FROM zelto_lineas_banco l " +
      "WHERE l.movimiento_id = m.id AND l.estado = 'conciliada') + (SELECT count(*) FROM " +
      "zelto_lineas_banco_movimientos k WHERE k.movimiento_id = m.id) <> 1) " +
      "OR (m.conciliado = 0 AND (EXISTS (SELECT 1 FROM zelto_lineas_banco l WHERE l.movimiento_id = m.id) " +
      "OR EXISTS (SELECT 1 FROM zelto_lineas_banco_movimientos k WHERE k.movimiento_id = m.id)))",
  },
  {
    que: "línea con una fecha o un monto que no lo son",
    sql:
      "SELECT id, fecha, monto_c FROM zelto_lineas_banco WHERE typeof(monto_c) <> 'integer' OR monto_c = 0 " +
      "OR fecha NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' OR date(fecha) IS NOT fecha",
  },
];

export async function fallasDeConciliacion(): Promise<string[]> {
  const fallas: string[] = [];
  for (const { que, sql } of FALLAS) {
    for (const fila of await consultar(sql)) fallas.push(`${que}: ${JSON.stringify(fila)}`);
  }
  return fallas;
}

export function describirConciliacion(nombre: string, cuerpo: (pasarela: () => Pasarela) => void): void {
  describirCompras(nombre, (pasarela) => {
    afterEach(async () => {
      expect(await fallasDeVentas()).toEqual([]);
      expect(await fallasDeConciliacion()).toEqual([]);
    });
    cuerpo(pasarela);
  });
}

// A statement text read for the account and every line stored, as the review's
// "Guardar las líneas" does when nothing is ticked; answers the account's pending lines.
export async function importar(cuentaId: string, texto: string, archivo = "estado.csv"): Promise<LineaBanco[]> {
  const leido = await leerEstadoCuenta(cuentaId, texto);
  await guardarLineas(cuentaId, archivo, leido.lineas);
  return listarLineas(cuentaId, "pendiente");
}

// One stored line of the account, from a one-line statement; the date as a bank writes it.
export async function lineaDePrueba(
  cuentaId: string,
  fecha: string,
  montoC: number,
  descripcion = "Línea",
): Promise<LineaBanco> {
  const texto = `Fecha;Detalle;Monto\n${fecha};${descripcion};${montoParaEditar(montoC)}`;
  const lineas = await importar(cuentaId, texto);
  const leida = leerFechaBanco(fecha);
  const linea = lineas.find((l) => l.fecha === leida && l.monto_c === montoC && l.descripcion === descripcion);
  if (linea === undefined) throw new Error(`no se guardó la línea ${fecha} ${montoC}`);
  return linea;
}

// Reconciles a movement as the screen does: a line of its account's statement with its
// day, amount and direction, matched to it. Answers the line, which
// `deshacerConciliacion` undoes.
export async function conciliarMovimiento(movimientoId: string): Promise<string> {
  const m = await consultarUno<{ cuenta_banco_id: string; fecha: string; tipo: string; monto_c: number }>(
    "SELECT cuenta_banco_id, fecha, tipo, monto_c FROM zelto_movimientos WHERE id = ?1",
    [movimientoId],
  );
  if (m === null) throw new Error(`no hay movimiento ${movimientoId}`);
  const monto = m.tipo === "ingreso" ? m.monto_c : -m.monto_c;
  const linea = await lineaDePrueba(m.cuenta_banco_id, m.fecha, monto, `Conciliación ${movimientoId}`);
  await conciliarConMovimiento(linea.id, movimientoId);
  return linea.id;
}

// A manual movement of the account with a seeded category of its direction.
export function movimientoDePrueba(
  cuentaId: string,
  tipo: TipoMovimiento,
  montoC: number,
  fecha: string,
  descripcion = "Movimiento de prueba",
): Promise<string> {
  return registrarMovimiento({
    cuenta_banco_id: cuentaId,
    tipo,
    monto_c: montoC,
    fecha,
    categoria_id: tipo === "ingreso" ? "cat-otros-ingresos" : "cat-otros-gastos",
    descripcion,
  });
}

// Exempt invoices of one client collected whole by one transfer into the account: a
// collection each, all of one date and reference. Answers the collections and their
// movements, in the order of the amounts.
export async function cobrosDeUnaTransferencia(
  cuenta: string,
  montos: number[],
  { referencia = "TR-88", cliente = `Quesos ${Math.random()}` }: { referencia?: string; cliente?: string } = {},
): Promise<{ cobros: string[]; movimientos: [string, ...string[]] }> {
  const clienteId = await crearCliente(cliente);
  const cobros: string[] = [];
  for (const monto of montos) {
    const factura = await facturaEmitida(clienteId, [linea("Queso tierno", 1, monto, 0)]);
    cobros.push(
      await registrarCobro({
        documento_id: factura,
        fecha: "2026-11-03",
        monto_c: monto,
        cuenta_banco_id: cuenta,
        metodo: "Transferencia",
        referencia,
        confirmado: true,
      }),
    );
  }
  const movimientos: string[] = [];
  for (const cobro of cobros) {
    const fila = await consultarUno<{ id: string }>("SELECT id FROM zelto_movimientos WHERE origen_id = ?1", [cobro]);
    movimientos.push(fila!.id);
  }
  return { cobros, movimientos: movimientos as [string, ...string[]] };
}

export async function filaDeLinea(id: string) {
  return (await consultarUno<LineaBanco>("SELECT * FROM zelto_lineas_banco WHERE id = ?1", [id]))!;
}

export async function filaDeMovimiento(id: string) {
  return (await consultarUno<Record<string, unknown>>("SELECT * FROM zelto_movimientos WHERE id = ?1", [id]))!;
}

// The rows a refused reconciliation must leave as they were.
export async function fotografia(): Promise<Record<string, unknown>> {
  return (await consultarUno(
    "SELECT (SELECT count(*) FROM zelto_asientos) AS asientos, (SELECT count(*) FROM zelto_movimientos) AS movimientos, " +
      "(SELECT count(*) FROM zelto_pagos) AS pagos, (SELECT count(*) FROM zelto_cobros) AS cobros, " +
      "(SELECT group_concat(id || ':' || estado || ':' || coalesce(movimiento_id, '-'), ' ') FROM zelto_lineas_banco) AS lineas, " +
      "(SELECT group_concat(id || ':' || conciliado || ':' || coalesce(anulado, '-'), ' ') FROM zelto_movimientos) AS marcas, " +
      "(SELECT group_concat(linea_id || ':' || movimiento_id, ' ') FROM zelto_lineas_banco_movimientos) AS grupos, " +
      "(SELECT group_concat(id || ':' || estado || ':' || pagado_c, ' ') FROM zelto_gastos) AS gastos, " +
      "(SELECT group_concat(id || ':' || estado || ':' || aplicado_c, ' ') FROM zelto_documentos) AS facturas, " +
      "(SELECT count(*) FROM zelto_aplicaciones) AS aplicaciones",
  ))!;
}
