// The interface's own log lines and its link opener: both fire and forget, so a
// failure to write or open never reaches the screen that asked.
import { invocar } from "./puente";

const LARGO_MENSAJE = 1500;

export function mensajeDeFalla(falla: unknown): string {
  if (falla instanceof Error) return falla.message;
  return String(falla);
}

export function anotarError(area: string, falla: unknown): void {
  // Cut by characters, not UTF-16 units, so a cut never splits a character in two.
  const mensaje = Array.from(mensajeDeFalla(falla)).slice(0, LARGO_MENSAJE).join("");
  invocar("zelto_bitacora_anotar", { area, mensaje }).catch(() => {});
}

export async function abrirEnlace(url: string): Promise<void> {
  try {
    await invocar("zelto_abrir_enlace", { url });
  } catch (falla) {
    anotarError("enlace", falla);
  }
}
