// The rules the account and movement dialogs and the lists apply before anything is
// sent: how their fields are read, when "Guardar" may act, which accounts and
// categories they offer, and which movements can be voided from the list.
import { leerMonto } from "../capaDatos/lectorDeNumeros";
import type { CuentaBanco } from "./cuentas";
import type { Movimiento } from "./movimientos";
import type { TipoMovimiento } from "./movimientosEnCuenta";

export const VISTAS_BANCOS = ["conciliacion", "cuentas", "movimientos", "categorias"] as const;
export type VistaBancos = (typeof VISTAS_BANCOS)[number];

// The context's sub-view when it is one of the section's four, else the reconciliation.
export function vistaDeBancos(vista: string | null | undefined): VistaBancos {
  return (VISTAS_BANCOS as readonly string[]).includes(vista ?? "") ? (vista as VistaBancos) : "conciliacion";
}

// "Últimos 4 números" as it is typed: only digits, at most four.
export function soloUltimos4(texto: string): string {
  return texto.replace(/[^0-9]/g, "").slice(0, 4);
}

// "Avisarme si baja de": empty is no alert, and so is text that is not an amount.
export function leerAlerta(texto: string): number | null {
  return texto.trim() === "" ? null : leerMonto(texto);
}

export interface FormularioCuenta {
  nombre: string;
  saldo: string;
}

// The text keys to show under the fields after a save attempt; while there are any,
// "Guardar" sends nothing. The opening amount is only read when creating.
export function revisarCuenta(formulario: FormularioCuenta, creando: boolean): { nombre?: string; saldo?: string } {
  const errores: { nombre?: string; saldo?: string } = {};
  if (formulario.nombre.trim() === "") errores.nombre = "errores.nombre_requerido";
  if (creando && leerMonto(formulario.saldo) === null) errores.saldo = "errores.monto_invalido";
  return errores;
}

// An account in the movement dialog's pickers: its name and, in parentheses, its currency.
export function etiquetaDeCuenta(cuenta: Pick<CuentaBanco, "nombre" | "moneda">): string {
  return `${cuenta.nombre} (${cuenta.moneda})`;
}

// Where a transfer from `desde` may go: the other accounts of its currency.
export function destinosDeTraslado<T extends Pick<CuentaBanco, "id" | "moneda">>(
  cuentas: readonly T[],
  desde: string,
): T[] {
  const origen = cuentas.find((c) => c.id === desde);
  if (origen === undefined) return [];
  return cuentas.filter((c) => c.id !== desde && c.moneda === origen.moneda);
}

// The category the dialog shows as chosen: the chosen one while it is offered, else the
// first offered, else none.
export function categoriaElegida(
  ofrecidas: readonly { id: string }[],
  elegida: string | null | undefined,
): string | null {
  return ofrecidas.some((c) => c.id === elegida) ? elegida! : (ofrecidas[0]?.id ?? null);
}

export type TipoFormularioMovimiento = TipoMovimiento | "traslado";

export interface FormularioMovimiento {
  tipo: TipoFormularioMovimiento;
  cuenta: string | null;
  hacia: string | null;
  categoria: string | null;
  monto: string;
}

export function puedeGuardarMovimiento(f: FormularioMovimiento): boolean {
  const monto = leerMonto(f.monto);
  if (!f.cuenta || monto === null || monto <= 0) return false;
  return f.tipo === "traslado" ? !!f.hacia && f.hacia !== f.cuenta : !!f.categoria;
}

// The list offers the void only where this module can do it.
export function esAnulable(m: Pick<Movimiento, "anulado" | "origen">): boolean {
  return m.anulado === null && (m.origen === "manual" || m.origen === "traslado");
}

// The sign in front of a listed amount: plus for funds in, the minus sign U+2212 for out.
export function signoDeMovimiento(tipo: TipoMovimiento): string {
  return tipo === "ingreso" ? "+" : "\u2212";
}
