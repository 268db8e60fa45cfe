// The funds accounts as the rest of the interface uses them: collections and payments
// read an account, insert their movement and void it through these.
export { archivarCategoria, armarCategoria, crearCategoria, listarCategorias, renombrarCategoria } from "./categorias";
export type { Categoria } from "./categorias";
export {
  armarCuentaBanco,
  armarEdicionCuenta,
  crearCuentaBanco,
  editarCuentaBanco,
  leerCuentaBanco,
  listarCuentasBanco,
  nombreDeSubcuenta,
  TIPOS_CUENTA_BANCO,
} from "./cuentas";
export type { CuentaBanco, CuentaBancoEditada, CuentaBancoNueva, CuentaConSaldo, TipoCuentaBanco } from "./cuentas";
export { CODIGOS_TESORERIA, ErrorTesoreria } from "./errorTesoreria";
export type { CodigoTesoreria } from "./errorTesoreria";
export {
  categoriaElegida,
  destinosDeTraslado,
  esAnulable,
  etiquetaDeCuenta,
  leerAlerta,
  puedeGuardarMovimiento,
  revisarCuenta,
  signoDeMovimiento,
  soloUltimos4,
  vistaDeBancos,
  VISTAS_BANCOS,
} from "./formularios";
export type { FormularioCuenta, FormularioMovimiento, TipoFormularioMovimiento, VistaBancos } from "./formularios";
export {
  anularMovimiento,
  armarAnulacion,
  armarMovimiento,
  armarTraslado,
  listarMovimientos,
  registrarMovimiento,
  registrarTraslado,
} from "./movimientos";
export type { FiltroMovimientos, Movimiento, MovimientoListado, MovimientoNuevo, TrasladoNuevo } from "./movimientos";
export { anularMovimientos, insertarMovimiento } from "./movimientosEnCuenta";
export type { FilaMovimiento, MovimientosAAnular, OrigenMovimiento, TipoMovimiento } from "./movimientosEnCuenta";
