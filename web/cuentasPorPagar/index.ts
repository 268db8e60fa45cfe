// Purchases as the rest of the interface uses them: suppliers, expenses, their payments
// and receipts, and the rules of their forms.
export { agregarAdjunto, guardarCopiaAdjunto, kilobytes, listarAdjuntos, quitarAdjunto, verAdjunto } from "./adjuntos";
export type { Adjunto, Entidad } from "./adjuntos";
export { CODIGOS_COMPRAS, ErrorCompras } from "./errorCompras";
export type { CodigoCompras } from "./errorCompras";
export {
  cambiarTasa,
  camposDelPerfil,
  CATEGORIA_INICIAL,
  cuentaQuePaga,
  cuentasDeLaMoneda,
  datosDeForma,
  elegirProveedor,
  formaInicial,
  formaLista,
  impuestoDeForma,
  montoDeForma,
  revisarForma,
  TASAS_IVA,
  textoImpuesto,
  totalDeForma,
} from "./formularioGasto";
export type { CuentaParaPagar, FallasGasto, FormaGasto, Perfil } from "./formularioGasto";
export { datosDePago, formaPagoInicial, pagoListo, saldoDe } from "./formularioPago";
export type { FormaPago } from "./formularioPago";
export {
  anularGasto,
  armarEdicionGasto,
  armarGasto,
  editarGasto,
  estadoMostrado,
  impuestoDe,
  listarGastos,
  MINIMO_MOTIVO,
  motivoSuficiente,
  registrarGasto,
} from "./gastos";
export type { DatosGasto, EdicionGasto, EstadoGasto, Gasto, GastoListado, PagadoAlRegistrar } from "./gastos";
export { anularPago, armarPago, armarPagoConciliado, listarPagos, METODO_CONCILIADO, registrarPago } from "./pagos";
export type { DatosPago, GastoPorPagar, Pago } from "./pagos";
export { archivarProveedor, armarProveedor, guardarProveedor, listarProveedores } from "./proveedores";
export type { DatosProveedor, Proveedor } from "./proveedores";
