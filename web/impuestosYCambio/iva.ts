// The monthly value-added tax, from the issued invoices and credit notes and the expenses
// whose tax gives credit (not from the ledger), every amount in colones: the month's
// figures, the credit carried in from the months before and the due date.
import type { Ajustes } from "../capaDatos/ajustes";
import { finMes, inicioMes, mesAnterior, mesSiguiente, siguienteDiaHabil } from "../capaDatos/fechas";
import { consultar } from "../capaDatos/sql";
import { COLONES, conversorAColones, tiposDeCambio, type FaltaTasa, type TipoCambio } from "./tiposCambio";

export interface IvaDelMes {
  mes: string; // "YYYY-MM"
  debito_c: number;
  notas_c: number;
  credito_c: number;
  ventasGravadas_c: number;
  ventasExentas_c: number;
  faltan: FaltaTasa[];
  documentos: number;
}

export interface LiquidacionIva extends IvaDelMes {
  saldoAnterior_c: number;
  neto_c: number;
  aPagar_c: number;
  aFavor_c: number;
  vence: string;
}

// What VAT reads of the documents and the expenses of a month: those in colones summed
// by the database, one row per kind (with how many it sums); each one in another
// currency on its own row with its date, since each is converted with its own day's
// rate and rounded on its own (n 1). A document's sales are its lines' subtotals (after
// their discounts) split by whether the line's rate is above zero: one invoice may sell
// taxed goods and exempt freight.
interface DocumentoIva {
  tipo: "factura" | "nota_credito";
  mes: string; // "YYYY-MM"
  fecha: string | null;
  moneda: string;
  n: number;
  impuesto_c: number;
  gravadas_c: number;
  exentas_c: number;
}

interface GastoIva {
  mes: string;
  fecha: string | null;
  moneda: string;
  n: number;
  impuesto_c: number;
}

// The carried credit is walked over this many months before the one settled.
export const MESES_DE_ARRASTRE = 12;

const EN_COLONES = `upper(moneda) = '${COLONES}'`;

// The subtotal of a document's lines whose rate meets `condicion`.
const deSusLineas = (condicion: string) =>
  "(SELECT coalesce(sum(l.subtotal_c), 0) FROM zelto_documento_lineas l " +
  `WHERE l.documento_id = zelto_documentos.id AND ${condicion})`;
const LINEAS = `${deSusLineas("l.tasa > 0")} AS gravadas_c, ${deSusLineas("NOT l.tasa > 0")} AS exentas_c`;

const DE_DOCUMENTOS =
  "FROM zelto_documentos WHERE tipo IN ('factura','nota_credito') AND fecha BETWEEN ?1 AND ?2 " +
  "AND estado IN ('emitida','pagada')";
const DE_GASTOS = "FROM zelto_gastos WHERE fecha BETWEEN ?1 AND ?2 AND estado <> 'anulado' AND iva_acreditable = 1";

// What VAT reads of the documents and the expenses dated from ?1 to ?2: a few rows a
// month however many documents it holds, but for those in other currencies; each read
// from the indexes that hold what it sums.
export const SQL_IVA_DOCUMENTOS =
  "SELECT tipo, substr(fecha, 1, 7) AS mes, NULL AS fecha, moneda, count(*) AS n, sum(impuesto_c) AS impuesto_c, " +
  "sum(gravadas_c) AS gravadas_c, sum(exentas_c) AS exentas_c " +
  `FROM (SELECT tipo, fecha, moneda, impuesto_c, ${LINEAS} ${DE_DOCUMENTOS} AND ${EN_COLONES}) ` +
  "GROUP BY tipo, mes, moneda " +
  `UNION ALL SELECT tipo, substr(fecha, 1, 7), fecha, moneda, 1, impuesto_c, ${LINEAS} ` +
  `${DE_DOCUMENTOS} AND NOT ${EN_COLONES}`;
export const SQL_IVA_GASTOS =
  "SELECT substr(fecha, 1, 7) AS mes, NULL AS fecha, moneda, count(*) AS n, sum(impuesto_c) AS impuesto_c " +
  `${DE_GASTOS} AND ${EN_COLONES} GROUP BY mes, moneda ` +
  `UNION ALL SELECT substr(fecha, 1, 7), fecha, moneda, 1, impuesto_c ${DE_GASTOS} AND NOT ${EN_COLONES}`;

// Asked together: neither waits for the other.
async function leerMovimientos(
  desde: string,
  hasta: string,
): Promise<{ documentos: DocumentoIva[]; gastos: GastoIva[] }> {
  const [documentos, gastos] = await Promise.all([
    consultar<DocumentoIva>(SQL_IVA_DOCUMENTOS, [desde, hasta]),
    consultar<GastoIva>(SQL_IVA_GASTOS, [desde, hasta]),
  ]);
  return { documentos, gastos };
}

