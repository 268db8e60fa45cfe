// "Previsión": the cash forecast of the main currency over the chosen horizon, a bar per
// week from today, or why there is not enough history to project.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { ConDatos } from "../armazon/kit/ConDatos";
import { usarDatos } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import { GraficoBarras } from "./GraficoBarras";
import { alturaDePunto, HORIZONTES, preverCaja, type Prevision } from "./prevision";

function Proyeccion({ p, moneda }: { p: Prevision; moneda: string }) {
  const { dinero, fecha } = usarMarco();
  const { t } = usarTextos();
  if (!p.suficiente) {
    return (
      <Aviso
        clase="info"
        titulo={t(`prevision.motivos.${p.motivo ?? "pocos_dias"}`)}
        texto={t("prevision.necesitamos", { dias: p.diasActivos })}
      />
    );
  }
  return (
    <>
      <p>
        {t("prevision.promedio", {
          monto: dinero(p.promedioDiario_c, moneda),
          desde: fecha(p.primero),
          hasta: fecha(p.ultimo),
          dias: p.diasActivos,
        })}
      </p>
      <GraficoBarras
        etiqueta={t("prevision.titulo")}
        anchoGrupo={28}
        grupos={p.puntos.map((x) => ({
          clave: x.fecha,
          rotulo: x.fecha.slice(5),
          titulo: `${x.fecha}: ${dinero(x.saldo_c, moneda)}`,
          barras: [{ altura: alturaDePunto(x.saldo_c, p.puntos), clase: x.saldo_c >= 0 ? "ingreso" : "gasto" }],
        }))}
      />
      <p class="nota">{t("prevision.estimacion")}</p>
    </>
  );
}

export function PrevisionCaja() {
  const { ajustes } = usarMarco();
  const { t } = usarTextos();
  const [horizonte, ponerHorizonte] = useState(90);
  const moneda = ajustes.moneda;
  const prevision = usarDatos(() => preverCaja(moneda, horizonte), [moneda, horizonte]);
  // The card shows once a forecast has loaded; a new horizon keeps it up while it loads.
  return (
    <ConDatos datos={prevision}>
      {(p) => (
        <section class="tarjeta">
          <div class="cabeza-tarjeta">
            <h2>{t("prevision.titulo")}</h2>
            <CampoOpciones
              etiqueta={t("prevision.mirar")}
              valor={String(horizonte)}
              opciones={HORIZONTES.map((n) => ({ valor: String(n), texto: t("prevision.dias", { n }) }))}
              alCambiar={(v) => v !== null && ponerHorizonte(Number(v))}
            />
          </div>
          <p class="apagado">{t("prevision.explicacion")}</p>
          <Proyeccion p={p} moneda={moneda} />
        </section>
      )}
    </ConDatos>
  );
}
