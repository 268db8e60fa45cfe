// The payment reminder of one open invoice: an editable message the person copies or
// opens in their own mail program. The app sends nothing itself, and a reminder counts
// only once it was copied or the mail program opened with it.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { Dialogo } from "../armazon/kit/Dialogo";
import { usarAccion } from "../armazon/usarAccion";
import { usarTextos } from "../tablasDeTexto/textos";
import type { CuentaPorCobrar } from "./antiguedad";
import { abrirRecordatorio, marcarRecordatorio } from "./recordatorios";

export function DialogoRecordatorio({ cuenta, alCerrar }: { cuenta: CuentaPorCobrar; alCerrar: () => void }) {
  const { ajustes, dinero } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const [texto, ponerTexto] = useState(() =>
    t("recordatorio.texto", {
      cliente: cuenta.nombre,
      numero: cuenta.numero ?? "",
      monto: dinero(cuenta.saldo_c, cuenta.moneda),
      dias: cuenta.dias,
      firma: ajustes.empresa.nombre,
    }),
  );
  const registro = { tipo: "documento", id: cuenta.id };

  const copiar = async () => {
    // Without a clipboard the text is still there to select by hand.
    try {
      await navigator.clipboard?.writeText(texto);
    } catch {
      // Ignored, as above.
    }
    await correr(() => marcarRecordatorio(cuenta.id), t("recordatorio.copiado"), "accion", registro);
  };

  // A link the link command refuses (a message too long for a mail link, say) is shown
  // as its error, the reminder stays unmarked and the dialog open, so the text can be
  // copied instead.
  const abrir = async () => {
    const asunto = t("recordatorio.asunto", { numero: cuenta.numero ?? "" });
    const hecho = await correr(
      () => abrirRecordatorio(cuenta.id, cuenta.correo, asunto, texto),
      undefined,
      "enlace",
      registro,
    );
    if (hecho) alCerrar();
  };

  return (
    <Dialogo
      titulo={t("recordatorio.titulo")}
      alCerrar={alCerrar}
      pie={
        <>
          <Boton icono="clipboard" onClick={() => void copiar()}>
            {t("recordatorio.copiar")}
          </Boton>
          <Boton tipo="primario" icono="envelope" onClick={() => void abrir()}>
            {t("recordatorio.abrir")}
          </Boton>
        </>
      }
    >
      <p>{t("recordatorio.explicacion")}</p>
      <div class="mensaje-recordatorio">
        <CampoTexto etiqueta={t("recordatorio.mensaje")} valor={texto} alCambiar={ponerTexto} lineas={10} ancho />
      </div>
    </Dialogo>
  );
}
