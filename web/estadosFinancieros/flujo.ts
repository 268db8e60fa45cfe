// The cash-flow statement: what came into and went out of the bank and cash accounts in
// the period, by what produced it. Card accounts are not cash. The opening balance holds
// every entry dated before the period and the opening-type entries inside it, each once,
// so the closing figure is the cash accounts' balance at the period's end.
import { sumarDias } from "../capaDatos/fechas";
import { consultar } from "../capaDatos/sql";
import { condicionDeLectura } from "../motorContable";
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

interface SumaDeOrigen {
  origen: string;
  revertido: string | null;
  debe_c: number;
  haber_c: number;
}

export async function flujoCaja(moneda: string, desde: string, hasta: string): Promise<FlujoCaja> {
  revisarPeriodo(desde, hasta);
  const antes = await saldosPorCuenta(moneda, null, sumarDias(desde, -1));
  let apertura = antes.filter((c) => esDeCaja(c.subtipo)).reduce((s, c) => s + c.debe_c - c.haber_c, 0);

  const sumas = await consultar<SumaDeOrigen>(
    "SELECT a.origen, o.origen AS revertido, sum(l.debe_c) AS debe_c, sum(l.haber_c) AS haber_c " +
      "FROM zelto_asientos a " +
      "JOIN zelto_asiento_lineas l ON l.asiento_id = a.id " +
      "JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id " +
      "LEFT JOIN zelto_asientos o ON o.id = a.revierte_id " +
      `WHERE ${condicionDeLectura("a")} AND a.moneda = ?1 AND a.fecha BETWEEN ?2 AND ?3 ` +
      `AND c.subtipo IN (${SUBTIPOS_DE_CAJA.map((s) => `'${s}'`).join(", ")}) ` +
      "GROUP BY a.origen, o.origen",
    [moneda, desde, hasta],
  );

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
