// The coded error of budgets: its message and its `codigo` are the same word, which the
// error mapping turns into the sentence the person sees.
import { ErrorCodificado } from "../capaDatos/errores";

// Every code this module can answer; their texts are in the shared table.
export const CODIGOS_TABLERO = ["nombre_requerido", "monto_invalido", "fechas_invalidas", "periodo_no_calza"] as const;

export type CodigoTablero = (typeof CODIGOS_TABLERO)[number];

export class ErrorTablero extends ErrorCodificado {
  declare readonly codigo: CodigoTablero;
  constructor(codigo: CodigoTablero) {
    super(codigo);
    this.name = "ErrorTablero";
  }
}
