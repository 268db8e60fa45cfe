// A text field with its caption: one line (text, e-mail, search or number) or, with
// `lineas`, several. The form keeps the text in its state and gives it with its setter;
// `limpiar` reshapes each keystroke (only digits, say) and the field shows the result
// at once, so what it shows is always what the form holds.
import type { ComponentChildren } from "preact";

import { Campo } from "./Campo";

export function CampoTexto({
  etiqueta,
  valor,
  alCambiar,
  tipo = "text",
  lineas,
  largo,
  minimo,
  maximo,
  paso,
  marcador,
  limpiar,
  ayuda,
  error,
  ancho,
  deshabilitado,
}: {
  etiqueta: ComponentChildren;
  valor: string;
  alCambiar: (texto: string) => void;
  tipo?: "text" | "email" | "search" | "number";
  lineas?: number;
  largo?: number;
  minimo?: number;
  maximo?: number;
  paso?: number;
  marcador?: string;
  limpiar?: (texto: string) => string;
  ayuda?: ComponentChildren;
  error?: ComponentChildren;
  ancho?: boolean;
  deshabilitado?: boolean;
}) {
  const alEscribir = (e: Event) => {
    const control = e.currentTarget as HTMLInputElement | HTMLTextAreaElement;
    const texto = limpiar ? limpiar(control.value) : control.value;
    // A dropped character would otherwise stay on screen: the state did not change, so
    // nothing draws again.
    if (control.value !== texto) control.value = texto;
    alCambiar(texto);
  };
  return (
    <Campo etiqueta={etiqueta} ayuda={ayuda} error={error} ancho={ancho}>
      {lineas ? (
        <textarea
          rows={lineas}
          value={valor}
          maxLength={largo}
          placeholder={marcador}
          disabled={deshabilitado}
          onInput={alEscribir}
        />
      ) : (
        <input
          type={tipo}
          value={valor}
          maxLength={largo}
          min={minimo}
          max={maximo}
          step={paso}
          placeholder={marcador}
          disabled={deshabilitado}
          autoComplete="off"
          onInput={alEscribir}
        />
      )}
    </Campo>
  );
}
