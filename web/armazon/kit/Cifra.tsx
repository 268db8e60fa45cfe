// A figure tile: a caption, a value in a tone, and an optional note.
import type { ComponentChildren } from "preact";

import { Icono, type NombreIcono } from "./Icono";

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
  return (
    <div class={["cifra", tono ?? ""].filter(Boolean).join(" ")}>
      <div class="rotulo-cifra">
        {icono && <Icono nombre={icono} tamano={14} />}
        {etiqueta}
      </div>
      <div class="valor-cifra">{valor}</div>
      {nota && <div class="nota-cifra">{nota}</div>}
    </div>
  );
}
