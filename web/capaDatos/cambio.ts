// The window event that tells every open screen that the books changed.
export const EVENTO_CAMBIO = "zelto-cambio";

export function avisarCambio(): void {
  window.dispatchEvent(new Event(EVENTO_CAMBIO));
}
