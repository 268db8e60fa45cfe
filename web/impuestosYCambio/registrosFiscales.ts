// The person's own record of tax filings: declarations, payments, credit balances,
// withholdings, payments on account and corrections. The computations read only the VAT
// credit balances and the income-tax withholdings and payments on account.
import { exigirFecha } from "../capaDatos/fechas";
import { nuevoId } from "../capaDatos/ids";
import { consultar, ejecutarLote, type Preparado } from "../capaDatos/sql";
import { ErrorImpuestos } from "./errorImpuestos";
import { esFecha, esMontoNoNegativo } from "./reglas";
import { COLONES } from "./tiposCambio";

export const IMPUESTOS_FISCALES = ["iva", "renta"] as const;
export type ImpuestoFiscal = (typeof IMPUESTOS_FISCALES)[number];

// In the order the form offers them.
export const TIPOS_REGISTRO = [
  "declaracion",
  "pago",
  "saldo_favor",
  "retencion",
  "pago_parcial",
  "rectificacion",
] as const;
export type TipoRegistro = (typeof TIPOS_REGISTRO)[number];

export const LARGO_NUMERO_TRAMITE = 60;

export interface RegistroFiscal {
  id: string;
  impuesto: ImpuestoFiscal;
  tipo: TipoRegistro;
  desde: string;
  hasta: string;
  monto_c: number;
  moneda: string;
  numero: string | null;
  presentado: string | null;
  pagado: string | null;
  creado: string;
}

export interface RegistroFiscalNuevo {
  impuesto: ImpuestoFiscal;
  tipo: TipoRegistro;
  desde: string;
  hasta: string;
  monto_c: number;
  numero?: string | null;
}

// Newest period first; the computations take "the first" record in this same order.
export function listarRegistrosFiscales(): Promise<RegistroFiscal[]> {
  return consultar<RegistroFiscal>(
    "SELECT id, impuesto, tipo, desde, hasta, monto_c, moneda, numero, presentado, pagado, creado " +
      "FROM zelto_registros_fiscales ORDER BY hasta DESC, creado DESC, rowid DESC",
  );
}

export function armarRegistroFiscal(datos: RegistroFiscalNuevo): Preparado {
  const numero = (datos.numero ?? "").trim();
  exigirFecha(datos.desde, datos.hasta);
  if (
    !(IMPUESTOS_FISCALES as readonly string[]).includes(datos.impuesto) ||
    !(TIPOS_REGISTRO as readonly string[]).includes(datos.tipo) ||
    !esFecha(datos.desde) ||
    !esFecha(datos.hasta) ||
    datos.hasta < datos.desde ||
    !esMontoNoNegativo(datos.monto_c) ||
    Array.from(numero).length > LARGO_NUMERO_TRAMITE
  ) {
    throw new ErrorImpuestos("datos_invalidos");
  }
  const id = nuevoId();
  return {
    id,
    sentencias: [
      {
        sql:
          "INSERT INTO zelto_registros_fiscales (id, impuesto, tipo, desde, hasta, monto_c, moneda, numero, presentado, pagado) " +
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, NULL, NULL)",
        params: [id, datos.impuesto, datos.tipo, datos.desde, datos.hasta, datos.monto_c, COLONES, numero || null],
      },
    ],
  };
}

export async function guardarRegistroFiscal(datos: RegistroFiscalNuevo): Promise<string> {
  const { id, sentencias } = armarRegistroFiscal(datos);
  await ejecutarLote(sentencias);
  return id;
}

export async function borrarRegistroFiscal(id: string): Promise<void> {
  await ejecutarLote([{ sql: "DELETE FROM zelto_registros_fiscales WHERE id = ?1", params: [id] }]);
}
