// The help section's course and glossary: the eight lessons with where each one's
// "Hacerlo ahora" leads, the fourteen terms, and the lessons already read, kept in the
// web view's storage so they survive restarts, restores and erasures.
import type { ClaveSeccion, VistaDe } from "../armazon/secciones";

export interface Leccion {
  clave: string;
  seccion: ClaveSeccion;
  vista?: string;
}

export const LECCIONES = [
  { clave: "empezar", seccion: "panorama" },
  { clave: "factura", seccion: "ventasYCobros", vista: "facturas" satisfies VistaDe<"ventasYCobros"> },
  { clave: "cobrar", seccion: "ventasYCobros", vista: "facturas" satisfies VistaDe<"ventasYCobros"> },
  { clave: "gasto", seccion: "gastosYPagos", vista: "gastos" satisfies VistaDe<"gastosYPagos"> },
  { clave: "banco", seccion: "bancos", vista: "conciliacion" satisfies VistaDe<"bancos"> },
  { clave: "reportes", seccion: "reportes" },
  { clave: "impuestos", seccion: "impuestos" },
  { clave: "datos", seccion: "ajustes", vista: "copia" satisfies VistaDe<"ajustes"> },
] as const satisfies readonly Leccion[];

export type ClaveLeccion = (typeof LECCIONES)[number]["clave"];

export const TERMINOS = [
  "cxc",
  "cxp",
  "conciliacion",
  "asiento",
  "mayorizar",
  "resultados",
  "balance",
  "flujo",
  "iva",
  "credito",
  "nota",
  "saldoFavor",
  "plan",
  "antiguedad",
] as const;

export const CLAVE_LECCIONES = "velmar_zelto_lecciones";

const esLeccion = (x: unknown): x is ClaveLeccion => LECCIONES.some((l) => l.clave === x);

// The lessons read, in the order they were read; nothing when the stored value is
// absent or unreadable, and a stored word that is no lesson does not count.
export function leerLeidas(): ClaveLeccion[] {
  let guardado: unknown;
  try {
    guardado = JSON.parse(window.localStorage.getItem(CLAVE_LECCIONES) ?? "[]");
  } catch {
    return [];
  }
  if (!Array.isArray(guardado)) return [];
  const leidas: ClaveLeccion[] = [];
  for (const x of guardado) if (esLeccion(x) && !leidas.includes(x)) leidas.push(x);
  return leidas;
}

// Stored at once; a storage that cannot be written only means it is not remembered.
export function marcarLeida(clave: ClaveLeccion): ClaveLeccion[] {
  const leidas = leerLeidas();
  if (!leidas.includes(clave)) leidas.push(clave);
  try {
    window.localStorage.setItem(CLAVE_LECCIONES, JSON.stringify(leidas));
  } catch {
    // nothing to do: the set still holds it for this page
  }
  return leidas;
}
