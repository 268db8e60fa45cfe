// The coded error of the funds accounts: its message and its `codigo` are the same word,
// which the error mapping turns into the sentence the person sees.
import { ErrorCodificado } from "../capaDatos/errores";

// Every code this module can answer; each has its text in the module's tables.
export const CODIGOS_TESORERIA = [
  "nombre_requerido",
  "monto_invalido",
  "cuenta_requerida",
  "categoria_requerida",
  "misma_cuenta",
  "moneda_distinta",
  "anular_desde_documento",
  "movimiento_conciliado",
] as const;

export type CodigoTesoreria = (typeof CODIGOS_TESORERIA)[number];

export class ErrorTesoreria extends ErrorCodificado {
  declare readonly codigo: CodigoTesoreria;
  constructor(codigo: CodigoTesoreria) {
    super(codigo);
    this.name = "ErrorTesoreria";
  }
}
