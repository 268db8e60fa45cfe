// The coded error of the sales modules: its message and its `codigo` are the same word,
// which the error mapping turns into the sentence the person sees.
import { ErrorCodificado } from "../capaDatos/errores";

export const CODIGOS_VENTAS = [
  "sin_lineas",
  "linea_sin_descripcion",
  "cantidad_invalida",
  "monto_invalido",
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
] as const;

export type CodigoVentas = (typeof CODIGOS_VENTAS)[number];

export class ErrorVentas extends ErrorCodificado {
  declare readonly codigo: CodigoVentas;
  constructor(codigo: CodigoVentas) {
    super(codigo);
    this.name = "ErrorVentas";
  }
}
