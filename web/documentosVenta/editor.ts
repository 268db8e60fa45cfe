// What the document editor works out from what the person types: each line and the
// totals recomputed on every keystroke, the start values, the checks before a save and
// the input that the save sends.
import type { Ajustes } from "../capaDatos/ajustes";
import { cantidadParaEditar } from "../capaDatos/cantidades";
import { diasEntre, esFechaReal, sumarDias } from "../capaDatos/fechas";
import {
  leerCantidadParaEditar,
  leerMonto,
  leerNumero,
  PORCENTAJE,
  valorDe,
  type Forma,
} from "../capaDatos/lectorDeNumeros";
import { montoParaEditar } from "../capaDatos/montos";
import { formatearPorcentaje } from "../capaDatos/numeros";
import type { FilaDocumento, FilaLinea } from "./consultas";
import type { TipoDocumento } from "./estados";
import type { EntradaDocumento } from "./guardar";
import { calcularLinea, sumarLineas, type Importes, type LineaCalculada } from "./lineas";

// One line as typed: quantity, price and discount are the texts their fields read,
// written with a point for decimals and no grouping, whatever the language.
export interface LineaEditor {
  producto_id: string | null;
  descripcion: string;
  cantidad: string;
  precio: string;
  descuento: string;
  impuesto_id: string;
  // The percentage a saved line carries on its own rate; it counts while that rate is
  // not active, and is dropped once the person picks another rate or a product.
  tasa?: number;
  // The quantity, price or discount field refuses its text and says so under itself.
  cantidadIlegible?: boolean;
  precioIlegible?: boolean;
  descuentoIlegible?: boolean;
}

export interface CamposEditor {
  id: string | null;
  tipo: TipoDocumento;
  cliente_id: string;
  proyecto_id: string | null;
  fecha: string;
  vence: string;
  // The days the due date (a quote's validity) follows the date by; null once the
  // person types a due date themselves, and on a credit note, which has none.
  plazo: number | null;
  moneda: string;
  referencia_id: string | null;
  notas: string;
  terminos: string;
  motivo: string;
  lineas: LineaEditor[];
}

export interface TasaElegible {
  id: string;
  tasa: number;
  // Absent means active.
  activo?: number;
}

export interface ProductoElegible {
  id: string;
  nombre: string;
  precio_c: number;
  impuesto_id: string | null;
}

export interface ClienteElegible {
  moneda: string | null;
  dias_credito: number | null;
}

// How long each of the editor's texts may be.
export const LARGOS_EDITOR = {
  descripcion: 500,
  notas: 2000,
  terminos: 2000,
  motivo: 300,
  proyecto: 160,
} as const;

// New lines start with the general rate whichever rate is marked as default.
export const IMPUESTO_INICIAL = "imp-13";

// `impuesto` is the rate the editor starts new lines with: the general one while it is
// active, else the first active rate.
export function lineaVacia(impuesto: string = IMPUESTO_INICIAL): LineaEditor {
  return {
    producto_id: null,
    descripcion: "",
    cantidad: "1",
    precio: "",
    descuento: "0",
    impuesto_id: impuesto,
  };
}

const activa = (tasa: TasaElegible) => tasa.activo === undefined || tasa.activo === 1;

// The choices of a line's "Impuesto": the active rates, and the line's own rate where it
// is no longer active (marked so by the screen), so the line never shows an empty rate.
// Each with the percentage the line would count at: its own saved one on a rate no
// longer active.
export function tasasDeLinea<T extends TasaElegible>(
  impuestos: readonly T[],
  linea: Pick<LineaEditor, "impuesto_id" | "tasa">,
): { tasa: T; inactiva: boolean; porcentaje: number }[] {
  return impuestos
    .filter((i) => activa(i) || i.id === linea.impuesto_id)
    .map((tasa) => {
      const inactiva = !activa(tasa);
      return { tasa, inactiva, porcentaje: inactiva ? (linea.tasa ?? tasa.tasa) : tasa.tasa };
    });
}

// A rate as its choice reads: the percentage first, then the name without the
// percentage it may already end with ("4 % · IVA reducido"), so two reduced rates tell
// apart at a glance even where the choice is cut.
export function textoDeTasa(nombre: string, porcentaje: number, locale: string): string {
  const cifra = formatearPorcentaje(porcentaje, locale);
  const final = /\s*(\d+(?:[.,]\d+)?)\s*%\s*$/.exec(nombre);
  const propio = final && Number(final[1]!.replace(",", ".")) === porcentaje ? nombre.slice(0, final.index) : nombre;
  const resto = propio.trim();
  return resto === "" ? cifra : `${cifra} · ${resto}`;
}

// Another rate chosen for a line: what it was saved with no longer counts.
export function cambiarImpuesto(linea: LineaEditor, impuesto_id: string): LineaEditor {
  const { tasa: _guardada, ...resto } = linea;
  return { ...resto, impuesto_id };
}

// A discount as the line keeps it: nothing is 0 %, and what is no percentage from 0 to
// 100 is null (its field says why), never a discount taken behind the person's back.
export function leerDescuento(texto: string, forma: Forma = PORCENTAJE): number | null {
  return texto.trim() === "" ? 0 : valorDe(leerNumero(texto, forma, "en-US"));
}

