// The failures of the platform account and of feedback sending, each a code the page
// turns into a text under registro.falla.
import { ErrorCodificado } from "../capaDatos/errores";

export type CodigoCuenta =
  "sin_red" | "servidor" | "rechazado" | "credenciales" | "no_habilitada" | "sin_cuenta_velmar";

export class ErrorCuenta extends ErrorCodificado {
  declare readonly codigo: CodigoCuenta;
  constructor(codigo: CodigoCuenta) {
    super(codigo);
    this.name = "ErrorCuenta";
  }
}

export const CODIGOS_CUENTA: readonly CodigoCuenta[] = [
  "sin_red",
  "servidor",
  "rechazado",
  "credenciales",
  "no_habilitada",
  "sin_cuenta_velmar",
];

// The account code a failure carries, or null for any other failure (a batch, a bug).
export function codigoDeCuenta(falla: unknown): CodigoCuenta | null {
  return falla instanceof ErrorCuenta && (CODIGOS_CUENTA as readonly string[]).includes(falla.codigo)
    ? falla.codigo
    : null;
}
