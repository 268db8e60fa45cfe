// A check box with its caption after it.
import type { ComponentChildren } from "preact";

import { Campo } from "./Campo";

export function CampoCasilla({
  etiqueta,
  marcada,
  alCambiar,
  ayuda,
  deshabilitado,
}: {
  etiqueta: ComponentChildren;
  marcada: boolean;
  alCambiar: (marcada: boolean) => void;
  ayuda?: ComponentChildren;
  deshabilitado?: boolean;
}) {
  return (
    <Campo etiqueta={etiqueta} ayuda={ayuda} casilla>
      <input
        type="checkbox"
        checked={marcada}
        disabled={deshabilitado}
        onChange={(e) => alCambiar((e.currentTarget as HTMLInputElement).checked)}
      />
    </Campo>
  );
}
