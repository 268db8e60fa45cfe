// The figures a self-test reports of the books: the month's reports in colones, what is
// still owed, the first account's balance and the row counts, each read through the
// function its own module offers.
import { fechaDeHoy, inicioMes } from "../capaDatos/fechas";
import { consultarUno } from "../capaDatos/sql";
import { cuentasPorCobrarAbiertas } from "../cuentasPorCobrar";
import { balanceGeneral, estadoResultados, flujoCaja } from "../estadosFinancieros";
import { listarCuentasBanco } from "../tesoreria";

export interface Cifras {
  ingresos_c: number;
  gastos_c: number;
  resultado_c: number;
  activos_c: number;
  balance_cuadra: boolean;
  caja_cierre_c: number;
  por_cobrar: number;
  saldo_banco_c: number | null;
  clientes: number;
  documentos: number;
  cobros: number;
  gastos: number;
  asientos: number;
}

const MONEDA = "CRC";

type Conteos = Pick<Cifras, "clientes" | "documentos" | "cobros" | "gastos" | "asientos">;

const CONTEOS =
  "SELECT (SELECT count(*) FROM zelto_clientes) AS clientes, (SELECT count(*) FROM zelto_documentos) AS documentos, " +
  "(SELECT count(*) FROM zelto_cobros) AS cobros, (SELECT count(*) FROM zelto_gastos) AS gastos, " +
  "(SELECT count(*) FROM zelto_asientos) AS asientos";

// From the first day of the month of `hoy` to `hoy`; the balance sheet at `hoy`.
export async function leerCifras(hoy: string = fechaDeHoy()): Promise<Cifras> {
  const desde = inicioMes(hoy);
  const resultados = await estadoResultados(MONEDA, desde, hoy);
  const balance = await balanceGeneral(MONEDA, hoy);
  const flujo = await flujoCaja(MONEDA, desde, hoy);
  const porCobrar = await cuentasPorCobrarAbiertas(hoy);
  const [primera] = await listarCuentasBanco();
  const conteos = await consultarUno<Conteos>(CONTEOS);
  return {
    ingresos_c: resultados.totalIngresos_c,
    gastos_c: resultados.totalGastos_c,
    resultado_c: resultados.resultado_c,
    activos_c: balance.totalActivos_c,
    balance_cuadra: balance.diferencia_c === 0,
    caja_cierre_c: flujo.cierre_c,
    por_cobrar: porCobrar.length,
    saldo_banco_c: primera ? primera.saldo_c : null,
    clientes: conteos?.clientes ?? 0,
    documentos: conteos?.documentos ?? 0,
    cobros: conteos?.cobros ?? 0,
    gastos: conteos?.gastos ?? 0,
    asientos: conteos?.asientos ?? 0,
  };
}
