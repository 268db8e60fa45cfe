// Sales documents as the rest of the interface uses them: quotes, invoices and credit
// notes, their lines and totals, drafts, issue, void and conversion.
export {
  anularFactura,
  anularNotaCredito,
  armarAnulacionFactura,
  armarAnulacionNotaCredito,
  deshacerEnFactura,
} from "./anulacion";
export { leerDocumento, leerLineas, listarDocumentos, listarFacturasAbiertas } from "./consultas";
export type { FilaDocumento, FilaLinea } from "./consultas";
export { armarConversion, cambiarEstadoCotizacion, convertirCotizacion } from "./cotizaciones";
export type { EstadoCotizacion } from "./cotizaciones";
export {
  calcularLineaEditor,
  camposDeDocumento,
  camposIniciales,
  elegirCliente,
  elegirProducto,
  entradaDeEditor,
  facturasParaRebajar,
  IMPUESTO_INICIAL,
  leerDescuento,
  lineaVacia,
  revisarEditor,
  totalesEditor,
} from "./editor";
export type {
  CamposEditor,
  ClienteElegible,
  LineaEditor,
  ProductoElegible,
  RevisionEditor,
  TasaElegible,
} from "./editor";
export {
  AHORA,
  aplicarAFactura,
  armarEmisionFactura,
  armarEmisionNotaCredito,
  emitirFactura,
  emitirNotaCredito,
  lineasAsientoFactura,
} from "./emision";
export { CODIGOS_VENTAS, ErrorVentas } from "./errorVentas";
export type { CodigoVentas } from "./errorVentas";
export { colorDeEstado, coloresEstado, ESTADOS_ABIERTOS, estadoVisible, saldoDocumento } from "./estados";
export type { ColorEstado, EstadoDocumento, EstadoVisible, TipoDocumento } from "./estados";
export { conMotivo, guarda } from "./guarda";
export { armarBorrado, armarDocumento, borrarDocumento, guardarDocumento } from "./guardar";
export type { EntradaDocumento } from "./guardar";
export { detalleDeCliente, emisorDeImpresion, saldoImpreso } from "./impresion";
export type { ClienteImpreso, Registro } from "./impresion";
export { calcularLinea, sumarLineas, validarLineas } from "./lineas";
export type { EntradaLinea, Importes, LineaCalculada } from "./lineas";
export {
  accionesDeDocumento,
  avisoDeAnulacion,
  destinoDobleClic,
  FILTROS_DE_ESTADO,
  filtrarDocumentos,
  MOTIVO_MINIMO,
  motivoSuficiente,
} from "./lista";
export type { AccionDocumento, FiltroEstado } from "./lista";
