// A choice among options with its caption. The form keeps the chosen value (null for
// none) in its state; with `ninguna` the list opens with that text standing for no
// choice ("Elegí una opción", "Todas").
import type { ComponentChildren } from "preact";

import { Campo } from "./Campo";
import type { Opcion } from "./Pestanas";

export function CampoOpciones({
  etiqueta,
  valor,
  opciones,
  alCambiar,
  ninguna,
  ayuda,
  error,
  ancho,
  deshabilitado,
}: {
  etiqueta: ComponentChildren;
  valor: string | null;
  opciones: readonly Opcion[];
  alCambiar: (valor: string | null) => void;
  ninguna?: string;
  ayuda?: ComponentChildren;
  error?: ComponentChildren;
  ancho?: boolean;
  deshabilitado?: boolean;
}) {
  return (
    <Campo etiqueta={etiqueta} ayuda={ayuda} error={error} ancho={ancho}>
      <select
        value={valor ?? ""}
        disabled={deshabilitado}
        onChange={(e) => {
          const elegido = (e.currentTarget as HTMLSelectElement).value;
          alCambiar(elegido === "" ? null : elegido);
        }}
      >
        {ninguna !== undefined && <option value="">{ninguna}</option>}
        {opciones.map((o) => (
          <option key={o.valor} value={o.valor}>
            {o.texto}
          </option>
        ))}
      </select>
    </Campo>
  );
}
