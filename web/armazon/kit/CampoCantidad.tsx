// How a form takes a quantity (kilos, hours, units): keep the number (or null) in the
// form's state and give it here with its setter,
//   <CampoCantidad etiqueta={t("editor.columnas.cantidad")} valor={cantidad} alCambiar={ponerCantidad} />
// The person types one decimal mark, point or comma ("1,125", "0.5", "3"); the field
// reads each keystroke with `leerCantidad` (null while the text is none) and, on leaving
// it, writes the quantity back with the interface language's decimal mark. A quantity is
// never money: no currency, no thousands. Text it cannot read, or a quantity below zero,
// is said under the field at once; the form's own `error` stands before either. A text
// whose one mark has three digits after it ("1.000", "2,500") is said under the field as
// read, in the language's mark: "Se lee 1", "Se lee 2,5", so a thousand meant is seen.
import type { ComponentChildren } from "preact";

import { cantidadEscrita, leerCantidad } from "../../capaDatos/cantidades";
import { localeDe } from "../../tablasDeTexto/idiomas";
import { usarTextos } from "../../tablasDeTexto/textos";
import { pareceDeMiles, usarAyudaConLectura } from "./ayudaConLectura";
import { Campo } from "./Campo";
import { usarTextoDeCifra } from "./textoDeCifra";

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
  const {
    texto,
    leido: leida,
    entrada,
  } = usarTextoDeCifra({
    valor,
    leer: leerCantidad,
    escribir: (v) => cantidadEscrita(v, locale),
    alCambiar,
    alIlegible,
  });

  const propio =
    texto.trim() !== "" && leida === null
      ? t("errores.cantidad_ilegible", { ejemplo: cantidadEscrita(1.125, locale) })
      : leida !== null && leida < 0
        ? t("errores.cantidad_invalida")
        : undefined;

  // The reading stays, one mark is always the decimal one; but "1.000" or "1,000" may
  // have been meant as a thousand, so the field says it read one.
  const conLectura = usarAyudaConLectura(
    ayuda,
    leida !== null && pareceDeMiles(texto) ? cantidadEscrita(leida, locale) : null,
  );

  return (
    <Campo etiqueta={etiqueta} ayuda={conLectura} error={error || propio} enRenglon={enRenglon}>
      <input {...entrada} class={enRenglon ? "numero-renglon" : undefined} disabled={deshabilitado} />
    </Campo>
  );
}
