// The data hook of every screen: load, reload after any change anywhere, and never let
// an older or orphaned load overwrite a newer one. Show its result with `ConDatos`.
import { useLayoutEffect, useState } from "preact/hooks";

import { usarMarco, usarVersion } from "./contexto";

export interface Datos<T> {
  datos: T | null;
  falla: string | null;
  // A first load has answered (with data or a failure): until then the screen loads.
  listo: boolean;
  recargar: () => void;
}

// A failure is logged under `area` ("carga" unless the screen names its own).
export function usarDatos<T>(
  cargador: () => Promise<T>,
  dependencias: readonly unknown[] = [],
  area = "carga",
): Datos<T> {
  const { error } = usarMarco();
  const version = usarVersion();
  // One state, so data, failure and readiness change together.
  const [estado, ponerEstado] = useState<{ datos: T | null; falla: string | null; listo: boolean }>({
    datos: null,
    falla: null,
    listo: false,
  });
  const [recargas, ponerRecargas] = useState(0);

  // Asked as soon as the screen is in the page, not after it is painted: a section's
  // data then leaves a frame earlier.
  useLayoutEffect(() => {
    // Cleared when a newer load starts or the screen closes: a late answer is dropped.
    let vigente = true;
    cargador().then(
      (r) => {
        if (vigente) ponerEstado({ datos: r, falla: null, listo: true });
      },
      (f: unknown) => {
        if (vigente) ponerEstado((e) => ({ datos: e.datos, falla: error(f, area), listo: true }));
      },
    );
    return () => {
      vigente = false;
    };
    // The loader is a new function on every drawing; what it reads is in the list.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [version, recargas, ...dependencias]);

  return { ...estado, recargar: () => ponerRecargas((n) => n + 1) };
}
