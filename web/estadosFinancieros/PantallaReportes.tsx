// The section "Reportes": the five reports over one period and currency, printed through
// the web view's print (filters and shell left out) and exported as comma-separated text
// through the native save dialog. The chosen tab is the screen's own: the section opens
// on the income statement every time.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { CampoFecha } from "../armazon/kit/CampoFecha";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { ConDatos } from "../armazon/kit/ConDatos";
import { correrUnaVez } from "../armazon/kit/enCurso";
import { Encabezado } from "../armazon/kit/Encabezado";
import { OtrasMonedas } from "../armazon/kit/OtrasMonedas";
import { Pestanas } from "../armazon/kit/Pestanas";
import { TituloConPeriodo } from "../armazon/kit/TituloConPeriodo";
import { usarDatos, usarDatosDelFiltro } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import { exportarLibroDiario, exportarReporte } from "./exportar";
import { filtrosIniciales, monedasDeAsientos, monedasDelFiltro, periodoRapido, type FiltrosReporte } from "./filtros";
import { cargarReporte, PESTANAS_REPORTE, reporteVacio, type PestanaReporte } from "./pestanas";
import type { Agrupacion } from "./rentabilidad";
import { reportesEnOtrasMonedas, type ReporteEnOtraMoneda } from "./otrasMonedas";
import { VistaReporte } from "./VistasReporte";

const RAPIDOS = ["mes", "trimestre", "anio"] as const;

