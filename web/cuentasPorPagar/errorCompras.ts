// The coded error of purchases: its message and its `codigo` are the same word, which
// the error mapping turns into the sentence the person sees.
import { ErrorCodificado } from "../capaDatos/errores";

export const CODIGOS_COMPRAS = [
  "nombre_requerido",
  "proveedor_repetido",
  "correo_invalido",
  "descripcion_requerida",
  "monto_invalido",
  "categoria_requerida",
  "gasto_no_pagable",
  "pago_sin_referencia",
  "monto_mayor_que_saldo",
  "cuenta_requerida",
  "moneda_distinta",
  "movimiento_conciliado",
  "motivo_corto",
  "tiene_pagos",
  // A receipt whose encrypted file is not in this computer's data folder (books restored
  // from a copy made elsewhere), or whose file no longer passes its authentication.
  "adjunto_ausente",
  "adjunto_danado",
] as const;

export type CodigoCompras = (typeof CODIGOS_COMPRAS)[number];

export class ErrorCompras extends ErrorCodificado {
  declare readonly codigo: CodigoCompras;
  constructor(codigo: CodigoCompras) {
    super(codigo);
    this.name = "ErrorCompras";
  }
}
