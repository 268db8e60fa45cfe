// How a form or a filter takes a month: "YYYY-MM" in its state, typed in the interface
// language's order without the day ("03/2026" in Spanish and English, "2026/03" in
// Chinese). While the text is no month the field answers "" and says why under itself:
// left empty, a month that does not exist, or a whole date where only the month goes
// (told the month to write, never that it does not exist). A screen that reads figures
// for the month reads them with `usarDatosDelFiltro`, so an answer of "" clears them.
import type { ComponentChildren } from "preact";
import { useState } from "preact/hooks";

import { escribirMes, leerMesEscrito, mesDeFechaEscrita } from "../../capaDatos/fechas";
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
  const error = (): string | undefined => {
    if (leido !== "") return undefined;
    if (texto.trim() === "") return t("errores.mes_requerido");
    const deFecha = mesDeFechaEscrita(texto, locale);
    if (deFecha === null) return t("errores.mes_invalido");
    return t("errores.mes_con_dia", { ejemplo: deFecha === "" ? t("comun.formatoMes") : escribirMes(deFecha, locale) });
  };
  const alEscribir = (e: Event) => {
    const tecleado = (e.currentTarget as HTMLInputElement).value;
    if (escrito !== null && tecleado === escrito.texto && escrito.locale === locale) return;
    ponerEscrito({ texto: tecleado, antes: valor, locale });
    alCambiar(leerMesEscrito(tecleado, locale));
  };
  return (
    <Campo etiqueta={etiqueta} ayuda={ayuda} error={error()}>
      <input
        type="text"
        inputMode="numeric"
        autoComplete="off"
        placeholder={t("comun.formatoMes")}
        value={texto}
        // A change without typing (a field cleared by a tool, a paste some engines report
        // only on leaving) is read as a keystroke is.
        onInput={alEscribir}
        onChange={alEscribir}
        onBlur={() => {
          if (leido !== "") ponerEscrito({ texto: escribirMes(leido, locale), antes: valor, locale });
        }}
      />
    </Campo>
  );
}
