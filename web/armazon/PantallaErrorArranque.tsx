// The start-error screen: the open failed; the code chooses the words, and the one
// button tries the open again.
import { usarTextos } from "../tablasDeTexto/textos";
import icono from "./icono.png";
import { Aviso } from "./kit/Aviso";
import { Boton } from "./kit/Boton";
import { SITIO_DESCARGAS } from "./sitio";

type ParDeError =
  "llavero" | "masNueva" | "enUso" | "discoLleno" | "discoSoloLectura" | "discoConFallas" | "sinNativo" | "base";

const PARES: Record<string, ParDeError> = {
  llavero: "llavero",
  base_mas_nueva: "masNueva",
  base_en_uso: "enUso",
  disco_lleno: "discoLleno",
  disco_solo_lectura: "discoSoloLectura",
  disco_con_fallas: "discoConFallas",
  sin_nativo: "sinNativo",
};

export function parDeError(codigo: string): ParDeError {
  return (Object.hasOwn(PARES, codigo) ? PARES[codigo] : undefined) ?? "base";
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
