// The viewer of one receipt: a wide dialog titled with the file's name. A PDF shows in
// an embedded frame from an object address made of its bytes, released when the viewer
// closes; a photo shows as an image. What the web view cannot decode (a HEIC photo,
// say) is said so, with the copy to open elsewhere at hand.
import { useLayoutEffect, useMemo, useState } from "preact/hooks";

import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { BotonCerrar, Dialogo } from "../armazon/kit/Dialogo";
import { usarTextos } from "../tablasDeTexto/textos";
import { bytesDeBase64, direccionDeDatos, formaDeVer } from "./visor";
import "./compras.css";

export interface PropsVisor {
  nombre: string;
  tipo: string;
  contenido: string;
  alGuardarCopia: () => void;
  alCerrar: () => void;
}

function MarcoPdf({ contenido }: { contenido: string }) {
  const direccion = useMemo(
    () => URL.createObjectURL(new Blob([bytesDeBase64(contenido)], { type: "application/pdf" })),
    [contenido],
  );
  // A layout effect is in place as soon as the frame is drawn; a plain effect runs only
  // after the next paint, and a viewer closed before it would never release the bytes.
  useLayoutEffect(() => () => URL.revokeObjectURL(direccion), [direccion]);
  return <iframe class="marco-pdf" src={direccion} title="PDF" />;
}

export function VisorAdjunto({ nombre, tipo, contenido, alGuardarCopia, alCerrar }: PropsVisor) {
  const { t } = usarTextos();
  const [ilegible, ponerIlegible] = useState(false);
  const forma = formaDeVer(tipo);

  return (
    <Dialogo titulo={nombre} tamano="ancho" alCerrar={alCerrar} pie={<BotonCerrar />}>
      {ilegible ? (
        <Aviso
          clase="info"
          titulo={t("adjuntos.sinVista")}
          accion={
            <Boton icono="download" onClick={alGuardarCopia}>
              {t("adjuntos.guardarCopia")}
            </Boton>
          }
        />
      ) : forma === "pdf" ? (
        <MarcoPdf contenido={contenido} />
      ) : (
        <img
          src={direccionDeDatos(tipo, contenido)}
          alt={nombre}
          class="foto-adjunto"
          onError={() => ponerIlegible(true)}
        />
      )}
    </Dialogo>
  );
}
