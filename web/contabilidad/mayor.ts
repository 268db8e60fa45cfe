// The ledger of one account in one currency: every counted line in date and number
// order with the balance after it, on the side the account grows on.
import { consultar, consultarUno } from "../capaDatos/sql";
import { condicionDeLectura } from "../motorContable/lectura";

export interface FilaMayor {
  fecha: string;
  numero: number;
  descripcion: string;
  debe_c: number;
  haber_c: number;
  saldo_c: number;
}

type LineaMayor = Omit<FilaMayor, "saldo_c">;

// Assets and expenses grow with debits; every other account (and one that is not
// found) with credits.
export function acumularSaldos(lineas: readonly LineaMayor[], naturalezaDeudora: boolean): FilaMayor[] {
  let saldo = 0;
  return lineas.map((l) => {
    saldo += naturalezaDeudora ? l.debe_c - l.haber_c : l.haber_c - l.debe_c;
    return { ...l, saldo_c: saldo };
  });
}

export async function libroMayor(cuentaId: string, moneda: string): Promise<FilaMayor[]> {
  const cuenta = await consultarUno<{ tipo: string }>("SELECT tipo FROM zelto_cuentas_contables WHERE id = ?1", [
    cuentaId,
  ]);
  const deudora = cuenta?.tipo === "activo" || cuenta?.tipo === "gasto";
  const lineas = await consultar<LineaMayor>(
    "SELECT a.fecha, a.numero, a.descripcion, l.debe_c, l.haber_c FROM zelto_asiento_lineas l " +
      "JOIN zelto_asientos a ON a.id = l.asiento_id " +
      `WHERE l.cuenta_id = ?1 AND a.moneda = ?2 AND ${condicionDeLectura("a")} ` +
      "ORDER BY a.fecha, a.numero, l.orden",
    [cuentaId, moneda],
  );
  return acumularSaldos(lineas, deudora);
}
