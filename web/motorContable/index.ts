// The ledger engine as the rest of the interface uses it: every operation that posts
// builds its entry here and sends it inside its own batch.
export { armarAsiento, estaCuadrado, normalizarLineas } from "./asientos";
export type { AsientoNuevo, LineaAsiento, LineaNormalizada } from "./asientos";
export { ErrorContable } from "./errorContable";
export type { CodigoContable } from "./errorContable";
export {
  condicionDeLectura,
  cuentaEnLibros,
  ESTADOS_QUE_CUENTAN,
  monedasDeAsientos,
  monedasDelFiltro,
  saldoDeCuentaSql,
  saldoNatural,
  sumasPorCuenta,
  sumasPorCuentaDeLasLineas,
} from "./lectura";
export type { SumaDeCuenta, TipoCuenta } from "./lectura";
export { ORIGENES } from "./origenes";
export type { Origen } from "./origenes";
export { armarReversa } from "./reversa";
export { cuentaDeRol, mapaDeRoles } from "./roles";
export type { Rol } from "./roles";
export { armarSubcuenta, codigoSiguiente, siguienteCodigo } from "./subcuentas";
