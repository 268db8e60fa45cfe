// The ledger of one account in one currency: every counted line in date and number
// order with the balance after it, on the side the account grows on.
import { PRIMERAS_FILAS } from "../capaDatos/porPartes";
import { consultar, consultarUno } from "../capaDatos/sql";
import { condicionDeLectura, CTE_MONEDAS_DE_ASIENTOS, saldoNatural, type TipoCuenta } from "../motorContable/lectura";

export interface FilaMayor {
  // The journal line's id.
  id: string;
  fecha: string;
  numero: number;
  descripcion: string;
  debe_c: number;
  haber_c: number;
  saldo_c: number;
}

type LineaMayor = Omit<FilaMayor, "saldo_c">;

// What the screen reads first, to show the account's opening lines at once while the
// rest comes: a busy account has over a hundred thousand lines.
export const PRIMERAS_DEL_MAYOR = PRIMERAS_FILAS;

// Assets and expenses grow with debits; every other account (and one that is not
// found) with credits. The lines become the rows in place: a busy account's ledger
// would otherwise be built twice.
export function acumularSaldos(lineas: LineaMayor[], naturalezaDeudora: boolean): FilaMayor[] {
  let saldo = 0;
  const filas = lineas as FilaMayor[];
  for (const l of filas) {
    saldo += naturalezaDeudora ? l.debe_c - l.haber_c : l.haber_c - l.debe_c;
    l.saldo_c = saldo;
  }
  return filas;
}

// The first lines walk the account's days in the daily totals, each day's entries in
// number order and each entry's lines on the account in their place: every step comes
// in order from an index, so no line past the first ones is read or sorted, however
// many the account holds. The joins are written in the order they run; the entry's
// storage order after its (unique) number tells the engine each entry comes once, so
// that it has nothing left to sort.
export const SQL_PRIMERAS_DEL_MAYOR =
  "SELECT l.id, a.fecha, a.numero, a.descripcion, l.debe_c, l.haber_c FROM zelto_sumas_diarias s " +
  "CROSS JOIN zelto_asientos a CROSS JOIN zelto_asiento_lineas l " +
  "WHERE s.moneda = ?2 AND s.cuenta_id = ?1 AND a.moneda = ?2 AND a.fecha = s.fecha " +
  `AND ${condicionDeLectura("a")} AND l.asiento_id = a.id AND l.cuenta_id = ?1 ` +
  "ORDER BY s.fecha, a.numero, a.rowid, l.orden, l.rowid LIMIT ?3";

// The whole ledger, or with `limite` its first lines (their balances are exact: they
// are the first). The storage order of the lines settles two lines of one entry with the
// same place, so the first lines and the whole ledger agree row for row.
export async function libroMayor(cuentaId: string, moneda: string, limite?: number): Promise<FilaMayor[]> {
  const cuenta = await consultarUno<{ tipo: string }>("SELECT tipo FROM zelto_cuentas_contables WHERE id = ?1", [
    cuentaId,
  ]);
  const deudora = cuenta?.tipo === "activo" || cuenta?.tipo === "gasto";
  const lineas = await consultar<LineaMayor>(
    limite === undefined
      ? "SELECT l.id, a.fecha, a.numero, a.descripcion, l.debe_c, l.haber_c FROM zelto_asiento_lineas l " +
          "JOIN zelto_asientos a ON a.id = l.asiento_id " +
          `WHERE l.cuenta_id = ?1 AND a.moneda = ?2 AND ${condicionDeLectura("a")} ` +
          "ORDER BY a.fecha, a.numero, l.orden, l.rowid"
      : SQL_PRIMERAS_DEL_MAYOR,
    limite === undefined ? [cuentaId, moneda] : [cuentaId, moneda, limite],
  );
  return acumularSaldos(lineas, deudora);
}

export interface MonedasDeCuenta {
  // The currency of the bank, cash or card account this ledger account is the book of:
  // its ledger is read in it. Null for any other account.
  propia: string | null;
  // Each currency the account has counted lines in, with its balance on the side it
  // grows on, in currency order.
  saldos: { moneda: string; saldo_c: number }[];
}

// Debits and credits of one account (?1) in each currency of the books that it has lines
// in, in currency order: each currency found by one step of the entries' index, the
// account's days in it read down the daily totals' key.
export const SQL_MONEDAS_DE_CUENTA =
  `WITH RECURSIVE ${CTE_MONEDAS_DE_ASIENTOS} ` +
  "SELECT * FROM (SELECT m.moneda, " +
  "(SELECT sum(s.debe_c) FROM zelto_sumas_diarias s WHERE s.moneda = m.moneda AND s.cuenta_id = ?1) AS debe_c, " +
  "(SELECT sum(s.haber_c) FROM zelto_sumas_diarias s WHERE s.moneda = m.moneda AND s.cuenta_id = ?1) AS haber_c " +
  "FROM m WHERE m.moneda IS NOT NULL) WHERE debe_c IS NOT NULL";

// What the ledger of one account can be shown in. The balances come from the daily
// totals, one currency at a time down their key, so a busy account costs its days.
export async function monedasDeCuenta(cuentaId: string): Promise<MonedasDeCuenta> {
  const [cuenta, propia, sumas] = await Promise.all([
    consultarUno<{ tipo: TipoCuenta }>("SELECT tipo FROM zelto_cuentas_contables WHERE id = ?1", [cuentaId]),
    consultarUno<{ moneda: string }>("SELECT moneda FROM zelto_cuentas_banco WHERE cuenta_contable_id = ?1 LIMIT 1", [
      cuentaId,
    ]),
    consultar<{ moneda: string; debe_c: number; haber_c: number }>(SQL_MONEDAS_DE_CUENTA, [cuentaId]),
  ]);
  return {
    propia: propia?.moneda ?? null,
    saldos: sumas.map((s) => ({
      moneda: s.moneda,
      saldo_c: saldoNatural(cuenta?.tipo ?? "pasivo", s.debe_c, s.haber_c),
    })),
  };
}
