// The coded error of the reports: its message and its `codigo` are the same word, which
// the error mapping turns into the sentence the person sees.
import { ErrorCodificado } from "../capaDatos/errores";

// A period whose end is before its start, or a date that is not one; the text is in the
// shared table.
export const CODIGOS_REPORTES = ["fechas_invalidas"] as const;

export type CodigoReportes = (typeof CODIGOS_REPORTES)[number];

export class ErrorReportes extends ErrorCodificado {
  declare readonly codigo: CodigoReportes;
  constructor(codigo: CodigoReportes) {
    super(codigo);
    this.name = "ErrorReportes";
  }
}
