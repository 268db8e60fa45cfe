// Below a list that shows its first rows: the bar that says the rest is coming.
import { usarTextos } from "../../tablasDeTexto/textos";
import { BarraAvance } from "./BarraAvance";

export function FaltanFilas({ faltan }: { faltan: boolean }) {
  const { t } = usarTextos();
  if (!faltan) return null;
  return (
    <div class="cargando faltan-filas" role="status">
      <BarraAvance etiqueta={t("comun.cargando")} />
    </div>
  );
}
