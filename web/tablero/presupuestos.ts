// Budgets: a planned amount for a period, set against what actually left the person's
// accounts in it (manual outgoings and payments of expenses, never transfers,
// collections or opening balances), and the editor's rules for its dates.
import { esFechaReal, exigirFecha, finMes, inicioMes, mesSiguiente } from "../capaDatos/fechas";
import { nuevoId } from "../capaDatos/ids";
import { exigirLargo, pasaDelLargo } from "../capaDatos/largos";
import { consultar, ejecutarLote, type Preparado } from "../capaDatos/sql";
import { ErrorTablero, type CodigoTablero } from "./errorTablero";
import { porcentajeDe } from "./proporciones";

export const PERIODOS = ["mensual", "trimestral", "anual", "personalizado"] as const;
export type Periodo = (typeof PERIODOS)[number];

export interface Presupuesto {
  id: string;
  nombre: string;
  periodo: Periodo;
  desde: string;
  hasta: string;
  monto_c: number;
  moneda: string;
  categoria_id: string | null;
  creado: string;
}

export interface FilaPresupuesto extends Presupuesto {
  categoria: string | null;
  gastado_c: number;
}

export interface PresupuestoNuevo {
  id?: string | null;
  nombre: string;
  periodo: Periodo;
  desde: string;
  hasta: string;
  monto_c: number;
  moneda: string;
  categoria_id?: string | null;
}

// What left the accounts of the budget's currency in its days: outgoing movements made
// by hand or by a payment, not voided, of its category when it has one. A card is one
// of the person's accounts too, so what is paid with it counts.
const GASTADO =
  "coalesce((SELECT sum(m.monto_c) FROM zelto_movimientos m JOIN zelto_cuentas_banco cb ON cb.id = m.cuenta_banco_id " +
  "WHERE m.tipo = 'egreso' AND m.anulado IS NULL AND m.origen IN ('manual','pago') AND cb.moneda = p.moneda " +
  "AND m.fecha BETWEEN p.desde AND p.hasta AND (p.categoria_id IS NULL OR m.categoria_id = p.categoria_id)), 0)";

// Newest period first; of one start, the latest made first.
export function listarPresupuestos(): Promise<FilaPresupuesto[]> {
  return consultar<FilaPresupuesto>(
    `SELECT p.*, c.nombre AS categoria, ${GASTADO} AS gastado_c FROM zelto_presupuestos p ` +
      "LEFT JOIN zelto_categorias c ON c.id = p.categoria_id ORDER BY p.desde DESC, p.rowid DESC",
  );
}

// One statement: the new budget with a new id, or the update of the one given.
export const LARGO_NOMBRE_PRESUPUESTO = 80;

export function armarPresupuesto(datos: PresupuestoNuevo): Preparado {
  const nombre = (datos.nombre ?? "").trim();
  if (nombre === "") throw new ErrorTablero("nombre_requerido");
  exigirLargo([nombre, LARGO_NOMBRE_PRESUPUESTO]);
  if (!Number.isSafeInteger(datos.monto_c) || datos.monto_c <= 0) throw new ErrorTablero("monto_invalido");
  exigirFecha(datos.desde, datos.hasta);
  if (datos.hasta < datos.desde) throw new ErrorTablero("fechas_invalidas");
  if (!calzaConPeriodo(datos.periodo, datos.desde, datos.hasta)) throw new ErrorTablero("periodo_no_calza");
  const valores = [
    nombre,
    datos.periodo,
    datos.desde,
    datos.hasta,
    datos.monto_c,
    datos.moneda,
    datos.categoria_id ?? null,
  ];
  if (datos.id) {
    return {
      id: datos.id,
      sentencias: [
        {
          sql:
            "UPDATE zelto_presupuestos SET nombre = ?2, periodo = ?3, desde = ?4, hasta = ?5, monto_c = ?6, " +
            "moneda = ?7, categoria_id = ?8 WHERE id = ?1",
          params: [datos.id, ...valores],
        },
      ],
    };
  }
  const id = nuevoId();
  return {
    id,
    sentencias: [
      {
        sql:
          "INSERT INTO zelto_presupuestos (id, nombre, periodo, desde, hasta, monto_c, moneda, categoria_id) " +
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
        params: [id, ...valores],
      },
    ],
  };
}

