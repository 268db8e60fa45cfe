// The top bar's switch between the light and the dark theme.
import { useState } from "preact/hooks";

import { Boton } from "./kit/Boton";
import { aplicarTema, guardarTema, temaAplicado } from "../tablasDeTexto/tema";
import { usarTextos } from "../tablasDeTexto/textos";

export function BotonTema() {
  const { t } = usarTextos();
  const [tema, ponerTema] = useState(temaAplicado());
  const oscuro = tema === "dark";
  const cambiar = () => {
    const otro = oscuro ? "light" : "dark";
    guardarTema(otro);
    aplicarTema(otro);
    ponerTema(otro);
  };
  return (
    <Boton
      tipo="fantasma"
      icono={oscuro ? "sun" : "moon-stars"}
      etiqueta={t(oscuro ? "comun.modoClaro" : "comun.modoOscuro")}
      onClick={cambiar}
    />
  );
}
