// Test helper: groups of tests against the real gateway after each of which the books,
// the funds accounts, sales, purchases, taxes and statement lines hold their invariants,
// and so do the budgets: a name, a period in order, a whole amount above zero. Fixtures that make the
// books with each module's own builders.
import { afterEach, expect } from "vitest";

import { ajustesIniciales, mezclarAjustes, type Ajustes } from "../capaDatos/ajustes";
import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { consultar, consultarUno } from "../capaDatos/sql";
import { fallasDeConciliacion } from "../conciliacionBancaria/conciliacionDePrueba";
import { registrarGasto, registrarPago, type DatosGasto } from "../cuentasPorPagar";
import { crearCliente, facturaEmitida, fallasDeVentas, linea } from "../documentosVenta/ventasDePrueba";
import { describirImpuestos } from "../impuestosYCambio/librosDeImpuestos";
import { crearCuentaBanco, registrarMovimiento, registrarTraslado, type TipoCuentaBanco } from "../tesoreria";

const FALLAS: { que: string; sql: string }[] = [
  {
    que: "presupuesto sin nombre, con el período al revés o un monto que no es un entero positivo",
    sql:
      "SELECT id, nombre, desde, hasta, monto_c FROM zelto_presupuestos WHERE trim(nombre) = '' OR hasta < desde " +
      "OR typeof(monto_c) <> 'integer' OR monto_c <= 0",
  },
];

export async function fallasDeTablero(): Promise<string[]> {
  const fallas: string[] = [];
  for (const { que, sql } of FALLAS) {
    for (const fila of await consultar(sql)) fallas.push(`${que}: ${JSON.stringify(fila)}`);
  }
  return fallas;
}

export function describirTablero(nombre: string, cuerpo: (pasarela: () => Pasarela) => void): void {
  describirImpuestos(nombre, (pasarela) => {
    afterEach(async () => {
      expect(await fallasDeVentas()).toEqual([]);
      expect(await fallasDeConciliacion()).toEqual([]);
      expect(await fallasDeTablero()).toEqual([]);
    });
    cuerpo(pasarela);
  });
}

// Settings as a stored table would give them: the defaults with the members given, so
// a partial `alertas` object keeps the defaults of the members it lacks.
export function ajustesCon(guardados: Record<string, unknown> = {}): Ajustes {
  if (Object.keys(guardados).length === 0) return ajustesIniciales();
  return mezclarAjustes(Object.entries(guardados).map(([clave, valor]) => ({ clave, valor: JSON.stringify(valor) })));
}

let cuentas = 0;

// An account made as the funds screen makes it, with its opening amount on `fecha`.
export async function cuenta(
  extra: {
    nombre?: string;
    tipo?: TipoCuentaBanco;
    moneda?: string;
    saldo_c?: number;
    fecha?: string;
    minimo_c?: number | null;
  } = {},
): Promise<{ id: string; cuenta_contable_id: string }> {
  cuentas += 1;
  const id = await crearCuentaBanco({
    nombre: extra.nombre ?? `Cuenta ${cuentas}`,
    tipo: extra.tipo ?? "banco",
    moneda: extra.moneda ?? "CRC",
    saldo_inicial_c: extra.saldo_c ?? 0,
    fecha_inicial: extra.fecha ?? "2025-01-01",
    alerta_minimo_c: extra.minimo_c ?? null,
  });
  const fila = await consultarUno<{ cuenta_contable_id: string }>(
    "SELECT cuenta_contable_id FROM zelto_cuentas_banco WHERE id = ?1",
    [id],
  );
  return { id, cuenta_contable_id: fila!.cuenta_contable_id };
}

export function salida(cuentaId: string, fecha: string, monto_c: number, categoria_id = "cat-otros-gastos") {
  return registrarMovimiento({ cuenta_banco_id: cuentaId, tipo: "egreso", monto_c, fecha, categoria_id });
}

export function entrada(cuentaId: string, fecha: string, monto_c: number, categoria_id = "cat-otros-ingresos") {
  return registrarMovimiento({ cuenta_banco_id: cuentaId, tipo: "ingreso", monto_c, fecha, categoria_id });
}

export function traslado(desde: string, hacia: string, fecha: string, monto_c: number) {
  return registrarTraslado({ desde, hacia, fecha, monto_c });
}

// A pending expense without tax; paid at once from `pagadoDesde` when given.
export function gastoDe(monto_c: number, extra: Partial<DatosGasto> & { pagadoDesde?: string } = {}) {
  const { pagadoDesde, ...resto } = extra;
  return registrarGasto({
    descripcion: "Gasto de prueba",
    categoria_id: "cat-otros-gastos",
    fecha: "2025-03-04",
    moneda: "CRC",
    subtotal_c: monto_c,
    tasa: 0,
    ...(pagadoDesde ? { pagado: { cuenta_banco_id: pagadoDesde } } : {}),
    ...resto,
  });
}

export function pagar(gastoId: string, cuentaId: string, fecha: string, monto_c: number) {
  return registrarPago(gastoId, { fecha, monto_c, cuenta_banco_id: cuentaId, metodo: "Transferencia" });
}

// An issued invoice of one line (without tax unless given) to a new client.
export async function factura(
  precio_c: number,
  extra: { fecha?: string; vence?: string | null; moneda?: string; cliente?: string; tasa?: number } = {},
): Promise<string> {
  const cliente = await crearCliente(extra.cliente ?? "Cliente de prueba");
  return facturaEmitida(cliente, [linea("Servicio", 1, precio_c, extra.tasa ?? 0)], {
    fecha: extra.fecha ?? "2025-03-04",
    vence: extra.vence ?? null,
    moneda: extra.moneda ?? "CRC",
  });
}
