// "Categorías": the income and expense categories with the ledger account each owns;
// a new one gets an account of its own, a rename leaves that account as it is, and
// only the person's own categories can be archived.
import { useState } from "preact/hooks";

import { Boton } from "../armazon/kit/Boton";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Etiqueta } from "../armazon/kit/Etiqueta";
import { Tabla } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import { archivarCategoria, listarCategorias, type Categoria } from "./categorias";
import { FormularioCategoria, RenombrarCategoria } from "./FormularioCategoria";

// The record every action of a row holds while it runs: the category itself.
const registroDe = (c: { id: string }) => ({ tipo: "categoria", id: c.id });

export function PantallaCategorias() {
  const { t } = usarTextos();
  const correr = usarAccion();
  const categorias = usarDatos(() => listarCategorias());
  const [nueva, ponerNueva] = useState(false);
  const [renombrando, ponerRenombrando] = useState<Categoria | null>(null);

  return (
    <>
      <div class="barra-pantalla">
        <p>{t("categorias.texto")}</p>
        <div class="acciones no-imprimir">
          <Boton tipo="primario" icono="plus-lg" onClick={() => ponerNueva(true)}>
            {t("categorias.nueva")}
          </Boton>
        </div>
      </div>
      <ConDatos datos={categorias}>
        {(filas) => (
          <Tabla
            filas={filas}
            clave={(c) => c.id}
            registro={registroDe}
            acciones={(c) => [
              {
                clave: "renombrar",
                texto: t("categorias.cambiarNombre"),
                icono: "pencil",
                soloIcono: true,
                alHacer: () => ponerRenombrando(c),
              },
              ...(c.sistema === 0
                ? [
                    {
                      clave: "archivar",
                      texto: t("categorias.archivar"),
                      icono: "archive" as const,
                      soloIcono: true,
                      alHacer: () =>
                        correr(() => archivarCategoria(c.id), t("comun.guardado"), "categoria", registroDe(c)),
                    },
                  ]
                : []),
            ]}
            columnas={[
              { titulo: t("comun.nombre"), larga: true, celda: (c) => c.nombre },
              {
                titulo: t("categorias.columnas.tipo"),
                celda: (c) => (
                  <Etiqueta color={c.tipo === "ingreso" ? "verde" : "ambar"}>
                    {t(`categorias.tipos.${c.tipo}`)}
                  </Etiqueta>
                ),
              },
              {
                titulo: t("categorias.columnas.cuenta"),
                celda: (c) => <span class="apagado texto-chico">{c.cuenta}</span>,
              },
            ]}
          />
        )}
      </ConDatos>
      {nueva && <FormularioCategoria alCerrar={() => ponerNueva(false)} />}
      {renombrando !== null && <RenombrarCategoria categoria={renombrando} alCerrar={() => ponerRenombrando(null)} />}
    </>
  );
}
