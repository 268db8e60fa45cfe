// The rate dialog: name, rate and the default mark. It has no field for the
// authority's code nor for the active flag, and sends neither, so an edited rate keeps
// both; a new rate starts empty at 13.
import { useState } from "preact/hooks";

import { Boton } from "../armazon/kit/Boton";
import { CampoCasilla } from "../armazon/kit/CampoCasilla";
import { CampoNumero } from "../armazon/kit/CampoNumero";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { BotonCancelar, Dialogo } from "../armazon/kit/Dialogo";
import { usarAccion } from "../armazon/usarAccion";
import { PORCENTAJE } from "../capaDatos/lectorDeNumeros";
import { usarTextos } from "../tablasDeTexto/textos";
import { guardarImpuesto, type Impuesto } from "./impuestos";

export function FormularioImpuesto({ impuesto, alCerrar }: { impuesto: Impuesto | null; alCerrar: () => void }) {
  const { t } = usarTextos();
  const correr = usarAccion();
  const [nombre, ponerNombre] = useState(impuesto?.nombre ?? "");
  // An empty rate is 0; one its field refuses is said under it and the save waits.
  const [tasa, ponerTasa] = useState<number | null>(impuesto?.tasa ?? 13);
  const [tasaRechazada, ponerTasaRechazada] = useState(false);
  const [porDefecto, ponerPorDefecto] = useState(impuesto?.por_defecto === 1);

  const guardar = async () => {
    if (tasaRechazada) return;
    const hecho = await correr(
      () => guardarImpuesto({ id: impuesto?.id ?? null, nombre, tasa: tasa ?? 0, por_defecto: porDefecto }),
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
          <Boton tipo="primario" deshabilitado={tasaRechazada} onClick={guardar}>
            {t("comun.guardar")}
          </Boton>
        </>
      }
    >
      <div class="campos">
        <CampoTexto etiqueta={t("comun.nombre")} valor={nombre} alCambiar={ponerNombre} ancho />
        <CampoNumero
          etiqueta={t("tasas.tasa")}
          forma={PORCENTAJE}
          valor={tasa}
          alCambiar={ponerTasa}
          alIlegible={ponerTasaRechazada}
        />
        <CampoCasilla etiqueta={t("tasas.predeterminada")} marcada={porDefecto} alCambiar={ponerPorDefecto} />
      </div>
    </Dialogo>
  );
}
