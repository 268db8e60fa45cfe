// The data hook of every screen: load, reload after any change anywhere, and never let
// an older or orphaned load overwrite a newer one.
import { useEffect, useState } from "preact/hooks";

import { usarContexto } from "../armazon/contexto";

export interface Datos<T> {
  datos: T | null;
  falla: string | null;
  recargar: () => void;
}

export function usarDatos<T>(cargador: () => Promise<T>, dependencias: readonly unknown[] = []): Datos<T> {
  const { version, error } = usarContexto();
  const [datos, ponerDatos] = useState<T | null>(null);
  const [falla, ponerFalla] = useState<string | null>(null);
  const [recargas, ponerRecargas] = useState(0);

  useEffect(() => {
    // Cleared when a newer load starts or the screen closes: a late answer is dropped.
    let vigente = true;
    cargador().then(
      (r) => {
        if (!vigente) return;
        ponerDatos(r);
        ponerFalla(null);
      },
      (f: unknown) => {
        if (vigente) ponerFalla(error(f, "carga"));
      },
    );
    return () => {
      vigente = false;
    };
    // The loader is a new function on every drawing; what it reads is in the list.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [version, recargas, ...dependencias]);

  return { datos, falla, recargar: () => ponerRecargas((n) => n + 1) };
}
