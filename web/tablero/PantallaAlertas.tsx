// "Alertas": today's alerts, recomputed whenever the books or the settings change, and
// the form of the thresholds they follow. The app shows alerts; it sends nothing.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { CampoCasilla } from "../armazon/kit/CampoCasilla";
import { CampoNumero } from "../armazon/kit/CampoNumero";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Etiqueta } from "../armazon/kit/Etiqueta";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import {
  CAMPOS_UMBRAL,
  calcularAlertas,
  formaDeUmbrales,
  umbralesDeForma,
  type ClaveUmbral,
  type FormaUmbrales,
} from "./alertas";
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
  // The fields that refuse their text: while one does, nothing is saved in its place.
  const [rechazados, ponerRechazados] = useState<ReadonlySet<ClaveUmbral>>(new Set());
  const cambiar = (parte: Partial<FormaUmbrales>) => ponerForma((f) => ({ ...f, ...parte }));
  const rechazar = (clave: ClaveUmbral, rechazado: boolean) =>
    ponerRechazados((r) => {
      if (r.has(clave) === rechazado) return r;
      const otro = new Set(r);
      if (rechazado) otro.add(clave);
      else otro.delete(clave);
      return otro;
    });
  const enviar = () => {
    if (rechazados.size > 0) return;
    void correr(() => guardar("alertas", umbralesDeForma(forma)), t("comun.guardado"), "alertas", {
      tipo: "ajuste",
      id: "alertas",
    });
  };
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
          <CampoNumero
            key={c.clave}
            forma={c.forma}
            etiqueta={t(`alertas.umbrales.${c.clave}`)}
            valor={forma[c.clave]}
            alCambiar={(valor) => cambiar({ [c.clave]: valor })}
            alIlegible={(no) => rechazar(c.clave, no)}
          />
        ))}
      </div>
      <div class="acciones-tarjeta">
        <Boton tipo="primario" deshabilitado={rechazados.size > 0} onClick={enviar}>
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