export async function guardarPresupuesto(datos: PresupuestoNuevo): Promise<string> {
  const { id, sentencias } = armarPresupuesto(datos);
  await ejecutarLote(sentencias);
  return id;
}

export async function borrarPresupuesto(id: string): Promise<void> {
  await ejecutarLote([{ sql: "DELETE FROM zelto_presupuestos WHERE id = ?1", params: [id] }]);
}

// The share spent as its card shows it: a whole percent, halves upward.
export function porcentajeGastado(p: Pick<FilaPresupuesto, "gastado_c" | "monto_c">): number {
  return porcentajeDe(p.gastado_c, p.monto_c);
}

export type TonoAvance = "normal" | "aviso" | "error";

// The bar's colour: a fixed 90 % warns whatever the alerts' own threshold.
export function tonoDeAvance(pct: number): TonoAvance {
  if (pct >= 100) return "error";
  if (pct >= 90) return "aviso";
  return "normal";
}

// What the editor's "Hasta" becomes when a period is chosen: the end of `desde`'s month,
// of the second month after it, or of its year; a custom period keeps the end it had.
export function hastaDePeriodo(periodo: Periodo, desde: string, hasta: string, hoy: string): string {
  const base = desde === "" ? inicioMes(hoy) : desde;
  switch (periodo) {
    case "mensual":
      return finMes(base);
    case "trimestral":
      return finMes(mesSiguiente(mesSiguiente(base)));
    case "anual":
      return `${base.slice(0, 4)}-12-31`;
    case "personalizado":
      return hasta === "" ? desde : hasta;
  }
}

// Whether a span is the period it is labelled with: a month, a quarter or a year ends
// where choosing that period from the start would end it; a custom span is any span.
// A "Mensual" budget that covers three months would read as three times over.
export function calzaConPeriodo(periodo: Periodo, desde: string, hasta: string): boolean {
  return periodo === "personalizado" || hasta === hastaDePeriodo(periodo, desde, hasta, desde);
}

// The end the editor shows once the start or the period changes: it follows them until
// the person types an end of their own, which stays as typed (and is judged under its
// field) until a period is chosen again. A start that is no real day yet moves nothing.
export function hastaQueSigue(periodo: Periodo, desde: string, hasta: string, propio: boolean): string {
  if (propio || !esFechaReal(desde)) return hasta;
  return hastaDePeriodo(periodo, desde, hasta, desde);
}

// The error under "Hasta": an end before the start, or one that is not the end of the
// period chosen.
export function errorDeHasta(periodo: Periodo, desde: string, hasta: string): CodigoTablero | null {
  if (!esFechaReal(desde) || !esFechaReal(hasta)) return null;
  if (hasta < desde) return "fechas_invalidas";
  return calzaConPeriodo(periodo, desde, hasta) ? null : "periodo_no_calza";
}

// What the editor holds: the amount as its field reads it (null while it is no amount).
export interface FormaPresupuesto {
  nombre: string;
  periodo: Periodo;
  monto_c: number | null;
  desde: string;
  hasta: string;
}

// "Guardar" acts only on a name, an amount above zero and a span in order that is the
// period chosen.
export function presupuestoListo(f: FormaPresupuesto): boolean {
  return (
    f.nombre.trim() !== "" &&
    !pasaDelLargo(f.nombre, LARGO_NOMBRE_PRESUPUESTO) &&
    f.monto_c !== null &&
    f.monto_c > 0 &&
    esFechaReal(f.desde) &&
    esFechaReal(f.hasta) &&
    errorDeHasta(f.periodo, f.desde, f.hasta) === null
  );
}

export const VISTAS_PRESUPUESTO = ["presupuestos", "prevision", "alertas"] as const;
export type VistaPresupuesto = (typeof VISTAS_PRESUPUESTO)[number];

// The section's tab: the one asked for when it is one of the three, else the budgets.
export function vistaDePresupuesto(vista: string | null | undefined): VistaPresupuesto {
  return (VISTAS_PRESUPUESTO as readonly string[]).includes(vista ?? "") ? (vista as VistaPresupuesto) : "presupuestos";
}