// While its field says a discount is out of bounds, the line's figures take it within
// them (the save waits for the person).
const DESCUENTO_ESCRITO: Forma = { ...PORCENTAJE, minimo: undefined, maximo: Number.MAX_SAFE_INTEGER, piso: "libre" };

// An active rate gives its percentage; on a rate no longer active (or gone from the
// list) a saved line keeps what it was saved with.
function tasaDe(linea: LineaEditor, impuestos: readonly TasaElegible[]): number {
  const impuesto = impuestos.find((i) => i.id === linea.impuesto_id);
  if (impuesto !== undefined && activa(impuesto)) return impuesto.tasa;
  return linea.tasa ?? impuesto?.tasa ?? 0;
}

export function calcularLineaEditor(linea: LineaEditor, impuestos: readonly TasaElegible[]): LineaCalculada {
  return calcularLinea({
    producto_id: linea.producto_id,
    descripcion: linea.descripcion,
    cantidad: leerCantidadParaEditar(linea.cantidad) ?? 0,
    precio_c: leerMonto(linea.precio) ?? 0,
    descuento_pct: leerDescuento(linea.descuento, DESCUENTO_ESCRITO) ?? 0,
    impuesto_id: linea.impuesto_id,
    tasa: tasaDe(linea, impuestos),
  });
}

export function totalesEditor(lineas: readonly LineaEditor[], impuestos: readonly TasaElegible[]): Importes {
  return sumarLineas(lineas.map((l) => calcularLineaEditor(l, impuestos)));
}

// A product fills the line's description, price and rate; "Escribir a mano" (null)
// only clears the product and leaves what was typed.
export function elegirProducto(linea: LineaEditor, producto: ProductoElegible | null): LineaEditor {
  if (producto === null) return { ...linea, producto_id: null };
  return {
    ...(producto.impuesto_id === null ? linea : cambiarImpuesto(linea, producto.impuesto_id)),
    producto_id: producto.id,
    descripcion: producto.nombre,
    precio: montoParaEditar(producto.precio_c),
  };
}

// A client brings its usual currency and, on an invoice, its own payment term, which
// the due date follows unless the person typed one.
export function elegirCliente(
  campos: CamposEditor,
  clienteId: string,
  cliente: ClienteElegible | null,
  plazoPago: number,
): CamposEditor {
  const siguiente = { ...campos, cliente_id: clienteId };
  if (cliente === null) return siguiente;
  if (cliente.moneda) siguiente.moneda = cliente.moneda;
  if (campos.tipo === "factura" && campos.plazo !== null) {
    siguiente.plazo = cliente.dias_credito || plazoPago;
    if (esFechaReal(campos.fecha)) siguiente.vence = sumarDias(campos.fecha, siguiente.plazo);
  }
  return siguiente;
}

// The document's date: a due date that follows it moves with it, so a back-dated
// invoice falls due when its term says, not counted from today. ("" while the typed
// text is no day leaves the due date where it was.)
export function cambiarFecha(campos: CamposEditor, fecha: string): CamposEditor {
  const siguiente = { ...campos, fecha };
  if (campos.plazo !== null && esFechaReal(fecha)) siguiente.vence = sumarDias(fecha, campos.plazo);
  return siguiente;
}

// A due date the person types stays theirs: neither the date nor the client move it.
export function escribirVence(campos: CamposEditor, vence: string): CamposEditor {
  return { ...campos, vence, plazo: null };
}

// A new document; from an invoice's "Nota de crédito" it takes that invoice's client
// and currency and refers to it.
export function camposIniciales(
  tipo: TipoDocumento,
  ajustes: Pick<Ajustes, "moneda" | "plazoPago" | "pieFactura">,
  hoy: string,
  facturaReferida: Pick<FilaDocumento, "id" | "cliente_id" | "moneda"> | null = null,
  impuesto: string = IMPUESTO_INICIAL,
): CamposEditor {
  return {
    id: null,
    tipo,
    cliente_id: facturaReferida?.cliente_id ?? "",
    proyecto_id: null,
    fecha: hoy,
    vence: sumarDias(hoy, ajustes.plazoPago),
    plazo: tipo === "nota_credito" ? null : ajustes.plazoPago,
    moneda: facturaReferida?.moneda ?? ajustes.moneda,
    referencia_id: facturaReferida?.id ?? null,
    notas: "",
    terminos: ajustes.pieFactura,
    motivo: "",
    lineas: [lineaVacia(impuesto)],
  };
}

