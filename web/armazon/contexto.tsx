// The app context every screen of the shell reads: settings, formats in the current
// language, navigation, toasts, the error mapping and the change counter. The counter
// has a context of its own, so a write re-renders what reads data (usarContexto,
// usarDatos), never the menu and the top bar (usarMarco).
import { createContext, type ComponentChildren } from "preact";
import { useCallback, useContext, useEffect, useLayoutEffect, useMemo, useState } from "preact/hooks";

import { guardarAjuste, leerAjustes, type Ajustes } from "../capaDatos/ajustes";
import { avisarCambio, EVENTO_CAMBIO } from "../capaDatos/cambio";
import { textoDeError } from "../capaDatos/errores";
import { formatearFecha } from "../capaDatos/fechas";
import { formatearDinero } from "../capaDatos/montos";
import { localeDe } from "../tablasDeTexto/idiomas";
import { usarTextos } from "../tablasDeTexto/textos";
import { dialogoDeArriba } from "./kit/Dialogo";
import type { ClaveSeccion, Vista, VistaDe } from "./secciones";

export interface Tostada {
  id: number;
  texto: string;
  clase: string;
}

// Everything but the change counter.
export interface ContextoMarco {
  ajustes: Ajustes;
  tienda: boolean;
  guardar: <K extends keyof Ajustes>(clave: K, valor: Ajustes[K]) => Promise<void>;
  idioma: string;
  locale: string;
  dinero: (centimos: number, moneda?: string) => string;
  fecha: (fecha: string | null | undefined) => string;
  seccion: ClaveSeccion;
  vista: Vista | null;
  irA: <S extends ClaveSeccion>(seccion: S, vista?: VistaDe<S> | null) => void;
  avisar: (texto: string, clase?: string) => void;
  error: (falla: unknown, area: string) => string;
  cambio: () => void;
}

export interface ContextoApp extends ContextoMarco {
  version: number;
}

const Contexto = createContext<ContextoMarco | null>(null);
const Version = createContext<number | null>(null);

// The toasts on screen, and how a shell takes them into a place of its own.
interface ListaDeTostadas {
  lista: Tostada[];
  reclamar: () => () => void;
}

const ContextoDeTostadas = createContext<ListaDeTostadas | null>(null);

export const DURACION_TOSTADA = 4500;

export function usarMarco(): ContextoMarco {
  const valor = useContext(Contexto);
  if (!valor) throw new Error("sin contexto");
  return valor;
}

export function usarVersion(): number {
  const version = useContext(Version);
  if (version === null) throw new Error("sin contexto");
  return version;
}

export function usarContexto(): ContextoApp {
  const marco = usarMarco();
  const version = usarVersion();
  return useMemo(() => ({ ...marco, version }), [marco, version]);
}

// Counts the change events; its children are the provider's, so only the readers of
// the counter draw again.
function ContadorDeCambios({ children }: { children?: ComponentChildren }) {
  const [version, ponerVersion] = useState(0);
  useEffect(() => {
    const contar = () => ponerVersion((v) => v + 1);
    window.addEventListener(EVENTO_CAMBIO, contar);
    return () => window.removeEventListener(EVENTO_CAMBIO, contar);
  }, []);
  return <Version.Provider value={version}>{children}</Version.Provider>;
}

function Tostadas({ lista }: { lista: Tostada[] }) {
  return (
    <div class="tostadas" role="status" aria-live="polite">
      {lista.map((x) => (
        <div key={x.id} class={`tostada ${x.clase === "ok" ? "ok" : "error"}`}>
          {x.texto}
        </div>
      ))}
    </div>
  );
}

// Where a shell wants the toasts: a place of their own in its layout, so a toast never
// lies over a button of the screen. While one is mounted the provider draws none itself.
export function LugarDeTostadas() {
  const tostadas = useContext(ContextoDeTostadas);
  if (!tostadas) throw new Error("sin contexto");
  const { reclamar } = tostadas;
  // Before the first paint, so the page never shows two regions.
  useLayoutEffect(() => reclamar(), [reclamar]);
  return <Tostadas lista={tostadas.lista} />;
}

export function ProveedorApp(props: { ajustes: Ajustes; tienda: boolean; children?: ComponentChildren }) {
  const { idioma } = usarTextos();
  const [ajustes, ponerAjustes] = useState(props.ajustes);
  const [navegacion, ponerNavegacion] = useState<{ seccion: ClaveSeccion; vista: Vista | null }>({
    seccion: "panorama",
    vista: null,
  });
  const [tostadas, ponerTostadas] = useState<Tostada[]>([]);
  const [lugares, ponerLugares] = useState(0);
  const reclamar = useCallback(() => {
    ponerLugares((n) => n + 1);
    return () => ponerLugares((n) => n - 1);
  }, []);
  const listaDeTostadas = useMemo(() => ({ lista: tostadas, reclamar }), [tostadas, reclamar]);

  const avisar = useCallback((texto: string, clase = "ok") => {
    // A failure while a dialog is open is told in the dialog, above its buttons, where
    // the person is looking; a toast there would sit over them.
    const dialogo = clase === "ok" ? null : dialogoDeArriba();
    if (dialogo) {
      dialogo.mostrar(texto);
      return;
    }
    const id = Date.now() + Math.random();
    ponerTostadas((l) => [...l, { id, texto, clase }]);
    setTimeout(() => ponerTostadas((l) => l.filter((x) => x.id !== id)), DURACION_TOSTADA);
  }, []);

  useEffect(() => {
    const sinAtrapar = (e: PromiseRejectionEvent) => {
      e.preventDefault();
      avisar(textoDeError(e.reason, "sin_atrapar"), "error");
    };
    const fallo = (e: ErrorEvent) => {
      avisar(textoDeError(e.error ?? e.message, "sin_atrapar"), "error");
    };
    window.addEventListener("unhandledrejection", sinAtrapar);
    window.addEventListener("error", fallo);
    return () => {
      window.removeEventListener("unhandledrejection", sinAtrapar);
      window.removeEventListener("error", fallo);
    };
  }, [avisar]);

  const valor = useMemo<ContextoMarco>(() => {
    const locale = localeDe(idioma);
    return {
      ajustes,
      tienda: props.tienda,
      guardar: async (clave, v) => {
        await guardarAjuste(clave, v);
        ponerAjustes(await leerAjustes());
        avisarCambio();
      },
      idioma: idioma || "es",
      locale,
      dinero: (centimos, moneda) => formatearDinero(centimos, moneda ?? ajustes.moneda, locale),
      fecha: (f) => formatearFecha(f, locale),
      seccion: navegacion.seccion,
      vista: navegacion.vista,
      irA: (seccion, vista = null) => ponerNavegacion({ seccion, vista: vista ?? null }),
      avisar,
      error: textoDeError,
      cambio: avisarCambio,
    };
  }, [ajustes, props.tienda, idioma, navegacion, avisar]);

  return (
    <Contexto.Provider value={valor}>
      <ContextoDeTostadas.Provider value={listaDeTostadas}>
        <ContadorDeCambios>{props.children}</ContadorDeCambios>
        {lugares === 0 && <Tostadas lista={tostadas} />}
      </ContextoDeTostadas.Provider>
    </Contexto.Provider>
  );
}
