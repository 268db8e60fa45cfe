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
import { useEffect, useState } from "preact/hooks";

import { formatearDinero, lecturaDudosa, leerMonto, montoEscrito } from "../../capaDatos/montos";
import { localeDe } from "../../tablasDeTexto/idiomas";
import { usarTextos } from "../../tablasDeTexto/textos";
import { Campo } from "./Campo";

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
  const [texto, ponerTexto] = useState(() => montoEscrito(valor, locale));

  // A value set from outside (a default, a reset) replaces the text; the person's own
  // typing, which already reads as that value, stays as typed.
  useEffect(() => {
    if (leerMonto(texto) !== valor) ponerTexto(montoEscrito(valor, locale));
    // Only a new value from outside matters here, not each keystroke.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [valor]);

  const alEscribir = (e: Event) => {
    const escrito = (e.currentTarget as HTMLInputElement).value;
    if (escrito === texto) return;
    ponerTexto(escrito);
    const centimos = leerMonto(escrito);
    alCambiar(centimos, escrito);
    alIlegible?.(escrito.trim() !== "" && centimos === null);
  };

  const leido = leerMonto(texto);
  const propio =
    texto.trim() !== "" && leido === null
      ? t("errores.monto_ilegible", { ejemplo: montoEscrito(123456, locale) })
      : sinNegativos && leido !== null && leido < 0
        ? t("errores.monto_negativo")
        : undefined;
  const comoSeLee =
    leido !== null && lecturaDudosa(texto)
      ? t("comun.seLee", { monto: formatearDinero(leido, moneda, locale) })
      : undefined;

  return (
    <Campo
      etiqueta={etiqueta}
      ayuda={
        comoSeLee && ayuda ? (
          <>
            {ayuda} {comoSeLee}
          </>
        ) : (
          comoSeLee || ayuda
        )
      }
      error={error || propio}
      enRenglon={enRenglon}
    >
      <input
        type="text"
        inputMode="decimal"
        autoComplete="off"
        class={enRenglon ? "numero-renglon" : undefined}
        value={texto}
        disabled={deshabilitado}
        // A change without typing (a field cleared by a tool, a paste some engines report
        // only on leaving) is read the same way as a keystroke.
        onInput={alEscribir}
        onChange={alEscribir}
        // What the control holds now, not the last drawing's text: a tool may clear it
        // and leave it before the field draws again.
        onBlur={(e) => {
          const centimos = leerMonto((e.currentTarget as HTMLInputElement).value);
          if (centimos !== null) ponerTexto(montoEscrito(centimos, locale));
        }}
      />
    </Campo>
  );
}
