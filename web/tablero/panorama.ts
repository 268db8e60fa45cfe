// What the panorama reads: the state of the five bookkeeping circuits, the four figures
// of the day in the main currency, the first steps and the income and expenses of the
// last six months. The ledger figures come from the reports' own reading, so they agree
// with the income statement for the same days and currency.
import type { Ajustes } from "../capaDatos/ajustes";
import { fechaDeHoy, finMes, inicioMes, mesAnterior, mesSiguiente } from "../capaDatos/fechas";
import { consultarUno } from "../capaDatos/sql";
import { estadoResultados } from "../estadosFinancieros";
import { ivaDelMes, tiposDeCambio } from "../impuestosYCambio";
import { condicionDeLectura, monedasDeAsientos, saldoDeCuentaSql } from "../motorContable";
import type { ClaveSeccion, Vista } from "../armazon/secciones";
import { calcularAlertas, porCobrarEn, type Alerta } from "./alertas";

export const ETAPAS = ["cxc", "cxp", "conciliacion", "estados", "obligaciones"] as const;
export type Etapa = (typeof ETAPAS)[number];
export type EstadoEtapa = "en_marcha" | "pendiente" | "sin_respuesta";
export type EstadosEtapas = Record<Etapa, EstadoEtapa>;

export interface Destino {
  seccion: ClaveSeccion;
  vista: Vista | null;
}

export const destinoEtapa: Record<Etapa, Destino> = {
  cxc: { seccion: "ventasYCobros", vista: "facturas" },
  cxp: { seccion: "gastosYPagos", vista: "gastos" },
  conciliacion: { seccion: "bancos", vista: "conciliacion" },
  estados: { seccion: "reportes", vista: null },
  obligaciones: { seccion: "impuestos", vista: null },
};

// Whether `consulta` finds any row, asked as EXISTS: it stops at the first row, where a
// count walks every entry of years of books.
export async function hayFilas(consulta: string, params: (string | number)[] = []): Promise<boolean> {
  const fila = await consultarUno<{ hay: number }>(`SELECT EXISTS (${consulta}) AS hay`, params);
  return fila?.hay === 1;
}

export async function estadoDeEtapa(revisar: () => Promise<boolean>): Promise<EstadoEtapa> {
  try {
    return (await revisar()) ? "en_marcha" : "pendiente";
  } catch {
    return "sin_respuesta";
  }
}

const REVISIONES: Record<Etapa, (ajustes: Ajustes, hoy: string) => Promise<boolean>> = {
  cxc: () => hayFilas("SELECT 1 FROM zelto_documentos WHERE tipo = 'factura' AND estado IN ('emitida','pagada')"),
  cxp: () => hayFilas("SELECT 1 FROM zelto_gastos UNION ALL SELECT 1 FROM zelto_proveedores"),
  conciliacion: () => hayFilas("SELECT 1 FROM zelto_lineas_banco WHERE estado = 'conciliada'"),
  estados: () => hayFilas(`SELECT 1 FROM zelto_asientos a WHERE ${condicionDeLectura("a")}`),
  // Last month's VAT can be worked out: there is something to settle, and every amount
  // in another currency has its rate. The month's own figures tell it; the credit carried
  // in from the year before, which the alerts' settlement reads, does not change it.
  obligaciones: async (_ajustes, hoy) => {
    const iva = await ivaDelMes(mesAnterior(hoy), await tiposDeCambio());
    return iva.documentos > 0 && iva.faltan.length === 0;
  },
};

// Never fails: a check that fails is a circuit without an answer.
export async function revisarEtapas(ajustes: Ajustes, hoy: string = fechaDeHoy()): Promise<EstadosEtapas> {
  const estados = await Promise.all(ETAPAS.map((e) => estadoDeEtapa(() => REVISIONES[e](ajustes, hoy))));
  return Object.fromEntries(ETAPAS.map((e, i) => [e, estados[i]!])) as EstadosEtapas;
}

export type Fase =
  | { clave: "consultando" }
  | { clave: "puntoPartida" }
  | { clave: "historiaCompleta" }
  | { clave: "enMarcha"; hechas: number; total: number };

