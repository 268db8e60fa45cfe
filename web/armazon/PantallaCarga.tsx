// The loading screen while the version is checked and while the data opens.
import { usarTextos } from "../tablasDeTexto/textos";
import icono from "./icono.png";
import { BarraAvance } from "./kit/BarraAvance";

export function PantallaCarga({ fase }: { fase: "version" | "base" }) {
  const { t } = usarTextos();
  const titulo = fase === "version" ? t("actualizacion.comprobando") : t("arranque.abriendo");
  const linea = fase === "version" ? t("actualizacion.comprobandoTexto") : t("arranque.abriendoTexto");
  return (
    <main class="pantalla-central">
      <div class="caja-central">
        <img class="icono-app" src={icono} alt="" width={64} height={64} />
        <h1>{titulo}</h1>
        <p>{linea}</p>
        <BarraAvance etiqueta={t("arranque.abriendo")} />
      </div>
    </main>
  );
}
