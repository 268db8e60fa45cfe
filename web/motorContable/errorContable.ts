// The coded error of the ledger engine and the accounting section: its message and its
// `codigo` are the same word, which the error mapping turns into the sentence the
// person sees.
import { ErrorCodificado } from "../capaDatos/errores";

export type CodigoContable =
  | "monto_invalido"
  | "asiento_vacio"
  | "asiento_descuadrado"
  // Only a posted entry can be mirrored: a draft is deleted instead, and a reversed one
  // already has its mirror.
  | "asiento_no_mayorizado"
  // An entry that a document wrote is reversed by voiding that document.
  | "revertir_desde_documento"
  | "nombre_requerido"
  // An account still in use is not deactivated: it holds a balance, has active
  // sub-accounts, or an active bank account or category posts to it.
  | "cuenta_con_saldo"
  | "cuenta_con_subcuentas"
  | "cuenta_en_uso";

export class ErrorContable extends ErrorCodificado {
  declare readonly codigo: CodigoContable;
  constructor(codigo: CodigoContable) {
    super(codigo);
    this.name = "ErrorContable";
  }
}
