// Self-update as the screens see it: look for an update within a time limit, ask whether
// the in-app update can replace the program, install with progress and restart, or
// open the installer download.
import { abrirEnlace } from "../capaDatos/bitacora";
import { hayPuente, invocar } from "../capaDatos/puente";
import type { Actualizacion } from "./actualizador";
import { direccionInstalador } from "./sitio";

export type { Actualizacion };

export type Busqueda =
  { estado: "disponible"; actualizacion: Actualizacion } | { estado: "al_dia" } | { estado: "sin_canal" };

export async function buscarActualizacion(limiteMs = 5000): Promise<Busqueda> {
  if (!hayPuente()) return { estado: "al_dia" };
  try {
    const { revisar } = await import("./actualizador");
    const actualizacion = await revisar(limiteMs);
    return actualizacion ? { estado: "disponible", actualizacion } : { estado: "al_dia" };
  } catch {
    return { estado: "sin_canal" };
  }
}

export interface Aptitud {
  integradaPosible: boolean;
  motivo: string;
}

export async function aptitudActualizacion(): Promise<Aptitud> {
  try {
    const r = await invocar<Partial<Aptitud> | null>("zelto_actualizacion_aptitud");
    return { integradaPosible: r?.integradaPosible !== false, motivo: String(r?.motivo ?? "") };
  } catch {
    return { integradaPosible: true, motivo: "desconocida" };
  }
}

// Resolves only if the restart itself answers; normally the program is gone by then.
export async function instalarActualizacion(
  actualizacion: Actualizacion,
  alAvance: (hechos: number, total: number | null) => void,
): Promise<void> {
  const { bajarEInstalar } = await import("./actualizador");
  let hechos = 0;
  let total: number | null = null;
  await bajarEInstalar(actualizacion, (e) => {
    if (e.event === "Started") total = e.data?.contentLength ?? null;
    else if (e.event === "Progress") hechos += e.data?.chunkLength ?? 0;
    alAvance(hechos, total);
  });
  const { reiniciar } = await import("./reinicio");
  await reiniciar();
}

export function abrirInstalador(): Promise<void> {
  return abrirEnlace(direccionInstalador());
}
