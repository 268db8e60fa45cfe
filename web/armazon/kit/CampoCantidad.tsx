// How a form takes a quantity (kilos, hours, units): keep the number (or null) in the
// form's state and give it here with its setter,
//   <CampoCantidad etiqueta={t("editor.columnas.cantidad")} valor={cantidad} alCambiar={ponerCantidad} />
// The person types one decimal mark, point or comma ("1,125", "0.5", "3"); the field
// reads each keystroke with `leerCantidad` (null while the text is none) and, on leaving
// it, writes the quantity back with the interface language's decimal mark. A quantity is
// never money: no currency, no thousands. Text it cannot read, or a quantity below zero,
// is said under the field at once; the form's own `error` stands before either.
import type { ComponentChildren } from "preact";
import { useEffect, useState } from "preact/hooks";

import { cantidadEscrita, leerCantidad } from "../../capaDatos/cantidades";
import { localeDe } from "../../tablasDeTexto/idiomas";
import { usarTextos } from "../../tablasDeTexto/textos";
import { Campo } from "./Campo";

export function CampoCantidad({
  etiqueta,
  valor,
  alCambiar,
  ayuda,
  error,
  deshabilitado,
  enRenglon,
  alIlegible,
}: {
  etiqueta: ComponentChildren;
  valor: number | null;
  alCambiar: (cantidad: number | null, texto: string) => void;
  ayuda?: ComponentChildren;
  error?: ComponentChildren;
  deshabilitado?: boolean;
  enRenglon?: boolean;
  // Told whether the text is past reading, so a form can hold its save without
  // blaming the text elsewhere.
  alIlegible?: (ilegible: boolean) => void;
}) {
  const { t, idioma } = usarTextos();
  const locale = localeDe(idioma);
  const [texto, ponerTexto] = useState(() => cantidadEscrita(valor, locale));

  // A value set from outside replaces the text; the person's own typing, which already
  // reads as that value, stays as typed.
  useEffect(() => {
    if (leerCantidad(texto) !== valor) ponerTexto(cantidadEscrita(valor, locale));
    // Only a new value from outside matters here, not each keystroke.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [valor]);

  const alEscribir = (e: Event) => {
    const escrito = (e.currentTarget as HTMLInputElement).value;
    if (escrito === texto) return;
    ponerTexto(escrito);
    const cantidad = leerCantidad(escrito);
    alCambiar(cantidad, escrito);
    alIlegible?.(escrito.trim() !== "" && cantidad === null);
  };

  const leida = leerCantidad(texto);
  const propio =
    texto.trim() !== "" && leida === null
      ? t("errores.cantidad_ilegible", { ejemplo: cantidadEscrita(1.125, locale) })
      : leida !== null && leida < 0
        ? t("errores.cantidad_invalida")
        : undefined;

  return (
    <Campo etiqueta={etiqueta} ayuda={ayuda} error={error || propio} enRenglon={enRenglon}>
      <input
        type="text"
        inputMode="decimal"
        autoComplete="off"
        class={enRenglon ? "numero-renglon" : undefined}
        value={texto}
        disabled={deshabilitado}
        // A change without typing (a tool, a paste some engines report only on leaving)
        // is read the same way as a keystroke.
        onInput={alEscribir}
        onChange={alEscribir}
        onBlur={(e) => {
          const cantidad = leerCantidad((e.currentTarget as HTMLInputElement).value);
          if (cantidad !== null) ponerTexto(cantidadEscrita(cantidad, locale));
        }}
      />
    </Campo>
  );
}