// Circuits without an answer count in neither side of the phase.
export function faseDeEtapas(estados: EstadosEtapas | null): Fase {
  if (estados === null) return { clave: "consultando" };
  const lista = ETAPAS.map((e) => estados[e]);
  const hechas = lista.filter((e) => e === "en_marcha").length;
  const total = lista.filter((e) => e !== "sin_respuesta").length;
  if (hechas === 0) return { clave: "puntoPartida" };
  if (hechas === total) return { clave: "historiaCompleta" };
  return { clave: "enMarcha", hechas, total };
}

export interface CifrasPanorama {
  moneda: string;
  porCobrar_c: number;
  vencido_c: number;
  porPagar_c: number;
  enCuentas_c: number;
  ingresosMes_c: number;
  gastosMes_c: number;
}

// Debits less credits on the sub-accounts of every bank and cash account of the currency,
// active or not; cards are debt, not money.
function dineroEnCuentas(moneda: string): Promise<{ n: number } | null> {
  return consultarUno<{ n: number }>(
    `SELECT coalesce(sum(${saldoDeCuentaSql("c.id", "?1")}), 0) AS n FROM ` +
      "(SELECT DISTINCT cuenta_contable_id AS id FROM zelto_cuentas_banco WHERE moneda = ?1 AND tipo <> 'tarjeta') c",
    [moneda],
  );
}

// What the pending expenses of the currency (?1) still owe, summed by the database from
// the index that holds both.
export const SQL_POR_PAGAR_EN =
  "SELECT coalesce(sum(total_c - pagado_c), 0) AS n FROM zelto_gastos WHERE estado = 'pendiente' AND moneda = ?1";

function porPagarEn(moneda: string): Promise<{ n: number } | null> {
  return consultarUno<{ n: number }>(SQL_POR_PAGAR_EN, [moneda]);
}

// The month's result runs from its first day to today: an entry dated later this month
// has not happened yet. Every figure is summed by the database.
export async function cifrasPanorama(moneda: string, hoy: string = fechaDeHoy()): Promise<CifrasPanorama> {
  const [porCobrar, porPagar, enCuentas, mes] = await Promise.all([
    porCobrarEn(moneda, hoy),
    porPagarEn(moneda),
    dineroEnCuentas(moneda),
    estadoResultados(moneda, inicioMes(hoy), hoy),
  ]);
  return {
    moneda,
    porCobrar_c: porCobrar.porCobrar_c,
    vencido_c: porCobrar.vencido_c,
    porPagar_c: porPagar?.n ?? 0,
    enCuentas_c: enCuentas?.n ?? 0,
    ingresosMes_c: mes.totalIngresos_c,
    gastosMes_c: mes.totalGastos_c,
  };
}

export const PASOS = ["perfil", "cuenta", "cliente", "factura", "gasto", "ia"] as const;
export type Paso = (typeof PASOS)[number];
export type PrimerosPasos = Record<Paso, boolean>;

export const destinoPaso: Record<Paso, Destino> = {
  perfil: { seccion: "panorama", vista: null },
  cuenta: { seccion: "bancos", vista: "cuentas" },
  cliente: { seccion: "clientes", vista: null },
  factura: { seccion: "ventasYCobros", vista: "facturas" },
  gasto: { seccion: "gastosYPagos", vista: "gastos" },
  ia: { seccion: "ajustes", vista: "ia" },
};

// A person keeping personal finances has no clients and issues no invoices.
export function pasosDelPerfil(perfil: Ajustes["perfil"]): Paso[] {
  return PASOS.filter((p) => perfil !== "personal" || (p !== "cliente" && p !== "factura"));
}

