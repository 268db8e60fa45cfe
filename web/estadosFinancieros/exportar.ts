// The exports of the reports section: the shown report as comma-separated text with its
// headers in the current language, the file names, and the native save through
// zelto_exportar (which adds the byte-order mark of a .csv file); the journal's file is
// written natively whole.
import { invocar } from "../capaDatos/puente";
import { esClaveTexto, t } from "../tablasDeTexto/textos";
import { armarCsv, montoCsv, type CeldaCsv } from "./csv";
import type { FiltrosReporte } from "./filtros";
import type { PestanaReporte, ReporteCargado } from "./pestanas";
import { revisarPeriodo, type LineaReporte } from "./saldos";

// The label of what produced an entry; a word without a text shows as it is.
export function etiquetaDeOrigen(origen: string): string {
  const clave = `reportes.origenes.${origen}`;
  return esClaveTexto(clave) ? t(clave) : origen;
}

const cuenta = (codigo: string, nombre: string) => `${codigo} ${nombre}`;
const filasDeLineas = (lineas: readonly LineaReporte[]): CeldaCsv[][] =>
  lineas.map((l) => [cuenta(l.codigo, l.nombre), montoCsv(l.monto_c)]);

// The text of the loaded report; nothing loaded gives the empty text.
export function csvDeReporte(reporte: ReporteCargado | null): string {
  if (reporte === null) return "";
  const c = (clave: Parameters<typeof t>[0]) => t(clave);
  switch (reporte.pestana) {
    case "resultados": {
      const r = reporte.datos;
      return armarCsv(
        [c("reportes.columnas.cuenta"), c("reportes.columnas.monto")],
        [
          ...filasDeLineas(r.ingresos),
          [c("reportes.filas.totalIngresos"), montoCsv(r.totalIngresos_c)],
          ...filasDeLineas(r.gastos),
          [c("reportes.filas.totalGastos"), montoCsv(r.totalGastos_c)],
          [c("reportes.filas.resultado"), montoCsv(r.resultado_c)],
        ],
      );
    }
    case "balance": {
      const r = reporte.datos;
      return armarCsv(
        [c("reportes.columnas.cuenta"), c("reportes.columnas.monto")],
        [
          ...filasDeLineas([...r.activos, ...r.pasivos, ...r.patrimonio]),
          [c("reportes.filas.resultadoAcumulado"), montoCsv(r.resultadoAcumulado_c)],
        ],
      );
    }
    case "flujo": {
      const r = reporte.datos;
      return armarCsv(
        [c("reportes.columnas.concepto"), c("reportes.columnas.entradas"), c("reportes.columnas.salidas")],
        [
          [c("reportes.filas.saldoInicial"), montoCsv(r.apertura_c), ""],
          ...r.porOrigen.map((f) => [etiquetaDeOrigen(f.origen), montoCsv(f.entradas_c), montoCsv(f.salidas_c)]),
          [c("reportes.filas.saldoFinal"), montoCsv(r.cierre_c), ""],
        ],
      );
    }
    case "comprobacion":
      return armarCsv(
        [
          c("reportes.columnas.cuenta"),
          c("reportes.columnas.debe"),
          c("reportes.columnas.haber"),
          c("reportes.columnas.saldo"),
        ],
        reporte.datos.filas.map((f) => [
          cuenta(f.codigo, f.nombre),
          montoCsv(f.debe_c),
          montoCsv(f.haber_c),
          montoCsv(f.saldo_c),
        ]),
      );
    case "rentabilidad":
      return armarCsv(
        [
          c(reporte.agrupacion === "proyecto" ? "reportes.columnas.proyecto" : "reportes.columnas.cliente"),
          c("reportes.columnas.moneda"),
          c("reportes.columnas.ingresos"),
          c("reportes.columnas.gastos"),
          c("reportes.columnas.resultado"),
        ],
        reporte.datos.map((f) => [
          f.nombre ?? c("reportes.filas.sinAsignar"),
          f.moneda,
          montoCsv(f.ingresos_c),
          montoCsv(f.gastos_c),
          montoCsv(f.resultado_c),
        ]),
      );
  }
}

export function nombreDeExportacion(pestana: PestanaReporte, desde: string, hasta: string): string {
  return `velmar-zelto-${pestana}-${desde}-${hasta}.csv`;
}

export function nombreDelLibroDiario(desde: string, hasta: string): string {
  return `velmar-zelto-libro-diario-${desde}-${hasta}.csv`;
}

// True when the file was written, false when the person cancelled the save dialog.
export async function exportarCsv(nombre: string, contenido: string): Promise<boolean> {
  return (await invocar<boolean>("zelto_exportar", { nombre, contenido })) === true;
}

// The shown tab's report; one still loaded from another tab counts as nothing loaded.
export function exportarReporte(
  pestana: PestanaReporte,
  reporte: ReporteCargado | null,
  filtros: Pick<FiltrosReporte, "desde" | "hasta">,
): Promise<boolean> {
  const delTab = reporte !== null && reporte.pestana === pestana ? reporte : null;
  return exportarCsv(nombreDeExportacion(pestana, filtros.desde, filtros.hasta), csvDeReporte(delTab));
}

// The journal's file is read and written by the native side once the person has chosen
// where: its text never crosses to the page.
export async function exportarLibroDiario(
  filtros: Pick<FiltrosReporte, "desde" | "hasta" | "moneda">,
): Promise<boolean> {
  const { moneda, desde, hasta } = filtros;
  revisarPeriodo(desde, hasta);
  const nombre = nombreDelLibroDiario(desde, hasta);
  return (await invocar<boolean>("zelto_exportar_libro_diario", { nombre, moneda, desde, hasta })) === true;
}
