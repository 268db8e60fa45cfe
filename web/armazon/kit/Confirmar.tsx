// A narrow confirmation dialog, optionally asking for a reason of a minimum length.
// When the confirmation answers a promise, the dialog waits for it and stays open on
// false, so a failed action is told inside it and the reason typed is not lost. When
// the record's state already rules the action out, the button stays off with the
// reason beside it.
import { useState } from "preact/hooks";

import { pasaDelLargo } from "../../capaDatos/largos";
import { usarTextos } from "../../tablasDeTexto/textos";
import { Aviso } from "./Aviso";
import { Boton } from "./Boton";
import { BotonCancelar, Dialogo } from "./Dialogo";
import { CampoTexto } from "./CampoTexto";

const LARGO_MOTIVO = 300;

export interface PropsConfirmar {
  titulo: string;
  texto: string;
  textoBoton: string;
  peligro?: boolean;
  motivo?: { etiqueta: string; minimo: number };
  bloqueo?: string;
  alConfirmar: (motivo: string) => unknown;
  alCerrar: () => void;
}

export function Confirmar({
  titulo,
  texto,
  textoBoton,
  peligro,
  motivo,
  bloqueo,
  alConfirmar,
  alCerrar,
}: PropsConfirmar) {
  const { t } = usarTextos();
  const [razon, ponerRazon] = useState("");
  const [esperando, ponerEsperando] = useState(false);
  const limpio = razon.trim();
  // Too short, or past what the field holds (said under it): the button waits.
  const corto =
    bloqueo !== undefined ||
    (motivo !== undefined && (Array.from(limpio).length < motivo.minimo || pasaDelLargo(razon, LARGO_MOTIVO)));
  const confirmar = async () => {
    if (corto || esperando) return;
    const respuesta = alConfirmar(limpio);
    if (respuesta instanceof Promise) {
      ponerEsperando(true);
      const hecho: unknown = await respuesta.catch(() => false);
      ponerEsperando(false);
      if (hecho === false) return;
    }
    alCerrar();
  };
  return (
    <Dialogo
      titulo={titulo}
      tamano="angosto"
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCancelar />
          <Boton
            tipo={peligro ? "peligro" : "primario"}
            deshabilitado={corto || esperando}
            onClick={() => void confirmar()}
          >
            {textoBoton}
          </Boton>
        </>
      }
    >
      <p>{texto}</p>
      {motivo && bloqueo === undefined && (
        <CampoTexto
          etiqueta={motivo.etiqueta}
          ayuda={t("comun.minimoLetras", { n: motivo.minimo })}
          valor={razon}
          alCambiar={ponerRazon}
          largo={LARGO_MOTIVO}
          ancho
        />
      )}
      {bloqueo !== undefined && <Aviso clase="atencion" titulo={bloqueo} />}
    </Dialogo>
  );
}
