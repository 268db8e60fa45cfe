// How each loaded report shows: the income statement and the balance sheet as blocks of
// accounts, the cash flow as four figures over its origins, the trial balance and the
// profitability as tables.
import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Cifra } from "../armazon/kit/Cifra";
import { Tabla } from "../armazon/kit/Tabla";
import { usarTextos } from "../tablasDeTexto/textos";
import type { BalanceGeneral } from "./balance";
import type { BalanceComprobacion } from "./comprobacion";
import { etiquetaDeOrigen } from "./exportar";
import type { FlujoCaja } from "./flujo";
import type { ReporteCargado } from "./pestanas";
import type { Agrupacion, FilaRentabilidad } from "./rentabilidad";
import type { EstadoResultados } from "./resultados";
import { nombreDeCuenta, TablaCuentas } from "./TablaCuentas";

// The code and name the balance sheet gives the result of all years under equity.
export const CODIGO_RESULTADO_ACUMULADO = "3.4*";

const tono = (c: number) => (c < 0 ? "negativo" : "positivo");

function Resultados({ r, moneda }: { r: EstadoResultados; moneda: string }) {
  const { dinero } = usarMarco();
  const { t } = usarTextos();
  const gana = r.resultado_c >= 0;
  return (
    <>
      <p class="nota">{t("reportes.resultados.texto")}</p>
      <TablaCuentas
        titulo={t("reportes.resultados.ingresos")}
        lineas={r.ingresos}
        total={r.totalIngresos_c}
        moneda={moneda}
      />
      <TablaCuentas
        titulo={t("reportes.resultados.gastos")}
        lineas={r.gastos}
        total={r.totalGastos_c}
        moneda={moneda}
      />
      <h3 class={gana ? "positivo" : "negativo"}>
        {`${gana ? t("reportes.resultados.ganancia") : t("reportes.resultados.perdida")}: ${dinero(r.resultado_c, moneda)}`}
      </h3>
    </>
  );
}

function Balance({ r, moneda }: { r: BalanceGeneral; moneda: string }) {
  const { dinero } = usarMarco();
  const { t } = usarTextos();
  const patrimonio = [
    ...r.patrimonio,
    {
      codigo: CODIGO_RESULTADO_ACUMULADO,
      nombre: t("reportes.filas.resultadoAcumulado"),
      monto_c: r.resultadoAcumulado_c,
    },
  ];
  return (
    <>
      <p class="nota">{t("reportes.balance.texto")}</p>
      <div class="lado-a-lado">
        <TablaCuentas
          titulo={t("reportes.balance.activos")}
          lineas={r.activos}
          total={r.totalActivos_c}
          moneda={moneda}
        />
        <TablaCuentas
          titulo={t("reportes.balance.pasivos")}
          lineas={r.pasivos}
          total={r.totalPasivos_c}
          moneda={moneda}
        />
      </div>
      <TablaCuentas
        titulo={t("reportes.balance.patrimonio")}
        lineas={patrimonio}
        total={r.totalPatrimonio_c + r.resultadoAcumulado_c}
        moneda={moneda}
      />
      {r.diferencia_c === 0 ? (
        <Aviso clase="ok" titulo={t("reportes.balance.cuadra")} />
      ) : (
        <Aviso clase="atencion" titulo={t("reportes.balance.noCuadra", { monto: dinero(r.diferencia_c, moneda) })} />
      )}
    </>
  );
}

