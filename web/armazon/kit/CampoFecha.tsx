// How a form takes a date: keep the local calendar text ("2025-03-04"; `fechaDeHoy()`
// for today) in the form's state and give it here with its setter,
//   <CampoFecha etiqueta={t("comun.fecha")} valor={fecha} alCambiar={ponerFecha} />
// The field answers the same text, or "" while it holds no whole date; no clock or
// time zone ever touches it.
import type { ComponentChildren } from "preact";

import { Campo } from "./Campo";

const FECHA = /^\d{4}-\d{2}-\d{2}$/;

export function CampoFecha({
  etiqueta,
  valor,
  alCambiar,
  minimo,
  maximo,
  ayuda,
  error,
  deshabilitado,
}: {
  etiqueta: ComponentChildren;
  valor: string;
  alCambiar: (fecha: string) => void;
  minimo?: string;
  maximo?: string;
  ayuda?: ComponentChildren;
  error?: ComponentChildren;
  deshabilitado?: boolean;
}) {
  return (
    <Campo etiqueta={etiqueta} ayuda={ayuda} error={error}>
      <input
        type="date"
        value={valor}
        min={minimo}
        max={maximo}
        disabled={deshabilitado}
        onInput={(e) => {
          const escrita = (e.currentTarget as HTMLInputElement).value;
          alCambiar(FECHA.test(escrita) ? escrita : "");
        }}
      />
    </Campo>
  );
}
