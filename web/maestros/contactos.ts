// The contact data that clients and suppliers share: the identification types, the
// e-mail rule, the fields as they are stored, what a new record starts with, the
// dialog's own check before it saves, and the repeated-name check of suppliers.
import type { Ajustes } from "../capaDatos/ajustes";
import { ErrorCodificado } from "../capaDatos/errores";
import { cabenTodos } from "../capaDatos/largos";
import { consultarUno } from "../capaDatos/sql";
import { ErrorVentas } from "./errorVentas";

export type ClaseContacto = "cliente" | "proveedor";

// In display order.
export const TIPOS_IDENTIFICACION = ["fisica", "juridica", "dimex", "nite", "extranjero"] as const;
export type TipoIdentificacion = (typeof TIPOS_IDENTIFICACION)[number];

// The number is free text: no type imposes a form on it, only this length.
export const LARGO_IDENTIFICACION = 40;

// How long each of a contact's texts may be.
export const LARGOS_CONTACTO = {
  nombre: 160,
  identificacion: LARGO_IDENTIFICACION,
  correo: 254,
  telefono: 40,
  contacto: 120,
  direccion: 300,
  notas: 2000,
} as const;

type TextosContacto = Partial<Record<keyof typeof LARGOS_CONTACTO, string | null>>;

// Each text against its limit: a form holds its save, the builder refuses, on false.
export function contactoCabe(campos: TextosContacto): boolean {
  return cabenTodos(
    ...(Object.keys(LARGOS_CONTACTO) as (keyof typeof LARGOS_CONTACTO)[]).map(
      (campo) => [campos[campo], LARGOS_CONTACTO[campo]] as const,
    ),
  );
}

export interface CamposContacto {
  id?: string | null;
  nombre: string;
  tipo_identificacion?: string | null;
  identificacion?: string | null;
  correo?: string | null;
  telefono?: string | null;
  direccion?: string | null;
  contacto?: string | null;
  // Clients only: the usual currency.
  moneda?: string | null;
  dias_credito?: number | string | null;
  notas?: string | null;
}

// The values as a save stores them: texts trimmed, blanks as null.
export interface ContactoLimpio {
  nombre: string;
  tipo_identificacion: TipoIdentificacion | null;
  identificacion: string | null;
  correo: string | null;
  telefono: string | null;
  direccion: string | null;
  contacto: string | null;
  moneda: string | null;
  dias_credito: number;
  notas: string | null;
}

export function textoONulo(valor: string | null | undefined): string | null {
  const limpio = (valor ?? "").trim();
  return limpio === "" ? null : limpio;
}

// Something without blanks or at signs, one at sign, then such text, a point and such
// text again, and nothing else.
const FORMA_CORREO = /^[^\s@]+@[^\s@]+\.[^\s@]+$/u;

export function esCorreoValido(correo: string): boolean {
  return FORMA_CORREO.test(correo);
}

// The whole part of the days given, never below zero; what cannot be read counts as 0.
export function diasDeCredito(valor: number | string | null | undefined): number {
  const n = typeof valor === "string" ? (valor.trim() === "" ? 0 : Number(valor)) : (valor ?? 0);
  return Number.isFinite(n) ? Math.max(0, Math.trunc(n)) : 0;
}

// Checks and trims what the contact dialog gives, in the order of the rules: the name,
// then the e-mail. An identification type outside the list or a number longer than its
// field cannot come from the dialog, so they fail as plain errors.
export function limpiarContacto(campos: CamposContacto): ContactoLimpio {
  const nombre = textoONulo(campos.nombre);
  if (nombre === null) throw new ErrorVentas("nombre_requerido");
  const correo = textoONulo(campos.correo);
  if (correo !== null && !esCorreoValido(correo)) throw new ErrorVentas("correo_invalido");
  const tipo = textoONulo(campos.tipo_identificacion);
  if (tipo !== null && !(TIPOS_IDENTIFICACION as readonly string[]).includes(tipo)) {
    throw new Error(`tipo de identificación desconocido: ${tipo}`);
  }
  const identificacion = textoONulo(campos.identificacion);
  if (!contactoCabe(campos)) throw new ErrorCodificado("texto_fuera_de_largo");
  return {
    nombre,
    tipo_identificacion: tipo as TipoIdentificacion | null,
    identificacion,
    correo,
    telefono: textoONulo(campos.telefono),
    direccion: textoONulo(campos.direccion),
    contacto: textoONulo(campos.contacto),
    moneda: textoONulo(campos.moneda),
    dias_credito: diasDeCredito(campos.dias_credito),
    notas: textoONulo(campos.notas),
  };
}

// What the dialog starts with for a new record: a client gets the usual payment term
// and the main currency; a supplier pays on the spot unless told otherwise.
export function contactoNuevo(clase: ClaseContacto, ajustes: Pick<Ajustes, "plazoPago" | "moneda">): CamposContacto {
  return {
    nombre: "",
    tipo_identificacion: null,
    identificacion: "",
    correo: "",
    telefono: "",
    direccion: "",
    contacto: "",
    moneda: ajustes.moneda,
    dias_credito: clase === "cliente" ? ajustes.plazoPago : 0,
    notas: "",
  };
}

// The dialog's check before it sends anything: only a blank name stops it there (its
// days field refuses days outside 0–365 itself); the rest is the save's to refuse.
// Answers the text key to show under the field.
export function revisarContacto(campos: Pick<CamposContacto, "nombre">): { nombre?: string } {
  return textoONulo(campos.nombre) === null ? { nombre: "errores.nombre_requerido" } : {};
}

const TABLA_DE_CLASE: Record<ClaseContacto, string> = { cliente: "zelto_clientes", proveedor: "zelto_proveedores" };

// Whether another record of the class (any id but the given one, archived ones too)
// has this name, compared as the database lowers it: ASCII letters only.
export async function nombreRepetido(clase: ClaseContacto, nombre: string, id: string | null = null): Promise<boolean> {
  const tabla = TABLA_DE_CLASE[clase];
  if (tabla === undefined) throw new Error(`clase de contacto desconocida: ${String(clase)}`);
  const fila = await consultarUno(
    `SELECT 1 AS hay FROM ${tabla} WHERE lower(nombre) = lower(?1) AND (?2 IS NULL OR id <> ?2) LIMIT 1`,
    [nombre.trim(), id],
  );
  return fila !== null;
}
