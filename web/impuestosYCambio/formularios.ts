// The rules of the tax section's forms: what each field reads from what is typed, when
// an add button is enabled, what a form starts with, and the edits of the taxpayer
// profile and of the income-tax tables before they are saved as settings.
import type { Ajustes } from "../capaDatos/ajustes";
import { esFechaReal, fechaDeHoy, inicioMes, mesAnterior } from "../capaDatos/fechas";
import { leerMonto } from "../capaDatos/lectorDeNumeros";
import { pasaDelLargo } from "../capaDatos/largos";
import { tablasIniciales, type TablasRenta } from "../capaDatos/tablasIniciales";
import { ErrorImpuestos } from "./errorImpuestos";
import {
  LARGO_NUMERO_TRAMITE,
  type ImpuestoFiscal,
  type RegistroFiscalNuevo,
  type TipoRegistro,
} from "./registrosFiscales";
import { MAXIMO_HIJOS, type TablaRenta } from "./renta";
import type { FaltaTasa } from "./tiposCambio";

// The section's tabs in their order; any other view shows the VAT of the month.
export const VISTAS_IMPUESTOS = ["iva", "renta", "perfil", "tarifas", "cambio", "declaraciones"] as const;
export type VistaImpuestos = (typeof VISTAS_IMPUESTOS)[number];

export function vistaDeImpuestos(vista: string | null | undefined): VistaImpuestos {
  return (VISTAS_IMPUESTOS as readonly string[]).includes(vista ?? "") ? (vista as VistaImpuestos) : "iva";
}

// The month the VAT card opens on, and the years the income-tax card offers.
export function mesInicialIva(hoy: string = fechaDeHoy()): string {
  return mesAnterior(hoy);
}

export function aniosDeRenta(hoy: string = fechaDeHoy()): number[] {
  const anio = Number(hoy.slice(0, 4));
  return [anio, anio - 1, anio - 2];
}

// The currencies of a missing-rate notice: each once, joined by ", ".
export function monedasQueFaltan(faltan: readonly FaltaTasa[]): string {
  return [...new Set(faltan.map((f) => f.moneda))].join(", ");
}

// --- exchange rates ------------------------------------------------------------------

export interface FormaTipoCambio {
  de: string;
  a: string;
  // As its field reads it: null while empty or refused (the field says why).
  tasa: number | null;
  fecha: string;
}

export function formaTipoCambioInicial(hoy: string = fechaDeHoy()): FormaTipoCambio {
  return { de: "USD", a: "CRC", tasa: null, fecha: hoy };
}

export function tipoCambioListo(forma: FormaTipoCambio): boolean {
  return forma.tasa !== null && Number.isFinite(forma.tasa) && forma.tasa > 0 && forma.de !== forma.a;
}

// --- the person's tax records --------------------------------------------------------

export interface FormaRegistro {
  impuesto: ImpuestoFiscal;
  tipo: TipoRegistro;
  desde: string;
  hasta: string;
  monto: string;
  numero: string;
}

export function formaRegistroInicial(hoy: string = fechaDeHoy()): FormaRegistro {
  return { impuesto: "iva", tipo: "declaracion", desde: inicioMes(hoy), hasta: hoy, monto: "", numero: "" };
}

// The record to save, or null while the amount is unreadable or negative (the add
// button stays disabled); the period's order is checked by the save itself.
export function registroDeForma(forma: FormaRegistro): RegistroFiscalNuevo | null {
  const monto = leerMonto(forma.monto);
  if (monto === null || monto < 0) return null;
  // A period needs two real days; the database would reject nothing else.
  if (!esFechaReal(forma.desde) || !esFechaReal(forma.hasta)) return null;
  const numero = forma.numero.trim();
  // Past its field's limit (said under the field) the record waits.
  if (pasaDelLargo(numero, LARGO_NUMERO_TRAMITE)) return null;
  return {
    impuesto: forma.impuesto,
    tipo: forma.tipo,
    desde: forma.desde,
    hasta: forma.hasta,
    monto_c: monto,
    numero: numero === "" ? null : numero,
  };
}

// --- taxpayer profile ----------------------------------------------------------------

