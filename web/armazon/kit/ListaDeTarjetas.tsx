// A column of cards that can grow with the books (a statement's lines): like the list
// piece it draws only the cards in and near the view, with one stand-in above and one
// below of the rest's height, so the scrollbar and a jump to any card behave as if every
// card were there. Cards differ in height (an opened one shows its candidates), so each
// drawn card's height is kept by its key and the ones never drawn count as the mean.
import type { ComponentChildren } from "preact";
import { useLayoutEffect, useRef, useState } from "preact/hooks";

import { contenedorDesplazable, oirVista, PRIMERAS } from "./ventana";

export interface TramoDeTarjetas {
  // Cards [desde, hasta) are drawn.
  desde: number;
  hasta: number;
  // Heights in px of the stand-ins above and below them (each holds the gaps it covers).
  arriba: number;
  abajo: number;
}

// Beyond either edge of the view, this share of the view's height is drawn too.
const MARGEN_DE_VISTA = 1;

// Which cards are drawn, from each card's height with its gap (`pasos`), how far the
// list's top lies above the view's top and the view's height; a list not laid out (no
// view) draws its first cards.
export function tramoDeTarjetas(pasos: readonly number[], desplazamiento: number, altoVista: number, hueco: number) {
  const total = pasos.length;
  if (total === 0) return { desde: 0, hasta: 0, arriba: 0, abajo: 0 };
  if (!(altoVista > 0)) return { desde: 0, hasta: Math.min(total, PRIMERAS), arriba: 0, abajo: 0 };
  const margen = altoVista * MARGEN_DE_VISTA;
  const inicio = desplazamiento - margen;
  const fin = desplazamiento + altoVista + margen;
  let desde = 0;
  let y = 0;
  while (desde < total - 1 && y + pasos[desde]! <= inicio) y += pasos[desde++]!;
  const arriba = y;
  let hasta = desde;
  while (hasta < total && y < fin) y += pasos[hasta++]!;
  hasta = Math.max(hasta, desde + 1);
  let abajo = 0;
  for (let i = hasta; i < total; i++) abajo += pasos[i]!;
  // A stand-in takes one gap of its own in the column.
  return { desde, hasta, arriba: arriba > 0 ? arriba - hueco : 0, abajo: abajo > 0 ? abajo - hueco : 0 };
}

export function ListaDeTarjetas<F>({
  filas,
  clave,
  clase,
  tarjeta,
}: {
  filas: F[];
  clave: (fila: F) => string;
  clase: string;
  tarjeta: (fila: F) => ComponentChildren;
}) {
  const caja = useRef<HTMLDivElement>(null);
  // Each drawn card's height by its key; the gap between cards, from the style sheet.
  const altos = useRef(new Map<string, number>());
  const [medida, ponerMedida] = useState({ desplazamiento: 0, altoVista: 0, hueco: 0, vuelta: 0 });

  let medidos = 0;
  let suma = 0;
  for (const f of filas) {
    const h = altos.current.get(clave(f));
    if (h !== undefined) {
      medidos++;
      suma += h;
    }
  }
  const media = medidos > 0 ? suma / medidos : 0;
  const pasos = filas.map((f) => (altos.current.get(clave(f)) ?? media) + medida.hueco);
  const tramo = tramoDeTarjetas(pasos, medida.desplazamiento, media > 0 ? medida.altoVista : 0, medida.hueco);
  const actual = useRef(tramo);
  actual.current = tramo;

  // After each drawing: the drawn cards' heights and where the view stands. Drawn anew
  // only when a height or the cards in sight change.
  const mirar = useRef(() => {});
  mirar.current = () => {
    const el = caja.current;
    if (!el) return;
    let cambio = false;
    for (const hijo of Array.from(el.children) as HTMLElement[]) {
      const k = hijo.dataset.clave;
      if (k === undefined) continue;
      const h = hijo.getBoundingClientRect().height;
      if (h > 0 && Math.abs((altos.current.get(k) ?? -1) - h) >= 1) {
        altos.current.set(k, h);
        cambio = true;
      }
    }
    const vista = contenedorDesplazable(el);
    const arribaVista = vista ? vista.getBoundingClientRect().top : 0;
    const altoVista = vista ? vista.clientHeight : window.innerHeight;
    const hueco = parseFloat(getComputedStyle(el).rowGap) || 0;
    const desplazamiento = arribaVista - el.getBoundingClientRect().top;
    const otro = tramoDeTarjetas(pasos, desplazamiento, media > 0 ? altoVista : 0, hueco);
    const t = actual.current;
    if (cambio || otro.desde !== t.desde || otro.hasta !== t.hasta || hueco !== medida.hueco)
      ponerMedida((m) => ({ desplazamiento, altoVista, hueco, vuelta: m.vuelta + 1 }));
  };
  useLayoutEffect(() => mirar.current());

  useLayoutEffect(() => {
    const el = caja.current;
    if (!el) return;
    return oirVista(contenedorDesplazable(el), el, () => mirar.current());
  }, [filas.length]);

  return (
    <div ref={caja} class={clase}>
      {tramo.arriba > 0 && <div data-relleno aria-hidden="true" style={{ height: `${tramo.arriba}px` }} />}
      {filas.slice(tramo.desde, tramo.hasta).map((f) => (
        <div key={clave(f)} data-clave={clave(f)}>
          {tarjeta(f)}
        </div>
      ))}
      {tramo.abajo > 0 && <div data-relleno aria-hidden="true" style={{ height: `${tramo.abajo}px` }} />}
    </div>
  );
}
