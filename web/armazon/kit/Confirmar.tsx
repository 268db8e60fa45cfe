// A narrow confirmation dialog, optionally asking for a reason of a minimum length.
import { useState } from "preact/hooks";

import { usarTextos } from "../../tablasDeTexto/textos";
import { Boton } from "./Boton";
import { Campo } from "./Campo";
import { Dialogo } from "./Dialogo";

export interface PropsConfirmar {
  titulo: string;
  texto: string;
  textoBoton: string;
  peligro?: boolean;
  motivo?: { etiqueta: string; minimo: number };
  alConfirmar: (motivo: string) => void;
  alCerrar: () => void;
}

export function Confirmar({ titulo, texto, textoBoton, peligro, motivo, alConfirmar, alCerrar }: PropsConfirmar) {
  const { t } = usarTextos();
  const [razon, ponerRazon] = useState("");
  const limpio = razon.trim();
  const corto = motivo !== undefined && Array.from(limpio).length < motivo.minimo;
  const confirmar = () => {
    if (corto) return;
    alConfirmar(limpio);
    alCerrar();
  };
  return (
    <Dialogo
      titulo={titulo}
      tamano="angosto"
      alCerrar={alCerrar}
      pie={
        <>
          <Boton onClick={alCerrar}>{t("comun.cancelar")}</Boton>
          <Boton tipo={peligro ? "peligro" : "primario"} deshabilitado={corto} onClick={confirmar}>
            {textoBoton}
          </Boton>
        </>
      }
    >
      <p>{texto}</p>
      {motivo && (
        <Campo etiqueta={motivo.etiqueta} ayuda={t("comun.minimoLetras", { n: motivo.minimo })} ancho>
          <input
            type="text"
            maxLength={300}
            value={razon}
            onInput={(e) => ponerRazon((e.currentTarget as HTMLInputElement).value)}
          />
        </Campo>
      )}
    </Dialogo>
  );
}
