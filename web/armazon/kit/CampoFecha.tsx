// How a form takes a date: keep the local calendar text ("2025-03-04"; `fechaDeHoy()`
// for today) in the form's state and give it here with its setter,
//   <CampoFecha etiqueta={t("comun.fecha")} valor={fecha} alCambiar={ponerFecha} />
// The person types the date in the interface language's own order ("31/03/2026" in
// Spanish, "03/31/2026" in English), whatever the computer is set to; the field shows
// the day it understood and answers "" while the text is no real day, saying so under
// itself (a real day with a short year, "5/11/26", is told to write the year whole). A `requerida` date left empty says so too; the form's own `error` stands
// after the field's word on a date that does not exist, before the empty one. A form
// whose date may stay empty learns from `alNoExistir` that what is typed is no day, so
// it can hold its button rather than save the date as none.
import type { ComponentChildren } from "preact";
import { useState } from "preact/hooks";

import { anioCorto, escribirFecha, formatearFecha, leerFechaEscrita } from "../../capaDatos/fechas";
import { localeDe } from "../../tablasDeTexto/idiomas";
import { usarTextos } from "../../tablasDeTexto/textos";
import { Campo } from "./Campo";

export function CampoFecha({
  etiqueta,
  valor,
  alCambiar,
  minimo,
  maximo,
  ayuda,
  error,
  deshabilitado,
  requerida,
  alNoExistir,
}: {
  etiqueta: ComponentChildren;
  valor: string;
  alCambiar: (fecha: string) => void;
  minimo?: string;
  maximo?: string;
  ayuda?: ComponentChildren;
  error?: ComponentChildren;
  deshabilitado?: boolean;
  requerida?: boolean;
  alNoExistir?: (noExiste: boolean) => void;
}) {
  const { t, idioma } = usarTextos();
  const locale = localeDe(idioma);
  // The text the person typed stays on screen while the form holds the date it reads as
  // ("" for one that is no real day); a date set from outside (a default, a reset, a
  // quick period) or another language shows that date written anew. Worked out while
  // drawing, so a value that arrives with a load shows at once.
  const [escrito, ponerEscrito] = useState<{ texto: string; locale: string } | null>(null);
  const fechaDe = (texto: string) => {
    const fecha = leerFechaEscrita(texto, locale);
    return fecha === "" || (minimo !== undefined && fecha < minimo) || (maximo !== undefined && fecha > maximo)
      ? ""
      : fecha;
  };
  const propioVigente = escrito !== null && escrito.locale === locale && valor === fechaDe(escrito.texto);
  const texto = propioVigente ? escrito.texto : escribirFecha(valor, locale);

  const leida = fechaDe(texto);
  const vacia = texto.trim() === "";
  const inexistente =
    !vacia && leida === "" ? t(anioCorto(texto, locale) ? "errores.anio_corto" : "errores.fecha_invalida") : undefined;
  const falta = requerida && vacia ? t("errores.fecha_requerida") : undefined;
  const entendida = leida !== "" ? formatearFecha(leida, locale) : "";

  const alEscribir = (e: Event) => {
    const escrita = (e.currentTarget as HTMLInputElement).value;
    if (propioVigente && escrita === escrito.texto) return;
    ponerEscrito({ texto: escrita, locale });
    const fecha = fechaDe(escrita);
    alCambiar(fecha);
    alNoExistir?.(escrita.trim() !== "" && fecha === "");
  };

  return (
    <Campo
      etiqueta={etiqueta}
      ayuda={
        entendida ? (
          ayuda ? (
            <>
              {ayuda} {entendida}
            </>
          ) : (
            entendida
          )
        ) : (
          ayuda
        )
      }
      error={inexistente || error || falta}
    >
      <input
        type="text"
        inputMode="numeric"
        autoComplete="off"
        placeholder={t("comun.formatoFecha")}
        value={texto}
        disabled={deshabilitado}
        // A change without typing (a field cleared by a tool, a paste some engines report
        // only on leaving) is read the same way as a keystroke.
        onInput={alEscribir}
        onChange={alEscribir}
        onBlur={() => {
          const entera = leida === "" ? texto : escribirFecha(leida, locale);
          if (entera !== texto) ponerEscrito({ texto: entera, locale });
        }}
      />
    </Campo>
  );
}
