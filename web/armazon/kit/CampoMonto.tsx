// How a form takes an amount: keep integer cents (or null) in the form's state and
// give them here with their setter,
//   <CampoMonto etiqueta={t("comun.monto")} valor={monto} alCambiar={ponerMonto} />
// The person types the Costa Rican way ("1.234,56", "1,234.56", "1 000"); the field
// reads each keystroke with `leerMonto` (null while the text is no amount) and, on
// leaving it, writes the amount back with the marks of the figures beside it
// ("2 500 000,00" in Costa Rica, "2,500,000.00" in English). Text it cannot read, or a
// negative amount where the form wants none (`sinNegativos`), is said under the field
// at once; the form's own `error` stands before either. A text whose one mark has three
// digits after it ("12,345") is said under the field as read, written as the figures
// write `moneda` (colones unless given): "Se lee ₡12 345,00", so a person who meant
// decimals sees it.
import type { ComponentChildren } from "preact";

import { formatearDinero, lecturaDudosa, leerMonto, montoEscrito } from "../../capaDatos/montos";
import { localeDe } from "../../tablasDeTexto/idiomas";
import { usarTextos } from "../../tablasDeTexto/textos";
import { usarAyudaConLectura } from "./ayudaConLectura";
import { Campo } from "./Campo";
import { usarTextoDeCifra } from "./textoDeCifra";

export function CampoMonto({
  etiqueta,
  valor,
  alCambiar,
  ayuda,
  error,
  deshabilitado,
  sinNegativos,
  moneda = "CRC",
  enRenglon,
  alIlegible,
}: {
  etiqueta: ComponentChildren;
  valor: number | null;
  // With the text as typed, for a form that tells an empty field from an unreadable one.
  alCambiar: (centimos: number | null, texto: string) => void;
  ayuda?: ComponentChildren;
  error?: ComponentChildren;
  deshabilitado?: boolean;
  sinNegativos?: boolean;
  moneda?: string;
  enRenglon?: boolean;
  // Told whether the text is past reading, so a form can hold its save without
  // blaming the text elsewhere.
  alIlegible?: (ilegible: boolean) => void;
}) {
  const { t, idioma } = usarTextos();
  const locale = localeDe(idioma);
  const { texto, leido, entrada } = usarTextoDeCifra({
    valor,
    leer: leerMonto,
    escribir: (v) => montoEscrito(v, locale),
    alCambiar,
    alIlegible,
  });

  const propio =
    texto.trim() !== "" && leido === null
      ? t("errores.monto_ilegible", { ejemplo: montoEscrito(123456, locale) })
      : sinNegativos && leido !== null && leido < 0
        ? t("errores.monto_negativo")
        : undefined;
  const conLectura = usarAyudaConLectura(
    ayuda,
    leido !== null && lecturaDudosa(texto) ? formatearDinero(leido, moneda, locale) : null,
  );

  return (
    <Campo etiqueta={etiqueta} ayuda={conLectura} error={error || propio} enRenglon={enRenglon}>
      <input {...entrada} class={enRenglon ? "numero-renglon" : undefined} disabled={deshabilitado} />
    </Campo>
  );
}
