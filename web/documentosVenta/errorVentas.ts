// The codes the sales documents, collections and customer credit answer, beside those
// of the master data; all travel as the one ErrorVentas.
export { ErrorVentas } from "../maestros/errorVentas";

export const CODIGOS_VENTAS = [
  "sin_lineas",
  "linea_sin_descripcion",
  "cantidad_invalida",
  "monto_invalido",
  // A line or a document past the largest figure the books hold exactly.
  "monto_demasiado_grande",
  "cliente_requerido",
  "no_existe",
  "documento_emitido",
  "total_cero",
  "no_se_puede_anular",
  "tiene_cobros",
  "factura_no_valida",
  "moneda_distinta",
  "cliente_distinto",
  "no_se_puede_convertir",
  "cobro_sin_confirmar",
  "cobro_sin_referencia",
  "factura_no_cobrable",
  "monto_mayor_que_saldo",
  "cuenta_requerida",
  "movimiento_conciliado",
  "sin_saldo",
  // "Enviar por correo" found no program that took the mail.
  "sin_programa_correo",
] as const;

export type CodigoVentas = (typeof CODIGOS_VENTAS)[number];
