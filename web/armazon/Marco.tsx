// The shell: top bar, menu, the current section inside a failure boundary, the toasts'
// strip under it, the update check every 30 minutes and the assistant and
// platform-account indicators.
import type { ComponentType } from "preact";
import { useEffect, useRef, useState } from "preact/hooks";

import { invocarCompartido } from "../capaDatos/puente";
import { BotonTema } from "./BotonTema";
import { SelectorIdioma } from "./SelectorIdioma";
import { usarTextos } from "../tablasDeTexto/textos";
import { buscarActualizacion, type Actualizacion } from "./actualizaciones";
import { espaciar, type ConsultaEspaciada } from "./consultaEspaciada";
import { LugarDeTostadas, usarMarco, usarVersion } from "./contexto";
import icono from "./icono.png";
import { Boton } from "./kit/Boton";
import { ConDatos } from "./kit/ConDatos";
import { Icono } from "./kit/Icono";
import { LimiteDeFallo } from "./kit/LimiteDeFallo";
import { Vacio } from "./kit/Vacio";
import type { CargarSeccion, EstadoCuenta, Modulos, PropsSeccion } from "./modulos";
import { PantallaActualizacion } from "./PantallaActualizacion";
import { buscarSeccion, secciones, seccionesDelMenu, seccionesPie, vistaDeSeccion, type Seccion } from "./secciones";
import { usarDatos } from "./usarDatos";
import { marcarPintado } from "./marcas";

export const CADA_CUANTO_BUSCAR = 1_800_000;

const NOMBRES_IA: Record<string, string> = { claude: "Claude", codex: "ChatGPT" };

// Each status check starts the agent program twice, so a burst of change events (an
// import, a run of batches) must not start a process each: the indicator asks again at
// most once every few seconds and shows the last answer meanwhile.
export const ESPERA_ESTADO_IA = 5000;

// The only piece of the top bar that follows the change counter.
function IndicadorIa() {
  const { ajustes, irA } = usarMarco();
  const version = usarVersion();
  const { t } = usarTextos();
  const [estado, ponerEstado] = useState<string>(ajustes.ia ? "" : "sin_elegir");
  const consulta = useRef<{ programa: string; espaciada: ConsultaEspaciada } | null>(null);

  useEffect(() => () => consulta.current?.espaciada.cerrar(), []);

  useEffect(() => {
    const programa = ajustes.ia;
    if (!programa) {
      consulta.current?.espaciada.cerrar();
      consulta.current = null;
      ponerEstado("sin_elegir");
      return;
    }
    // A new provider is asked at once; answers about the former one are dropped, and
    // so is what the bar said about it.
    if (consulta.current?.programa !== programa) {
      consulta.current?.espaciada.cerrar();
      ponerEstado("");
      const propia: { programa: string; espaciada: ConsultaEspaciada } = {
        programa,
        espaciada: espaciar(
          () =>
            invocarCompartido<{ estado?: string }>("zelto_ia_estado", { programa }).then(
              (r) => consulta.current === propia && ponerEstado(String(r?.estado ?? "no_se_sabe")),
              () => consulta.current === propia && ponerEstado("no_se_sabe"),
            ),
          ESPERA_ESTADO_IA,
        ),
      };
      consulta.current = propia;
    }
    consulta.current.espaciada.pedir();
  }, [ajustes.ia, version]);

  let texto = t("barra.iaRevisar");
  let aspecto = "aviso";
  if (estado === "") {
    // Until the agent's first answer nothing is known: the provider's name, without a
    // colour, rather than a warning on every start.
    texto = NOMBRES_IA[ajustes.ia ?? ""] ?? "";
    aspecto = "";
  } else if (estado === "sin_elegir") {
    texto = t("barra.iaSinElegir");
    aspecto = "";
  } else if (estado === "disponible") {
    texto = t("barra.iaConectada", { nombre: NOMBRES_IA[ajustes.ia ?? ""] ?? "" });
    aspecto = "ok";
  }
  return (
    <button type="button" class={`indicador ${aspecto}`.trim()} onClick={() => irA("ajustes", "ia")}>
      <Icono nombre="stars" />
      <span>{texto}</span>
    </button>
  );
}

function IndicadorCuenta({ revisarCuenta }: { revisarCuenta: Modulos["revisarCuenta"] }) {
  const { irA } = usarMarco();
  const { t } = usarTextos();
  const [estado, ponerEstado] = useState<EstadoCuenta>("sin_conectar");

  useEffect(() => {
    let vigente = true;
    revisarCuenta?.().then(
      (e) => vigente && ponerEstado(e),
      () => vigente && ponerEstado("sin_red"),
    );
    return () => {
      vigente = false;
    };
  }, [revisarCuenta]);

  const aspecto = estado === "conectado" ? "ok" : estado === "vencida" ? "aviso" : "";
  return (
    <button type="button" class={`indicador ${aspecto}`.trim()} onClick={() => irA("ajustes", "velmar")}>
      <Icono nombre={estado === "conectado" ? "cloud-check" : "cloud-slash"} />
      <span>{t(`barra.velmar.${estado}`)}</span>
    </button>
  );
}

