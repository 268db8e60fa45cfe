// The detail of one expense: what can still change without touching the books (due
// date, supplier's invoice number, notes) and its receipts. A voided expense only shows.
import { useState } from "preact/hooks";

import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { CampoFecha } from "../armazon/kit/CampoFecha";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { BotonCerrar, Dialogo } from "../armazon/kit/Dialogo";
import { usarAccion } from "../armazon/usarAccion";
import { cabenTodos } from "../capaDatos/largos";
import { usarTextos } from "../tablasDeTexto/textos";
import { editarGasto, LARGOS_GASTO, type Gasto } from "./gastos";
import { ListaAdjuntos } from "./ListaAdjuntos";

export function DetalleGasto({ gasto, alCerrar }: { gasto: Gasto; alCerrar: () => void }) {
  const { t } = usarTextos();
  const correr = usarAccion();
  const [vence, ponerVence] = useState(gasto.vence ?? "");
  // A due date typed that is no real day holds the save, rather than storing none.
  const [venceMala, ponerVenceMala] = useState(false);
  const [numero, ponerNumero] = useState(gasto.numero ?? "");
  const [notas, ponerNotas] = useState(gasto.notas ?? "");
  const anulado = gasto.estado === "anulado";
  const venceAntes = vence !== "" && vence < gasto.fecha;
  const espera = venceMala || venceAntes || !cabenTodos([numero, LARGOS_GASTO.numero], [notas, LARGOS_GASTO.notas]);

  const guardar = async () => {
    if (espera) return;
    const hecho = await correr(
      // The project and the client are not shown here, so they go back as stored.
      () =>
        editarGasto(gasto.id, {
          vence: vence === "" ? null : vence,
          numero,
          notas,
          proyecto_id: gasto.proyecto_id,
          cliente_id: gasto.cliente_id,
        }),
      t("comun.guardado"),
      "gasto",
      { tipo: "gasto", id: gasto.id },
    );
    if (hecho) alCerrar();
  };

  return (
    <Dialogo
      titulo={gasto.descripcion}
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCerrar />
          {!anulado && (
            <Boton tipo="primario" deshabilitado={espera} onClick={guardar}>
              {t("comun.guardar")}
            </Boton>
          )}
        </>
      }
    >
      <Aviso clase="info" titulo={t("gastos.detalle")} />
      <div class="campos">
        <CampoFecha
          etiqueta={t("gastos.campos.vence")}
          valor={vence}
          alCambiar={ponerVence}
          alNoExistir={ponerVenceMala}
          error={venceAntes && t("errores.vence_antes")}
          deshabilitado={anulado}
        />
        <CampoTexto
          etiqueta={t("gastos.campos.numero")}
          valor={numero}
          alCambiar={ponerNumero}
          largo={LARGOS_GASTO.numero}
          deshabilitado={anulado}
        />
        <CampoTexto
          etiqueta={t("comun.notas")}
          valor={notas}
          alCambiar={ponerNotas}
          lineas={3}
          largo={LARGOS_GASTO.notas}
          ancho
          deshabilitado={anulado}
        />
      </div>
      <h3>{t("gastos.fotoOPdf")}</h3>
      <ListaAdjuntos entidad="gasto" id={gasto.id} />
    </Dialogo>
  );
}
