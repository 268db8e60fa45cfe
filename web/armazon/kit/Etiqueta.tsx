// A small coloured status label.
import type { ComponentChildren } from "preact";

export function Etiqueta({ color = "gris", children }: { color?: string; children: ComponentChildren }) {
  return <span class={`etiqueta ${color}`}>{children}</span>;
}
