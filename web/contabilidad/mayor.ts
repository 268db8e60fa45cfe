// The ledger of one account in one currency: every counted line in date and number
// order with the balance after it, on the side the account grows on.
import { consultar, consultarUno } from "../capaDatos/sql";
import { condicionDeLectura } from "../motorContable/lectura";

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
export const PRIMERAS_DEL_MAYOR = 200;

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

// The whole ledger, or with `limite` its first lines (their balances are exact: they
// are the first).
export async function libroMayor(cuentaId: string, moneda: string, limite?: number): Promise<FilaMayor[]> {
  const cuenta = await consultarUno<{ tipo: string }>("SELECT tipo FROM zelto_cuentas_contables WHERE id = ?1", [
    cuentaId,
  ]);
  const deudora = cuenta?.tipo === "activo" || cuenta?.tipo === "gasto";
  const lineas = await consultar<LineaMayor>(
    "SELECT l.id, a.fecha, a.numero, a.descripcion, l.debe_c, l.haber_c FROM zelto_asiento_lineas l " +
      "JOIN zelto_asientos a ON a.id = l.asiento_id " +
      `WHERE l.cuenta_id = ?1 AND a.moneda = ?2 AND ${condicionDeLectura("a")} ` +
      // The line's storage order settles two lines of one entry with the same place, so
      // the first lines and the whole ledger agree row for row.
      `ORDER BY a.fecha, a.numero, l.orden, l.rowid${limite === undefined ? "" : " LIMIT ?3"}`,
    limite === undefined ? [cuentaId, moneda] : [cuentaId, moneda, limite],
  );
  return acumularSaldos(lineas, deudora);
}

// The first lines, handed to `alPrimeras` as soon as they come, then the whole ledger,
// asked only after them so they never wait behind it; an account with fewer lines than
// the first read is read once.
export async function libroMayorPorPartes(
  cuentaId: string,
  moneda: string,
  alPrimeras: (filas: FilaMayor[]) => void,
): Promise<FilaMayor[]> {
  const primeras = await libroMayor(cuentaId, moneda, PRIMERAS_DEL_MAYOR);
  if (primeras.length < PRIMERAS_DEL_MAYOR) return primeras;
  alPrimeras(primeras);
  return libroMayor(cuentaId, moneda);
}
