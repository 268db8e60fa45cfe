// How a form takes a month: "YYYY-MM" in its state, typed in the interface language's
// order without the day ("03/2026" in Spanish and English, "2026/03" in Chinese); the
// field answers "" while the text is no month and says so under itself.
import type { ComponentChildren } from "preact";
import { useEffect, useState } from "preact/hooks";

import { escribirMes, leerMesEscrito } from "../../capaDatos/fechas";
import { localeDe } from "../../tablasDeTexto/idiomas";
import { usarTextos } from "../../tablasDeTexto/textos";
import { Campo } from "./Campo";

export function CampoMes({
  etiqueta,
  valor,
  alCambiar,
  ayuda,
}: {
  etiqueta: ComponentChildren;
  valor: string;
  alCambiar: (mes: string) => void;
  ayuda?: ComponentChildren;
}) {
  const { t, idioma } = usarTextos();
  const locale = localeDe(idioma);
  const [texto, ponerTexto] = useState(() => escribirMes(valor, locale));

  useEffect(() => {
    if (leerMesEscrito(texto, locale) !== valor) ponerTexto(escribirMes(valor, locale));
    // Only a new value or language from outside matters here, not each keystroke.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [valor, locale]);

  const leido = leerMesEscrito(texto, locale);
  return (
    <Campo
      etiqueta={etiqueta}
      ayuda={ayuda}
      error={texto.trim() !== "" && leido === "" ? t("errores.fecha_invalida") : undefined}
    >
      <input
        type="text"
        inputMode="numeric"
        autoComplete="off"
        placeholder={escribirMes("2026-12", locale)}
        value={texto}
        onInput={(e) => {
          const escrito = (e.currentTarget as HTMLInputElement).value;
          ponerTexto(escrito);
          alCambiar(leerMesEscrito(escrito, locale));
        }}
        onBlur={() => {
          if (leido !== "") ponerTexto(escribirMes(leido, locale));
        }}
      />
    </Campo>
  );
}
