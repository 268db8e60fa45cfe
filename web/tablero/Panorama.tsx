// "Panorama", the home section: the profile chooser until a profile exists, then the
// first steps, the four figures of the day, today's first alerts, the five circuits and
// the last six months. Everything is recomputed on opening, after any change and when
// the settings change; a failed load keeps what was shown under one notice.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { Cifra } from "../armazon/kit/Cifra";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Encabezado } from "../armazon/kit/Encabezado";
import { Etiqueta } from "../armazon/kit/Etiqueta";
import { Icono } from "../armazon/kit/Icono";
import { OtrasMonedas } from "../armazon/kit/OtrasMonedas";
import type { ClaveSeccion, Vista } from "../armazon/secciones";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import type { Alerta } from "./alertas";
import { ElegirPerfil } from "./ElegirPerfil";
import { GraficoSeisMeses } from "./GraficoSeisMeses";
import {
  cargarPanorama,
  destinoEtapa,
  destinoPaso,
  ETAPAS,
  faseDeEtapas,
  pasosDelPerfil,
  revisarEtapas,
  type CifrasPanorama,
  type EstadosEtapas,
  type PrimerosPasos,
} from "./panorama";
import { TextoDeAlerta } from "./TextoDeAlerta";
import "./tablero.css";

// The alerts the panorama lists; the rest are in the alerts tab.
export const ALERTAS_EN_PANORAMA = 4;

const COLOR_ESTADO = { en_marcha: "verde", pendiente: "gris", sin_respuesta: "ambar" } as const;

function Pasos({ pasos }: { pasos: PrimerosPasos }) {
  const { ajustes, guardar, irA } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  if (ajustes.primerosPasos.cerrado) return null;
  const visibles = pasosDelPerfil(ajustes.perfil);
  const hechos = visibles.filter((p) => pasos[p]).length;

  if (hechos === visibles.length) {
    const entendido = () =>
      void correr(() => guardar("primerosPasos", { cerrado: true }), undefined, "panorama", {
        tipo: "ajuste",
        id: "primerosPasos",
      });
    return (
      <Aviso
        clase="ok"
        titulo={t("primeros.felicidades")}
        texto={t("primeros.felicidadesTexto")}
        accion={<Boton onClick={entendido}>{t("primeros.entendido")}</Boton>}
      />
    );
  }
  return (
    <section class="tarjeta tarjeta-panorama">
      <div class="cabeza-tarjeta">
        <h2>{t("primeros.titulo")}</h2>
        <span class="apagado">{t("primeros.hechos", { hechos, total: visibles.length })}</span>
      </div>
      <ul class="lista-pasos">
        {visibles.map((p) => (
          <li key={p} class="paso">
            <span class={pasos[p] ? "marca-paso hecho" : "marca-paso"} aria-hidden="true">
              {pasos[p] && <Icono nombre="check-lg" tamano={12} />}
            </span>
            <span class="texto-paso">{t(`primeros.pasos.${p}.texto`)}</span>
            <span class="solo-lector">{t(pasos[p] ? "primeros.hecho" : "primeros.pendiente")}</span>
            {!pasos[p] && (
              <Boton chico onClick={() => irA(destinoPaso[p].seccion, destinoPaso[p].vista)}>
                {t(`primeros.pasos.${p}.boton`)}
              </Boton>
            )}
          </li>
        ))}
      </ul>
    </section>
  );
}

// What a figure leaves out in each other currency, and where those amounts are listed.
function FueraDeLaMoneda({
  moneda,
  otras,
  monto,
  seccion,
  vista,
}: {
  moneda: string;
  otras: readonly CifrasPanorama[];
  monto: (c: CifrasPanorama) => number;
  seccion: ClaveSeccion;
  vista?: Vista;
}) {
  const { dinero, irA } = usarMarco();
  const { t } = usarTextos();
  return (
    <OtrasMonedas
      enCifra
      moneda={moneda}
      otras={otras
        .filter((o) => monto(o) !== 0)
        .map((o) => ({
          moneda: o.moneda,
          texto: t("panorama.cifras.otraMoneda", { monto: dinero(monto(o), o.moneda), moneda: o.moneda }),
          ver: () => irA(seccion, vista ?? null),
          textoVer: t("panorama.cifras.verOtraMoneda"),
        }))}
    />
  );
}

function Cifras({ cifras, otras }: { cifras: CifrasPanorama; otras: readonly CifrasPanorama[] }) {
  const { ajustes, dinero } = usarMarco();
  const { t } = usarTextos();
  const m = (c: number) => dinero(c, cifras.moneda);
  const resultado = cifras.ingresosMes_c - cifras.gastosMes_c;
  const fuera = (monto: (c: CifrasPanorama) => number, seccion: ClaveSeccion, vista?: Vista) => (
    <FueraDeLaMoneda moneda={cifras.moneda} otras={otras} monto={monto} seccion={seccion} vista={vista} />
  );
  return (
    <div class="cifras-panorama">
      {ajustes.perfil !== "personal" && (
        <Cifra
          etiqueta={t("panorama.cifras.teDeben")}
          icono="arrow-down-left"
          valor={m(cifras.porCobrar_c)}
          nota={
            <>
              {cifras.vencido_c !== 0 && t("panorama.cifras.vencido", { monto: m(cifras.vencido_c) })}
              {fuera((c) => c.porCobrar_c, "ventasYCobros", "porCobrar")}
            </>
          }
        />
      )}
      <Cifra
        etiqueta={t("panorama.cifras.debes")}
        icono="arrow-up-right"
        valor={m(cifras.porPagar_c)}
        nota={fuera((c) => c.porPagar_c, "gastosYPagos", "porPagar")}
      />
      <Cifra
        etiqueta={t("panorama.cifras.enCuentas")}
        icono="bank"
        valor={m(cifras.enCuentas_c)}
        nota={fuera((c) => c.enCuentas_c, "bancos", "cuentas")}
      />
      <Cifra
        etiqueta={t("panorama.cifras.resultadoMes")}
        icono="graph-up-arrow"
        valor={m(resultado)}
        tono={resultado >= 0 ? "ok" : "error"}
        nota={
          <>
            {t("panorama.cifras.notaResultado", { ingresos: m(cifras.ingresosMes_c), gastos: m(cifras.gastosMes_c) })}
            {fuera((c) => c.ingresosMes_c - c.gastosMes_c, "reportes")}
          </>
        }
      />
    </div>
  );
}