function Flujo({ r, moneda }: { r: FlujoCaja; moneda: string }) {
  const { dinero } = usarMarco();
  const { t } = usarTextos();
  return (
    <>
      <p class="nota">{t("reportes.flujo.texto")}</p>
      <div class="cifras">
        <Cifra etiqueta={t("reportes.filas.saldoInicial")} valor={dinero(r.apertura_c, moneda)} />
        <Cifra etiqueta={t("reportes.columnas.entradas")} valor={dinero(r.entradas_c, moneda)} tono="ok" />
        <Cifra etiqueta={t("reportes.columnas.salidas")} valor={dinero(r.salidas_c, moneda)} tono="error" />
        <Cifra etiqueta={t("reportes.filas.saldoFinal")} valor={dinero(r.cierre_c, moneda)} />
      </div>
      <Tabla
        filas={r.porOrigen}
        clave={(f) => f.origen}
        entera
        columnas={[
          { titulo: t("reportes.columnas.concepto"), larga: true, celda: (f) => etiquetaDeOrigen(f.origen) },
          { titulo: t("reportes.columnas.entradas"), numerica: true, celda: (f) => dinero(f.entradas_c, moneda) },
          { titulo: t("reportes.columnas.salidas"), numerica: true, celda: (f) => dinero(f.salidas_c, moneda) },
        ]}
      />
    </>
  );
}

function Comprobacion({ r, moneda }: { r: BalanceComprobacion; moneda: string }) {
  const { dinero } = usarMarco();
  const { t } = usarTextos();
  return (
    <>
      <p class="nota">{t("reportes.comprobacion.texto")}</p>
      <Tabla
        filas={r.filas}
        clave={(f) => f.codigo}
        entera
        columnas={[
          { titulo: t("reportes.columnas.cuenta"), larga: true, celda: (f) => nombreDeCuenta(f.codigo, f.nombre) },
          { titulo: t("reportes.columnas.debe"), numerica: true, celda: (f) => dinero(f.debe_c, moneda) },
          { titulo: t("reportes.columnas.haber"), numerica: true, celda: (f) => dinero(f.haber_c, moneda) },
          { titulo: t("reportes.columnas.saldo"), numerica: true, celda: (f) => dinero(f.saldo_c, moneda) },
        ]}
        pie={
          <tr>
            <th>{t("reportes.comprobacion.totales")}</th>
            <th class="numerica">{dinero(r.debe_c, moneda)}</th>
            <th class="numerica">{dinero(r.haber_c, moneda)}</th>
            <th class={`numerica ${r.cuadra ? "positivo" : "negativo"}`}>
              {r.cuadra ? t("reportes.comprobacion.cuadra") : t("reportes.comprobacion.noCuadra")}
            </th>
          </tr>
        }
      />
    </>
  );
}

function Rentabilidad({ filas, agrupacion }: { filas: FilaRentabilidad[]; agrupacion: Agrupacion }) {
  const { dinero } = usarMarco();
  const { t } = usarTextos();
  return (
    <>
      <p class="nota">{t("reportes.rentabilidad.texto")}</p>
      <Tabla
        filas={filas}
        clave={(f) => JSON.stringify([f.clave, f.moneda])}
        entera
        columnas={[
          {
            titulo: t(agrupacion === "proyecto" ? "reportes.columnas.proyecto" : "reportes.columnas.cliente"),
            larga: true,
            celda: (f) => f.nombre ?? t("reportes.filas.sinAsignar"),
          },
          { titulo: t("reportes.columnas.moneda"), celda: (f) => f.moneda },
          { titulo: t("reportes.columnas.ingresos"), numerica: true, celda: (f) => dinero(f.ingresos_c, f.moneda) },
          { titulo: t("reportes.columnas.gastos"), numerica: true, celda: (f) => dinero(f.gastos_c, f.moneda) },
          {
            titulo: t("reportes.columnas.resultado"),
            numerica: true,
            celda: (f) => <span class={tono(f.resultado_c)}>{dinero(f.resultado_c, f.moneda)}</span>,
          },
        ]}
      />
    </>
  );
}

export function VistaReporte({ reporte, moneda }: { reporte: ReporteCargado; moneda: string }) {
  switch (reporte.pestana) {
    case "resultados":
      return <Resultados r={reporte.datos} moneda={moneda} />;
    case "balance":
      return <Balance r={reporte.datos} moneda={moneda} />;
    case "flujo":
      return <Flujo r={reporte.datos} moneda={moneda} />;
    case "comprobacion":
      return <Comprobacion r={reporte.datos} moneda={moneda} />;
    case "rentabilidad":
      return <Rentabilidad filas={reporte.datos} agrupacion={reporte.agrupacion} />;
  }
}
