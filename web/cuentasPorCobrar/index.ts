// Collections, customer credit, reminders and the age of what is owed, as the rest of
// the interface uses them.
export {
  cuentasPorCobrarAbiertas,
  cuentasPorPagarAbiertas,
  diasVencidos,
  sumarPorTramo,
  tramoDeDias,
  tramosAntiguedad,
} from "./antiguedad";
export type { CuentaPorCobrar, CuentaPorPagar, SumaPorTramo, Tramo } from "./antiguedad";
export {
  anularCobro,
  armarAnulacionCobro,
  armarCobro,
  claveDeMetodo,
  listarCobros,
  metodosCobro,
  registrarCobro,
} from "./cobros";
export type { CobroArmado, CobroNuevo, FilaCobro } from "./cobros";
export { abrirRecordatorio, enlaceCorreo, marcarRecordatorio } from "./recordatorios";
export { aplicarSaldoAFavor, armarAplicacionSaldo, listarSaldosAFavor } from "./saldosAFavor";
export type { SaldoAFavor } from "./saldosAFavor";
