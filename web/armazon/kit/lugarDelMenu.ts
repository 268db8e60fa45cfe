// Where a menu opened from a button goes, in window coordinates: under the button,
// starting at its left edge; above it when the room below is short and there is more
// above; ending at its right edge when it would pass the window's right; and never
// nearer the window's edges than the margin, so every item stays in sight.
export interface Caja {
  top: number;
  left: number;
  bottom: number;
  right: number;
}

export interface Tamano {
  ancho: number;
  alto: number;
}

// Between the button and its menu.
const SEPARACION = 4;

export function lugarDelMenu(boton: Caja, menu: Tamano, ventana: Tamano, margen = 8): { top: number; left: number } {
  const abajo = ventana.alto - margen - (boton.bottom + SEPARACION);
  const arriba = boton.top - SEPARACION - margen;
  const haciaArriba = menu.alto > abajo && arriba > abajo;
  let top = haciaArriba ? boton.top - SEPARACION - menu.alto : boton.bottom + SEPARACION;
  top = Math.max(margen, Math.min(top, ventana.alto - margen - menu.alto));

  let left = boton.left;
  if (left + menu.ancho > ventana.ancho - margen) left = boton.right - menu.ancho;
  left = Math.max(margen, Math.min(left, ventana.ancho - margen - menu.ancho));
  return { top, left };
}
