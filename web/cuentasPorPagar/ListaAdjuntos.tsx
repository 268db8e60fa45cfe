// The receipts of one record: each with its name and size, shown in the viewer, saved
// as a plain copy where the person chooses, or removed once the person says so; and the
// button that attaches a new one through the native file dialog. The files stay
// encrypted on this computer.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Confirmar } from "../armazon/kit/Confirmar";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import {
  agregarAdjunto,
  guardarCopiaAdjunto,
  kilobytes,
  listarAdjuntos,
  quitarAdjunto,
  verAdjunto,
  type Adjunto,
  type Entidad,
} from "./adjuntos";
import { VisorAdjunto } from "./VisorAdjunto";
import "./compras.css";

export function ListaAdjuntos({ entidad, id }: { entidad: Entidad; id: string }) {
  const { avisar } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const adjuntos = usarDatos(() => listarAdjuntos(entidad, id), [entidad, id]);
  const [viendo, ponerViendo] = useState<{ adjunto: Adjunto; contenido: string } | null>(null);
  // A removed receipt is gone from this computer: the button asks first.
  const [aQuitar, ponerAQuitar] = useState<Adjunto | null>(null);

  const ver = async (a: Adjunto) => {
    let contenido = "";
    const hecho = await correr(
      async () => {
        contenido = await verAdjunto(a.id);
      },
      undefined,
      "adjunto",
      { tipo: "ver-adjunto", id: a.id },
    );
    if (hecho) ponerViendo({ adjunto: a, contenido });
  };

  const guardarCopia = (a: Pick<Adjunto, "id" | "nombre">) =>
    correr(() => guardarCopiaAdjunto(a.id, a.nombre), undefined, "adjunto", { tipo: "copia-adjunto", id: a.id });

  const adjuntar = async () => {
    let agregado = false;
    const hecho = await correr(
      async () => {
        agregado = await agregarAdjunto(entidad, id);
      },
      undefined,
      "adjunto",
      { tipo: "adjuntar", id: `${entidad}:${id}` },
    );
    // A cancelled file dialog is no news.
    if (hecho && agregado) avisar(t("adjuntos.adjuntado"), "ok");
  };

  return (
    <>
      <ConDatos
        datos={adjuntos}
        vacio={{ icono: "paperclip", titulo: t("adjuntos.vacio.titulo"), texto: t("adjuntos.vacio.texto") }}
      >
        {(filas) => (
          <div>
            {filas.map((a) => (
              <div key={a.id} class="tarjeta tarjeta-adjunto">
                <div class="nombre-adjunto">
                  <strong>{a.nombre}</strong>
                  <div class="nota">{t("adjuntos.tamano", { n: kilobytes(a.tamano) })}</div>
                </div>
                <Boton chico icono="eye" onClick={() => void ver(a)}>
                  {t("adjuntos.ver")}
                </Boton>
                <Boton chico icono="download" onClick={() => void guardarCopia(a)}>
                  {t("adjuntos.guardarCopia")}
                </Boton>
                <Boton chico tipo="peligro" icono="trash3" onClick={() => ponerAQuitar(a)}>
                  {t("comun.eliminar")}
                </Boton>
              </div>
            ))}
          </div>
        )}
      </ConDatos>
      <div class="no-imprimir">
        <Boton icono="paperclip" onClick={() => void adjuntar()}>
          {t("adjuntos.adjuntar")}
        </Boton>
      </div>
      <p class="nota">{t("adjuntos.nota")}</p>
      {aQuitar !== null && (
        <Confirmar
          peligro
          titulo={t("adjuntos.eliminar")}
          texto={t("adjuntos.eliminarTexto", { nombre: aQuitar.nombre })}
          textoBoton={t("comun.eliminar")}
          alConfirmar={() =>
            correr(() => quitarAdjunto(aQuitar.id), t("comun.eliminado"), "adjunto", {
              tipo: "adjunto",
              id: aQuitar.id,
            })
          }
          alCerrar={() => ponerAQuitar(null)}
        />
      )}
      {viendo !== null && (
        <VisorAdjunto
          nombre={viendo.adjunto.nombre}
          tipo={viendo.adjunto.tipo}
          contenido={viendo.contenido}
          alGuardarCopia={() => void guardarCopia(viendo.adjunto)}
          alCerrar={() => ponerViendo(null)}
        />
      )}
    </>
  );
}
