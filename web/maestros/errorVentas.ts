// The coded error of clients, catalogue, rates, projects and sales documents: its
// message and its `codigo` are the same word, which the error mapping turns into the
// sentence the person sees.
import { ErrorCodificado } from "../capaDatos/errores";

// The codes clients, catalogue, rates and projects answer (the sales documents add
// theirs); each has its text in the module's tables.
export const CODIGOS_MAESTROS = [
  "nombre_requerido",
  "correo_invalido",
  "tasa_invalida",
  "monto_invalido",
  "cliente_archivado",
] as const;

export class ErrorVentas extends ErrorCodificado {
  constructor(codigo: string) {
    super(codigo);
    this.name = "ErrorVentas";
  }
}
