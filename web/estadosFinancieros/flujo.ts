// The cash-flow statement: what came into and went out of the bank and cash accounts in
// the period, by what produced it. Card accounts are not cash. The opening balance holds
// every entry dated before the period and the opening-type entries inside it, each once,
// so the closing figure is the cash accounts' balance at the period's end.
import { sumarDias } from "../capaDatos/fechas";
import { consultar } from "../capaDatos/sql";
import { revisarPeriodo, saldosPorCuenta } from "./saldos";

export interface FlujoPorOrigen {
  origen: string;
  entradas_c: number;
  salidas_c: number;
}

export interface FlujoCaja {
  apertura_c: number;
  entradas_c: number;
  salidas_c: number;
  cierre_c: number;
  porOrigen: FlujoPorOrigen[];
}

export const SUBTIPOS_DE_CAJA = ["cash", "bank"] as const;

// Entries that set an opening balance: inside the period they count in the opening
// balance, never as a movement.
export const ORIGENES_DE_APERTURA = ["apertura", "saldo_inicial", "saldo_inicial_reversa"] as const;

const esDeCaja = (subtipo: string | null) => (SUBTIPOS_DE_CAJA as readonly (string | null)[]).includes(subtipo);
const esDeApertura = (origen: string) => (ORIGENES_DE_APERTURA as readonly string[]).includes(origen);

// A void ("cobro_anulado") or a reversal shows under what it undoes, so a voided
// collection is both an inflow and an outflow of the collections; when the reversed
// entry is not found, under its own word.
export function claveDeOrigen(origen: string, origenRevertido: string | null): string {
  const deshace = /^.+anulad/.test(origen) || origen === "reversa";
  return deshace ? (origenRevertido ?? origen) : origen;
}

export interface SumaDeOrigen {
  origen: string;
  revertido: string | null;
  debe_c: number;
  haber_c: number;
}

// The cash accounts' debits and credits in the period per origin of the entry and origin of
// the entry it reverses (null when it reverses none), from the totals the database keeps
// of the counted entries by origin (zelto_sumas_por_origen): the cost is that of the cash
// accounts' days, not of their lines.
export function sumasDeCajaPorOrigen(moneda: string, desde: string, hasta: string): Promise<SumaDeOrigen[]> {
  return consultar<SumaDeOrigen>(
    "SELECT s.origen, nullif(s.origen_revertido, '') AS revertido, sum(s.debe_c) AS debe_c, " +
      "sum(s.haber_c) AS haber_c FROM zelto_cuentas_contables c " +
      "JOIN zelto_sumas_por_origen s ON s.cuenta_id = c.id AND s.moneda = ?1 AND s.fecha BETWEEN ?2 AND ?3 " +
      `WHERE c.subtipo IN (${SUBTIPOS_DE_CAJA.map((s) => `'${s}'`).join(", ")}) ` +
      "GROUP BY s.origen, s.origen_revertido",
    [moneda, desde, hasta],
  );
}

export async function flujoCaja(moneda: string, desde: string, hasta: string): Promise<FlujoCaja> {
  revisarPeriodo(desde, hasta);
  const antes = await saldosPorCuenta(moneda, null, sumarDias(desde, -1));
  let apertura = antes.filter((c) => esDeCaja(c.subtipo)).reduce((s, c) => s + c.debe_c - c.haber_c, 0);

  const sumas = await sumasDeCajaPorOrigen(moneda, desde, hasta);

  const porClave = new Map<string, FlujoPorOrigen>();
  let traslados = 0;
  for (const s of sumas) {
    if (esDeApertura(s.origen)) {
      apertura += s.debe_c - s.haber_c;
      continue;
    }
    // Between two cash accounts a transfer nets to nothing; to or from a card or another
    // account that is not cash it moves the closing figure without being a flow.
    if (s.origen === "traslado") {
      traslados += s.debe_c - s.haber_c;
      continue;
    }
    const clave = claveDeOrigen(s.origen, s.revertido);
    const fila = porClave.get(clave) ?? { origen: clave, entradas_c: 0, salidas_c: 0 };
    fila.entradas_c += s.debe_c;
    fila.salidas_c += s.haber_c;
    porClave.set(clave, fila);
  }
  const porOrigen = [...porClave.values()].sort((x, y) => (x.origen < y.origen ? -1 : x.origen > y.origen ? 1 : 0));
  const entradas = porOrigen.reduce((s, f) => s + f.entradas_c, 0);
  const salidas = porOrigen.reduce((s, f) => s + f.salidas_c, 0);
  return {
    apertura_c: apertura,
    entradas_c: entradas,
    salidas_c: salidas,
    cierre_c: apertura + entradas - salidas + traslados,
    porOrigen,
  };
}
