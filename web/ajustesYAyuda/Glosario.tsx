// The glossary: fourteen terms in order, each over its definition.
import { usarTextos } from "../tablasDeTexto/textos";
import { TERMINOS } from "./lecciones";

export function Glosario() {
  const { t } = usarTextos();
  return (
    <section class="tarjeta">
      <dl class="glosario">
        {TERMINOS.map((clave) => (
          <div key={clave}>
            <dt>{t(`ayuda.terminos.${clave}.termino`)}</dt>
            <dd>{t(`ayuda.terminos.${clave}.definicion`)}</dd>
          </div>
        ))}
      </dl>
    </section>
  );
}
