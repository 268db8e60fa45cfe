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
  if (sobra(el)) el.style.whiteSpace = "normal";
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
    ajustar(el);
    if (typeof ResizeObserver === "undefined") return;
    let ancho = el.clientWidth;
    const observador = new ResizeObserver(() => {
      if (el.clientWidth === ancho) return;
      ancho = el.clientWidth;
      ajustar(el);
    });
    observador.observe(el);
    return () => observador.disconnect();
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
