// How a form takes a month: "YYYY-MM" in its state, typed in the interface language's
// order without the day ("03/2026" in Spanish and English, "2026/03" in Chinese); the
// field answers "" while the text is no month and says so under itself.
import type { ComponentChildren } from "preact";
import { useState } from "preact/hooks";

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
  // As the date field: the typed text stays while the form holds what it held before or
  // the month the text reads as.
  const [escrito, ponerEscrito] = useState<{ texto: string; antes: string; locale: string } | null>(null);
  const texto =
    escrito !== null &&
    escrito.locale === locale &&
    (valor === escrito.antes || valor === leerMesEscrito(escrito.texto, locale))
      ? escrito.texto
      : escribirMes(valor, locale);

  const leido = leerMesEscrito(texto, locale);
  return (
    <Campo
      etiqueta={etiqueta}
      ayuda={ayuda}
      error={texto.trim() !== "" && leido === "" ? t("errores.mes_invalido") : undefined}
    >
      <input
        type="text"
        inputMode="numeric"
        autoComplete="off"
        placeholder={t("comun.formatoMes")}
        value={texto}
        onInput={(e) => {
          const tecleado = (e.currentTarget as HTMLInputElement).value;
          ponerEscrito({ texto: tecleado, antes: valor, locale });
          alCambiar(leerMesEscrito(tecleado, locale));
        }}
        onBlur={() => {
          if (leido !== "") ponerEscrito({ texto: escribirMes(leido, locale), antes: valor, locale });
        }}
      />
    </Campo>
  );
}
