// What the document lists decide without drawing anything: the state filter and the
// search, the actions each row offers, where a double click goes and when a void may
// be confirmed.
import { fechaDeHoy } from "../capaDatos/fechas";
import type { FilaDocumento } from "./consultas";
import { estadoVisible, type EstadoVisible, type TipoDocumento } from "./estados";

export type FiltroEstado = "todas" | EstadoVisible;

export const FILTROS_DE_ESTADO: Readonly<Record<TipoDocumento, readonly FiltroEstado[]>> = {
  factura: ["todas", "borrador", "emitida", "parcial", "vencida", "pagada", "anulada"],
  cotizacion: ["todas", "borrador", "enviada", "aceptada", "rechazada", "vencida", "facturada"],
  nota_credito: ["todas", "borrador", "emitida", "anulada"],
};

// The filter compares the state shown; the search looks at the number (empty for a
// draft) and the client's name together, without regard to case.
export function filtrarDocumentos(
  filas: readonly FilaDocumento[],
  filtro: FiltroEstado,
  busqueda: string,
  hoy: string = fechaDeHoy(),
): FilaDocumento[] {
  const buscado = busqueda.trim().toLocaleLowerCase();
  return filas.filter((f) => {
    if (filtro !== "todas" && estadoVisible(f, hoy) !== filtro) return false;
    return buscado === "" || `${f.numero ?? ""} ${f.cliente}`.toLocaleLowerCase().includes(buscado);
  });
}

export type AccionDocumento =
  | "ver"
  | "editar"
  | "emitir"
  | "cobrar"
  | "notaCredito"
  | "usarSaldo"
  | "marcarEnviada"
  | "aceptar"
  | "rechazar"
  | "convertir"
  | "eliminar"
  | "anular";

// In the order the row shows them.
export function accionesDeDocumento(doc: FilaDocumento): AccionDocumento[] {
  const acciones: AccionDocumento[] = ["ver"];
  const { tipo, estado } = doc;
  if (estado === "borrador") acciones.push("editar");
  if (estado === "borrador" && (tipo === "factura" || tipo === "nota_credito")) acciones.push("emitir");
  if (tipo === "factura" && estado === "emitida" && doc.total_c > doc.aplicado_c) acciones.push("cobrar");
  if (tipo === "factura" && (estado === "emitida" || estado === "pagada")) acciones.push("notaCredito");
  if (tipo === "nota_credito" && estado === "emitida" && doc.total_c > doc.aplicado_c) acciones.push("usarSaldo");
  if (tipo === "cotizacion") {
    if (estado === "borrador") acciones.push("marcarEnviada");
    if (estado === "borrador" || estado === "enviada") acciones.push("aceptar", "rechazar");
    if (estado === "aceptada") acciones.push("convertir");
  }
  if (estado === "borrador" || estado === "rechazada") acciones.push("eliminar");
  else if (estado === "emitida" && (tipo === "factura" || tipo === "nota_credito")) acciones.push("anular");
  return acciones;
}

// A draft, and a quote not yet converted, open in the editor; the rest in the print view.
export function destinoDobleClic(doc: Pick<FilaDocumento, "tipo" | "estado">): "editar" | "ver" {
  if (doc.estado === "borrador") return "editar";
  return doc.tipo === "cotizacion" && doc.estado !== "facturada" ? "editar" : "ver";
}

export const MOTIVO_MINIMO = 5;

// Letters as the person sees them, not UTF-16 units.
export function motivoSuficiente(motivo: string): boolean {
  return Array.from(motivo.trim()).length >= MOTIVO_MINIMO;
}

// The void's warning: an invoice with collections or credits must lose them first.
export function avisoDeAnulacion(doc: Pick<FilaDocumento, "tipo" | "aplicado_c">): "conCobros" | "espejo" {
  return doc.tipo === "factura" && doc.aplicado_c > 0 ? "conCobros" : "espejo";
}
