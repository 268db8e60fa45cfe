// The small module, loaded on demand, that wraps the framework updater's check and its
// download-and-install with progress events.
import { escucharNativo, invocar } from "../capaDatos/puente";

export interface Actualizacion {
  version: string;
  [otro: string]: unknown;
}

export type EventoDescarga =
  | { event: "Started"; data?: { contentLength?: number | null } }
  | { event: "Progress"; data?: { chunkLength?: number } }
  | { event: "Finished"; data?: unknown };

// The event name under which the native side reports this download's progress.
export const CANAL_DESCARGA = "zelto-actualizacion";

export async function revisar(limiteMs: number): Promise<Actualizacion | null> {
  const r = await invocar<unknown>("plugin:updater|check", { timeout: limiteMs });
  if (typeof r !== "object" || r === null) return null;
  const o = r as Record<string, unknown>;
  if (o.available === false || typeof o.version !== "string") return null;
  return o as Actualizacion;
}

export async function bajarEInstalar(
  actualizacion: Actualizacion,
  alEvento: (e: EventoDescarga) => void,
): Promise<void> {
  const quitar = escucharNativo(CANAL_DESCARGA, (datos) => alEvento(datos as EventoDescarga));
  try {
    await invocar("plugin:updater|download_and_install", { version: actualizacion.version, canal: CANAL_DESCARGA });
  } finally {
    quitar();
  }
}
