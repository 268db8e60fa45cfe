// The data hook of a long list: its first rows as soon as they come, then every row in
// their place, read as `usarDatos` reads (reloaded after any change, an older load never
// overwriting a newer one).
import { useRef, useState } from "preact/hooks";

import { leerPorPartes, PRIMERAS_FILAS, type LecturaPorPartes } from "../capaDatos/porPartes";
import { usarDatos, type Datos } from "./usarDatos";

export interface DatosPorPartes<T> extends Datos<T[]> {
  // Only the first rows are shown and the rest is still coming: what needs every row
  // (a total, a filter's full answer) waits for it.
  faltan: boolean;
}

const mismas = (a: readonly unknown[], b: readonly unknown[]) =>
  a.length === b.length && a.every((x, i) => Object.is(x, b[i]));

export function usarDatosPorPartes<T>(
  leer: LecturaPorPartes<T>,
  dependencias: readonly unknown[] = [],
  area = "carga",
  primeras: number = PRIMERAS_FILAS,
): DatosPorPartes<T> {
  // Rows belong to the dependencies they were read for: while another list's rows are
  // still coming, its first rows show, and before they come its loading state, never
  // the last list's rows. A reload of the same list keeps every row it had until every
  // row has come again, so the view never shrinks. A failure too belongs to the list
  // it was read for.
  const ultima = useRef(0);
  const fallaDe = useRef<readonly unknown[] | null>(null);
  const [parciales, ponerParciales] = useState<{ de: readonly unknown[]; filas: T[] } | null>(null);
  const todas = usarDatos(
    async () => {
      const carga = ++ultima.current;
      const de = dependencias;
      try {
        const filas = await leerPorPartes(
          leer,
          (p) => {
            if (ultima.current === carga) ponerParciales({ de, filas: p });
          },
          primeras,
        );
        return { de, filas };
      } catch (falla) {
        if (ultima.current === carga) fallaDe.current = de;
        throw falla;
      }
    },
    dependencias,
    area,
  );
  const enteras = todas.datos !== null && mismas(todas.datos.de, dependencias) ? todas.datos.filas : null;
  const primerasFilas = parciales !== null && mismas(parciales.de, dependencias) ? parciales.filas : null;
  const falla = todas.falla !== null && fallaDe.current !== null && mismas(fallaDe.current, dependencias);
  return {
    datos: enteras ?? primerasFilas,
    falla: falla ? todas.falla : null,
    listo: enteras !== null || primerasFilas !== null || falla,
    recargar: todas.recargar,
    faltan: enteras === null && primerasFilas !== null,
  };
}
