// Taxes and exchange rates as the rest of the interface uses them: the rates and the
// conversion into colones, the monthly VAT settlement, the income-tax estimate, the
// person's tax records and the rules of the section's forms.
export { CODIGOS_IMPUESTOS, ErrorImpuestos } from "./errorImpuestos";
export type { CodigoImpuestos } from "./errorImpuestos";
export {
  ajustesDelPerfil,
  aniosDeRenta,
  cambiarMontoDeTablas,
  cambiarTasaDeTramo,
  cambiarTope,
  formaRegistroInicial,
  formaTipoCambioInicial,
  leerDiaVenceIva,
  leerHijos,
  mesInicialIva,
  monedasQueFaltan,
  registroDeForma,
  revisarTablas,
  TABLAS_RENTA,
  tablasOficiales,
  tipoCambioListo,
  vistaDeImpuestos,
  VISTAS_IMPUESTOS,
} from "./formularios";
export type { FormaRegistro, FormaTipoCambio, PerfilFiscal, VistaImpuestos } from "./formularios";
export { DIRECCION_HACIENDA } from "./hacienda";
export { ivaDelMes, liquidacionIva, MESES_DE_ARRASTRE, venceIva } from "./iva";
export type { IvaDelMes, LiquidacionIva } from "./iva";
export {
  armarRegistroFiscal,
  borrarRegistroFiscal,
  guardarRegistroFiscal,
  IMPUESTOS_FISCALES,
  LARGO_NUMERO_TRAMITE,
  listarRegistrosFiscales,
  TIPOS_REGISTRO,
} from "./registrosFiscales";
export type { ImpuestoFiscal, RegistroFiscal, RegistroFiscalNuevo, TipoRegistro } from "./registrosFiscales";
export { anioDeRetencion, impuestoPorTramos, MAXIMO_HIJOS, rentaDelAnio } from "./renta";
export type { RentaDelAnio, TablaRenta } from "./renta";
export {
  armarTipoCambio,
  borrarTipoCambio,
  COLONES,
  conversorAColones,
  convertirAColones,
  guardarTipoCambio,
  listarTiposCambio,
  MAXIMO_LISTADO,
  tiposDeCambio,
} from "./tiposCambio";
export type { FaltaTasa, TipoCambio, TipoCambioListado, TipoCambioNuevo } from "./tiposCambio";
