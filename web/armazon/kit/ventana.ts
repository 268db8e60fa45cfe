// Which rows of a long list are drawn: those in the view and a margin either side, with
// the rest stood in for by one empty row above and one below of their whole height, so
// the scrollbar, the row count and a jump to any row are those of the whole list. Rows
// keep one line's height, so one measured row gives every row's place.
import { useLayoutEffect, useRef, useState } from "preact/hooks";

export interface Ventana {
  // Rows [desde, hasta) are drawn.
  desde: number;
  hasta: number;
  // Heights in px of the stand-ins above and below the drawn rows.
  arriba: number;
  abajo: number;
}

export interface Medidas {
  // One row's height (0: there is no layout to measure).
  altoFila: number;
  // How far the top of the first row lies above the top of the view (negative while the
  // list begins lower down).
  desplazamiento: number;
  // The view's height.
  altoVista: number;
}

// Rows drawn beyond either edge of the view: a step of the wheel or a page key lands on
// rows already there.
export const MARGEN = 30;
// The window moves by this many rows, so most scroll steps draw nothing new.
export const PASO = 10;
// Without a layout (nothing measured yet, or a document that lays nothing out) the first
// rows are drawn.
export const PRIMERAS = 100;

export function ventanaDeFilas(total: number, m: Medidas): Ventana {
  if (total <= 0) return { desde: 0, hasta: 0, arriba: 0, abajo: 0 };
  if (!(m.altoFila > 0) || !(m.altoVista > 0)) {
    return { desde: 0, hasta: Math.min(total, PRIMERAS), arriba: 0, abajo: 0 };
  }
  const primera = Math.floor(Math.max(0, m.desplazamiento) / m.altoFila);
  const ultima = Math.ceil((m.desplazamiento + m.altoVista) / m.altoFila);
  let desde = Math.floor(Math.max(0, primera - MARGEN) / PASO) * PASO;
  let hasta = Math.min(total, Math.ceil(Math.max(0, ultima + MARGEN) / PASO) * PASO);
  if (desde >= total) {
    // The view lies past the end (the list just shrank): its last rows.
    const enVista = Math.ceil(m.altoVista / m.altoFila);
    desde = Math.floor(Math.max(0, total - enVista - MARGEN) / PASO) * PASO;
    hasta = total;
  }
  // A row is always drawn, to be measured.
  hasta = Math.max(hasta, Math.min(total, desde + PASO));
  return { desde, hasta, arriba: desde * m.altoFila, abajo: (total - hasta) * m.altoFila };
}

const iguales = (a: Ventana, b: Ventana) =>
  a.desde === b.desde && a.hasta === b.hasta && a.arriba === b.arriba && a.abajo === b.abajo;

// The nearest box that scrolls the list up and down (the page's main area, a dialog's
// body), or null for the window itself: one that may scroll and is lower than the list.
// The table's own box scrolls sideways and so may scroll down too, but it grows with its
// rows (its sideways scrollbar alone makes it look taller than its view).
export function contenedorDesplazable(el: Element): HTMLElement | null {
  const alto = el.getBoundingClientRect().height;
  for (let p = el.parentElement; p; p = p.parentElement) {
    const { overflowY } = getComputedStyle(p);
    if (overflowY !== "auto" && overflowY !== "scroll" && overflowY !== "overlay") continue;
    if (p.scrollHeight > p.clientHeight + 1 && p.clientHeight < alto) return p;
  }
  return null;
}

// `mirar` called on every scroll of the view (the window when there is none), every
// resize of the window and every change of the size of `observado`; answers the undoing.
export function oirVista(vista: HTMLElement | null, observado: Element | null, mirar: () => void): () => void {
  const blanco: EventTarget = vista ?? window;
  blanco.addEventListener("scroll", mirar, { passive: true });
  window.addEventListener("resize", mirar);
  const observador = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(mirar);
  if (observado) observador?.observe(observado);
  return () => {
    blanco.removeEventListener("scroll", mirar);
    window.removeEventListener("resize", mirar);
    observador?.disconnect();
  };
}

// The rows' height: the mean of those drawn. Rows are laid out on whole pixels, some a
// pixel taller than their neighbours, so one row's height (or a mean that moves by a
// fraction as other rows are drawn) would change the stand-ins' height with every step
// of the window; at the list's end the view would then be pushed back above the last
// row each time it reached it. A mean within a pixel of the one in use keeps it.
function altoDeFilas(cuerpo: HTMLElement, antes: number): number {
  const filas = cuerpo.querySelectorAll<HTMLElement>(":scope > tr:not([data-relleno])");
  let suma = 0;
  for (const f of Array.from(filas)) suma += f.getBoundingClientRect().height;
  const media = filas.length > 0 ? suma / filas.length : 0;
  if (!(media > 0)) return antes;
  return antes > 0 && Math.abs(media - antes) < 1 ? antes : media;
}

// The rows' height last measured in this page, by any list: rows keep one line's height
// whatever the list, so a list drawn for the first time is drawn at once with about the
// rows of its window, not its first hundred (whose layout alone held the page a tenth of
// a second), and then measured as it lies.
let altoConocido = 0;

// Where a list not measured yet is taken to lie: at the top of a view as high as the
// window, with rows of the height last measured; nothing known, no layout.
function medidasSupuestas(): Medidas {
  if (!(altoConocido > 0) || typeof window === "undefined") return { altoFila: 0, desplazamiento: 0, altoVista: 0 };
  return { altoFila: altoConocido, desplazamiento: 0, altoVista: window.innerHeight };
}

function medir(cuerpo: HTMLElement, vista: HTMLElement | null, antes: number): Medidas {
  const altoFila = altoDeFilas(cuerpo, antes);
  if (altoFila > 0) altoConocido = altoFila;
  const arribaVista = vista ? vista.getBoundingClientRect().top : 0;
  const altoVista = vista ? vista.clientHeight : window.innerHeight;
  return { altoFila, desplazamiento: arribaVista - cuerpo.getBoundingClientRect().top, altoVista };
}

// The window of a list of `total` rows drawn in the table body `cuerpo`: measured on
// drawing, on every scroll of the box that holds it and on every change of its size.
// With `activa` false every row is drawn.
export function usarVentana(cuerpo: { current: HTMLElement | null }, total: number, activa = true): Ventana {
  // Null until the list has been measured where it lies.
  const [medidas, ponerMedidas] = useState<Medidas | null>(null);
  const ventana = activa
    ? ventanaDeFilas(total, medidas ?? medidasSupuestas())
    : { desde: 0, hasta: total, arriba: 0, abajo: 0 };
  const actual = useRef({ total, ventana, medidas });
  actual.current = { total, ventana, medidas };

  useLayoutEffect(() => {
    const el = cuerpo.current;
    if (!el || !activa) return;
    const vista = contenedorDesplazable(el);
    const mirar = () => {
      const m = medir(el, vista, actual.current.medidas?.altoFila ?? 0);
      // Drawn anew only when the rows in sight change, not on every pixel of a scroll.
      if (!iguales(ventanaDeFilas(actual.current.total, m), actual.current.ventana)) ponerMedidas(m);
    };
    mirar();
    return oirVista(vista, vista, mirar);
    // The box that scrolls can change once the list grows past its height.
  }, [cuerpo, total, activa]);

  return ventana;
}
