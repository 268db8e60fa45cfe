// The states of sales documents: what each one shows, in which colour, and the balance
// a document still carries.
import { fechaDeHoy } from "../capaDatos/fechas";

export type TipoDocumento = "factura" | "cotizacion" | "nota_credito";

export type EstadoDocumento =
  "borrador" | "emitida" | "pagada" | "anulada" | "enviada" | "aceptada" | "rechazada" | "facturada";

// What the list shows besides the stored states.
export type EstadoVisible = EstadoDocumento | "parcial" | "vencida";

// The colour of each state's label is the kit's, shared with every list that shows a
// state.
export { coloresEstado, colorDeEstado } from "../armazon/kit/EstadoDocumento";
export type { ColorEtiqueta as ColorEstado } from "../armazon/kit/Etiqueta";

// While a document is in one of these states it may change and be deleted; every other
// state is closed, and the database keeps it as it was.
export const ESTADOS_ABIERTOS: readonly EstadoDocumento[] = ["borrador", "enviada", "aceptada", "rechazada"];

interface DocumentoConEstado {
  tipo: string;
  estado: string;
  vence: string | null;
  total_c: number;
  aplicado_c: number;
}

// Dates compare as year-month-day text.
export function estadoVisible(doc: DocumentoConEstado, hoy: string = fechaDeHoy()): EstadoVisible {
  const vencido = doc.vence !== null && doc.vence !== "" && doc.vence < hoy;
  if (doc.tipo === "factura" && doc.estado === "emitida") {
    if (vencido && doc.aplicado_c < doc.total_c) return "vencida";
    if (doc.aplicado_c > 0) return "parcial";
  }
  if (doc.tipo === "cotizacion" && (doc.estado === "enviada" || doc.estado === "borrador") && vencido) return "vencida";
  return doc.estado as EstadoVisible;
}

export function saldoDocumento(doc: { estado: string; total_c: number; aplicado_c: number }): number {
  return doc.estado === "anulada" ? 0 : doc.total_c - doc.aplicado_c;
}
