// The feedback form: subject, detail and the app's diagnostic on request, sent to the
// maker; a failure keeps the message for another try.
import { useState } from "preact/hooks";

import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { Campo } from "../armazon/kit/Campo";
import { correrUnaVez } from "../armazon/kit/enCurso";
import { anotarError } from "../capaDatos/bitacora";
import { codigoDeFalla } from "../capaDatos/errores";
import { cabenTodos } from "../capaDatos/largos";
import { usarTextos } from "../tablasDeTexto/textos";
import { codigoDeEnvio, LARGO_ASUNTO, LARGO_DETALLE, mandarComentario, type EstadoComentario } from "./comentario";
import { CampoTexto } from "../armazon/kit/CampoTexto";

const ENVIO = { tipo: "comentario", id: "" };

export function Comentarios() {
  const { t } = usarTextos();
  const [asunto, ponerAsunto] = useState("");
  const [detalle, ponerDetalle] = useState("");
  const [conDiagnostico, ponerConDiagnostico] = useState(false);
  const [estado, ponerEstado] = useState<EstadoComentario>("listo");

  const enviar = async () => {
    if (detalle.trim() === "") return;
    const corrida = correrUnaVez(ENVIO, () => mandarComentario(asunto, detalle, conDiagnostico));
    if (corrida === null) return;
    ponerEstado("enviando");
    try {
      await corrida;
      ponerEstado("ok");
      ponerAsunto("");
      ponerDetalle("");
    } catch (falla) {
      anotarError("comentario", codigoDeFalla(falla));
      ponerEstado(codigoDeEnvio(falla));
    }
  };

  const pedirDiagnostico = () => {
    if (detalle.trim() === "") ponerDetalle(t("ayuda.comentarios.textoDiagnostico"));
    ponerConDiagnostico(true);
  };

  return (
    <section class="tarjeta">
      <h2>{t("ayuda.comentarios.titulo")}</h2>
      <p class="nota">{t("ayuda.comentarios.texto")}</p>
      {estado === "ok" && <Aviso clase="ok" titulo={t("ayuda.comentarios.gracias")} />}
      {estado !== "ok" && estado !== "listo" && estado !== "enviando" && (
        <Aviso titulo={t(`registro.falla.${estado}`)} texto={t("ayuda.comentarios.sigueAqui")} />
      )}
      <div class="rejilla-ajustes">
        <CampoTexto
          etiqueta={t("ayuda.comentarios.asunto")}
          valor={asunto}
          alCambiar={ponerAsunto}
          largo={LARGO_ASUNTO}
          ancho
        />
        <CampoTexto
          etiqueta={t("ayuda.comentarios.detalle")}
          valor={detalle}
          alCambiar={ponerDetalle}
          largo={LARGO_DETALLE}
          lineas={6}
          ancho
        />
        <Campo
          etiqueta={t("ayuda.comentarios.diagnostico")}
          ayuda={t("ayuda.comentarios.diagnosticoAyuda")}
          casilla
          ancho
        >
          <input
            type="checkbox"
            checked={conDiagnostico}
            onChange={(e) => ponerConDiagnostico((e.currentTarget as HTMLInputElement).checked)}
          />
        </Campo>
      </div>
      <div class="pie-tarjeta">
        <Boton icono="clipboard" onClick={pedirDiagnostico}>
          {t("ayuda.comentarios.enviarDiagnostico")}
        </Boton>
        <Boton
          tipo="primario"
          icono="send"
          deshabilitado={
            detalle.trim() === "" ||
            estado === "enviando" ||
            !cabenTodos([asunto, LARGO_ASUNTO], [detalle, LARGO_DETALLE])
          }
          onClick={() => void enviar()}
        >
          {t("ayuda.comentarios.enviar")}
        </Boton>
      </div>
    </section>
  );
}
