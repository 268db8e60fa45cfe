// "Alertas": today's alerts, recomputed whenever the books or the settings change, and
// the form of the thresholds they follow. The app shows alerts; it sends nothing.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { CampoCasilla } from "../armazon/kit/CampoCasilla";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Etiqueta } from "../armazon/kit/Etiqueta";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import { CAMPOS_UMBRAL, calcularAlertas, formaDeUmbrales, umbralesDeForma, type FormaUmbrales } from "./alertas";
import { TextoDeAlerta } from "./TextoDeAlerta";

function AlertasDeHoy() {
  const { ajustes } = usarMarco();
  const { t } = usarTextos();
  const alertas = usarDatos(() => calcularAlertas(ajustes), [ajustes]);
  return (
    <section class="tarjeta tarjeta-panorama">
      <h2>{t("alertas.deHoy")}</h2>
      <ConDatos datos={alertas}>
        {(lista) =>
          lista.length === 0 ? (
            <Aviso clase="ok" titulo={t("alertas.todoEnOrden")} />
          ) : (
            <ul class="lista-alertas">
              {lista.map((a, i) => (
                <li key={i} class={`alerta nivel-${a.nivel}`}>
                  <Etiqueta color={a.nivel === "atencion" ? "rojo" : "ambar"}>
                    {t(`alertas.niveles.${a.nivel}`)}
                  </Etiqueta>{" "}
                  <span>
                    <TextoDeAlerta alerta={a} />
                  </span>
                </li>
              ))}
            </ul>
          )
        }
      </ConDatos>
      <p class="nota">{t("alertas.nota")}</p>
    </section>
  );
}

function CuandoAvisarme() {
  const { ajustes, guardar } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const [forma, ponerForma] = useState<FormaUmbrales>(() => formaDeUmbrales(ajustes.alertas));
  const cambiar = (parte: Partial<FormaUmbrales>) => ponerForma((f) => ({ ...f, ...parte }));
  const enviar = () =>
    void correr(() => guardar("alertas", umbralesDeForma(forma)), t("comun.guardado"), "alertas", {
      tipo: "ajuste",
      id: "alertas",
    });
  return (
    <section class="tarjeta tarjeta-panorama">
      <h2>{t("alertas.cuando")}</h2>
      <div class="campos campos-umbrales">
        <CampoCasilla
          etiqueta={t("alertas.saldoMinimo")}
          marcada={forma.saldoMinimo}
          alCambiar={(saldoMinimo) => cambiar({ saldoMinimo })}
          ayuda={t("alertas.ayudaSaldoMinimo")}
        />
        {CAMPOS_UMBRAL.map((c) => (
          <CampoTexto
            key={c.clave}
            tipo="number"
            etiqueta={t(`alertas.umbrales.${c.clave}`)}
            valor={forma[c.clave]}
            minimo={c.minimo}
            maximo={c.maximo}
            paso={c.paso}
            alCambiar={(texto) => cambiar({ [c.clave]: texto })}
          />
        ))}
      </div>
      <div class="acciones-tarjeta">
        <Boton tipo="primario" onClick={enviar}>
          {t("comun.guardar")}
        </Boton>
      </div>
    </section>
  );
}

export function PantallaAlertas() {
  return (
    <>
      <AlertasDeHoy />
      <CuandoAvisarme />
    </>
  );
}
