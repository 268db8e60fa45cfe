// The coded error of taxes and exchange rates: its message and its `codigo` are the same
// word, which the error mapping turns into the sentence the person sees.
import { ErrorCodificado } from "../capaDatos/errores";

// "tasa_invalida" and "tramos_desordenados" (a bracket's bound not above the one
// before) have their texts in the shared table; "datos_invalidos" (a period that ends
// before it starts, a negative amount, a field that is not what it must be) has none of
// its own and shows the generic text.
export const CODIGOS_IMPUESTOS = ["tasa_invalida", "datos_invalidos", "tramos_desordenados"] as const;

export type CodigoImpuestos = (typeof CODIGOS_IMPUESTOS)[number];

export class ErrorImpuestos extends ErrorCodificado {
  declare readonly codigo: CodigoImpuestos;
  constructor(codigo: CodigoImpuestos) {
    super(codigo);
    this.name = "ErrorImpuestos";
  }
}
