// The data hook of every screen: load, reload after any change anywhere, and never let
// an older or orphaned load overwrite a newer one. Show its result with `ConDatos`.
import { useLayoutEffect, useRef, useState } from "preact/hooks";

import { usarMarco, usarVersion } from "./contexto";

export interface Datos<T> {
  datos: T | null;
  falla: string | null;
  // A first load has answered (with data or a failure): until then the screen loads.
  listo: boolean;
  // Nothing was read: the filter it depends on is left empty or refused, said under its
  // field. `ConDatos` shows no figure then.
  sinFiltro?: boolean;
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

// The read of a screen whose figures belong to what the person chose in a filter (a
// month, a period, a currency): with `filtro` null, a field left empty or refused,
// nothing is read and nothing is shown; and figures read for another filter never show
// under this one, neither while the new ones come nor after their read failed, so a
// card never names one period over another's figures. `dependencias` reload the same
// filter's figures (a setting they use), which stay in sight until the new ones come.
export function usarDatosDelFiltro<T>(
  filtro: unknown,
  cargador: () => Promise<T>,
  dependencias: readonly unknown[] = [],
  area = "carga",
): Datos<T> {
  const clave = filtro === null || filtro === undefined ? null : JSON.stringify(filtro);
  // The filter whose read failed last: a failure belongs to it alone.
  const fallaDe = useRef<string | null>(null);
  const leido = usarDatos(
    async () => {
      if (clave === null) return null;
      try {
        return { clave, datos: await cargador() };
      } catch (falla) {
        fallaDe.current = clave;
        throw falla;
      }
    },
    [clave, ...dependencias],
    area,
  );
  if (clave === null) return { datos: null, falla: null, listo: true, sinFiltro: true, recargar: leido.recargar };
  const propios = leido.datos !== null && leido.datos.clave === clave ? leido.datos : null;
  const falla = leido.falla !== null && fallaDe.current === clave ? leido.falla : null;
  return {
    datos: falla === null && propios !== null ? propios.datos : null,
    falla,
    listo: propios !== null || falla !== null,
    recargar: leido.recargar,
  };
}
