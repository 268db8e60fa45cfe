// The rate dialog: name, rate and the default mark. It has no field for the
// authority's code nor for the active flag, and sends neither, so an edited rate keeps
// both; a new rate starts empty at 13.
import { useState } from "preact/hooks";

import { Boton } from "../armazon/kit/Boton";
import { CampoCasilla } from "../armazon/kit/CampoCasilla";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { BotonCancelar, Dialogo } from "../armazon/kit/Dialogo";
import { usarAccion } from "../armazon/usarAccion";
import { usarTextos } from "../tablasDeTexto/textos";
import { guardarImpuesto, leerTasa, type Impuesto } from "./impuestos";

export function FormularioImpuesto({ impuesto, alCerrar }: { impuesto: Impuesto | null; alCerrar: () => void }) {
  const { t } = usarTextos();
  const correr = usarAccion();
  const [nombre, ponerNombre] = useState(impuesto?.nombre ?? "");
  const [tasa, ponerTasa] = useState(String(impuesto?.tasa ?? 13));
  const [porDefecto, ponerPorDefecto] = useState(impuesto?.por_defecto === 1);

  const guardar = async () => {
    const hecho = await correr(
      () => guardarImpuesto({ id: impuesto?.id ?? null, nombre, tasa: leerTasa(tasa), por_defecto: porDefecto }),
      t("comun.guardado"),
      "impuesto",
      impuesto ? { tipo: "impuesto", id: impuesto.id } : undefined,
    );
    if (hecho) alCerrar();
  };

  return (
    <Dialogo
      titulo={impuesto ? t("tasas.editar") : t("tasas.nueva")}
      tamano="angosto"
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCancelar />
          <Boton tipo="primario" onClick={guardar}>
            {t("comun.guardar")}
          </Boton>
        </>
      }
    >
      <div class="campos">
        <CampoTexto etiqueta={t("comun.nombre")} valor={nombre} alCambiar={ponerNombre} ancho />
        <CampoTexto etiqueta={t("tasas.tasa")} valor={tasa} alCambiar={ponerTasa} />
        <CampoCasilla etiqueta={t("tasas.predeterminada")} marcada={porDefecto} alCambiar={ponerPorDefecto} />
      </div>
    </Dialogo>
  );
}
