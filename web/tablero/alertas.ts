// Today's alerts, worked out on demand from the books and the person's thresholds:
// seven classes in a fixed order, each appending its own. Nothing is stored or sent.
import type { Ajustes, Alertas } from "../capaDatos/ajustes";
import { diasEntre, fechaDeHoy, mesAnterior, sumarDias } from "../capaDatos/fechas";
import { entre, type Forma } from "../capaDatos/lectorDeNumeros";
import { consultar } from "../capaDatos/sql";
import type { GastoListado } from "../cuentasPorPagar";
import type { FilaDocumento } from "../documentosVenta";
import { liquidacionIva } from "../impuestosYCambio";
import { listarCuentasBanco } from "../tesoreria";
import { preverCaja } from "./prevision";
import { listarPresupuestos, porcentajeGastado } from "./presupuestos";
import { alcanzaVeces, vecesElPromedio } from "./proporciones";

export const CLASES_ALERTA = [
  "saldo_minimo",
  "factura_atrasada",
  "gasto_por_vencer",
  "presupuesto",
  "impuesto",
  "gasto_raro",
  "prevision_negativa",
] as const;

export type ClaseAlerta = (typeof CLASES_ALERTA)[number];
export type NivelAlerta = "atencion" | "aviso";

export type DatosAlerta = Record<string, string | number>;

export interface Alerta {
  clase: ClaseAlerta;
  nivel: NivelAlerta;
  datos: DatosAlerta;
}

// At most this many overdue invoices and expenses falling due are listed.
export const MAXIMO_POR_CLASE = 20;
export const DIAS_POR_VENCER = 7;
export const DIAS_GASTO_RECIENTE = 14;
export const DIAS_PROMEDIO_GASTO = 180;
export const HORIZONTE_ALERTA = 60;
// Below this an ordinary expense would count as unusual.
export const VECES_MINIMAS = 1.5;

// What an alert reads of an overdue invoice.
export type FacturaAtrasada = Pick<FilaDocumento, "numero" | "cliente" | "vence" | "moneda" | "total_c" | "aplicado_c">;

// Issued invoices that still carry a balance.
const ABIERTAS = "d.tipo = 'factura' AND d.estado = 'emitida' AND d.total_c > d.aplicado_c";

// The first open invoices at least `atraso` days past their due date, the oldest due
// first, in the order of the receivables' own list, read in the order of its index up to
// the last day late enough: the database picks them, so a decade of open invoices costs
// no more than the few an alert names. Whole days late, so a stored threshold with a
// fraction asks for the next whole day.
export const SQL_FACTURAS_ATRASADAS =
  "SELECT d.numero, c.nombre AS cliente, d.vence, d.moneda, d.total_c, d.aplicado_c " +
  "FROM zelto_documentos d JOIN zelto_clientes c ON c.id = d.cliente_id " +
  `WHERE ${ABIERTAS} AND d.vence IS NOT NULL AND d.vence <> '' AND coalesce(d.vence, d.fecha) <= ?1 ` +
  "ORDER BY coalesce(d.vence, d.fecha), d.fecha, d.numero LIMIT ?2";

export function facturasAtrasadas(hoy: string, atraso: number): Promise<FacturaAtrasada[]> {
  if (Number.isNaN(atraso) || atraso === Infinity) return Promise.resolve([]);
  return consultar<FacturaAtrasada>(SQL_FACTURAS_ATRASADAS, [
    sumarDias(hoy, -Math.max(Math.ceil(atraso), 0)),
    MAXIMO_POR_CLASE,
  ]);
}

export interface PorCobrar {
  porCobrar_c: number;
  vencido_c: number;
}

// What the open invoices of the currency (?1) still carry, and the part already past due
// (due before ?2, today), summed by the database from the index that holds all of it.
export const SQL_POR_COBRAR_EN =
  "SELECT coalesce(sum(d.total_c - d.aplicado_c), 0) AS porCobrar_c, " +
  "coalesce(sum(CASE WHEN d.vence IS NOT NULL AND d.vence <> '' AND d.vence < ?2 " +
  "THEN d.total_c - d.aplicado_c ELSE 0 END), 0) AS vencido_c " +
  `FROM zelto_documentos d JOIN zelto_clientes c ON c.id = d.cliente_id WHERE ${ABIERTAS} AND d.moneda = ?1`;

export async function porCobrarEn(moneda: string, hoy: string): Promise<PorCobrar> {
  const [fila] = await consultar<PorCobrar>(SQL_POR_COBRAR_EN, [moneda, hoy]);
  return fila ?? { porCobrar_c: 0, vencido_c: 0 };
}

// What the alerts read of an expense.
export type GastoDeAlerta = Pick<
  GastoListado,
  "id" | "descripcion" | "fecha" | "vence" | "estado" | "categoria_id" | "moneda" | "total_c" | "pagado_c"
>;

// The expenses not voided of one category, currency and day: how many and their totals.
export interface GastosDelDia {
  categoria_id: string;
  moneda: string;
  fecha: string;
  n: number;
  suma_c: number;
}

