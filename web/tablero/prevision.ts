// The cash forecast: the average daily change of the bank and cash accounts over the
// last 90 days, projected forward from today's balance in steps of a week. Cards are
// not cash; transfers and opening balances move no money in or out, so they are left
// out of the daily changes though they are part of today's balance.
import { diasEntre, fechaDeHoy, sumarDias } from "../capaDatos/fechas";
import { consultar } from "../capaDatos/sql";
import { ORIGENES_DE_APERTURA, SUBTIPOS_DE_CAJA } from "../estadosFinancieros";
import { cocienteHaciaArriba } from "./proporciones";

export const HORIZONTES = [30, 60, 90, 180, 365] as const;
export const VENTANA_DIAS = 90;

export type MotivoPrevision = "pocos_dias" | "poco_tiempo" | "sin_reciente";

export interface PuntoPrevision {
  fecha: string;
  saldo_c: number;
}

export interface Prevision {
  saldoHoy_c: number;
  diasActivos: number;
  primero: string | null;
  ultimo: string | null;
  promedioDiario_c: number;
  puntos: PuntoPrevision[];
  suficiente: boolean;
  motivo?: MotivoPrevision;
}

export interface NetoDelDia {
  fecha: string;
  neto_c: number;
}

// Entries that move money between the person's own places, or set where they start.
const ORIGENES_SIN_FLUJO = ["traslado", ...ORIGENES_DE_APERTURA];

const lista = (xs: readonly string[]) => xs.map((x) => `'${x}'`).join(", ");

// The days of the window whose cash moved, with how much (never a day that nets to zero),
// from the totals the database keeps of the counted entries by origin: the cost is that of
// the cash accounts' days, not of their lines.
export function netosDeCaja(moneda: string, desde: string, hasta: string): Promise<NetoDelDia[]> {
  return consultar<NetoDelDia>(
    "SELECT s.fecha, sum(s.debe_c) - sum(s.haber_c) AS neto_c FROM zelto_cuentas_contables c " +
      "JOIN zelto_sumas_por_origen s ON s.cuenta_id = c.id AND s.moneda = ?1 AND s.fecha BETWEEN ?2 AND ?3 " +
      `WHERE c.subtipo IN (${lista(SUBTIPOS_DE_CAJA)}) AND s.origen NOT IN (${lista(ORIGENES_SIN_FLUJO)}) ` +
      "GROUP BY s.fecha HAVING sum(s.debe_c) <> sum(s.haber_c) ORDER BY s.fecha",
    [moneda, desde, hasta],
  );
}

// The cash accounts' balance at the end of a day, whatever moved them: from the daily
// totals of those accounts alone.
export async function saldoDeCaja(moneda: string, hasta: string): Promise<number> {
  const [fila] = await consultar<{ saldo_c: number }>(
    "SELECT coalesce(sum(s.debe_c) - sum(s.haber_c), 0) AS saldo_c FROM zelto_cuentas_contables c " +
      "JOIN zelto_sumas_diarias s ON s.cuenta_id = c.id AND s.moneda = ?1 AND s.fecha <= ?2 " +
      `WHERE c.subtipo IN (${lista(SUBTIPOS_DE_CAJA)})`,
    [moneda, hasta],
  );
  return fila?.saldo_c ?? 0;
}

// From the daily changes and today's balance to the forecast: at least 4 days with
// movements, spread over 29 days or more, the last within 30 days of today.
export function proyectar(netos: readonly NetoDelDia[], saldoHoy_c: number, horizonte: number, hoy: string): Prevision {
  const primero = netos[0]?.fecha ?? null;
  const ultimo = netos.at(-1)?.fecha ?? null;
  const base = { saldoHoy_c, diasActivos: netos.length, primero, ultimo, promedioDiario_c: 0, puntos: [] };
  let motivo: MotivoPrevision | null = null;
  if (primero === null || ultimo === null || netos.length < 4) motivo = "pocos_dias";
  else if (diasEntre(primero, ultimo) < 29) motivo = "poco_tiempo";
  else if (diasEntre(ultimo, hoy) > 30) motivo = "sin_reciente";
  if (motivo !== null || primero === null) return { ...base, suficiente: false, motivo: motivo ?? "pocos_dias" };

  const total = netos.reduce((s, n) => s + n.neto_c, 0);
  const promedio = cocienteHaciaArriba(total, diasEntre(primero, hoy) + 1);
  const puntos: PuntoPrevision[] = [];
  for (let n = 0; n <= horizonte; n += 7) puntos.push({ fecha: sumarDias(hoy, n), saldo_c: saldoHoy_c + promedio * n });
  return { ...base, promedioDiario_c: promedio, puntos, suficiente: true };
}

export async function preverCaja(moneda: string, horizonte = 90, hoy: string = fechaDeHoy()): Promise<Prevision> {
  const [netos, saldoHoy] = await Promise.all([
    netosDeCaja(moneda, sumarDias(hoy, -VENTANA_DIAS), hoy),
    saldoDeCaja(moneda, hoy),
  ]);
  return proyectar(netos, saldoHoy, horizonte, hoy);
}

// A bar's height in percent: its balance's size over the largest size among the points.
export function alturaDePunto(saldo_c: number, puntos: readonly PuntoPrevision[]): number {
  const mayor = Math.max(1, ...puntos.map((p) => Math.abs(p.saldo_c)));
  return (Math.abs(saldo_c) / mayor) * 100;
}
