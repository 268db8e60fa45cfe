// Books with one busy account: a bank account of `lineas` journal lines, as years of
// daily sales and payments leave it, each entry a deposit or a payment against revenue
// or an expense, dated oldest first and spread over the days from 2020 on. The ledger's
// benchmark and its journey in the real program write them so, through whichever
// bridge the data layer has.
import { sumarDias } from "../../capaDatos/fechas";
import { ejecutarLote, type Sentencia } from "../../capaDatos/sql";
import { armarAsiento } from "../../motorContable/asientos";
import { cuentaDeRol } from "../../motorContable/roles";
import { armarSubcuenta } from "../../motorContable/subcuentas";

const ASIENTOS_POR_LOTE = 250;
const POR_DIA = 12;
export const NOMBRE_CONCURRIDA = "Banco concurrido";

export interface CuentaConcurrida {
  id: string;
  // The account's balance after its last line, and that line's date and description.
  saldo_c: number;
  ultima: { fecha: string; descripcion: string };
}

// Line `i` of the account: a deposit of a sale, or (one in three) a payment.
export function lineaDe(i: number): { fecha: string; descripcion: string; debe_c: number; haber_c: number } {
  const monto = 10_000 + ((i * 7919) % 500_000);
  const pago = i % 3 === 2;
  return {
    fecha: sumarDias("2020-01-01", Math.floor(i / POR_DIA)),
    descripcion: `${pago ? "Pago" : "Venta"} ${i + 1}`,
    debe_c: pago ? 0 : monto,
    haber_c: pago ? monto : 0,
  };
}

export async function armarCuentaConcurrida(
  lineas: number,
  avance: (hechas: number) => void = () => {},
): Promise<CuentaConcurrida> {
  const sub = await armarSubcuenta(await cuentaDeRol("bancos"), NOMBRE_CONCURRIDA, "bank");
  await ejecutarLote(sub.sentencias);
  const ventas = await cuentaDeRol("ventas_servicios");
  const gastos = "cc-5.2.03";
  let saldo = 0;
  let lote: Sentencia[] = [];
  for (let i = 0; i < lineas; i++) {
    const l = lineaDe(i);
    saldo += l.debe_c - l.haber_c;
    const monto = l.debe_c + l.haber_c;
    const contra =
      l.debe_c > 0
        ? { cuenta_id: ventas, debe_c: 0, haber_c: monto }
        : { cuenta_id: gastos, debe_c: monto, haber_c: 0 };
    lote.push(
      ...armarAsiento({
        fecha: l.fecha,
        descripcion: l.descripcion,
        origen: "manual",
        moneda: "CRC",
        lineas: [{ cuenta_id: sub.id, debe_c: l.debe_c, haber_c: l.haber_c }, contra],
      }).sentencias,
    );
    if ((i + 1) % ASIENTOS_POR_LOTE === 0 || i === lineas - 1) {
      await ejecutarLote(lote);
      lote = [];
      avance(i + 1);
    }
  }
  const ultima = lineaDe(lineas - 1);
  return { id: sub.id, saldo_c: saldo, ultima: { fecha: ultima.fecha, descripcion: ultima.descripcion } };
}
