// The page "monedas": the main currency and the list of currencies the forms offer.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { Campo } from "../armazon/kit/Campo";
import { usarAccion } from "../armazon/usarAccion";
import { usarTextos } from "../tablasDeTexto/textos";
import { listaDeMonedas, textoDeMonedas } from "./reglas";

export function PaginaMonedas() {
  const { ajustes, guardar, irA } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const [principal, ponerPrincipal] = useState(ajustes.moneda);
  const [texto, ponerTexto] = useState(textoDeMonedas(ajustes.monedas));
  const guardarMonedas = () =>
    void correr(
      async () => {
        await guardar("monedas", listaDeMonedas(texto, principal));
        await guardar("moneda", principal);
      },
      t("comun.guardado"),
      "ajustes",
    );
  return (
    <section class="tarjeta">
      <h2>{t("ajustes.secciones.monedas")}</h2>
      <p class="nota">{t("ajustes.monedas.texto")}</p>
      <div class="rejilla-ajustes">
        <Campo etiqueta={t("ajustes.monedas.principal")}>
          <select value={principal} onChange={(e) => ponerPrincipal((e.currentTarget as HTMLSelectElement).value)}>
            {ajustes.monedas.map((m) => (
              <option key={m} value={m}>
                {m}
              </option>
            ))}
          </select>
        </Campo>
        <Campo etiqueta={t("ajustes.monedas.lista")} ayuda={t("ajustes.monedas.ayuda")}>
          <input
            type="text"
            value={texto}
            onInput={(e) => ponerTexto((e.currentTarget as HTMLInputElement).value.toUpperCase())}
          />
        </Campo>
      </div>
      <div class="pie-tarjeta">
        <Boton tipo="fantasma" icono="arrow-left-right" onClick={() => irA("impuestos", "cambio")}>
          {t("ajustes.monedas.tiposCambio")}
        </Boton>
        <Boton tipo="primario" icono="check-lg" onClick={guardarMonedas}>
          {t("comun.guardar")}
        </Boton>
      </div>
    </section>
  );
}