const GASTO_DE_ALERTA =
  "SELECT g.id, g.descripcion, g.fecha, g.vence, g.estado, g.categoria_id, g.moneda, g.total_c, g.pagado_c " +
  "FROM zelto_gastos g JOIN zelto_categorias c ON c.id = g.categoria_id ";
// The order of the expenses' list, so alerts of equal rank keep its order.
const ORDEN_DE_LISTA = "g.fecha DESC, g.creado DESC, g.rowid DESC";

// Only what an alert can look at, chosen and summed by the database: the expenses not
// voided of the last 14 days up to today (those that may be unusual), the first pending
// ones falling due within the week, and the day totals by category and currency from 180
// days before the first day an unusual one may fall on (the oldest any average reaches).
export async function gastosDeAlertas(
  hoy: string,
): Promise<{ recientes: GastoDeAlerta[]; porVencer: GastoDeAlerta[]; porDia: GastosDelDia[] }> {
  const [recientes, porVencer, porDia] = await Promise.all([
    consultar<GastoDeAlerta>(
      `${GASTO_DE_ALERTA}WHERE g.estado <> 'anulado' AND g.fecha BETWEEN ?1 AND ?2 ORDER BY ${ORDEN_DE_LISTA}`,
      [sumarDias(hoy, -DIAS_GASTO_RECIENTE), hoy],
    ),
    consultar<GastoDeAlerta>(
      `${GASTO_DE_ALERTA}WHERE g.estado = 'pendiente' AND g.vence IS NOT NULL AND g.vence <> '' ` +
        `AND g.vence BETWEEN ?1 AND ?2 ORDER BY g.vence, ${ORDEN_DE_LISTA} LIMIT ?3`,
      [hoy, sumarDias(hoy, DIAS_POR_VENCER), MAXIMO_POR_CLASE],
    ),
    consultar<GastosDelDia>(
      "SELECT g.categoria_id, g.moneda, g.fecha, count(*) AS n, sum(g.total_c) AS suma_c " +
        "FROM zelto_gastos g JOIN zelto_categorias c ON c.id = g.categoria_id " +
        "WHERE g.estado <> 'anulado' AND g.fecha >= ?1 GROUP BY g.categoria_id, g.moneda, g.fecha",
      [sumarDias(hoy, -DIAS_GASTO_RECIENTE - DIAS_PROMEDIO_GASTO)],
    ),
  ]);
  return { recientes, porVencer, porDia };
}

// Expenses of the same category and currency, other than this one (which the day totals
// hold), from 180 days before its date on: their count and the sum of their totals.
function promedioDeOtros(gasto: GastoDeAlerta, porDia: readonly GastosDelDia[]): { n: number; suma: number } {
  const desde = sumarDias(gasto.fecha, -DIAS_PROMEDIO_GASTO);
  let n = -1;
  let suma = -gasto.total_c;
  for (const d of porDia) {
    if (d.categoria_id !== gasto.categoria_id || d.moneda !== gasto.moneda || d.fecha < desde) continue;
    n += d.n;
    suma += d.suma_c;
  }
  return { n, suma };
}

// Unusual expenses among those of the last 14 days up to today: one dated later has not
// happened yet, so it is no candidate (it still counts in the others' averages).
export function gastosRaros(
  recientes: readonly GastoDeAlerta[],
  porDia: readonly GastosDelDia[],
  umbrales: Pick<Alertas, "gastoRaroVeces">,
  hoy: string,
): Alerta[] {
  const desde = sumarDias(hoy, -DIAS_GASTO_RECIENTE);
  const veces = Math.max(umbrales.gastoRaroVeces, VECES_MINIMAS);
  const alertas: Alerta[] = [];
  for (const g of recientes) {
    if (g.estado === "anulado" || g.fecha < desde || g.fecha > hoy || g.categoria_id === null) continue;
    const { n, suma } = promedioDeOtros(g, porDia);
    if (n === 0 || suma <= 0 || !alcanzaVeces(g.total_c, suma, n, veces)) continue;
    alertas.push({
      clase: "gasto_raro",
      nivel: "aviso",
      datos: {
        descripcion: g.descripcion,
        veces: vecesElPromedio(g.total_c, suma, n),
        total_c: g.total_c,
        moneda: g.moneda,
      },
    });
  }
  return alertas;
}

// The pending expenses falling due within the week, as the database picked them.
function porVencer(gastos: readonly GastoDeAlerta[], hoy: string): Alerta[] {
  return gastos.map((g) => ({
    clase: "gasto_por_vencer",
    nivel: "aviso",
    datos: {
      descripcion: g.descripcion,
      dias: diasEntre(hoy, g.vence!),
      saldo_c: g.total_c - g.pagado_c,
      moneda: g.moneda,
    },
  }));
}