export type PerfilFiscal = Pick<Ajustes, "contribuyente" | "hijos" | "conyuge" | "diaVenceIva">;

// A whole number bounded to min … max; unreadable text gives the fallback.
function enteroAcotado(texto: string, min: number, max: number, siNo: number): number {
  const n = Number.parseInt(texto.trim(), 10);
  return Number.isFinite(n) ? Math.min(Math.max(n, min), max) : siNo;
}

export function leerHijos(texto: string): number {
  return enteroAcotado(texto, 0, MAXIMO_HIJOS, 0);
}

export function leerDiaVenceIva(texto: string): number {
  return enteroAcotado(texto, 1, 28, 15);
}

// The four settings in the order they are saved. Children and spouse stay stored when
// the type becomes a company, which ignores them.
export function ajustesDelPerfil(perfil: PerfilFiscal): [keyof PerfilFiscal, PerfilFiscal[keyof PerfilFiscal]][] {
  return [
    ["contribuyente", perfil.contribuyente],
    ["hijos", perfil.hijos],
    ["conyuge", perfil.conyuge],
    ["diaVenceIva", perfil.diaVenceIva],
  ];
}

// --- income-tax tables ---------------------------------------------------------------

export const TABLAS_RENTA: readonly TablaRenta[] = ["fisica", "pyme", "juridica"];

export function tablasOficiales(): TablasRenta {
  return structuredClone(tablasIniciales);
}

// A bracket's upper bound as typed (unreadable is 0); the open top bracket has none.
export function cambiarTope(tablas: TablasRenta, tabla: TablaRenta, indice: number, texto: string): TablasRenta {
  const tramos = tablas[tabla].map((t, i) =>
    i === indice && t.hasta_c !== null ? { ...t, hasta_c: leerMonto(texto) ?? 0 } : t,
  );
  return { ...tablas, [tabla]: tramos };
}

// A bracket's rate as its field reads it; none (a text the field refuses, said under
// it) leaves the rate it had, and one out of range is refused by `revisarTablas`.
export function cambiarTasaDeTramo(
  tablas: TablasRenta,
  tabla: TablaRenta,
  indice: number,
  tasa: number | null,
): TablasRenta {
  if (tasa === null || !Number.isFinite(tasa)) return tablas;
  const tramos = tablas[tabla].map((t, i) => (i === indice ? { ...t, tasa } : t));
  return { ...tablas, [tabla]: tramos };
}

export function cambiarMontoDeTablas(
  tablas: TablasRenta,
  clave: "pymeTope_c" | "creditoHijo_c" | "creditoConyuge_c",
  texto: string,
): TablasRenta {
  return { ...tablas, [clave]: leerMonto(texto) ?? 0 };
}

// Before the tables are saved: bounds that rise from one bracket to the next and end
// open, rates from 0 to 100 and amounts of zero or more. Bounds out of order would tax
// a stretch of income twice or below zero.
export function revisarTablas(tablas: TablasRenta): void {
  const monto = (x: unknown) => typeof x === "number" && Number.isSafeInteger(x) && x >= 0;
  for (const tabla of TABLAS_RENTA) {
    const tramos = tablas[tabla];
    let previo = -1;
    tramos.forEach((t, i) => {
      const ultimo = i === tramos.length - 1;
      const tasaBuena = typeof t.tasa === "number" && Number.isFinite(t.tasa) && t.tasa >= 0 && t.tasa <= 100;
      const topeBueno = ultimo ? t.hasta_c === null : monto(t.hasta_c);
      if (!tasaBuena || !topeBueno) throw new ErrorImpuestos("datos_invalidos");
      // Said apart: the person sees which rule the bounds break.
      if (!ultimo && (t.hasta_c as number) <= previo) throw new ErrorImpuestos("tramos_desordenados");
      previo = t.hasta_c ?? previo;
    });
    if (tramos.length === 0) throw new ErrorImpuestos("datos_invalidos");
  }
  if (!monto(tablas.pymeTope_c) || !monto(tablas.creditoHijo_c) || !monto(tablas.creditoConyuge_c)) {
    throw new ErrorImpuestos("datos_invalidos");
  }
}
