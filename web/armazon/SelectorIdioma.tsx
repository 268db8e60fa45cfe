// The top bar's language control: the current language's flag over a drop-down of the six.
import { Bandera } from "./Bandera";
import { esIdioma, idiomas, nombresIdioma } from "../tablasDeTexto/idiomas";
import { cambiarIdioma, usarTextos } from "../tablasDeTexto/textos";

export function SelectorIdioma() {
  const { t, idioma } = usarTextos();
  const actual = esIdioma(idioma) ? idioma : "es";
  const etiqueta = t("comun.idioma");
  return (
    <label class="selector-idioma" title={etiqueta}>
      <Bandera idioma={actual} />
      <select
        aria-label={etiqueta}
        value={actual}
        onChange={(e) => {
          const elegido = (e.currentTarget as HTMLSelectElement).value;
          if (esIdioma(elegido)) void cambiarIdioma(elegido);
        }}
      >
        {idiomas.map((clave) => (
          <option key={clave} value={clave}>
            {nombresIdioma[clave]}
          </option>
        ))}
      </select>
    </label>
  );
}