function EntradaMenu({ seccion }: { seccion: Seccion }) {
  const { seccion: actual, irA } = usarMarco();
  const { t } = usarTextos();
  const esActual = actual === seccion.clave;
  const nombre = t(`secciones.${seccion.clave}`);
  return (
    <button
      type="button"
      class={esActual ? "entrada-menu actual" : "entrada-menu"}
      aria-current={esActual ? "page" : undefined}
      // A narrow window shows the icon alone: the name comes on hover.
      title={nombre}
      onClick={() => irA(seccion.clave)}
    >
      <Icono nombre={seccion.icono} />
      <span>{nombre}</span>
    </button>
  );
}

// Screens already loaded draw at once when their section opens again.
const cargadas = new Map<CargarSeccion, ComponentType<PropsSeccion>>();

// How long the shell stays on screen before the other sections' code is read.
export const ESPERA_PRECARGA = 2000;

// Reads the code of every section not loaded yet, one after another, so the first visit
// to a section draws as soon as the later ones do (reading, compiling and running a
// section's code took a first visit 60 to 90 ms more on a busy machine). A failure is
// left for the visit itself to show. Answers how to stop.
function precargarSecciones(modulos: Modulos, espera: number = ESPERA_PRECARGA): () => void {
  let vigente = true;
  const reloj = setTimeout(async () => {
    for (const cargar of Object.values(modulos.secciones)) {
      if (!vigente) return;
      if (!cargar || cargadas.has(cargar)) continue;
      try {
        cargadas.set(cargar, (await cargar()).default);
      } catch {
        // The visit reads it again and says what failed.
      }
    }
  }, espera);
  return () => {
    vigente = false;
    clearTimeout(reloj);
  };
}

function SeccionActual({ cargar }: { cargar: CargarSeccion | undefined }) {
  const { seccion, vista } = usarMarco();
  const { t } = usarTextos();
  const pantalla = usarDatos(async () => {
    if (!cargar) return null;
    const Pantalla = cargadas.get(cargar) ?? (await cargar()).default;
    cargadas.set(cargar, Pantalla);
    return { Pantalla };
  }, [cargar]);
  const datos = buscarSeccion(seccion) ?? secciones[0]!;
  if (!cargar) return <Vacio icono={datos.icono} titulo={t(`secciones.${datos.clave}`)} />;
  const dibujar = ({ Pantalla }: { Pantalla: ComponentType<PropsSeccion> }) => (
    <Pantalla vista={vistaDeSeccion(seccion, vista)} />
  );
  const yaCargada = cargadas.get(cargar);
  if (yaCargada) return dibujar({ Pantalla: yaCargada });
  return <ConDatos datos={pantalla}>{dibujar}</ConDatos>;
}

export function Marco({ modulos }: { modulos: Modulos }) {
  const { ajustes, seccion, irA } = usarMarco();
  const { t } = usarTextos();
  const [actualizacion, ponerActualizacion] = useState<Actualizacion | null>(null);

  useEffect(() => marcarPintado("menu"), []);
  useEffect(() => precargarSecciones(modulos), [modulos]);

  useEffect(() => {
    const reloj = setInterval(() => {
      void buscarActualizacion(5000).then((b) => {
        if (b.estado === "disponible") ponerActualizacion(b.actualizacion);
      });
    }, CADA_CUANTO_BUSCAR);
    return () => clearInterval(reloj);
  }, []);

  return (
    <div class="marco">
      <header class="barra-superior">
        <img class="icono-app" src={icono} alt="" width={24} height={24} />
        <span class="nombre-app">{t("app.nombre")}</span>
        <span class="espacio" />
        <IndicadorIa />
        <IndicadorCuenta revisarCuenta={modulos.revisarCuenta} />
        <SelectorIdioma />
        <BotonTema />
        <Boton tipo="fantasma" icono="gear" etiqueta={t("secciones.ajustes")} onClick={() => irA("ajustes")} />
      </header>
      <nav class="menu" aria-label={t("app.menu")}>
        {seccionesDelMenu(ajustes.perfil).map((s) => (
          <EntradaMenu key={s.clave} seccion={s} />
        ))}
        <hr class="separador" />
        {seccionesPie.map((s) => (
          <EntradaMenu key={s.clave} seccion={s} />
        ))}
      </nav>
      <main class="contenido">
        <LimiteDeFallo
          key={seccion}
          titulo={t("errores.inesperado")}
          texto={t("comun.sinPerdida")}
          textoBoton={t("comun.reintentar")}
        >
          <SeccionActual cargar={modulos.secciones[seccion]} />
        </LimiteDeFallo>
      </main>
      <LugarDeTostadas />
      {actualizacion && (
        <div class="velo">
          <div class="dialogo angosto flotante">
            <PantallaActualizacion actualizacion={actualizacion} alPosponer={() => ponerActualizacion(null)} />
          </div>
        </div>
      )}
    </div>
  );
}
