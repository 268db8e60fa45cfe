// "Movimientos": what entered and left the accounts, newest first, filtered by account,
// kind and dates; manual movements and transfers are voided from here, the rest from
// the document that made them.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { CampoFecha } from "../armazon/kit/CampoFecha";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Confirmar } from "../armazon/kit/Confirmar";
import { EstadoDocumento } from "../armazon/kit/EstadoDocumento";
import { Etiqueta } from "../armazon/kit/Etiqueta";
import { Tabla } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos, usarDatosDelFiltro } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import { listarCuentasBanco } from "./cuentas";
import { esAnulable, signoDeMovimiento } from "./formularios";
import { FormularioMovimiento } from "./FormularioMovimiento";
import { anularMovimiento, listarMovimientos, type FiltroMovimientos, type MovimientoListado } from "./movimientos";

const TIPOS_FILTRO = ["ingreso", "egreso", "traslado"] as const;

// Both legs of a transfer are one record for the guard: voiding either voids both.
const registroDe = (m: Pick<MovimientoListado, "id" | "traslado_id">) =>
  m.traslado_id ? { tipo: "traslado", id: m.traslado_id } : { tipo: "movimiento", id: m.id };

export function PantallaMovimientos() {
  const { dinero, fecha } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const [filtro, ponerFiltro] = useState<FiltroMovimientos>({});
  const [nuevo, ponerNuevo] = useState(false);
  const [anulando, ponerAnulando] = useState<MovimientoListado | null>(null);
  const cuentas = usarDatos(() => listarCuentasBanco());
  // A date typed that is no day, or an end before the start, is said under its field and
  // shows no movement: the whole list in its place would read as the one asked for. A
  // date left empty sets no limit.
  const [sinDia, ponerSinDia] = useState({ desde: false, hasta: false });
  const alReves = !!filtro.desde && !!filtro.hasta && filtro.hasta < filtro.desde;
  const movimientos = usarDatosDelFiltro(
    sinDia.desde || sinDia.hasta || alReves
      ? null
      : [filtro.cuenta ?? null, filtro.tipo ?? null, filtro.desde ?? "", filtro.hasta ?? ""],
    () => listarMovimientos(filtro),
  );
  const filtrar = (cambio: FiltroMovimientos) => ponerFiltro((f) => ({ ...f, ...cambio }));

  const anular = (m: MovimientoListado) =>
    correr(() => anularMovimiento(m.id), t("comun.guardado"), "movimiento", registroDe(m));

  return (
    <>
      <div class="filtros">
        <CampoOpciones
          etiqueta={t("movimientos.filtros.cuenta")}
          valor={filtro.cuenta ?? null}
          ninguna={t("movimientos.filtros.todas")}
          opciones={(cuentas.datos ?? []).map((c) => ({ valor: c.id, texto: c.nombre }))}
          alCambiar={(cuenta) => filtrar({ cuenta })}
        />
        <CampoOpciones
          etiqueta={t("movimientos.filtros.tipo")}
          valor={filtro.tipo ?? null}
          ninguna={t("movimientos.filtros.todos")}
          opciones={TIPOS_FILTRO.map((v) => ({ valor: v, texto: t(`movimientos.tipos.${v}`) }))}
          alCambiar={(tipo) => filtrar({ tipo: tipo as FiltroMovimientos["tipo"] })}
        />
        <CampoFecha
          etiqueta={t("movimientos.filtros.desde")}
          valor={filtro.desde ?? ""}
          alCambiar={(desde) => filtrar({ desde })}
          alNoExistir={(no) => ponerSinDia((d) => ({ ...d, desde: no }))}
        />
        <CampoFecha
          etiqueta={t("movimientos.filtros.hasta")}
          valor={filtro.hasta ?? ""}
          alCambiar={(hasta) => filtrar({ hasta })}
          alNoExistir={(no) => ponerSinDia((d) => ({ ...d, hasta: no }))}
          error={alReves ? t("errores.fechas_invalidas") : undefined}
        />
        <span class="espacio" />
        <div class="no-imprimir">
          <Boton tipo="primario" icono="plus-lg" onClick={() => ponerNuevo(true)}>
            {t("movimientos.nuevo")}
          </Boton>
        </div>
      </div>
      <ConDatos
        datos={movimientos}
        vacio={{
          icono: "arrow-left-right",
          titulo: t("movimientos.vacio.titulo"),
          texto: t("movimientos.vacio.texto"),
        }}
      >
        {(filas) => (
          <Tabla
            filas={filas}
            clave={(m) => m.id}
            registro={registroDe}
            acciones={(m) =>
              esAnulable(m)
                ? [
                    {
                      clave: "anular",
                      texto: t("movimientos.anular.titulo"),
                      icono: "x-circle",
                      soloIcono: true,
                      alHacer: () => ponerAnulando(m),
                    },
                  ]
                : []
            }
            columnas={[
              { titulo: t("comun.fecha"), celda: (m) => fecha(m.fecha) },
              {
                titulo: t("comun.descripcion"),
                larga: true,
                celda: (m) =>
                  m.anulado === null ? (
                    (m.descripcion ?? "")
                  ) : (
                    <>
                      <span class="apagado">{m.descripcion ?? ""}</span> <EstadoDocumento estado="anulado" />
                    </>
                  ),
              },
              {
                // A category's name is the person's own, of any length: it gives way, never the amount.
                titulo: t("movimientos.columnas.categoria"),
                larga: true,
                celda: (m) => (m.origen === "traslado" ? t("movimientos.tipos.traslado") : (m.categoria ?? "")),
              },
              { titulo: t("movimientos.columnas.cuenta"), larga: true, celda: (m) => m.cuenta },
              {
                titulo: t("movimientos.columnas.conciliado"),
                celda: (m) => m.conciliado === 1 && <Etiqueta color="verde">{t("movimientos.si")}</Etiqueta>,
              },
              {
                titulo: t("comun.monto"),
                numerica: true,
                celda: (m) => (
                  <span class={m.tipo === "ingreso" ? "positivo" : "negativo"}>
                    {signoDeMovimiento(m.tipo)}
                    {dinero(m.monto_c, m.moneda)}
                  </span>
                ),
              },
            ]}
          />
        )}
      </ConDatos>
      {nuevo && <FormularioMovimiento alCerrar={() => ponerNuevo(false)} />}
      {anulando !== null && (
        <Confirmar
          peligro
          titulo={t("movimientos.anular.titulo")}
          texto={t("movimientos.anular.texto")}
          textoBoton={t("movimientos.anular.titulo")}
          alConfirmar={() => anular(anulando)}
          alCerrar={() => ponerAnulando(null)}
        />
      )}
    </>
  );
}
