// The start-error screen: the open failed; the code chooses the words, and the one
// button tries the open again.
import { usarTextos } from "../tablasDeTexto/textos";
import icono from "./icono.png";
import { Aviso } from "./kit/Aviso";
import { Boton } from "./kit/Boton";
import { SITIO_DESCARGAS } from "./sitio";

export function parDeError(codigo: string): "llavero" | "masNueva" | "enUso" | "sinNativo" | "base" {
  if (codigo === "llavero") return "llavero";
  if (codigo === "base_mas_nueva") return "masNueva";
  if (codigo === "base_en_uso") return "enUso";
  if (codigo === "sin_nativo") return "sinNativo";
  return "base";
}

export function PantallaErrorArranque({ codigo, alReintentar }: { codigo: string; alReintentar: () => void }) {
  const { t } = usarTextos();
  const par = parDeError(codigo);
  return (
    <main class="pantalla-central">
      <div class="caja-central">
        <img class="icono-app" src={icono} alt="" width={64} height={64} />
        <h1>{t(`arranque.error.${par}.titulo`)}</h1>
        <Aviso
          titulo={t(`arranque.error.${par}.texto`, { sitio: SITIO_DESCARGAS })}
          texto={t("arranque.datosSeguros")}
        />
        <Boton tipo="primario" icono="arrow-repeat" onClick={alReintentar}>
          {t("comun.reintentar")}
        </Boton>
      </div>
    </main>
  );
}
