// Profitability by client or by project: what was invoiced less credit notes and the
// expenses charged to each, without VAT and in each currency apart (nothing is
// converted). Records without a client or project make one row per currency.
import { consultar } from "../capaDatos/sql";
import { revisarPeriodo } from "./saldos";

export type Agrupacion = "cliente" | "proyecto";

export interface FilaRentabilidad {
  clave: string | null;
  moneda: string;
  ingresos_c: number;
  gastos_c: number;
  nombre: string | null;
  resultado_c: number;
}

// The key column, the same on documents and expenses, and the table that names it.
const AGRUPACIONES: Record<Agrupacion, { columna: string; tabla: string }> = {
  cliente: { columna: "cliente_id", tabla: "zelto_clientes" },
  proyecto: { columna: "proyecto_id", tabla: "zelto_proyectos" },
};

export async function rentabilidad(agrupacion: Agrupacion, desde: string, hasta: string): Promise<FilaRentabilidad[]> {
  revisarPeriodo(desde, hasta);
  const grupo = AGRUPACIONES[agrupacion];
  if (!grupo) throw new Error(`agrupación no válida: ${String(agrupacion)}`);
  const filas = await consultar<Omit<FilaRentabilidad, "resultado_c">>(
    "SELECT r.clave, r.moneda, r.ingresos_c, r.gastos_c, n.nombre FROM (" +
      "SELECT clave, moneda, sum(ingreso) AS ingresos_c, sum(gasto) AS gastos_c FROM (" +
      `SELECT ${grupo.columna} AS clave, moneda, ` +
      "CASE WHEN tipo = 'factura' THEN subtotal_c ELSE -subtotal_c END AS ingreso, 0 AS gasto " +
      "FROM zelto_documentos WHERE tipo IN ('factura','nota_credito') AND fecha BETWEEN ?1 AND ?2 " +
      "AND estado IN ('emitida','pagada') " +
      `UNION ALL SELECT ${grupo.columna}, moneda, 0, subtotal_c FROM zelto_gastos ` +
      "WHERE fecha BETWEEN ?1 AND ?2 AND estado <> 'anulado'" +
      ") GROUP BY clave, moneda) r " +
      `LEFT JOIN ${grupo.tabla} n ON n.id = r.clave ` +
      "ORDER BY r.moneda, r.ingresos_c DESC, n.nombre, r.clave",
    [desde, hasta],
  );
  return filas.map((f) => ({ ...f, resultado_c: f.ingresos_c - f.gastos_c }));
}
