// "Gastos": what the person spent, newest first, filtered by state and category; a new
// expense, its payments, its detail with the receipts and its void open from here.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Confirmar } from "../armazon/kit/Confirmar";
import { EstadoDocumento } from "../armazon/kit/EstadoDocumento";
import { FaltanFilas } from "../armazon/kit/FaltanFilas";
import { Icono } from "../armazon/kit/Icono";
import { Tabla } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { usarDatosPorPartes } from "../armazon/usarDatosPorPartes";
import { usarTextos } from "../tablasDeTexto/textos";
import { listarCategorias } from "../tesoreria";
import { DetalleGasto } from "./DetalleGasto";
import { DialogoPago } from "./DialogoPago";
import { FormularioGasto } from "./FormularioGasto";
import { anularGasto, estadoMostrado, listarGastos, MINIMO_MOTIVO, type GastoListado } from "./gastos";
import { ESTADOS_GASTO, filtrarGastos, type FiltroGastos } from "./vistas";

// The dialog open over the list, with the expense it is about.
type Abierto =
  | { que: "nuevo" }
  | { que: "pago"; gasto: GastoListado }
  | { que: "detalle"; gasto: GastoListado }
  | { que: "anular"; gasto: GastoListado };

// The record every action of a row holds while it runs: the expense itself.
const registroDe = (g: Pick<GastoListado, "id">) => ({ tipo: "gasto", id: g.id });

export function PantallaGastos() {
  const { dinero, fecha } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const gastos = usarDatosPorPartes(listarGastos);
  const categorias = usarDatos(() => listarCategorias("egreso"));
  const [filtro, ponerFiltro] = useState<FiltroGastos>({ estado: null, categoria: null });
  const [abierto, ponerAbierto] = useState<Abierto | null>(null);
  const cerrar = () => ponerAbierto(null);
  // A dialog follows its expense as the list reloads: a payment or a void elsewhere
  // shows in it at once.
  const vigente = (g: GastoListado) => gastos.datos?.find((x) => x.id === g.id) ?? g;

  const botonNuevo = () => (
    <Boton tipo="primario" icono="plus-lg" onClick={() => ponerAbierto({ que: "nuevo" })}>
      {t("gastos.nuevo")}
    </Boton>
  );

  const anular = (g: GastoListado, motivo: string) =>
    correr(() => anularGasto(g.id, motivo), t("gastos.anulado"), "gasto", registroDe(g));

  return (
    <>
      <div class="filtros">
        <CampoOpciones
          etiqueta={t("comun.estado")}
          valor={filtro.estado}
          ninguna={t("gastos.filtros.todos")}
          opciones={ESTADOS_GASTO.map((e) => ({ valor: e, texto: t(`estados.${e}`) }))}
          alCambiar={(estado) => ponerFiltro((f) => ({ ...f, estado: estado as FiltroGastos["estado"] }))}
        />
        <CampoOpciones
          etiqueta={t("gastos.filtros.categoria")}
          valor={filtro.categoria}
          ninguna={t("gastos.filtros.todas")}
          opciones={(categorias.datos ?? []).map((c) => ({ valor: c.id, texto: c.nombre }))}
          alCambiar={(categoria) => ponerFiltro((f) => ({ ...f, categoria }))}
        />
        <span class="espacio" />
        <div class="no-imprimir">{botonNuevo()}</div>
      </div>
      <ConDatos
        datos={gastos}
        vacio={{
          icono: "cart3",
          titulo: t("gastos.vacio.titulo"),
          texto: t("gastos.vacio.texto"),
          accion: botonNuevo(),
        }}
      >
        {(filas) => (
          <>
            <Tabla
              filas={filtrarGastos(filas, filtro)}
              clave={(g) => g.id}
              alAbrir={(g) => ponerAbierto({ que: "detalle", gasto: g })}
              registro={registroDe}
              acciones={(g) => [
                {
                  clave: "detalle",
                  texto: t("gastos.fotoOPdf"),
                  icono: "paperclip",
                  soloIcono: true,
                  alHacer: () => ponerAbierto({ que: "detalle", gasto: g }),
                },
                ...(g.estado === "pendiente" || g.estado === "pagado"
                  ? [
                      {
                        clave: "pago",
                        texto: g.estado === "pendiente" ? t("gastos.pagar") : t("gastos.pagosHechos"),
                        icono: g.estado === "pendiente" ? ("cash-coin" as const) : ("eye" as const),
                        soloIcono: true,
                        alHacer: () => ponerAbierto({ que: "pago", gasto: g }),
                      },
                    ]
                  : []),
                ...(g.estado !== "anulado"
                  ? [
                      {
                        clave: "anular",
                        texto: t("gastos.anular.titulo"),
                        icono: "x-circle" as const,
                        soloIcono: true,
                        alHacer: () => ponerAbierto({ que: "anular", gasto: g }),
                      },
                    ]
                  : []),
              ]}
              columnas={[
                { titulo: t("comun.fecha"), celda: (g) => fecha(g.fecha) },
                { titulo: t("gastos.columnas.proveedor"), larga: true, celda: (g) => g.proveedor ?? "\u2014" },
                {
                  titulo: t("comun.descripcion"),
                  larga: true,
                  celda: (g) => (
                    <>
                      {g.descripcion}
                      {g.adjuntos > 0 && (
                        <>
                          {" "}
                          <Icono nombre="paperclip" tamano={12} titulo={t("gastos.fotoOPdf")} />
                        </>
                      )}
                    </>
                  ),
                },
                // A category's name is the person's own, of any length: it gives way as the
                // other names do, never the total.
                { titulo: t("gastos.columnas.categoria"), larga: true, celda: (g) => g.categoria },
                {
                  titulo: t("gastos.columnas.vence"),
                  celda: (g) => (
                    <span class={estadoMostrado(g) === "vencido" ? "negativo" : undefined}>{fecha(g.vence)}</span>
                  ),
                },
                { titulo: t("comun.estado"), celda: (g) => <EstadoDocumento estado={estadoMostrado(g)} /> },
                { titulo: t("gastos.total"), numerica: true, celda: (g) => dinero(g.total_c, g.moneda) },
              ]}
            />
            <FaltanFilas faltan={gastos.faltan} />
          </>
        )}
      </ConDatos>
      {abierto?.que === "nuevo" && <FormularioGasto alCerrar={cerrar} />}
      {abierto?.que === "pago" && <DialogoPago gasto={vigente(abierto.gasto)} alCerrar={cerrar} />}
      {abierto?.que === "detalle" && <DetalleGasto gasto={vigente(abierto.gasto)} alCerrar={cerrar} />}
      {abierto?.que === "anular" && (
        <Confirmar
          peligro
          titulo={t("gastos.anular.titulo")}
          texto={t("gastos.anular.texto")}
          // Payments have to be voided first: the button stays off with the reason beside it.
          bloqueo={abierto.gasto.pagado_c > 0 ? t("gastos.anular.conPagos") : undefined}
          textoBoton={t("gastos.anular.titulo")}
          motivo={{ etiqueta: t("gastos.anular.motivo"), minimo: MINIMO_MOTIVO }}
          alConfirmar={(motivo) => anular(abierto.gasto, motivo)}
          alCerrar={cerrar}
        />
      )}
    </>
  );
}