export async function revisarPrimerosPasos(): Promise<PrimerosPasos> {
  const fila = await consultarUno<Record<Paso, number>>(
    "SELECT EXISTS (SELECT 1 FROM zelto_ajustes WHERE clave = 'perfil' AND valor <> 'null') AS perfil, " +
      "EXISTS (SELECT 1 FROM zelto_cuentas_banco) AS cuenta, " +
      "EXISTS (SELECT 1 FROM zelto_clientes) AS cliente, " +
      "EXISTS (SELECT 1 FROM zelto_documentos WHERE tipo = 'factura' AND estado <> 'borrador') AS factura, " +
      "(EXISTS (SELECT 1 FROM zelto_gastos) OR EXISTS (SELECT 1 FROM zelto_movimientos WHERE origen = 'manual')) AS gasto, " +
      "EXISTS (SELECT 1 FROM zelto_ajustes WHERE clave = 'ia' AND valor <> 'null') AS ia",
  );
  return Object.fromEntries(PASOS.map((p) => [p, Boolean(fila?.[p])])) as PrimerosPasos;
}

export interface MesDeSerie {
  mes: string; // "YYYY-MM"
  ingresos: number;
  gastos: number;
}

// The six months ending with this one, oldest first, each the income statement of its
// days (this month's up to today); empty when all of it is zero.
export async function serieSeisMeses(moneda: string, hoy: string = fechaDeHoy()): Promise<MesDeSerie[]> {
  let inicio = inicioMes(hoy);
  for (let i = 0; i < 5; i++) inicio = mesAnterior(inicio);
  const meses: string[] = [];
  for (let m = inicio, i = 0; i < 6; i++, m = mesSiguiente(m)) meses.push(m);
  const resultados = await Promise.all(
    meses.map((m) => {
      const fin = finMes(m);
      return estadoResultados(moneda, m, fin < hoy ? fin : hoy);
    }),
  );
  const serie = meses.map((m, i) => ({
    mes: m.slice(0, 7),
    ingresos: resultados[i]!.totalIngresos_c,
    gastos: resultados[i]!.totalGastos_c,
  }));
  return serie.every((s) => s.ingresos === 0 && s.gastos === 0) ? [] : serie;
}

// A bar's height in percent of the chart: its value over the largest of the series.
export function alturaDeBarra(valor: number, serie: readonly MesDeSerie[]): number {
  const mayor = Math.max(1, ...serie.flatMap((s) => [s.ingresos, s.gastos]));
  return (Math.max(valor, 0) / mayor) * 100;
}

// "03/26" for March 2026.
export function rotuloDeMes(mes: string): string {
  return `${mes.slice(5, 7)}/${mes.slice(2, 4)}`;
}

export interface DatosPanorama {
  cifras: CifrasPanorama;
  // The same figures in each other currency that has any: what the main currency's
  // figures leave out.
  otras: CifrasPanorama[];
  pasos: PrimerosPasos;
  alertas: Alerta[];
  serie: MesDeSerie[];
}

const algunaCifra = (c: CifrasPanorama) =>
  c.porCobrar_c !== 0 || c.porPagar_c !== 0 || c.enCuentas_c !== 0 || c.ingresosMes_c !== 0 || c.gastosMes_c !== 0;

// The figures in every currency the journal holds other than `moneda`, those with any.
// Every invoice, expense and movement posts in its own currency, so the journal names
// each currency a figure could hold.
export async function cifrasEnOtrasMonedas(moneda: string, hoy: string = fechaDeHoy()): Promise<CifrasPanorama[]> {
  const otras = (await monedasDeAsientos()).filter((m) => m !== moneda);
  const cifras = await Promise.all(otras.map((m) => cifrasPanorama(m, hoy)));
  return cifras.filter(algunaCifra);
}

// Everything but the circuits, in parallel: one failure fails the whole load.
export async function cargarPanorama(ajustes: Ajustes, hoy: string = fechaDeHoy()): Promise<DatosPanorama> {
  const [cifras, otras, pasos, alertas, serie] = await Promise.all([
    cifrasPanorama(ajustes.moneda, hoy),
    cifrasEnOtrasMonedas(ajustes.moneda, hoy),
    revisarPrimerosPasos(),
    calcularAlertas(ajustes, hoy),
    serieSeisMeses(ajustes.moneda, hoy),
  ]);
  return { cifras, otras, pasos, alertas, serie };
}
