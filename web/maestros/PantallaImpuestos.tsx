// The tax rates, shown as a tab of the sales section: every rate, active or not, with
// the default one marked. Switching a rate on or off saves the row as it is with only
// that flag changed; the authority's code is never sent, so it stays.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Etiqueta } from "../armazon/kit/Etiqueta";
import { Tabla } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { formatearPorcentaje } from "../capaDatos/cifras";
import { usarTextos } from "../tablasDeTexto/textos";
import { FormularioImpuesto } from "./FormularioImpuesto";
import { guardarImpuesto, listarImpuestos, type Impuesto } from "./impuestos";

// The record every action of a row holds while it runs: the rate itself.
const registroDe = (i: Pick<Impuesto, "id">) => ({ tipo: "impuesto", id: i.id });

export function PantallaImpuestos() {
  const { t } = usarTextos();
  const { locale } = usarMarco();
  const correr = usarAccion();
  const impuestos = usarDatos(() => listarImpuestos(false));
  const [abierto, ponerAbierto] = useState<Impuesto | "nuevo" | null>(null);

  const cambiarActivo = (i: Impuesto) =>
    correr(
      () =>
        guardarImpuesto({
          id: i.id,
          nombre: i.nombre,
          tasa: i.tasa,
          por_defecto: i.por_defecto,
          activo: i.activo !== 1,
        }),
      t("comun.guardado"),
      "impuesto",
      registroDe(i),
    );

  return (
    <>
      <div class="barra-pantalla">
        <p>{t("tasas.texto")}</p>
        <div class="acciones no-imprimir">
          <Boton tipo="primario" icono="plus-lg" onClick={() => ponerAbierto("nuevo")}>
            {t("tasas.nueva")}
          </Boton>
        </div>
      </div>
      <ConDatos datos={impuestos}>
        {(filas) => (
          <Tabla
            filas={filas}
            clave={(i) => i.id}
            alAbrir={ponerAbierto}
            registro={registroDe}
            acciones={(i) => [
              { clave: "editar", texto: t("comun.editar"), alHacer: () => ponerAbierto(i) },
              {
                clave: "activo",
                texto: i.activo === 1 ? t("tasas.desactivar") : t("tasas.activar"),
                alHacer: () => cambiarActivo(i),
              },
            ]}
            columnas={[
              {
                titulo: t("comun.nombre"),
                larga: true,
                celda: (i) => (
                  <>
                    {i.nombre} {i.por_defecto === 1 && <Etiqueta color="verde">{t("tasas.predeterminada")}</Etiqueta>}
                  </>
                ),
              },
              { titulo: t("tasas.tasa"), numerica: true, celda: (i) => formatearPorcentaje(i.tasa, locale) },
              {
                titulo: t("comun.estado"),
                celda: (i) =>
                  i.activo === 1 ? (
                    <Etiqueta color="verde">{t("tasas.activo")}</Etiqueta>
                  ) : (
                    <Etiqueta color="gris">{t("tasas.inactivo")}</Etiqueta>
                  ),
              },
            ]}
          />
        )}
      </ConDatos>
      {abierto !== null && (
        <FormularioImpuesto impuesto={abierto === "nuevo" ? null : abierto} alCerrar={() => ponerAbierto(null)} />
      )}
    </>
  );
}
