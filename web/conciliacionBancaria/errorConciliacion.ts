// The coded error of the statement import and reconciliation: its message and its
// `codigo` are the same word, which the error mapping turns into the sentence shown.
import { ErrorCodificado } from "../capaDatos/errores";

// Every code this module raises itself; the collection, payment and movement it records
// for a line fail with their own modules' codes.
export const CODIGOS_CONCILIACION = [
  "archivo_grande",
  "archivo_vacio",
  "demasiadas_lineas",
  "demasiadas_columnas",
  "movimiento_conciliado",
  // The line was reconciled, ignored or corrected by another action after it was shown.
  "linea_cambiada",
  // The movement chosen for a line was voided after the candidates were read.
  "movimiento_anulado",
] as const;

export type CodigoConciliacion = (typeof CODIGOS_CONCILIACION)[number];

export class ErrorConciliacion extends ErrorCodificado {
  declare readonly codigo: CodigoConciliacion;
  constructor(codigo: CodigoConciliacion) {
    super(codigo);
    this.name = "ErrorConciliacion";
  }
}
