// What the section "Gastos y pagos" shows outside its screens: its three tabs, how a
// listed expense is filtered, and how the payables' days overdue are coloured.
import type { ColorEtiqueta } from "../armazon/kit/Etiqueta";
import type { EstadoGasto, GastoListado } from "./gastos";

export const VISTAS_GASTOS = ["gastos", "proveedores", "porPagar"] as const;
export type VistaGastos = (typeof VISTAS_GASTOS)[number];

// The context's sub-view when it is one of the section's three, else the expenses.
export function vistaDeGastos(vista: string | null | undefined): VistaGastos {
  return (VISTAS_GASTOS as readonly string[]).includes(vista ?? "") ? (vista as VistaGastos) : "gastos";
}

export const ESTADOS_GASTO: readonly EstadoGasto[] = ["pendiente", "pagado", "anulado"];

export interface FiltroGastos {
  estado: EstadoGasto | null;
  categoria: string | null;
}

// The filters read the stored state: an overdue expense is still a pending one.
export function filtrarGastos<G extends Pick<GastoListado, "estado" | "categoria_id">>(
  gastos: readonly G[],
  filtro: FiltroGastos,
): G[] {
  return gastos.filter(
    (g) =>
      (filtro.estado === null || g.estado === filtro.estado) &&
      (filtro.categoria === null || g.categoria_id === filtro.categoria),
  );
}

// Days past due: red beyond two months, amber before that, no label while not due.
export function colorDeAtraso(dias: number): ColorEtiqueta | null {
  if (dias > 60) return "rojo";
  if (dias >= 1) return "ambar";
  return null;
}
