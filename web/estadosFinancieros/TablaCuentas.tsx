// One block of a statement: its title, its accounts (code · name) with their amounts in
// the report's currency, and the block's total in the footer.
import { usarMarco } from "../armazon/contexto";
import { Tabla } from "../armazon/kit/Tabla";
import { usarTextos } from "../tablasDeTexto/textos";
import type { LineaReporte } from "./saldos";

export const nombreDeCuenta = (codigo: string, nombre: string) => `${codigo} · ${nombre}`;

export function TablaCuentas({
  titulo,
  lineas,
  total,
  moneda,
}: {
  titulo: string;
  lineas: readonly LineaReporte[];
  total: number;
  moneda: string;
}) {
  const { dinero } = usarMarco();
  const { t } = usarTextos();
  return (
    <div>
      <h3>{titulo}</h3>
      <Tabla
        filas={[...lineas]}
        clave={(l) => l.codigo}
        entera
        columnas={[
          { titulo: t("reportes.columnas.cuenta"), larga: true, celda: (l) => nombreDeCuenta(l.codigo, l.nombre) },
          {
            titulo: t("reportes.columnas.monto"),
            numerica: true,
            celda: (l) => <span class={l.monto_c < 0 ? "negativo" : undefined}>{dinero(l.monto_c, moneda)}</span>,
          },
        ]}
        pie={
          <tr>
            <th>{t("reportes.totalDe", { de: titulo })}</th>
            <th class="numerica">{dinero(total, moneda)}</th>
          </tr>
        }
      />
    </div>
  );
}
