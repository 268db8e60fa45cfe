// The rules of the new-expense form outside its screen: what it starts with for each
// profile, the tax it computes until the person types one, the due date a supplier's
// credit days give, what stops a save, and the data it hands to the recording.
import type { Ajustes } from "../capaDatos/ajustes";
import { esFechaReal, fechaDeHoy, sumarDias } from "../capaDatos/fechas";
import { aplicarPorcentaje, leerMonto, montoParaEditar } from "../capaDatos/montos";
import type { DatosGasto } from "./gastos";

export const TASAS_IVA = [13, 4, 2, 1, 0] as const;
export const CATEGORIA_INICIAL = "cat-otros-gastos";

export type Perfil = Ajustes["perfil"];

export interface FormaGasto {
  descripcion: string;
  proveedor_id: string | null;
  categoria_id: string | null;
  monto: string;
  tasa: number;
  // What the person typed in the tax field; null while they have not typed there.
  impuesto: string | null;
  moneda: string;
  fecha: string;
  pagado: boolean;
  cuenta_banco_id: string | null;
  vence: string;
  iva_acreditable: boolean;
  deducible: boolean;
  numero: string;
  proyecto_id: string | null;
  cliente_id: string | null;
  notas: string;
}

// An account the form may pay from; lists of active accounts may leave `activa` out.
export interface CuentaParaPagar {
  id: string;
  moneda: string;
  activa?: number;
}

// Which parts of the form a profile shows. A personal expense gives no tax credit and
// is not deductible, so those boxes and the supplier's invoice number stay hidden;
// projects and charged clients are a company's.
export function camposDelPerfil(perfil: Perfil): { impuestos: boolean; proyectoYCliente: boolean } {
  return { impuestos: perfil !== "personal", proyectoYCliente: perfil === "empresa" };
}

export function formaInicial(ajustes: Pick<Ajustes, "perfil" | "moneda">, hoy: string = fechaDeHoy()): FormaGasto {
  return {
    descripcion: "",
    proveedor_id: null,
    categoria_id: CATEGORIA_INICIAL,
    monto: "",
    tasa: ajustes.perfil === "personal" ? 0 : 13,
    impuesto: null,
    moneda: ajustes.moneda,
    fecha: hoy,
    pagado: true,
    cuenta_banco_id: null,
    vence: "",
    iva_acreditable: true,
    deducible: true,
    numero: "",
    proyecto_id: null,
    cliente_id: null,
    notas: "",
  };
}

// A new rate means the typed tax no longer belongs to it.
export function cambiarTasa(forma: FormaGasto, tasa: number): FormaGasto {
  return { ...forma, tasa, impuesto: null };
}

// A supplier who gives credit days sets the due date from the expense's date; the date
// changed later leaves it where it is.
export function elegirProveedor(forma: FormaGasto, proveedor: { id: string; dias_credito: number } | null): FormaGasto {
  if (proveedor === null) return { ...forma, proveedor_id: null };
  const vence = proveedor.dias_credito > 0 ? sumarDias(forma.fecha, proveedor.dias_credito) : forma.vence;
  return { ...forma, proveedor_id: proveedor.id, vence };
}

export function montoDeForma(forma: FormaGasto): number | null {
  return leerMonto(forma.monto);
}

// The typed tax once there is one, else the rate's share of the amount when it reads.
export function impuestoDeForma(forma: FormaGasto): number | null {
  if (forma.impuesto !== null) return leerMonto(forma.impuesto);
  const monto = montoDeForma(forma);
  return monto === null ? null : aplicarPorcentaje(monto, forma.tasa);
}

export function textoImpuesto(forma: FormaGasto): string {
  return forma.impuesto ?? montoParaEditar(impuestoDeForma(forma) ?? 0);
}

export function totalDeForma(forma: FormaGasto): number {
  return (montoDeForma(forma) ?? 0) + (impuestoDeForma(forma) ?? 0);
}

export function cuentasDeLaMoneda<C extends CuentaParaPagar>(cuentas: readonly C[], moneda: string): C[] {
  return cuentas.filter((c) => c.moneda === moneda && (c.activa ?? 1) === 1);
}

// The chosen account while it is one of the currency's, else the first of them.
export function cuentaQuePaga(forma: FormaGasto, cuentas: readonly CuentaParaPagar[]): string | null {
  const posibles = cuentasDeLaMoneda(cuentas, forma.moneda);
  return (posibles.find((c) => c.id === forma.cuenta_banco_id) ?? posibles[0])?.id ?? null;
}

export interface FallasGasto {
  descripcion: boolean;
  monto: boolean;
  impuesto: boolean;
  // Paid now, but no active account in the expense's currency to pay from.
  cuenta: boolean;
  // Emptied, or a day the calendar does not have.
  fecha: boolean;
}

export function revisarForma(forma: FormaGasto, cuentas: readonly CuentaParaPagar[]): FallasGasto {
  const monto = montoDeForma(forma);
  // A computed tax is sound whenever the amount is; only a typed one can be wrong alone.
  const impuesto = forma.impuesto === null ? 0 : leerMonto(forma.impuesto);
  return {
    descripcion: forma.descripcion.trim() === "",
    monto: monto === null || monto <= 0,
    impuesto: impuesto === null || impuesto < 0,
    cuenta: forma.pagado && cuentaQuePaga(forma, cuentas) === null,
    fecha: !esFechaReal(forma.fecha),
  };
}

export function formaLista(fallas: FallasGasto): boolean {
  return !fallas.descripcion && !fallas.monto && !fallas.impuesto && !fallas.cuenta && !fallas.fecha;
}

// What the form records. `metodoPagado` is the current language's text for a payment
// made when the expense was recorded. Hidden fields send nothing of what they held.
export function datosDeForma(
  forma: FormaGasto,
  perfil: Perfil,
  cuentas: readonly CuentaParaPagar[],
  metodoPagado: string,
): DatosGasto {
  const campos = camposDelPerfil(perfil);
  const vacioONulo = (texto: string) => (texto.trim() === "" ? null : texto);
  return {
    descripcion: forma.descripcion,
    proveedor_id: forma.proveedor_id,
    categoria_id: forma.categoria_id,
    proyecto_id: campos.proyectoYCliente ? forma.proyecto_id : null,
    cliente_id: campos.proyectoYCliente ? forma.cliente_id : null,
    fecha: forma.fecha,
    vence: vacioONulo(forma.vence),
    moneda: forma.moneda,
    subtotal_c: montoDeForma(forma) ?? 0,
    tasa: forma.tasa,
    impuesto_c: impuestoDeForma(forma),
    iva_acreditable: campos.impuestos && forma.iva_acreditable,
    deducible: campos.impuestos && forma.deducible,
    numero: campos.impuestos ? vacioONulo(forma.numero) : null,
    notas: vacioONulo(forma.notas),
    pagado: forma.pagado ? { cuenta_banco_id: cuentaQuePaga(forma, cuentas), metodo: metodoPagado } : null,
  };
}
