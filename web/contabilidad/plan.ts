// The chart of accounts as the accounting section shows and changes it: the accounts by
// code, the leaf accounts every picker offers, new sub-accounts and the switch between
// active and inactive. Accounts are never deleted.
import { consultar, ejecutarLote, type Preparado } from "../capaDatos/sql";
import { ErrorContable } from "../motorContable/errorContable";
import type { TipoCuenta } from "../motorContable/lectura";
import { armarSubcuenta } from "../motorContable/subcuentas";

export interface CuentaContable {
  id: string;
  codigo: string;
  nombre: string;
  tipo: TipoCuenta;
  subtipo: string | null;
  padre_id: string | null;
  rol: string | null;
  sistema: number;
  activa: number;
}

const COLUMNAS = "c.id, c.codigo, c.nombre, c.tipo, c.subtipo, c.padre_id, c.rol, c.sistema, c.activa";

// Ordered by the code as text, so every account follows its parent.
export function listarCuentas(todas = false): Promise<CuentaContable[]> {
  return consultar<CuentaContable>(
    `SELECT ${COLUMNAS} FROM zelto_cuentas_contables c WHERE ?1 = 1 OR c.activa = 1 ORDER BY c.codigo`,
    [todas ? 1 : 0],
  );
}

// The active accounts without an active child: the ones a posting can go to. An account
// that gets an active child stops being offered; what it holds stays on it.
export function listarCuentasHoja(): Promise<CuentaContable[]> {
  return consultar<CuentaContable>(
    `SELECT ${COLUMNAS} FROM zelto_cuentas_contables c WHERE c.activa = 1 AND NOT EXISTS (` +
      "SELECT 1 FROM zelto_cuentas_contables h WHERE h.padre_id = c.id AND h.activa = 1) ORDER BY c.codigo",
  );
}

// The five top accounts and those the program posts to by role stay as they are.
export function esProtegida(c: Pick<CuentaContable, "sistema" | "rol">): boolean {
  return c.sistema !== 0 || c.rol !== null;
}

// One level per point in the code ("1" is 0, "1.1.02" is 2).
export function nivelDeCodigo(codigo: string): number {
  return codigo.split(".").length - 1;
}

export function etiquetaDeCuenta(c: Pick<CuentaContable, "codigo" | "nombre">): string {
  return `${c.codigo} · ${c.nombre}`;
}

// The new account takes its parent's type and the parent's next code.
export async function armarCuentaNueva(padreId: string, nombre: string): Promise<Preparado> {
  if (nombre.trim() === "") throw new ErrorContable("nombre_requerido");
  return armarSubcuenta(padreId, nombre);
}

export async function crearSubcuenta(padreId: string, nombre: string): Promise<string> {
  const { id, sentencias } = await armarCuentaNueva(padreId, nombre);
  await ejecutarLote(sentencias);
  return id;
}

// A protected account is left as it is.
export function armarActivacion(cuentaId: string, activa: boolean): Preparado {
  return {
    id: cuentaId,
    sentencias: [
      {
        sql: "UPDATE zelto_cuentas_contables SET activa = ?1 WHERE id = ?2 AND sistema = 0 AND rol IS NULL",
        params: [activa ? 1 : 0, cuentaId],
      },
    ],
  };
}

export async function activarCuenta(cuentaId: string, activa: boolean): Promise<void> {
  await ejecutarLote(armarActivacion(cuentaId, activa).sentencias);
}
