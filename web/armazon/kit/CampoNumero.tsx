// How a form takes any typed number: keep the value (or null) in the form's state and
// give it here with its setter and the form of number the field takes,
//   <CampoNumero etiqueta={t("editor.columnas.descuento")} forma={PORCENTAJE} valor={pct} alCambiar={ponerPct} />
// Every keystroke goes through the one reader (`leerNumero`) in the interface's
// language, and the field says its verdict under itself at once, in the same words on
// every screen: a text that is no number, too large for the field, or below what the
// field allows (the form gets null for each, and `alIlegible` hears of it, so the save
// can wait); a text whose one mark could be taken the other way is read and the field
// says how ("Se lee 2 500") until the person types again. The form's own `error` stands
// before the field's. On leaving, the value is written back as the field writes numbers.
import type { ComponentChildren } from "preact";

import { cantidadEscrita } from "../../capaDatos/cantidades";
import {
  leerNumero,
  palabrasDeLectura,
  palabrasDeRechazo,
  type Forma,
  type Palabras,
} from "../../capaDatos/lectorDeNumeros";
import { montoEscrito } from "../../capaDatos/montos";
import { localeDe } from "../../tablasDeTexto/idiomas";
import { usarTextos } from "../../tablasDeTexto/textos";
import { Campo } from "./Campo";
import { usarTextoDeCifra } from "./textoDeCifra";

// "90 071 992 547 409,91", the largest amount, and a little room for a sign.
const CIFRAS_A_LA_VISTA = 22;

export interface PropsCampoNumero {
  etiqueta: ComponentChildren;
  valor: number | null;
  // With the text as typed, for a form that tells an empty field from a refused one.
  alCambiar: (valor: number | null, texto: string) => void;
  ayuda?: ComponentChildren;
  error?: ComponentChildren;
  deshabilitado?: boolean;
  enRenglon?: boolean;
  // Told whether the field refuses its text.
  alIlegible?: (ilegible: boolean) => void;
  // What the number counts, written after it on its line (" %").
  unidad?: string;
  marcador?: string;
}

export function CampoNumero({
  forma,
  moneda,
  etiqueta,
  valor,
  alCambiar,
  ayuda,
  error,
  deshabilitado,
  enRenglon,
  alIlegible,
  unidad,
  marcador,
}: PropsCampoNumero & {
  forma: Forma;
  // The currency an amount's note names (colones unless given).
  moneda?: string;
}) {
  const { t, idioma } = usarTextos();
  const locale = localeDe(idioma);
  const { texto, lectura, tecleada, entrada } = usarTextoDeCifra({
    valor,
    leer: (texto) => leerNumero(texto, forma, locale),
    escribir: (v) => (forma.monto ? montoEscrito(v, locale) : cantidadEscrita(v, locale)),
    alCambiar,
    alIlegible,
  });

  const decir = (p: Palabras | null) => (p === null ? null : t(p.clave, p.valores));
  const propio = decir(palabrasDeRechazo(lectura, forma, locale));
  const nota = tecleada && decir(palabrasDeLectura(tecleada, forma, locale, moneda));
  const conNota = nota ? (
    ayuda ? (
      <>
        {ayuda} {nota}
      </>
    ) : (
      nota
    )
  ) : (
    ayuda
  );

  const control = (
    <input
      {...entrada}
      class={enRenglon ? "numero-renglon" : undefined}
      // A field in a table's line grows with its figure (as far as the largest amount
      // written whole), so a price of millions is read back whole once written.
      style={enRenglon ? { "--cifras": String(Math.min(texto.length, CIFRAS_A_LA_VISTA)) } : undefined}
      disabled={deshabilitado}
      placeholder={marcador}
      aria-invalid={propio ? true : undefined}
    />
  );
  return (
    <Campo etiqueta={etiqueta} ayuda={conNota} error={error || propio} enRenglon={enRenglon}>
      {unidad ? (
        <span class="numero-con-unidad">
          {control}
          {unidad}
        </span>
      ) : (
        control
      )}
    </Campo>
  );
}
