// A figure tile: a caption, a value in a tone, and an optional note. The value keeps to
// one line and its type shrinks until the whole amount fits the tile, in any language's
// format and at any window width, and grows back when there is room again.
import type { ComponentChildren } from "preact";
import { useLayoutEffect, useRef } from "preact/hooks";

import { Icono, type NombreIcono } from "./Icono";

export const TIPO_CIFRA = { mayor: 20, menor: 10 } as const;

// The size, in half pixels, at which a text `ancho` pixels wide at `tamano` fits in
// `lugar` pixels; never below the smallest readable one.
export function tamanoQueCabe(lugar: number, ancho: number, tamano: number): number {
  if (ancho <= lugar || lugar <= 0) return tamano;
  return Math.max(TIPO_CIFRA.menor, Math.floor(((tamano * lugar) / ancho) * 2) / 2);
}

const sobra = (el: HTMLElement) => el.scrollWidth > el.clientWidth + 0.5;

function ajustar(el: HTMLElement) {
  el.style.fontSize = "";
  el.style.whiteSpace = "";
  el.style.overflowWrap = "";
  if (!sobra(el)) return;
  let tamano = tamanoQueCabe(el.clientWidth, el.scrollWidth, TIPO_CIFRA.mayor);
  el.style.fontSize = `${tamano}px`;
  // Type does not scale exactly with its size; a few more looks settle it.
  while (sobra(el) && tamano > TIPO_CIFRA.menor) {
    tamano = Math.max(TIPO_CIFRA.menor, tamano - 0.5);
    el.style.fontSize = `${tamano}px`;
  }
  // A tile too narrow even for the smallest type breaks the amount at its spaces
  // rather than hide part of it.
  if (sobra(el)) {
    el.style.whiteSpace = "normal";
    el.style.overflowWrap = "anywhere";
  }
}

// Tiles side by side show their figures in one size: the smallest any of them needs.
function igualar(el: HTMLElement) {
  const fila = el.closest(".cifra")?.parentElement;
  if (!fila) return;
  const valores = Array.from(fila.children)
    .map((c) => c.querySelector<HTMLElement>(":scope > .valor-cifra"))
    .filter((v): v is HTMLElement => v !== null);
  const menor = Math.min(...valores.map((v) => parseFloat(v.dataset.cabe ?? String(TIPO_CIFRA.mayor))));
  for (const v of valores) {
    if (v.style.whiteSpace === "normal") continue;
    v.style.fontSize = menor < TIPO_CIFRA.mayor ? `${menor}px` : "";
  }
}

function encajar(el: HTMLElement) {
  ajustar(el);
  el.dataset.cabe = el.style.fontSize ? String(parseFloat(el.style.fontSize)) : String(TIPO_CIFRA.mayor);
  igualar(el);
}

export function Cifra({
  etiqueta,
  icono,
  valor,
  tono,
  nota,
}: {
  etiqueta: ComponentChildren;
  icono?: NombreIcono;
  valor: ComponentChildren;
  tono?: string;
  nota?: ComponentChildren;
}) {
  const caja = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    const el = caja.current;
    if (!el) return;
    encajar(el);
    if (typeof ResizeObserver === "undefined") return;
    let ancho = el.clientWidth;
    // Fitted on the next frame: a change made inside the observer's own delivery would
    // be reported by the page as an error.
    let cuadro = 0;
    const observador = new ResizeObserver(() => {
      cancelAnimationFrame(cuadro);
      cuadro = requestAnimationFrame(() => {
        if (el.clientWidth === ancho) return;
        ancho = el.clientWidth;
        encajar(el);
      });
    });
    observador.observe(el);
    return () => {
      cancelAnimationFrame(cuadro);
      observador.disconnect();
    };
  });

  return (
    <div class={["cifra", tono ?? ""].filter(Boolean).join(" ")}>
      <div class="rotulo-cifra">
        {icono && <Icono nombre={icono} tamano={14} />}
        {etiqueta}
      </div>
      <div ref={caja} class="valor-cifra">
        {valor}
      </div>
      {nota && <div class="nota-cifra">{nota}</div>}
    </div>
  );
}
