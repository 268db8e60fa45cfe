// The page "ia": the card "Tu IA" around the assistant's provider cards.
import { usarTextos } from "../tablasDeTexto/textos";

export function PaginaIa() {
  const { t } = usarTextos();
  return (
    <section class="tarjeta">
      <h2>{t("ajustes.secciones.ia")}</h2>
      {/* The provider cards (ProveedoresIa) of the assistant's screens go here, once
          web/asistenteIA builds them; until then the card stays empty. */}
    </section>
  );
}
