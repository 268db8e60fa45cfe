// The rules of the new-expense form outside its screen: what it starts with for each
// profile, the tax it computes until the person types one, the due date a supplier's
// credit days give and its following of the date, what stops a save, and the data it
// hands to the recording.
import type { Ajustes } from "../capaDatos/ajustes";
import { esFechaReal, fechaDeHoy, sumarDias } from "../capaDatos/fechas";
import { cabenTodos } from "../capaDatos/largos";
import { aplicarPorcentaje, montoParaEditar } from "../capaDatos/montos";
import { leerMonto } from "../capaDatos/lectorDeNumeros";
import { LARGOS_GASTO, type DatosGasto } from "./gastos";

export const TASAS_IVA = [13, 4, 2, 1, 0] as const;

export { LARGOS_GASTO };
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
  // The supplier's credit days the due date follows the date by; null when it follows
  // nothing (no supplier with credit, or a due date the person typed).
  plazo: number | null;
  // The person typed the due date: neither the date nor the supplier move it then.
  venceAMano: boolean;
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
    plazo: null,
    venceAMano: false,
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

// A supplier who gives credit days sets the due date from the expense's date, and the
// due date keeps following the date; one without credit leaves no due date. A due date
// the person typed stays theirs.
export function elegirProveedor(forma: FormaGasto, proveedor: { id: string; dias_credito: number } | null): FormaGasto {
  if (proveedor === null) return { ...forma, proveedor_id: null };
  if (forma.venceAMano) return { ...forma, proveedor_id: proveedor.id };
  const plazo = proveedor.dias_credito > 0 ? proveedor.dias_credito : null;
  const vence = plazo === null ? "" : esFechaReal(forma.fecha) ? sumarDias(forma.fecha, plazo) : forma.vence;
  return { ...forma, proveedor_id: proveedor.id, plazo, vence };
}

// The expense's date: a due date that follows it moves with it ("" while the typed
// text is no day leaves it where it was).
export function cambiarFechaGasto(forma: FormaGasto, fecha: string): FormaGasto {
  const siguiente = { ...forma, fecha };
  if (forma.plazo !== null && esFechaReal(fecha)) siguiente.vence = sumarDias(fecha, forma.plazo);
  return siguiente;
}

export function escribirVenceGasto(forma: FormaGasto, vence: string): FormaGasto {
  return { ...forma, vence, plazo: null, venceAMano: true };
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
  // Owed later, with a due date before the expense's date.
  venceAntes: boolean;
  // A text past its field's limit, said under that field.
  largo: boolean;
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
    venceAntes: !forma.pagado && esFechaReal(forma.fecha) && esFechaReal(forma.vence) && forma.vence < forma.fecha,
    largo: !cabenTodos(
      [forma.descripcion, LARGOS_GASTO.descripcion],
      [forma.numero, LARGOS_GASTO.numero],
      [forma.notas, LARGOS_GASTO.notas],
    ),
  };
}

export function formaLista(fallas: FallasGasto): boolean {
  return (
    !fallas.descripcion &&
    !fallas.monto &&
    !fallas.impuesto &&
    !fallas.cuenta &&
    !fallas.fecha &&
    !fallas.venceAntes &&
    !fallas.largo
  );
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
