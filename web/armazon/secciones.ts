// The shell's sections: menu order, icons, sub-views (default first) and the sections
// each profile leaves out of the menu.
import type { NombreIcono } from "./kit/Icono";

export interface Seccion {
  clave: string;
  icono: NombreIcono;
  vistas: readonly string[];
}

export const secciones: readonly Seccion[] = [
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
];

export const seccionesPie: readonly Seccion[] = [
  { clave: "ayuda", icono: "question-circle", vistas: [] },
  { clave: "ajustes", icono: "gear", vistas: ["empresa", "monedas", "ia", "velmar", "copia", "apariencia", "acerca"] },
];

// Hiding only removes the menu entry; the section can still be opened.
export const seccionesOcultas: Record<string, readonly string[]> = {
  personal: ["clientes", "catalogo", "ventasYCobros", "facturaElectronica", "contabilidad"],
  individual: ["contabilidad"],
};

export function buscarSeccion(clave: string): Seccion | undefined {
  return [...secciones, ...seccionesPie].find((s) => s.clave === clave);
}

// The sub-view a section shows: the one asked for when it has it, else its default.
export function vistaDeSeccion(clave: string, vista: string | null): string | null {
  const s = buscarSeccion(clave);
  if (!s || s.vistas.length === 0) return null;
  return vista !== null && s.vistas.includes(vista) ? vista : (s.vistas[0] ?? null);
}

export function seccionesDelMenu(perfil: string | null): Seccion[] {
  const ocultas = (perfil && seccionesOcultas[perfil]) || [];
  return secciones.filter((s) => !ocultas.includes(s.clave));
}
