// A text field with its caption: one line (text, e-mail, search or number) or, with
// `lineas`, several. The form keeps the text in its state and gives it with its setter;
// `limpiar` reshapes each keystroke (only digits, say) and the field shows the result
// at once, so what it shows is always what the form holds. Nothing is cut or capped:
// text beyond `largo` is kept as typed and the field says how much fits (the form holds
// its save with `pasaDelLargo`, and the builders refuse it), and a number outside
// `minimo`–`maximo` is kept as typed and said to be out of range (the form refuses it
// with `fueraDeRango`).
import type { ComponentChildren } from "preact";
import { pasaDelLargo } from "../../capaDatos/largos";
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
  enRenglon,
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
  enRenglon?: boolean;
}) {
  const { t } = usarTextos();
  const alEscribir = (e: Event) => {
    const control = e.currentTarget as HTMLInputElement | HTMLTextAreaElement;
    const texto = limpiar ? limpiar(control.value) : control.value;
    // A character `limpiar` dropped would otherwise stay on screen: the state did not
    // change, so nothing draws again.
    if (control.value !== texto) control.value = texto;
    alCambiar(texto);
  };
  const propio = pasaDelLargo(valor, largo)
    ? t("errores.texto_largo", { n: largo ?? 0 })
    : tipo === "number" && fueraDeRango(valor, minimo, maximo)
      ? t("errores.fuera_de_rango", { minimo: minimo ?? "", maximo: maximo ?? "" })
      : undefined;
  return (
    <Campo etiqueta={etiqueta} ayuda={ayuda} error={error || propio} ancho={ancho} enRenglon={enRenglon}>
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
