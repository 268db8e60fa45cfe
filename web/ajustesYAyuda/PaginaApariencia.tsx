// The page "apariencia": the same language and theme controls as the top bar.
import { BotonTema } from "../armazon/BotonTema";
import { SelectorIdioma } from "../armazon/SelectorIdioma";
import { usarTextos } from "../tablasDeTexto/textos";

export function PaginaApariencia() {
  const { t } = usarTextos();
  return (
    <section class="tarjeta">
      <h2>{t("ajustes.secciones.apariencia")}</h2>
      <div class="fila-apariencia">
        <span>{t("ajustes.apariencia.idioma")}</span>
        <SelectorIdioma />
        <span>{t("ajustes.apariencia.tema")}</span>
        <BotonTema />
      </div>
    </section>
  );
}