function AlertasDelDia({ alertas }: { alertas: Alerta[] }) {
  const { irA } = usarMarco();
  const { t } = usarTextos();
  if (alertas.length === 0) return null;
  return (
    <section class="tarjeta tarjeta-panorama">
      <div class="cabeza-tarjeta">
        <h2 class="con-icono">
          <Icono nombre="bell" />
          {t("panorama.alertas.titulo", { n: alertas.length })}
        </h2>
        <Boton chico tipo="fantasma" onClick={() => irA("presupuesto", "alertas")}>
          {t("panorama.alertas.verTodo")}
        </Boton>
      </div>
      <ul class="lista-alertas">
        {alertas.slice(0, ALERTAS_EN_PANORAMA).map((a, i) => (
          <li key={i} class={`alerta nivel-${a.nivel}`}>
            <TextoDeAlerta alerta={a} />
          </li>
        ))}
      </ul>
    </section>
  );
}

function Etapas({ estados }: { estados: EstadosEtapas | null }) {
  const { irA } = usarMarco();
  const { t } = usarTextos();
  const fase = faseDeEtapas(estados);
  return (
    <section class="tarjeta tarjeta-panorama">
      <div class="cabeza-tarjeta">
        <h2>{t("panorama.etapas.titulo")}</h2>
        <span class="apagado">
          {fase.clave === "enMarcha"
            ? t("panorama.etapas.enMarcha", { hechas: fase.hechas, total: fase.total })
            : t(`panorama.etapas.${fase.clave}`)}
        </span>
      </div>
      <div class="segmentos-etapas" aria-hidden="true">
        {ETAPAS.map((e) => (
          <span key={e} class={`segmento ${estados?.[e] ?? "pendiente"}`} />
        ))}
      </div>
      <div class="rejilla-etapas">
        {ETAPAS.map((e) => {
          const estado = estados?.[e];
          return (
            <div key={e} class="etapa">
              <div class="nombre-etapa">
                <strong>{t(`panorama.etapas.${e}.nombre`)}</strong>
                {estado && <Etiqueta color={COLOR_ESTADO[estado]}>{t(`panorama.estadosEtapa.${estado}`)}</Etiqueta>}
              </div>
              <p class="apagado">{t(`panorama.etapas.${e}.texto`)}</p>
              <Boton chico onClick={() => irA(destinoEtapa[e].seccion, destinoEtapa[e].vista)}>
                {t(estado === "en_marcha" ? `panorama.etapas.${e}.enMarcha` : `panorama.etapas.${e}.pendiente`)}
              </Boton>
            </div>
          );
        })}
      </div>
    </section>
  );
}

export default function Panorama() {
  const { ajustes, guardar } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const [eligiendo, ponerEligiendo] = useState(false);
  const etapas = usarDatos(() => revisarEtapas(ajustes), [ajustes]);
  const datos = usarDatos(() => cargarPanorama(ajustes), [ajustes], "panorama");

  if (ajustes.perfil === null || eligiendo) {
    const elegir = async (perfil: NonNullable<typeof ajustes.perfil>) => {
      const hecho = await correr(() => guardar("perfil", perfil), undefined, "perfil", {
        tipo: "ajuste",
        id: "perfil",
      });
      if (hecho) ponerEligiendo(false);
    };
    return (
      <>
        <Encabezado titulo={t("secciones.panorama")} texto={t("panorama.texto")} />
        <ElegirPerfil
          actual={ajustes.perfil}
          alElegir={(p) => void elegir(p)}
          alVolver={ajustes.perfil === null ? undefined : () => ponerEligiendo(false)}
        />
      </>
    );
  }

  return (
    <>
      <Encabezado
        titulo={t("secciones.panorama")}
        texto={t("panorama.texto")}
        acciones={
          <>
            <Etiqueta>{t(`panorama.perfiles.${ajustes.perfil}.nombre`)}</Etiqueta>
            <Boton chico onClick={() => ponerEligiendo(true)}>
              {t("panorama.cambiar")}
            </Boton>
          </>
        }
      />
      <ConDatos datos={datos}>
        {(d) => (
          <>
            <Pasos pasos={d.pasos} />
            <Cifras cifras={d.cifras} otras={d.otras} />
            <AlertasDelDia alertas={d.alertas} />
          </>
        )}
      </ConDatos>
      <Etapas estados={etapas.datos} />
      {datos.datos && datos.datos.serie.length > 0 && <GraficoSeisMeses serie={datos.datos.serie} />}
    </>
  );
}
