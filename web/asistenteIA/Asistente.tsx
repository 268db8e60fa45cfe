// The section "Asistente": without a chosen provider, the way to connect one; with
// one, the chat. One question runs at a time, and the chat lives only while the
// section is shown.
import "./asistenteIA.css";

import { useEffect, useRef, useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { Encabezado } from "../armazon/kit/Encabezado";
import { pasaDelLargo } from "../capaDatos/largos";
import { esIdioma, idiomaDeRespuesta } from "../tablasDeTexto/idiomas";
import { esClaveTexto, usarTextos } from "../tablasDeTexto/textos";
import { armarPregunta, PREGUNTAS_SUGERIDAS, type PreguntaSugerida } from "./pregunta";
import { cancelarPregunta, NOMBRES, preguntarAgente, type Proveedor } from "./proveedores";
import { ProveedoresIa } from "./ProveedoresIa";

export const LARGO_PREGUNTA = 2000;

interface Mensaje {
  quien: "persona" | "ia";
  texto: string;
}

function Chat({ programa }: { programa: Proveedor }) {
  const { ajustes, idioma, irA, error } = usarMarco();
  const { t } = usarTextos();
  const nombre = NOMBRES[programa];
  const [mensajes, ponerMensajes] = useState<Mensaje[]>([]);
  const [texto, ponerTexto] = useState("");
  const [corriendo, ponerCorriendo] = useState(false);
  const [problema, ponerProblema] = useState<string | null>(null);
  // Set before anything is drawn, so a second Enter or click in the same instant finds
  // the question already running.
  const enCurso = useRef(false);
  const vivo = useRef(true);

  // A question nobody will see the answer of is stopped when the section closes.
  useEffect(
    () => () => {
      vivo.current = false;
      if (enCurso.current) void cancelarPregunta();
    },
    [],
  );

  const agregar = (m: Mensaje) => {
    if (vivo.current) ponerMensajes((l) => [...l, m]);
  };

  const remedio = (estado: string) => {
    const clave = `ia.remedio.${estado}`;
    return esClaveTexto(clave) ? t(clave, { nombre }) : t("errores.inesperado");
  };

  const preguntar = async (pregunta: string, sugerencia?: PreguntaSugerida) => {
    if (enCurso.current || pregunta.trim() === "") return;
    enCurso.current = true;
    agregar({ quien: "persona", texto: pregunta });
    ponerTexto("");
    ponerCorriendo(true);
    ponerProblema(null);
    try {
      const frase = esIdioma(idioma) ? idiomaDeRespuesta[idioma] : "español";
      const prompt = await armarPregunta(pregunta, ajustes, idioma, frase);
      const respuesta = await preguntarAgente(programa, prompt);
      if (respuesta.estado === "disponible") agregar({ quien: "ia", texto: respuesta.texto });
      else if (respuesta.estado !== "cancelado" && vivo.current) ponerProblema(remedio(respuesta.estado));
      if (sugerencia === "factura") agregar({ quien: "ia", texto: t("asistente.pistaFactura") });
    } catch (falla) {
      const mensaje = error(falla, "asistente");
      if (vivo.current) ponerProblema(mensaje);
    } finally {
      enCurso.current = false;
      if (vivo.current) ponerCorriendo(false);
    }
  };

  return (
    <div class="chat">
      {mensajes.length === 0 && (
        <section class="tarjeta sugerencias">
          <h2>{t("asistente.empezar")}</h2>
          {PREGUNTAS_SUGERIDAS.map((clave) => (
            <Boton
              key={clave}
              deshabilitado={corriendo}
              onClick={() => void preguntar(t(`asistente.preguntas.${clave}`), clave)}
            >
              {t(`asistente.preguntas.${clave}`)}
            </Boton>
          ))}
        </section>
      )}
      <div class="mensajes" role="log">
        {mensajes.map((m, i) => (
          <div key={i} class={`burbuja ${m.quien}`}>
            {m.texto}
          </div>
        ))}
        {corriendo && (
          <div class="burbuja ia pensando">
            <span>{t("asistente.pensando", { nombre })}</span>
            <Boton tipo="fantasma" chico onClick={() => void cancelarPregunta()}>
              {t("comun.cancelar")}
            </Boton>
          </div>
        )}
      </div>
      {problema !== null && (
        <Aviso
          clase="atencion"
          titulo={problema}
          texto={t("asistente.problemaTexto")}
          accion={
            <Boton chico onClick={() => irA("ajustes", "ia")}>
              {t("asistente.revisar")}
            </Boton>
          }
        />
      )}
      <form
        class="formulario-pregunta"
        onSubmit={(e) => {
          e.preventDefault();
          if (!corriendo && !pasaDelLargo(texto, LARGO_PREGUNTA)) void preguntar(texto);
        }}
      >
        <CampoTexto
          etiqueta={t("asistente.campo")}
          valor={texto}
          alCambiar={ponerTexto}
          marcador={t("asistente.ejemplo")}
          largo={LARGO_PREGUNTA}
        />
        <Boton
          tipo="primario"
          icono="send"
          enviar
          deshabilitado={corriendo || texto.trim() === "" || pasaDelLargo(texto, LARGO_PREGUNTA)}
        >
          {t("asistente.preguntar")}
        </Boton>
      </form>
      <p class="nota">{t("ia.privacidad")}</p>
    </div>
  );
}

export default function Asistente() {
  const { ajustes } = usarMarco();
  const { t } = usarTextos();
  return (
    <>
      <Encabezado titulo={t("asistente.titulo")} texto={t("asistente.texto")} />
      {ajustes.ia === null ? (
        <section class="tarjeta">
          <h2>{t("asistente.conectar")}</h2>
          <ProveedoresIa />
        </section>
      ) : (
        <Chat key={ajustes.ia} programa={ajustes.ia} />
      )}
    </>
  );
}
