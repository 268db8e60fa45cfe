// The tabs of the section "Ventas y cobros", in the order the strip shows them, and the
// one a sub-view of the navigation selects.
export const VISTAS_VENTAS = ["facturas", "cotizaciones", "cobros", "notas", "porCobrar", "impuestos"] as const;
export type VistaVentas = (typeof VISTAS_VENTAS)[number];

// None, or one the section does not have, shows the invoices.
export function vistaDeVentas(vista: string | null | undefined): VistaVentas {
  return (VISTAS_VENTAS as readonly string[]).includes(vista ?? "") ? (vista as VistaVentas) : "facturas";
}