export async function calcularAlertas(ajustes: Ajustes, hoy: string = fechaDeHoy()): Promise<Alerta[]> {
  const umbrales = ajustes.alertas;
  // At least that many days late.
  const atraso = Math.max(umbrales.atrasoDias, 0);
  const [cuentas, facturas, gastos, presupuestos, iva, prevision] = await Promise.all([
    umbrales.saldoMinimo ? listarCuentasBanco() : Promise.resolve([]),
    facturasAtrasadas(hoy, atraso),
    gastosDeAlertas(hoy),
    listarPresupuestos(),
    ajustes.perfil === "personal" ? Promise.resolve(null) : liquidacionIva(mesAnterior(hoy), ajustes),
    preverCaja(ajustes.moneda, HORIZONTE_ALERTA, hoy),
  ]);
  const alertas: Alerta[] = [];

  for (const c of cuentas) {
    if (c.alerta_minimo_c === null || !(c.saldo_c < c.alerta_minimo_c)) continue;
    alertas.push({
      clase: "saldo_minimo",
      nivel: "atencion",
      datos: { cuenta: c.nombre, saldo_c: c.saldo_c, minimo_c: c.alerta_minimo_c, moneda: c.moneda },
    });
  }

  for (const f of facturas) {
    alertas.push({
      clase: "factura_atrasada",
      nivel: "atencion",
      datos: {
        numero: f.numero ?? "",
        cliente: f.cliente,
        dias: diasEntre(f.vence!, hoy),
        saldo_c: f.total_c - f.aplicado_c,
        moneda: f.moneda,
      },
    });
  }

  alertas.push(...porVencer(gastos.porVencer, hoy));

  for (const p of presupuestos) {
    if (p.desde > hoy || p.hasta < hoy) continue;
    const pct = porcentajeGastado(p);
    if (!(pct >= umbrales.presupuestoPct)) continue;
    alertas.push({ clase: "presupuesto", nivel: pct >= 100 ? "atencion" : "aviso", datos: { nombre: p.nombre, pct } });
  }

  if (iva !== null && iva.documentos > 0) {
    const dias = diasEntre(hoy, iva.vence);
    if (dias >= 0 && dias <= Math.max(umbrales.diasAntesImpuesto, 0)) {
      alertas.push({ clase: "impuesto", nivel: "atencion", datos: { dias, vence: iva.vence, monto_c: iva.aPagar_c } });
    }
  }

  alertas.push(...gastosRaros(gastos.recientes, gastos.porDia, umbrales, hoy));

  const negativo = prevision.suficiente ? prevision.puntos.find((p) => p.saldo_c < 0) : undefined;
  if (negativo) {
    alertas.push({
      clase: "prevision_negativa",
      nivel: "atencion",
      datos: { fecha: negativo.fecha, moneda: ajustes.moneda },
    });
  }
  return alertas;
}

// The amount an alert's text shows: an account's or an invoice's balance in its own
// currency, the tax in colones, or an expense's total in its own currency.
export function montoDeAlerta(datos: DatosAlerta, dinero: (centimos: number, moneda: string) => string): string {
  const moneda = typeof datos.moneda === "string" ? datos.moneda : "CRC";
  if (typeof datos.saldo_c === "number") return dinero(datos.saldo_c, moneda);
  if (typeof datos.monto_c === "number") return dinero(datos.monto_c, "CRC");
  if (typeof datos.total_c === "number") return dinero(datos.total_c, moneda);
  return "";
}

export type ClaveUmbral = Exclude<keyof Alertas, "saldoMinimo">;

// The number fields of "Cuándo avisarme", each with the numbers it takes (a text
// outside them is refused under the field and holds the save) and the value an empty
// field stands for.
export const CAMPOS_UMBRAL: readonly { clave: ClaveUmbral; forma: Forma; siNo: number }[] = [
  { clave: "atrasoDias", forma: entre(0, 365), siNo: 0 },
  { clave: "presupuestoPct", forma: entre(10, 100), siNo: 90 },
  { clave: "diasAntesImpuesto", forma: entre(0, 15), siNo: 0 },
  { clave: "gastoRaroVeces", forma: entre(1.5, 100, 1), siNo: 3 },
];

// What each field holds: its number, or null while it is empty or refused.
export type FormaUmbrales = { saldoMinimo: boolean } & Record<ClaveUmbral, number | null>;

export function formaDeUmbrales(alertas: Alertas): FormaUmbrales {
  return {
    saldoMinimo: alertas.saldoMinimo,
    atrasoDias: alertas.atrasoDias,
    presupuestoPct: alertas.presupuestoPct,
    diasAntesImpuesto: alertas.diasAntesImpuesto,
    gastoRaroVeces: alertas.gastoRaroVeces,
  };
}

// The whole setting as "Guardar" stores it.
export function umbralesDeForma(forma: FormaUmbrales): Alertas {
  const r = { saldoMinimo: forma.saldoMinimo } as Alertas;
  for (const c of CAMPOS_UMBRAL) r[c.clave] = forma[c.clave] ?? c.siNo;
  return r;
}