// A saved document back in the editor: quantity and discount as text (every quantity
// the one way its field writes it), the price as an edit amount with two decimals; its
// due date keeps following the date by the days between them.
export function camposDeDocumento(doc: FilaDocumento, lineas: readonly FilaLinea[]): CamposEditor {
  return {
    id: doc.id,
    tipo: doc.tipo,
    cliente_id: doc.cliente_id,
    proyecto_id: doc.proyecto_id,
    fecha: doc.fecha,
    vence: doc.vence ?? "",
    plazo:
      doc.tipo !== "nota_credito" && esFechaReal(doc.vence) && esFechaReal(doc.fecha) && doc.vence >= doc.fecha
        ? diasEntre(doc.fecha, doc.vence)
        : null,
    moneda: doc.moneda,
    referencia_id: doc.referencia_id,
    notas: doc.notas ?? "",
    terminos: doc.terminos ?? "",
    motivo: doc.motivo ?? "",
    lineas: lineas.map((l) => ({
      producto_id: l.producto_id,
      descripcion: l.descripcion,
      cantidad: cantidadParaEditar(l.cantidad),
      precio: montoParaEditar(l.precio_c),
      descuento: String(l.descuento_pct),
      impuesto_id: l.impuesto_id ?? "",
      tasa: l.tasa,
    })),
  };
}

export interface RevisionEditor {
  sinCliente: boolean;
  // Some line lacks a description, a quantity above zero or a price, other than what
  // its own quantity or price field already says it cannot read.
  lineasIncompletas: boolean;
  // Some quantity or price field holds text it cannot read (said under that field).
  renglonIlegible: boolean;
  // Only said once the lines are complete and their discounts sound: the total is zero
  // or less.
  totalCero: boolean;
  // The document's date is empty or not a real day; a due date typed is not either.
  sinFecha: boolean;
  venceInvalida: boolean;
  // The due date falls before the document's date.
  venceAntes: boolean;
  // Some line's discount is no percentage from 0 to 100: said under it, never capped
  // behind the person's back.
  descuentoFuera: boolean;
  // A line or the document is past the largest figure the books hold exactly.
  demasiadoGrande: boolean;
  valido: boolean;
}

export function revisarEditor(campos: CamposEditor, impuestos: readonly TasaElegible[]): RevisionEditor {
  const sinCliente = campos.cliente_id === "";
  const renglonIlegible = campos.lineas.some((l) => l.cantidadIlegible || l.precioIlegible);
  const lineasIncompletas = campos.lineas.some(
    (l) =>
      l.descripcion.trim() === "" ||
      (!l.cantidadIlegible && (leerCantidadParaEditar(l.cantidad) ?? 0) <= 0) ||
      (!l.precioIlegible && leerMonto(l.precio) === null),
  );
  const descuentoFuera = campos.lineas.some((l) => l.descuentoIlegible || leerDescuento(l.descuento) === null);
  const totales = totalesEditor(campos.lineas, impuestos);
  const demasiadoGrande = totales.demasiadoGrande === true;
  const totalCero =
    !lineasIncompletas && !renglonIlegible && !descuentoFuera && !demasiadoGrande && totales.total_c <= 0;
  const sinFecha = !esFechaReal(campos.fecha);
  const venceInvalida = campos.vence !== "" && !esFechaReal(campos.vence);
  const venceAntes = !sinFecha && !venceInvalida && campos.vence !== "" && campos.vence < campos.fecha;
  return {
    sinCliente,
    lineasIncompletas,
    renglonIlegible,
    totalCero,
    sinFecha,
    venceInvalida,
    venceAntes: campos.tipo !== "nota_credito" && venceAntes,
    descuentoFuera,
    demasiadoGrande,
    valido:
      !sinCliente &&
      !lineasIncompletas &&
      !renglonIlegible &&
      !totalCero &&
      !sinFecha &&
      !venceInvalida &&
      !(campos.tipo !== "nota_credito" && venceAntes) &&
      !descuentoFuera &&
      !demasiadoGrande,
  };
}

// What "Guardar borrador" sends: the computed numbers of each line, a credit note
// without due date, an empty due date as none.
export function entradaDeEditor(campos: CamposEditor, impuestos: readonly TasaElegible[]): EntradaDocumento {
  return {
    id: campos.id,
    tipo: campos.tipo,
    cliente_id: campos.cliente_id,
    proyecto_id: campos.proyecto_id,
    fecha: campos.fecha,
    vence: campos.tipo === "nota_credito" || campos.vence === "" ? null : campos.vence,
    moneda: campos.moneda,
    referencia_id: campos.referencia_id,
    notas: campos.notas,
    terminos: campos.terminos,
    motivo: campos.tipo === "nota_credito" ? campos.motivo : null,
    lineas: campos.lineas.map((l) => {
      const c = calcularLineaEditor(l, impuestos);
      return {
        producto_id: c.producto_id ?? null,
        descripcion: c.descripcion,
        cantidad: c.cantidad,
        precio_c: c.precio_c,
        descuento_pct: c.descuento_pct,
        impuesto_id: c.impuesto_id || null,
        tasa: c.tasa,
      };
    }),
  };
}

// The choices of "Factura que rebaja": the referred invoice first, then the chosen
// client's other open invoices.
export function facturasParaRebajar(
  abiertas: readonly FilaDocumento[],
  clienteId: string,
  referida: FilaDocumento | null,
): FilaDocumento[] {
  const otras = abiertas.filter((f) => f.cliente_id === clienteId && f.id !== referida?.id);
  return referida ? [referida, ...otras] : otras;
}
