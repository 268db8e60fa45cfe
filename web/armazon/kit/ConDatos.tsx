// How a screen shows what it reads: give it the one result of `usarDatos` and draw the
// data in its child function; the loading state, the mapped failure notice with its
// retry, the empty state and the place of figures whose filter is refused come from
// here, so no screen writes its own.
//   const cuentas = usarDatos(() => listarCuentas());
//   <ConDatos datos={cuentas} vacio={{ icono: "bank", titulo: t("cuentas.vacio") }}>
//     {(filas) => <Tabla filas={filas} ... />}
//   </ConDatos>
import type { ComponentChildren } from "preact";

import { usarTextos } from "../../tablasDeTexto/textos";
import type { Datos } from "../usarDatos";
import { Aviso } from "./Aviso";
import { BarraAvance } from "./BarraAvance";
import { Boton } from "./Boton";
import type { NombreIcono } from "./Icono";
import { Vacio } from "./Vacio";

export interface EstadoVacio {
  icono: NombreIcono;
  titulo: ComponentChildren;
  texto?: ComponentChildren;
  accion?: ComponentChildren;
}

// Nothing to show: no answer, or an empty list.
export function sinFilas(datos: unknown): boolean {
  return datos === null || datos === undefined || (Array.isArray(datos) && datos.length === 0);
}

export function ConDatos<T>({
  datos,
  vacio,
  esVacio = sinFilas,
  children,
}: {
  datos: Datos<T>;
  vacio?: EstadoVacio;
  esVacio?: (datos: NonNullable<T>) => boolean;
  children: (datos: NonNullable<T>) => ComponentChildren;
}) {
  const { t } = usarTextos();
  // The filter above is refused or empty, and says why under its field: the figures it
  // would replace are gone, and the place they held says how they come back.
  if (datos.sinFiltro) {
    return (
      <p class="nota sin-filtro" role="status">
        {t("comun.corregirFiltro")}
      </p>
    );
  }
  if (!datos.listo) {
    return (
      <div class="cargando" role="status">
        <BarraAvance etiqueta={t("comun.cargando")} />
      </div>
    );
  }
  // After a failed reload the last data stay below the notice.
  const aviso = datos.falla !== null && (
    <Aviso
      titulo={datos.falla}
      texto={t("comun.sinPerdida")}
      accion={
        <Boton icono="arrow-repeat" onClick={datos.recargar}>
          {t("comun.reintentar")}
        </Boton>
      }
    />
  );
  const hay = datos.datos !== null && !(vacio && esVacio(datos.datos as NonNullable<T>));
  return (
    <>
      {aviso}
      {hay ? children(datos.datos as NonNullable<T>) : !aviso && vacio && <Vacio {...vacio} />}
    </>
  );
}
