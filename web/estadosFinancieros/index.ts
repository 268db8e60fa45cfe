// The financial reports as the rest of the interface uses them: the four ledger reports,
// profitability, the filters, and the comma-separated exports.
export { balanceGeneral } from "./balance";
export type { BalanceGeneral } from "./balance";
export { balanceComprobacion } from "./comprobacion";
export type { BalanceComprobacion, FilaComprobacion } from "./comprobacion";
export { armarCsv, montoCsv } from "./csv";
export type { CeldaCsv, MontoCsv } from "./csv";
export { CODIGOS_REPORTES, ErrorReportes } from "./errorReportes";
export type { CodigoReportes } from "./errorReportes";
export {
  csvDeReporte,
  etiquetaDeOrigen,
  exportarCsv,
  exportarLibroDiario,
  exportarReporte,
  nombreDeExportacion,
  nombreDelLibroDiario,
} from "./exportar";
export { filtrosIniciales, monedasDeAsientos, monedasDelFiltro, periodoRapido } from "./filtros";
export type { FiltrosReporte, PeriodoRapido } from "./filtros";
export { claveDeOrigen, flujoCaja, ORIGENES_DE_APERTURA, SUBTIPOS_DE_CAJA } from "./flujo";
export type { FlujoCaja, FlujoPorOrigen } from "./flujo";
export { ENCABEZADO_LIBRO_DIARIO, libroDiarioCsv } from "./libroDiario";
export { cargarReporte, PESTANAS_REPORTE, reporteVacio } from "./pestanas";
export type { PestanaReporte, ReporteCargado } from "./pestanas";
export { rentabilidad } from "./rentabilidad";
export type { Agrupacion, FilaRentabilidad } from "./rentabilidad";
export { estadoResultados } from "./resultados";
export type { EstadoResultados } from "./resultados";
export { lineasDeTipo, revisarPeriodo, saldosPorCuenta } from "./saldos";
export type { LineaReporte, SumaDeCuenta } from "./saldos";
