// The lines of a sales document and their sums, in whole cents: each step rounded half
// away from zero on the exact decimal value, so 0.29 × 50 cents is 15 and 33.3 % of
// 1,500 is 500, never the 14 and 499 a binary product would give.
import { aplicarPorcentaje, redondearProducto } from "../capaDatos/montos";
import { ErrorVentas } from "./errorVentas";

// What the editor (or a conversion) gives for one line.
export interface EntradaLinea {
  producto_id?: string | null;
  descripcion: string;
  cantidad: number;
  precio_c: number;
  descuento_pct?: number | null;
  impuesto_id?: string | null;
  // The rate's percentage as it was when the line was saved.
  tasa: number;
}

export interface Importes {
  bruto_c: number;
  descuento_c: number;
  subtotal_c: number;
  impuesto_c: number;
  total_c: number;
}

export interface LineaCalculada extends EntradaLinea, Importes {
  descuento_pct: number;
}

// Absent or unreadable counts 0; the stored percent is always within 0..100.
function porcentajeAcotado(pct: number | null | undefined): number {
  if (typeof pct !== "number" || !Number.isFinite(pct)) return 0;
  return Math.min(100, Math.max(0, pct));
}

export function calcularLinea(linea: EntradaLinea): LineaCalculada {
  const descuento_pct = porcentajeAcotado(linea.descuento_pct);
  const bruto_c = redondearProducto(linea.cantidad, linea.precio_c);
  const descuento_c = aplicarPorcentaje(bruto_c, descuento_pct);
  const subtotal_c = bruto_c - descuento_c;
  const impuesto_c = aplicarPorcentaje(subtotal_c, linea.tasa);
  return { ...linea, descuento_pct, bruto_c, descuento_c, subtotal_c, impuesto_c, total_c: subtotal_c + impuesto_c };
}

// Plain sums: nothing is rounded at document level and no tax is taken on the total.
export function sumarLineas(lineas: readonly Importes[]): Importes {
  const suma: Importes = { bruto_c: 0, descuento_c: 0, subtotal_c: 0, impuesto_c: 0, total_c: 0 };
  for (const l of lineas) {
    suma.bruto_c += l.bruto_c;
    suma.descuento_c += l.descuento_c;
    suma.subtotal_c += l.subtotal_c;
    suma.impuesto_c += l.impuesto_c;
    suma.total_c += l.total_c;
  }
  return suma;
}

function esCantidad(x: unknown): boolean {
  return typeof x === "number" && Number.isFinite(x) && x > 0;
}

function esPrecio(x: unknown): boolean {
  return typeof x === "number" && Number.isSafeInteger(x) && x >= 0;
}

// The first bad line, in order, names the failure; every good line comes back computed.
export function validarLineas(lineas: readonly EntradaLinea[]): LineaCalculada[] {
  if (lineas.length === 0) throw new ErrorVentas("sin_lineas");
  return lineas.map((linea) => {
    if (typeof linea.descripcion !== "string" || linea.descripcion.trim() === "") {
      throw new ErrorVentas("linea_sin_descripcion");
    }
    if (!esCantidad(linea.cantidad)) throw new ErrorVentas("cantidad_invalida");
    if (!esPrecio(linea.precio_c)) throw new ErrorVentas("monto_invalido");
    return calcularLinea(linea);
  });
}
