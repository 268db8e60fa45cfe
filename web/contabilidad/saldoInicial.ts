// The opening balances of the books: at most one posted entry per currency, replaced
// whole on each save (the previous one reversed, the new one written in the same
// batch), with the difference to Capital. The page starts from the balances already
// saved, so a save keeps every balance the person did not change.
import { consultar, consultarUno, ejecutarLote, type Preparado, type Sentencia } from "../capaDatos/sql";
import { armarAsiento, type LineaAsiento } from "../motorContable/asientos";
import { seguirSoloSi } from "./diario";
import type { TipoCuenta } from "../motorContable/lectura";
import { listarCuentasHoja, type CuentaContable } from "./plan";
import { armarReversa } from "../motorContable/reversa";
import { cuentaDeRol } from "../motorContable/roles";

// Stored as these Spanish words whatever the language.
export const DESCRIPCION_SALDO_INICIAL = "Saldo inicial";
export const DESCRIPCION_REEMPLAZO = "Reemplazo del saldo inicial";
export const DETALLE_CONTRAPARTIDA = "Contrapartida";

export interface FilaSaldoInicial {
  cuenta_id: string;
  // Signed cents: an asset, a liability or equity as the person has it.
  monto_c: number;
  tipo: TipoCuenta | string;
}

export interface SaldoInicialGuardado {
  id: string;
  numero: number;
  fecha: string;
  // Signed cents per account, as they were typed (the counterpart line is not one).
  montos: Record<string, number>;
}

// Funds accounts carry their own opening balance (Bancos); receivables and payables
// come from documents.
const ROLES_FUERA = ["cxc", "cxp", "efectivo", "bancos", "tarjetas"];
const SUBTIPOS_FUERA = ["bank", "cash", "credit_card"];
const TIPOS_DE_BALANCE = ["activo", "pasivo", "patrimonio"];

export function esCandidataDeSaldoInicial(c: CuentaContable): boolean {
  return (
    TIPOS_DE_BALANCE.includes(c.tipo) &&
    c.sistema !== 1 &&
    !ROLES_FUERA.includes(c.rol ?? "") &&
    !SUBTIPOS_FUERA.includes(c.subtipo ?? "")
  );
}

export async function cuentasDeSaldoInicial(): Promise<CuentaContable[]> {
  return (await listarCuentasHoja()).filter(esCandidataDeSaldoInicial);
}

function entradaVigente(moneda: string): Promise<{ id: string; numero: number; fecha: string } | null> {
  return consultarUno(
    "SELECT id, numero, fecha FROM zelto_asientos WHERE origen = 'saldo_inicial' AND estado = 'mayorizado' " +
      "AND moneda = ?1 ORDER BY numero LIMIT 1",
    [moneda],
  );
}

// An asset's balance is its debits less its credits; a liability's or equity's, its
// credits less its debits: the inverse of how a save turns them into lines.
export function montoDeLinea(tipo: string, debe_c: number, haber_c: number): number {
  return tipo === "activo" ? debe_c - haber_c : haber_c - debe_c;
}

export async function leerSaldoInicial(moneda: string): Promise<SaldoInicialGuardado | null> {
  const vigente = await entradaVigente(moneda);
  if (vigente === null) return null;
  const lineas = await consultar<{ cuenta_id: string; tipo: string; debe_c: number; haber_c: number }>(
    "SELECT l.cuenta_id, c.tipo, l.debe_c, l.haber_c FROM zelto_asiento_lineas l " +
      "JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id " +
      "WHERE l.asiento_id = ?1 AND l.detalle IS NOT ?2 ORDER BY l.orden",
    [vigente.id, DETALLE_CONTRAPARTIDA],
  );
  const montos: Record<string, number> = {};
  for (const l of lineas) montos[l.cuenta_id] = (montos[l.cuenta_id] ?? 0) + montoDeLinea(l.tipo, l.debe_c, l.haber_c);
  return { ...vigente, montos };
}

// A positive asset is a debit, a positive liability or equity a credit, and a negative
// amount goes to the other side; what does not balance goes to Capital.
export function lineasDeSaldoInicial(filas: readonly FilaSaldoInicial[], capitalId: string): LineaAsiento[] {
  const lineas: LineaAsiento[] = [];
  let debe = 0;
  let haber = 0;
  for (const f of filas) {
    if (f.monto_c === 0) continue;
    const monto = Math.abs(f.monto_c);
    if ((f.tipo === "activo") === f.monto_c > 0) {
      lineas.push({ cuenta_id: f.cuenta_id, debe_c: monto, haber_c: 0 });
      debe += monto;
    } else {
      lineas.push({ cuenta_id: f.cuenta_id, debe_c: 0, haber_c: monto });
      haber += monto;
    }
  }
  if (debe > haber)
    lineas.push({ cuenta_id: capitalId, debe_c: 0, haber_c: debe - haber, detalle: DETALLE_CONTRAPARTIDA });
  if (haber > debe)
    lineas.push({ cuenta_id: capitalId, debe_c: haber - debe, haber_c: 0, detalle: DETALLE_CONTRAPARTIDA });
  return lineas;
}

export async function armarSaldoInicial(
  fecha: string,
  moneda: string,
  filas: readonly FilaSaldoInicial[],
): Promise<Preparado | null> {
  const vigente = await entradaVigente(moneda);
  const lineas = lineasDeSaldoInicial(filas, await cuentaDeRol("capital"));
  if (vigente === null && lineas.length < 2) return null;

  // Two saves built from the same books: the second one finds the entry it meant to
  // replace already replaced (or a first one already written) and fails whole, so
  // there is never more than one opening entry per currency.
  const sentencias: Sentencia[] = [
    seguirSoloSi(
      "NOT EXISTS (SELECT 1 FROM zelto_asientos WHERE origen = 'saldo_inicial' AND estado = 'mayorizado' " +
        "AND moneda = ?1 AND id IS NOT ?2)",
      [moneda, vigente?.id ?? null],
    ),
  ];
  if (vigente !== null) {
    const reversa = await armarReversa(vigente.id, fecha, DESCRIPCION_REEMPLAZO, "saldo_inicial_reversa", vigente.id);
    sentencias.push(...reversa.sentencias);
  }
  let id = vigente?.id ?? "";
  if (lineas.length >= 2) {
    const nuevo = armarAsiento({
      fecha,
      descripcion: DESCRIPCION_SALDO_INICIAL,
      origen: "saldo_inicial",
      moneda,
      lineas,
    });
    id = nuevo.id;
    sentencias.push(...nuevo.sentencias);
  }
  return { id, sentencias };
}

// With every field empty or zero the previous opening balances go and nothing new is
// written; with nothing saved and nothing typed nothing happens.
export async function guardarSaldoInicial(
  fecha: string,
  moneda: string,
  filas: readonly FilaSaldoInicial[],
): Promise<void> {
  const preparado = await armarSaldoInicial(fecha, moneda, filas);
  if (preparado !== null) await ejecutarLote(preparado.sentencias);
}