export default function PantallaReportes() {
  const { ajustes, avisar, dinero, error } = usarMarco();
  const { t } = usarTextos();
  const [pestana, ponerPestana] = useState<PestanaReporte>("resultados");
  const [filtros, ponerFiltros] = useState<FiltrosReporte>(() => filtrosIniciales(ajustes));
  const filtrar = (cambio: Partial<FiltrosReporte>) => ponerFiltros((f) => ({ ...f, ...cambio }));
  const monedas = usarDatos(() => monedasDeAsientos());
  const esBalance = pestana === "balance";
  // A date left empty, or one that is no day, is said under its own field, and so is an
  // end before the start (the dates are ISO days, which sort as text): until both are
  // right no report is asked for, so no notice sends the person to restart the app for
  // what they typed.
  const alReves = !esBalance && filtros.desde !== "" && filtros.hasta !== "" && filtros.hasta < filtros.desde;
  const conFechas = filtros.hasta !== "" && (esBalance || filtros.desde !== "") && !alReves;
  // Read for the tab and filters on screen alone: a report of other dates never shows,
  // nor is exported, under these.
  const cargado = usarDatosDelFiltro(conFechas ? [pestana, filtros] : null, () => cargarReporte(pestana, filtros));
  // While it loads, or when it failed, there is nothing to write, and an empty file must
  // never be saved with "Listo".
  const exportable = cargado.datos !== null;
  // The same report in the other currencies: what this one leaves out, said beside it.
  const otras = usarDatosDelFiltro(conFechas && monedas.datos ? [pestana, filtros, monedas.datos] : null, () =>
    reportesEnOtrasMonedas(pestana, filtros, monedas.datos ?? []),
  );
  const dichoDe = ({ moneda, reporte: r }: ReporteEnOtraMoneda) => {
    const m = (c: number) => dinero(c, moneda);
    switch (r.pestana) {
      case "resultados":
        return t("reportes.otraMoneda.resultados", {
          moneda,
          ingresos: m(r.datos.totalIngresos_c),
          gastos: m(r.datos.totalGastos_c),
        });
      case "balance":
        return t("reportes.otraMoneda.balance", {
          moneda,
          activos: m(r.datos.totalActivos_c),
          pasivos: m(r.datos.totalPasivos_c),
        });
      case "flujo":
        return t("reportes.otraMoneda.flujo", {
          moneda,
          entradas: m(r.datos.entradas_c),
          salidas: m(r.datos.salidas_c),
          cierre: m(r.datos.cierre_c),
        });
      case "comprobacion":
        return t("reportes.otraMoneda.comprobacion", { moneda, debe: m(r.datos.debe_c), haber: m(r.datos.haber_c) });
      case "rentabilidad":
        return "";
    }
  };

  // One export at a time: a second click while the save dialog is open does nothing.
  const exportar = (que: "reporte" | "diario") =>
    correrUnaVez({ tipo: "exportar", id: que }, async () => {
      if ((que === "reporte" && !exportable) || !conFechas) return;
      const actual = cargado.datos;
      try {
        const escrito =
          que === "reporte" ? await exportarReporte(pestana, actual, filtros) : await exportarLibroDiario(filtros);
        if (escrito) avisar(t("reportes.exportado"), "ok");
      } catch (falla) {
        avisar(error(falla, que === "reporte" ? "exportar" : "accion"), "error");
      }
    });

  return (
    <>
      <Encabezado
        titulo={t("secciones.reportes")}
        texto={t("reportes.texto")}
        acciones={
          <>
            <Boton icono="download" deshabilitado={!exportable} onClick={() => void exportar("reporte")}>
              {t("reportes.acciones.exportar")}
            </Boton>
            <Boton icono="printer" onClick={() => window.print()}>
              {t("reportes.acciones.imprimir")}
            </Boton>
            <Boton icono="journal-text" deshabilitado={!conFechas} onClick={() => void exportar("diario")}>
              {t("reportes.acciones.libroDiario")}
            </Boton>
          </>
        }
      />
      <Pestanas
        opciones={PESTANAS_REPORTE.map((p) => ({ valor: p, texto: t(`reportes.pestanas.${p}`) }))}
        actual={pestana}
        alCambiar={(p) => ponerPestana(p as PestanaReporte)}
      />
      <div class="filtros no-imprimir">
        {!esBalance && (
          <CampoFecha
            etiqueta={t("reportes.filtros.desde")}
            valor={filtros.desde}
            alCambiar={(desde) => filtrar({ desde })}
            requerida
          />
        )}
        <CampoFecha
          etiqueta={esBalance ? t("reportes.filtros.corte") : t("reportes.filtros.hasta")}
          valor={filtros.hasta}
          alCambiar={(hasta) => filtrar({ hasta })}
          requerida
          error={alReves ? t("errores.fechas_invalidas") : undefined}
        />
        <CampoOpciones
          etiqueta={t("reportes.filtros.moneda")}
          valor={filtros.moneda}
          opciones={monedasDelFiltro(ajustes.moneda, monedas.datos ?? []).map((m) => ({ valor: m, texto: m }))}
          alCambiar={(m) => m !== null && filtrar({ moneda: m })}
        />
        {pestana === "rentabilidad" && (
          <CampoOpciones
            etiqueta={t("reportes.filtros.agrupar")}
            valor={filtros.agrupacion}
            opciones={[
              { valor: "cliente", texto: t("reportes.columnas.cliente") },
              { valor: "proyecto", texto: t("reportes.columnas.proyecto") },
            ]}
            alCambiar={(a) => a !== null && filtrar({ agrupacion: a as Agrupacion })}
          />
        )}
        {RAPIDOS.map((r) => (
          <Boton key={r} chico onClick={() => filtrar(periodoRapido(r))}>
            {t(`reportes.filtros.${r}`)}
          </Boton>
        ))}
      </div>
      {conFechas && (
        <section class="tarjeta">
          {/* On paper the tabs and filters are gone: the report says what and when it is. */}
          <TituloConPeriodo
            titulo={t(`reportes.pestanas.${pestana}`)}
            periodo={esBalance ? { al: filtros.hasta } : { desde: filtros.desde, hasta: filtros.hasta }}
            moneda={filtros.moneda}
          />
          <OtrasMonedas
            moneda={filtros.moneda}
            otras={(otras.datos ?? []).map((o) => ({
              moneda: o.moneda,
              texto: dichoDe(o),
              ver: () => filtrar({ moneda: o.moneda }),
            }))}
          />
          <ConDatos
            datos={cargado}
            vacio={{ icono: "bar-chart-line", titulo: t("reportes.vacio.titulo"), texto: t("reportes.vacio.texto") }}
            esVacio={reporteVacio}
          >
            {(r) => <VistaReporte reporte={r} moneda={filtros.moneda} />}
          </ConDatos>
        </section>
      )}
    </>
  );
}
