// The chart of accounts as the accounting section shows and changes it: the accounts by
// code, the leaf accounts every picker offers, new sub-accounts and the switch between
// active and inactive. Accounts are never deleted.
import { consultar, consultarUno, ejecutarLote, type Preparado, type Sentencia } from "../capaDatos/sql";
import { ErrorContable, type CodigoContable } from "../motorContable/errorContable";
import { saldoDeCuentaSql, type TipoCuenta } from "../motorContable/lectura";
import { armarSubcuenta } from "../motorContable/subcuentas";
import { seguirSoloSi } from "./diario";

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

// What keeps an account from being deactivated, in the order the person is told: a
// balance in any currency (it would vanish from every picker while still counting),
// an active child (left without a parent on screen), an active bank account or
// category posting to it. Each is SQL over the account's id.
const IMPIDEN_DESACTIVAR: readonly { codigo: CodigoContable; sql: string }[] = [
  {
    codigo: "cuenta_con_saldo",
    sql:
      "EXISTS (SELECT 1 FROM (SELECT DISTINCT moneda FROM zelto_asientos WHERE moneda IS NOT NULL) m " +
      `WHERE ${saldoDeCuentaSql("?1", "m.moneda")} <> 0)`,
  },
  {
    codigo: "cuenta_con_subcuentas",
    sql: "EXISTS (SELECT 1 FROM zelto_cuentas_contables h WHERE h.padre_id = ?1 AND h.activa = 1)",
  },
  {
    codigo: "cuenta_en_uso",
    sql:
      "EXISTS (SELECT 1 FROM zelto_cuentas_banco b WHERE b.cuenta_contable_id = ?1 AND b.activa = 1) " +
      "OR EXISTS (SELECT 1 FROM zelto_categorias g WHERE g.cuenta_contable_id = ?1 AND g.activa = 1)",
  },
];

// Null for an account free to go, and for a protected one, which the change leaves as it is.
async function impedimento(cuentaId: string): Promise<CodigoContable | null> {
  const fila = await consultarUno<Record<string, number>>(
    `SELECT ${IMPIDEN_DESACTIVAR.map((i) => `(${i.sql}) AS ${i.codigo}`).join(", ")} ` +
      "FROM zelto_cuentas_contables WHERE id = ?1 AND sistema = 0 AND rol IS NULL",
    [cuentaId],
  );
  return IMPIDEN_DESACTIVAR.find((i) => fila?.[i.codigo] === 1)?.codigo ?? null;
}

// A protected account is left as it is. A deactivation is refused with the first thing
// that keeps the account in use, both before the batch and inside it, so what changed
// in between (a posting, a new bank account) fails the batch whole.
export async function armarActivacion(cuentaId: string, activa: boolean): Promise<Preparado> {
  const cambio: Sentencia = {
    sql: "UPDATE zelto_cuentas_contables SET activa = ?1 WHERE id = ?2 AND sistema = 0 AND rol IS NULL",
    params: [activa ? 1 : 0, cuentaId],
  };
  if (activa) return { id: cuentaId, sentencias: [cambio] };
  const codigo = await impedimento(cuentaId);
  if (codigo !== null) throw new ErrorContable(codigo);
  const libre =
    "EXISTS (SELECT 1 FROM zelto_cuentas_contables WHERE id = ?1 AND (sistema <> 0 OR rol IS NOT NULL)) OR (" +
    IMPIDEN_DESACTIVAR.map((i) => `NOT (${i.sql})`).join(" AND ") +
    ")";
  return { id: cuentaId, sentencias: [seguirSoloSi(libre, [cuentaId]), cambio] };
}

export async function activarCuenta(cuentaId: string, activa: boolean): Promise<void> {
  try {
    await ejecutarLote((await armarActivacion(cuentaId, activa)).sentencias);
  } catch (falla) {
    if (falla instanceof ErrorContable || activa) throw falla;
    const codigo = await impedimento(cuentaId).catch(() => null);
    throw codigo === null ? falla : new ErrorContable(codigo);
  }
}
