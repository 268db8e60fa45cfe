// The shell's sections: menu order, icons, sub-views (default first) and the sections
// each profile leaves out of the menu. Section keys and their sub-views are types, so
// a misspelt one fails to compile.
import type { NombreIcono } from "./kit/Icono";

const DEL_MENU = [
  { clave: "panorama", icono: "speedometer2", vistas: [] },
  { clave: "clientes", icono: "people", vistas: [] },
  { clave: "catalogo", icono: "box-seam", vistas: [] },
  {
    clave: "ventasYCobros",
    icono: "receipt",
    vistas: ["facturas", "cotizaciones", "cobros", "notas", "impuestos", "porCobrar"],
  },
  { clave: "gastosYPagos", icono: "cart3", vistas: ["gastos", "proveedores", "porPagar"] },
  { clave: "bancos", icono: "bank", vistas: ["conciliacion", "cuentas", "movimientos", "categorias"] },
  { clave: "facturaElectronica", icono: "file-earmark-check", vistas: [] },
  { clave: "reportes", icono: "bar-chart-line", vistas: [] },
  { clave: "impuestos", icono: "percent", vistas: ["iva", "renta", "perfil", "tarifas", "cambio", "declaraciones"] },
  { clave: "presupuesto", icono: "piggy-bank", vistas: ["presupuestos", "prevision", "alertas"] },
  { clave: "contabilidad", icono: "journal-text", vistas: ["asientos", "saldoInicial", "plan", "mayor"] },
  { clave: "asistente", icono: "stars", vistas: [] },
] as const satisfies readonly SeccionDeclarada[];

const DEL_PIE = [
  { clave: "ayuda", icono: "question-circle", vistas: [] },
  { clave: "ajustes", icono: "gear", vistas: ["empresa", "monedas", "ia", "velmar", "copia", "apariencia", "acerca"] },
] as const satisfies readonly SeccionDeclarada[];

interface SeccionDeclarada {
  clave: string;
  icono: NombreIcono;
  vistas: readonly string[];
}

type Declaradas = (typeof DEL_MENU)[number] | (typeof DEL_PIE)[number];

export type ClaveSeccion = Declaradas["clave"];

// The sub-views of one section (never for a section that has none).
export type VistaDe<S extends ClaveSeccion> = Extract<Declaradas, { clave: S }>["vistas"][number];

// Any sub-view of any section.
export type Vista = VistaDe<ClaveSeccion>;

export interface Seccion {
  clave: ClaveSeccion;
  icono: NombreIcono;
  vistas: readonly Vista[];
}

export const secciones: readonly Seccion[] = DEL_MENU;
export const seccionesPie: readonly Seccion[] = DEL_PIE;

// Hiding only removes the menu entry; the section can still be opened.
export const seccionesOcultas: Record<string, readonly ClaveSeccion[]> = {
  personal: ["clientes", "catalogo", "ventasYCobros", "facturaElectronica", "contabilidad"],
  individual: ["contabilidad"],
};

export function buscarSeccion(clave: string): Seccion | undefined {
  return [...secciones, ...seccionesPie].find((s) => s.clave === clave);
}

// The sub-view a section shows: the one asked for when it has it, else its default.
export function vistaDeSeccion(clave: string, vista: string | null): Vista | null {
  const s = buscarSeccion(clave);
  if (!s || s.vistas.length === 0) return null;
  return vista !== null && (s.vistas as readonly string[]).includes(vista) ? (vista as Vista) : (s.vistas[0] ?? null);
}

export function seccionesDelMenu(perfil: string | null): Seccion[] {
  const ocultas = (perfil && seccionesOcultas[perfil]) || [];
  return secciones.filter((s) => !ocultas.includes(s.clave));
}