function sumarMes(
  mes: string,
  documentos: readonly DocumentoIva[],
  gastos: readonly GastoIva[],
  tasas: readonly TipoCambio[],
): IvaDelMes {
  const { enColones, faltan } = conversorAColones(tasas);
  // The sums in colones need no rate (nor a date).
  const aColones = (monto_c: number, moneda: string, fecha: string | null) =>
    fecha === null ? monto_c : enColones(monto_c, moneda, fecha);
  const r: IvaDelMes = {
    mes,
    debito_c: 0,
    notas_c: 0,
    credito_c: 0,
    ventasGravadas_c: 0,
    ventasExentas_c: 0,
    faltan,
    documentos: 0,
  };
  for (const d of documentos) {
    if (d.mes !== mes) continue;
    r.documentos += d.n;
    const impuesto = aColones(d.impuesto_c, d.moneda, d.fecha);
    if (d.tipo === "nota_credito") {
      // A credit note lowers the tax; its amount is not taken off the sales.
      r.notas_c += impuesto;
      continue;
    }
    r.debito_c += impuesto;
    r.ventasGravadas_c += aColones(d.gravadas_c, d.moneda, d.fecha);
    r.ventasExentas_c += aColones(d.exentas_c, d.moneda, d.fecha);
  }
  for (const g of gastos) {
    if (g.mes !== mes) continue;
    r.documentos += g.n;
    r.credito_c += aColones(g.impuesto_c, g.moneda, g.fecha);
  }
  return r;
}

// The month of any of its dates, with the rates newest first.
export async function ivaDelMes(fecha: string, tasas: readonly TipoCambio[]): Promise<IvaDelMes> {
  const desde = inicioMes(fecha);
  const { documentos, gastos } = await leerMovimientos(desde, finMes(desde));
  return sumarMes(desde.slice(0, 7), documentos, gastos, tasas);
}

// Day d of the month after, d the setting bounded to 1 … 28 (15 when unset), moved from
// a Saturday or Sunday to the Monday; holidays are not known.
export function venceIva(mes: string, diaVenceIva: number | null | undefined): string {
  const dado = typeof diaVenceIva === "number" && Number.isFinite(diaVenceIva) ? Math.trunc(diaVenceIva) : 0;
  const dia = Math.min(Math.max(dado === 0 ? 15 : dado, 1), 28);
  return siguienteDiaHabil(`${mesSiguiente(inicioMes(mes)).slice(0, 8)}${String(dia).padStart(2, "0")}`);
}

interface SaldoAFavor {
  hasta: string;
  monto_c: number;
}

// The settlement of month M: the credit carried in is walked over the twelve months
// before, oldest first, each either restated by a credit-balance record ending in it
// (the first in the list's order) or worked out from its own figures, so a credit older
// than the window is forgotten unless a record restates it.
export async function liquidacionIva(mes: string, ajustes: Pick<Ajustes, "diaVenceIva">): Promise<LiquidacionIva> {
  const inicio = inicioMes(mes);
  const meses: string[] = [];
  let m = inicio;
  for (let i = 0; i < MESES_DE_ARRASTRE; i++) {
    m = mesAnterior(m);
    meses.unshift(m);
  }
  // Asked together: none of these reads waits for another.
  const [tasas, saldos, { documentos, gastos }] = await Promise.all([
    tiposDeCambio(),
    consultar<SaldoAFavor>(
      "SELECT hasta, monto_c FROM zelto_registros_fiscales " +
        "WHERE impuesto = 'iva' AND tipo = 'saldo_favor' AND moneda = ?1 ORDER BY hasta DESC, creado DESC, rowid DESC",
      [COLONES],
    ),
    leerMovimientos(meses[0]!, finMes(inicio)),
  ]);

  let arrastre = 0;
  for (const primerDia of meses) {
    const clave = primerDia.slice(0, 7);
    const registro = saldos.find((s) => s.hasta.slice(0, 7) === clave);
    if (registro) {
      arrastre = registro.monto_c;
      continue;
    }
    const previo = sumarMes(clave, documentos, gastos, tasas);
    arrastre = Math.max(-(previo.debito_c - previo.notas_c - previo.credito_c - arrastre), 0);
  }

  const actual = sumarMes(inicio.slice(0, 7), documentos, gastos, tasas);
  const neto = actual.debito_c - actual.notas_c - actual.credito_c - arrastre;
  return {
    ...actual,
    saldoAnterior_c: arrastre,
    neto_c: neto,
    aPagar_c: Math.max(neto, 0),
    aFavor_c: Math.max(-neto, 0),
    vence: venceIva(inicio, ajustes.diaVenceIva),
  };
}
