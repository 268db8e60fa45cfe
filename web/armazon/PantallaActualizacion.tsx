// The update screen: install in the program and restart, or, when that cannot work or
// has failed three times, download the installer. At start it has no "later".
import { useEffect, useState } from "preact/hooks";

import { formatearMegabytes } from "../capaDatos/cifras";
import { localeDe } from "../tablasDeTexto/idiomas";
import { usarTextos } from "../tablasDeTexto/textos";
import { abrirInstalador, aptitudActualizacion, instalarActualizacion, type Actualizacion } from "./actualizaciones";
import icono from "./icono.png";
import { Aviso } from "./kit/Aviso";
import { BarraAvance } from "./kit/BarraAvance";
import { Boton } from "./kit/Boton";

type EstadoDescarga = "listo" | "bajando" | "instalando" | "fallo";

export const FALLOS_HASTA_INSTALADOR = 3;

function megas(bytes: number, locale: string): string {
  return formatearMegabytes(bytes / 1_000_000, locale);
}

export function PantallaActualizacion({
  actualizacion,
  alPosponer,
}: {
  actualizacion: Actualizacion;
  alPosponer?: () => void;
}) {
  const { t, idioma } = usarTextos();
  const [estado, ponerEstado] = useState<EstadoDescarga>("listo");
  const [avance, ponerAvance] = useState<{ hechos: number; total: number | null }>({ hechos: 0, total: null });
  const [fallos, ponerFallos] = useState(0);
  const [integrada, ponerIntegrada] = useState(true);

  useEffect(() => {
    let vigente = true;
    void aptitudActualizacion().then((a) => {
      if (vigente) ponerIntegrada(a.integradaPosible);
    });
    return () => {
      vigente = false;
    };
  }, []);

  const soloInstalador = !integrada || fallos >= FALLOS_HASTA_INSTALADOR;
  const ocupado = estado === "bajando" || estado === "instalando";

  const actualizar = async () => {
    ponerEstado("bajando");
    ponerAvance({ hechos: 0, total: null });
    try {
      await instalarActualizacion(actualizacion, (hechos, total) => {
        ponerAvance({ hechos, total });
        if (total !== null && hechos >= total) ponerEstado("instalando");
      });
    } catch {
      ponerFallos((n) => n + 1);
      ponerEstado("fallo");
    }
  };

  const locale = localeDe(idioma);
  return (
    <main class="pantalla-central">
      <div class="caja-central">
        <img class="icono-app" src={icono} alt="" width={64} height={64} />
        <h1>{t("actualizacion.titulo")}</h1>
        <p>{t("actualizacion.texto")}</p>
        <p>
          <strong>{t("actualizacion.nuevaVersion")}</strong> {actualizacion.version}
        </p>

        {estado === "bajando" && (
          <div class="avance">
            <div>{t("actualizacion.descargando")}</div>
            <BarraAvance hechos={avance.hechos} total={avance.total} etiqueta={t("actualizacion.descargando")} />
            {avance.total !== null && (
              <div class="nota">
                {t("actualizacion.avance", {
                  hechos: megas(avance.hechos, locale),
                  total: megas(avance.total, locale),
                })}
              </div>
            )}
          </div>
        )}
        {estado === "instalando" && (
          <div class="avance">
            <div>{t("actualizacion.instalando")}</div>
            <BarraAvance etiqueta={t("actualizacion.instalando")} />
          </div>
        )}
        {estado === "fallo" && !soloInstalador && <Aviso clase="atencion" titulo={t("actualizacion.fallo")} />}
        {integrada && fallos >= FALLOS_HASTA_INSTALADOR && (
          <Aviso clase="atencion" titulo={t("actualizacion.tresFallos")} />
        )}
        {!integrada && <Aviso clase="atencion" titulo={t("actualizacion.noIntegrada")} />}

        <div class="acciones">
          {soloInstalador ? (
            <Boton tipo="primario" icono="download" onClick={() => void abrirInstalador()}>
              {t("actualizacion.descargarInstalador")}
            </Boton>
          ) : (
            <Boton tipo="primario" icono="arrow-repeat" deshabilitado={ocupado} onClick={() => void actualizar()}>
              {fallos > 0 ? t("comun.reintentar") : t("actualizacion.actualizar")}
            </Boton>
          )}
          {alPosponer && (
            <Boton tipo="fantasma" onClick={alPosponer}>
              {t("actualizacion.masTarde")}
            </Boton>
          )}
        </div>
      </div>
    </main>
  );
}
