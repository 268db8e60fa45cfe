// "Presupuestos": one row per budget with what was spent against what was planned (the
// bar under the figure, warning from 90 % and red from 100 %), and what is left or went
// over, the row's main figure, in sight at the narrowest window.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { BarraAvance } from "../armazon/kit/BarraAvance";
import { Boton } from "../armazon/kit/Boton";
import { ConDatos } from "../armazon/kit/ConDatos";
import { periodoBreve } from "../armazon/kit/periodo";
import { Tabla } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { formatearPorcentaje } from "../capaDatos/cifras";
import { usarTextos } from "../tablasDeTexto/textos";
import { EditorPresupuesto } from "./EditorPresupuesto";
import {
  borrarPresupuesto,
  listarPresupuestos,
  porcentajeGastado,
  tonoDeAvance,
  type FilaPresupuesto,
} from "./presupuestos";

// The record every action of a row holds while it runs: the budget itself.
const registroDe = (p: { id: string }) => ({ tipo: "presupuesto", id: p.id });

export function ListaPresupuestos() {
  const { dinero, fecha, locale } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const presupuestos = usarDatos(() => listarPresupuestos());
  // The budget being edited, "nuevo" while one is being created, null with no editor.
  const [abierto, ponerAbierto] = useState<FilaPresupuesto | "nuevo" | null>(null);
  const botonNuevo = () => (
    <Boton tipo="primario" icono="plus-lg" onClick={() => ponerAbierto("nuevo")}>
      {t("presupuesto.nuevo")}
    </Boton>
  );
  return (
    <>
      <div class="barra-pantalla">
        <p>{t("presupuesto.lista")}</p>
        <div class="acciones no-imprimir">{botonNuevo()}</div>
      </div>
      <ConDatos
        datos={presupuestos}
        vacio={{
          icono: "piggy-bank",
          titulo: t("presupuesto.vacio.titulo"),
          texto: t("presupuesto.vacio.texto"),
          accion: botonNuevo(),
        }}
      >
        {(filas) => (
          <Tabla
            filas={filas}
            clave={(p) => p.id}
            registro={registroDe}
            acciones={(p) => [
              { clave: "editar", texto: t("comun.editar"), icono: "pencil", alHacer: () => ponerAbierto(p) },
              {
                clave: "eliminar",
                texto: t("comun.eliminar"),
                icono: "trash3",
                alHacer: () =>
                  correr(() => borrarPresupuesto(p.id), t("comun.eliminado"), "presupuesto", registroDe(p)),
                pregunta: {
                  titulo: t("presupuesto.eliminar.titulo"),
                  texto: t("presupuesto.eliminar.texto", { nombre: p.nombre }),
                },
              },
            ]}
            columnas={[
              {
                // The category beside the name, greyed: the row keeps its room for the figures.
                titulo: t("comun.nombre"),
                larga: true,
                celda: (p) => (
                  <>
                    {p.nombre}
                    <span class="apagado"> · {p.categoria ?? t("presupuesto.campos.todos")}</span>
                  </>
                ),
              },
              {
                // A calendar month, quarter or year by its months, its two days on hover:
                // the room goes to the name and the figures.
                titulo: t("presupuesto.campos.periodo"),
                celda: (p) => (
                  <span class="apagado" title={`${fecha(p.desde)} → ${fecha(p.hasta)}`}>
                    {periodoBreve(p.desde, p.hasta, fecha, locale)}
                  </span>
                ),
              },
              {
                titulo: t("presupuesto.gastado"),
                numerica: true,
                celda: (p) => {
                  const pct = porcentajeGastado(p);
                  const tono = tonoDeAvance(pct);
                  return (
                    <span class="gasto-presupuesto">
                      <BarraAvance
                        hechos={Math.min(pct, 100)}
                        total={100}
                        etiqueta={p.nombre}
                        tono={tono === "normal" ? undefined : tono}
                      />
                      <span>
                        {dinero(p.gastado_c, p.moneda)} ({formatearPorcentaje(pct, locale)})
                      </span>
                    </span>
                  );
                },
              },
              { titulo: t("presupuesto.presupuestado"), numerica: true, celda: (p) => dinero(p.monto_c, p.moneda) },
              {
                // What is left or how far it went over: the row's main figure.
                titulo: t("presupuesto.diferencia"),
                numerica: true,
                celda: (p) => {
                  const resto = p.monto_c - p.gastado_c;
                  return resto >= 0 ? (
                    <span>{t("presupuesto.teQuedan", { monto: dinero(resto, p.moneda) })}</span>
                  ) : (
                    <span class="negativo">{t("presupuesto.tePasaste", { monto: dinero(-resto, p.moneda) })}</span>
                  );
                },
              },
            ]}
          />
        )}
      </ConDatos>
      {abierto !== null && (
        <EditorPresupuesto presupuesto={abierto === "nuevo" ? null : abierto} alCerrar={() => ponerAbierto(null)} />
      )}
    </>
  );
}
