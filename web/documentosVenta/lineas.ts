// The lines of a sales document and their sums, in whole cents: each step rounded half
// away from zero on the exact decimal value, so 0.29 × 50 cents is 15 and 33.3 % of
// 1,500 is 500, never the 14 and 499 a binary product would give. Every step is worked
// out in whole numbers of any size, so a line's total is its subtotal plus its tax to
// the cent; a line or a document past what a number holds exactly is marked too large
// and never saved.
import { porcentajeExacto, productoExacto } from "../capaDatos/montos";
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
  // Some figure lies past the largest whole number of cents a number holds exactly:
  // the figures above are not exact, and nothing is saved.
  demasiadoGrande?: true;
}

const MAXIMO = BigInt(Number.MAX_SAFE_INTEGER);

// The figures as numbers, marked when one of them lies past the exact range.
function importes(valores: Record<Exclude<keyof Importes, "demasiadoGrande">, bigint>): Importes {
  const cabe = Object.values(valores).every((v) => v <= MAXIMO && v >= -MAXIMO);
  return {
    bruto_c: Number(valores.bruto_c),
    descuento_c: Number(valores.descuento_c),
    subtotal_c: Number(valores.subtotal_c),
    impuesto_c: Number(valores.impuesto_c),
    total_c: Number(valores.total_c),
    ...(cabe ? {} : { demasiadoGrande: true as const }),
  };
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
  const cantidad = Number.isFinite(linea.cantidad) ? linea.cantidad : 0;
  const precio = Number.isFinite(linea.precio_c) ? linea.precio_c : 0;
  const tasa = Number.isFinite(linea.tasa) ? linea.tasa : 0;
  const bruto_c = productoExacto(cantidad, precio);
  const descuento_c = porcentajeExacto(bruto_c, descuento_pct);
  const subtotal_c = bruto_c - descuento_c;
  const impuesto_c = porcentajeExacto(subtotal_c, tasa);
  const total_c = subtotal_c + impuesto_c;
  return { ...linea, descuento_pct, ...importes({ bruto_c, descuento_c, subtotal_c, impuesto_c, total_c }) };
}

// Plain sums: nothing is rounded at document level and no tax is taken on the total.
export function sumarLineas(lineas: readonly Importes[]): Importes {
  const suma = { bruto_c: 0n, descuento_c: 0n, subtotal_c: 0n, impuesto_c: 0n, total_c: 0n };
  let grande = false;
  for (const l of lineas) {
    grande ||= l.demasiadoGrande === true;
    suma.bruto_c += BigInt(l.bruto_c);
    suma.descuento_c += BigInt(l.descuento_c);
    suma.subtotal_c += BigInt(l.subtotal_c);
    suma.impuesto_c += BigInt(l.impuesto_c);
    suma.total_c += BigInt(l.total_c);
  }
  const total = importes(suma);
  return grande ? { ...total, demasiadoGrande: true } : total;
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
    const calculada = calcularLinea(linea);
    if (calculada.demasiadoGrande) throw new ErrorVentas("monto_demasiado_grande");
    return calculada;
  });
}
