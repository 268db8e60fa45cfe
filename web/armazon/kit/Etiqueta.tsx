// A small coloured status label.
import type { ComponentChildren } from "preact";

export type ColorEtiqueta = "gris" | "verde" | "rojo" | "ambar" | "azul";

export function Etiqueta({ color = "gris", children }: { color?: ColorEtiqueta; children: ComponentChildren }) {
  return <span class={`etiqueta ${color}`}>{children}</span>;
}
