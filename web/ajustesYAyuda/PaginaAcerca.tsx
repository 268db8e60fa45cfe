// The page "acerca": the program's name, the interface's version and build stamp, the
// system it runs on as the native side reports it, and where the data stays.
import { usarDatos } from "../armazon/usarDatos";
import { invocar } from "../capaDatos/puente";
import { usarTextos } from "../tablasDeTexto/textos";
import { nombreArquitectura, nombrePlataforma } from "./reglas";

export const VERSION_INTERFAZ = "0.1.6";
// Ten digits fixed when this build was made.
export const SELLO_CONSTRUCCION = "1310261723";

interface Sistema {
  plataforma: string;
  arquitectura: string;
}

export function PaginaAcerca() {
  const { t } = usarTextos();
  // The line waits for the answer; a failure only leaves it out.
  const sistema = usarDatos(() => invocar<Sistema>("zelto_sistema").catch(() => null));
  const s = sistema.datos;
  return (
    <section class="tarjeta">
      <h2>{t("app.nombre")}</h2>
      <p>{t("ajustes.acerca.texto")}</p>
      <p>
        {t("ajustes.acerca.version", { version: VERSION_INTERFAZ })}{" "}
        <span class="sello">{t("ajustes.acerca.sello", { sello: SELLO_CONSTRUCCION })}</span>
      </p>
      {s && (
        <p class="chico">
          {t("ajustes.acerca.sistema", {
            plataforma: nombrePlataforma(String(s.plataforma)),
            arquitectura: nombreArquitectura(String(s.arquitectura), t("ajustes.acerca.bits64")),
          })}
        </p>
      )}
      <p class="chico">{t("ajustes.acerca.privacidad")}</p>
    </section>
  );
}
