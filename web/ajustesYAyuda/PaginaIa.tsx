// The page "ia": the card "Tu IA" around the assistant's provider cards.
import { ProveedoresIa } from "../asistenteIA/ProveedoresIa";
import { usarTextos } from "../tablasDeTexto/textos";

export function PaginaIa() {
  const { t } = usarTextos();
  return (
    <section class="tarjeta">
      <h2>{t("ajustes.secciones.ia")}</h2>
      <ProveedoresIa />
    </section>
  );
}
