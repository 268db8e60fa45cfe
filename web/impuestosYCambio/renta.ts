// The yearly income-tax estimate: the year's sales less credit notes and deductible
// expenses, in colones, through the brackets of the taxpayer's table, less the credits
// for dependants and the withholdings and payments on account the person recorded.
import type { Ajustes } from "../capaDatos/ajustes";
import { siguienteDiaHabil } from "../capaDatos/fechas";
import { aplicarPorcentaje } from "../capaDatos/montos";
import { consultar } from "../capaDatos/sql";
import type { Tramo } from "../capaDatos/tablasIniciales";
import { COLONES, conversorAColones, tiposDeCambio, type FaltaTasa } from "./tiposCambio";

export type TablaRenta = "fisica" | "pyme" | "juridica";

export interface RentaDelAnio {
  anio: number;
  ingresos_c: number;
  devoluciones_c: number;
  deducibles_c: number;
  base_c: number;
  tabla: TablaRenta | null;
  impuesto_c: number;
  creditos_c: number;
  retenciones_c: number;
  aPagar_c: number;
  vence: string;
  faltan: FaltaTasa[];
  sinContribuyente: boolean;
}

// Each bracket taxes the part of the base between its lower and upper bound, rounded on
// its own (half away from zero).
export function impuestoPorTramos(base_c: number, tramos: readonly Tramo[]): number {
  let desde = 0;
  let impuesto = 0;
  for (const { hasta_c, tasa } of tramos) {
    const hasta = hasta_c ?? Number.POSITIVE_INFINITY;
    if (base_c > desde) impuesto += aplicarPorcentaje(Math.min(base_c, hasta) - desde, tasa);
    desde = hasta;
    if (base_c <= desde) break;
  }
  return impuesto;
}

// The one year a withholding or payment on account counts for. The reach of a year runs
// to the end of the next one, so a record ending in year H could count for H − 1 and H:
// a period that began in an earlier year counts for H − 1, one that lies within H for H.
export function anioDeRetencion(desde: string, hasta: string): number {
  const fin = Number(hasta.slice(0, 4));
  return Number(desde.slice(0, 4)) < fin ? fin - 1 : fin;
}

interface DocumentoRenta {
  tipo: "factura" | "nota_credito";
  fecha: string;
  moneda: string;
  subtotal_c: number;
}

interface GastoRenta {
  fecha: string;
  moneda: string;
  subtotal_c: number;
  impuesto_c: number;
  iva_acreditable: number;
}

export const MAXIMO_HIJOS = 20;

function hijosACargo(hijos: number): number {
  return Number.isFinite(hijos) ? Math.min(Math.max(Math.trunc(hijos), 0), MAXIMO_HIJOS) : 0;
}

export async function rentaDelAnio(
  anio: number,
  ajustes: Pick<Ajustes, "contribuyente" | "hijos" | "conyuge" | "tablas">,
): Promise<RentaDelAnio> {
  const desde = `${String(anio).padStart(4, "0")}-01-01`;
  const hasta = `${String(anio).padStart(4, "0")}-12-31`;
  const tasas = await tiposDeCambio();
  const documentos = await consultar<DocumentoRenta>(
    "SELECT tipo, fecha, moneda, subtotal_c FROM zelto_documentos " +
      "WHERE tipo IN ('factura','nota_credito') AND fecha BETWEEN ?1 AND ?2 AND estado IN ('emitida','pagada')",
    [desde, hasta],
  );
  const gastos = await consultar<GastoRenta>(
    "SELECT fecha, moneda, subtotal_c, impuesto_c, iva_acreditable FROM zelto_gastos " +
      "WHERE fecha BETWEEN ?1 AND ?2 AND estado <> 'anulado' AND deducible = 1",
    [desde, hasta],
  );
  const registros = await consultar<{ desde: string; hasta: string; monto_c: number }>(
    "SELECT desde, hasta, monto_c FROM zelto_registros_fiscales " +
      "WHERE impuesto = 'renta' AND tipo IN ('retencion','pago_parcial') AND moneda = ?1 AND hasta BETWEEN ?2 AND ?3",
    [COLONES, desde, `${String(anio + 1).padStart(4, "0")}-12-31`],
  );

  const { enColones, faltan } = conversorAColones(tasas);
  let ingresos = 0;
  let devoluciones = 0;
  for (const d of documentos) {
    const monto = enColones(d.subtotal_c, d.moneda, d.fecha);
    if (d.tipo === "factura") ingresos += monto;
    else devoluciones += monto;
  }
  // A tax that gives no credit is part of what the expense cost.
  let deducibles = 0;
  for (const g of gastos) {
    deducibles += enColones(g.subtotal_c + (g.iva_acreditable === 1 ? 0 : g.impuesto_c), g.moneda, g.fecha);
  }
  const retenciones = registros
    .filter((r) => anioDeRetencion(r.desde, r.hasta) === anio)
    .reduce((s, r) => s + r.monto_c, 0);

  const base = Math.max(ingresos - devoluciones - deducibles, 0);
  const r: RentaDelAnio = {
    anio,
    ingresos_c: ingresos,
    devoluciones_c: devoluciones,
    deducibles_c: deducibles,
    base_c: base,
    tabla: null,
    impuesto_c: 0,
    creditos_c: 0,
    retenciones_c: retenciones,
    aPagar_c: 0,
    vence: siguienteDiaHabil(`${String(anio + 1).padStart(4, "0")}-03-15`),
    faltan,
    sinContribuyente: ajustes.contribuyente === null,
  };
  if (ajustes.contribuyente === null) return r;

  const { tablas } = ajustes;
  const tabla: TablaRenta =
    ajustes.contribuyente === "fisica" ? "fisica" : ingresos - devoluciones <= tablas.pymeTope_c ? "pyme" : "juridica";
  const impuesto = impuestoPorTramos(base, tablas[tabla]);
  const creditos =
    tabla === "fisica"
      ? Math.min(
          impuesto,
          hijosACargo(ajustes.hijos) * tablas.creditoHijo_c + (ajustes.conyuge ? tablas.creditoConyuge_c : 0),
        )
      : 0;
  return {
    ...r,
    tabla,
    impuesto_c: impuesto,
    creditos_c: creditos,
    aPagar_c: Math.max(impuesto - creditos - retenciones, 0),
  };
}
