// A text field with its caption: one line (text, e-mail, search or number) or, with
// `lineas`, several. The form keeps the text in its state and gives it with its setter;
// `limpiar` reshapes each keystroke (only digits, say) and the field shows the result
// at once, so what it shows is always what the form holds. Nothing is cut or capped
// without a word: text beyond `largo` is dropped and the field says how much fits, and
// a number outside `minimo`–`maximo` is kept as typed and said to be out of range (the
// form refuses it with `fueraDeRango`).
import type { ComponentChildren } from "preact";
import { useState } from "preact/hooks";

import { fueraDeRango } from "../../capaDatos/numeros";
import { usarTextos } from "../../tablasDeTexto/textos";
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
  const { t } = usarTextos();
  const [cortado, ponerCortado] = useState(false);
  const alEscribir = (e: Event) => {
    const control = e.currentTarget as HTMLInputElement | HTMLTextAreaElement;
    const limpio = limpiar ? limpiar(control.value) : control.value;
    const sobra = largo !== undefined && [...limpio].length > largo;
    ponerCortado(sobra);
    const texto = sobra ? [...limpio].slice(0, largo).join("") : limpio;
    // A dropped character would otherwise stay on screen: the state did not change, so
    // nothing draws again.
    if (control.value !== texto) control.value = texto;
    alCambiar(texto);
  };
  const propio = cortado
    ? t("errores.texto_largo", { n: largo ?? 0 })
    : tipo === "number" && fueraDeRango(valor, minimo, maximo)
      ? t("errores.fuera_de_rango", { minimo: minimo ?? "", maximo: maximo ?? "" })
      : undefined;
  return (
    <Campo etiqueta={etiqueta} ayuda={ayuda} error={error || propio} ancho={ancho}>
      {lineas ? (
        <textarea rows={lineas} value={valor} placeholder={marcador} disabled={deshabilitado} onInput={alEscribir} />
      ) : (
        <input
          type={tipo}
          value={valor}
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
