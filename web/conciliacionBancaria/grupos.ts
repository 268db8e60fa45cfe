// Several collections or payments that one statement line may be together, as when one
// transfer paid two invoices: those of the line's account and direction, live and not yet
// reconciled, within the line's days, that share a date and a reference, or a client (for
// payments, a supplier), and add up to the line's amount.
import { diasEntre } from "../capaDatos/fechas";
import type { TipoMovimiento } from "../tesoreria";
import type { LineaBanco } from "./lineas";

// A collection's or payment's movement as the grouping reads it.
export interface MovimientoAgrupable {
  id: string;
  cuenta_banco_id: string;
  fecha: string;
  tipo: TipoMovimiento;
  monto_c: number;
  referencia: string | null;
  // The client of a collection or the supplier of a payment; null when it has none.
  tercero: string | null;
  texto: string;
  conciliado: number;
  anulado: string | null;
}

export interface Grupo {
  // The movements, two or more, in the order they were given (date order).
  movimientos: [string, ...string[]];
  // The earliest of their dates, and the largest distance of one of them from the line.
  fecha: string;
  dias: number;
  texto: string;
  monto_c: number;
}

// The days a movement may lie from its line, as for a single movement.
export const DIAS_DEL_GRUPO = 30;

const UNIDOS = " + ";

// The groupings tried, in the order their groups are offered at equal distance: one date
// and reference (the bank's own link between the two), one client on one day, one client
// within the line's days.
const CLAVES: ((m: MovimientoAgrupable) => string | null)[] = [
  (m) => {
    const referencia = (m.referencia ?? "").trim().toLowerCase();
    return referencia === "" ? null : `${m.fecha}|${referencia}`;
  },
  (m) => (m.tercero === null ? null : `${m.tercero}|${m.fecha}`),
  (m) => m.tercero,
];

export function gruposQueSuman(
  linea: Pick<LineaBanco, "cuenta_banco_id" | "fecha" | "monto_c">,
  movimientos: readonly MovimientoAgrupable[],
): Grupo[] {
  const monto = Math.abs(linea.monto_c);
  const direccion: TipoMovimiento = linea.monto_c > 0 ? "ingreso" : "egreso";
  const libres = movimientos.filter(
    (m) =>
      m.cuenta_banco_id === linea.cuenta_banco_id &&
      m.tipo === direccion &&
      m.anulado === null &&
      m.conciliado === 0 &&
      Number.isSafeInteger(m.monto_c) &&
      m.monto_c > 0 &&
      Math.abs(diasEntre(linea.fecha, m.fecha)) <= DIAS_DEL_GRUPO,
  );
  const grupos: Grupo[] = [];
  const vistos = new Set<string>();
  for (const clave of CLAVES) {
    const juntos = new Map<string, MovimientoAgrupable[]>();
    for (const m of libres) {
      const k = clave(m);
      if (k === null) continue;
      const lista = juntos.get(k);
      if (lista) lista.push(m);
      else juntos.set(k, [m]);
    }
    for (const lista of juntos.values()) {
      if (lista.length < 2) continue;
      // Every part is above zero: once past the line's amount no sum comes back, and none
      // grows beyond what an integer holds exactly.
      let suma = 0;
      for (const m of lista) {
        suma += m.monto_c;
        if (suma > monto) break;
      }
      if (suma !== monto) continue;
      const ids = lista.map((m) => m.id) as [string, ...string[]];
      const llave = [...ids].sort().join(UNIDOS);
      if (vistos.has(llave)) continue;
      vistos.add(llave);
      grupos.push({
        movimientos: ids,
        fecha: lista.map((m) => m.fecha).reduce((a, b) => (b < a ? b : a)),
        dias: Math.max(...lista.map((m) => Math.abs(diasEntre(linea.fecha, m.fecha)))),
        texto: lista.map((m) => m.texto).join(UNIDOS),
        monto_c: monto,
      });
    }
  }
  // A stable sort: at equal distance the groupings keep the order above.
  return grupos.sort((a, b) => a.dias - b.dias);
}
