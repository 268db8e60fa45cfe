// The app context every screen of the shell reads: settings, formats in the current
// language, navigation, toasts, the error mapping and the change counter.
import { createContext, type ComponentChildren } from "preact";
import { useCallback, useContext, useEffect, useMemo, useState } from "preact/hooks";

import { guardarAjuste, leerAjustes, type Ajustes } from "../capaDatos/ajustes";
import { avisarCambio, EVENTO_CAMBIO } from "../capaDatos/cambio";
import { textoDeError } from "../capaDatos/errores";
import { formatearFecha } from "../capaDatos/fechas";
import { formatearDinero } from "../capaDatos/montos";
import { localeDe } from "../tablasDeTexto/idiomas";
import { usarTextos } from "../tablasDeTexto/textos";

export interface Tostada {
  id: number;
  texto: string;
  clase: string;
}

export interface ContextoApp {
  ajustes: Ajustes;
  tienda: boolean;
  guardar: <K extends keyof Ajustes>(clave: K, valor: Ajustes[K]) => Promise<void>;
  idioma: string;
  locale: string;
  dinero: (centimos: number, moneda?: string) => string;
  fecha: (fecha: string | null | undefined) => string;
  seccion: string;
  vista: string | null;
  irA: (seccion: string, vista?: string | null) => void;
  avisar: (texto: string, clase?: string) => void;
  error: (falla: unknown, area: string) => string;
  version: number;
  cambio: () => void;
}

const Contexto = createContext<ContextoApp | null>(null);

export const DURACION_TOSTADA = 4500;

export function usarContexto(): ContextoApp {
  const valor = useContext(Contexto);
  if (!valor) throw new Error("sin contexto");
  return valor;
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

export function ProveedorApp(props: { ajustes: Ajustes; tienda: boolean; children?: ComponentChildren }) {
  const { idioma } = usarTextos();
  const [ajustes, ponerAjustes] = useState(props.ajustes);
  const [navegacion, ponerNavegacion] = useState<{ seccion: string; vista: string | null }>({
    seccion: "panorama",
    vista: null,
  });
  const [version, ponerVersion] = useState(0);
  const [tostadas, ponerTostadas] = useState<Tostada[]>([]);

  const avisar = useCallback((texto: string, clase = "ok") => {
    const id = Date.now() + Math.random();
    ponerTostadas((l) => [...l, { id, texto, clase }]);
    setTimeout(() => ponerTostadas((l) => l.filter((x) => x.id !== id)), DURACION_TOSTADA);
  }, []);

  useEffect(() => {
    const contar = () => ponerVersion((v) => v + 1);
    const sinAtrapar = (e: PromiseRejectionEvent) => {
      e.preventDefault();
      avisar(textoDeError(e.reason, "sin_atrapar"), "error");
    };
    const fallo = (e: ErrorEvent) => {
      avisar(textoDeError(e.error ?? e.message, "sin_atrapar"), "error");
    };
    window.addEventListener(EVENTO_CAMBIO, contar);
    window.addEventListener("unhandledrejection", sinAtrapar);
    window.addEventListener("error", fallo);
    return () => {
      window.removeEventListener(EVENTO_CAMBIO, contar);
      window.removeEventListener("unhandledrejection", sinAtrapar);
      window.removeEventListener("error", fallo);
    };
  }, [avisar]);

  const valor = useMemo<ContextoApp>(() => {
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
      irA: (seccion, vista = null) => ponerNavegacion({ seccion, vista }),
      avisar,
      error: textoDeError,
      version,
      cambio: avisarCambio,
    };
  }, [ajustes, props.tienda, idioma, navegacion, avisar, version]);

  return (
    <Contexto.Provider value={valor}>
      {props.children}
      <Tostadas lista={tostadas} />
    </Contexto.Provider>
  );
}
