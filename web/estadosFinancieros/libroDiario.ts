// The journal as comma-separated text: every line of the counted entries of one currency
// in the period, in date, number and line order. Its header is not translated, so a file
// reads the same whatever the language.
import { consultar } from "../capaDatos/sql";
import { condicionDeLectura } from "../motorContable";
import { armarCsv, montoCsv } from "./csv";
import { revisarPeriodo } from "./saldos";

export const ENCABEZADO_LIBRO_DIARIO = [
  "asiento",
  "fecha",
  "estado",
  "origen",
  "descripcion",
  "linea",
  "codigo",
  "cuenta",
  "detalle",
  "moneda",
  "debe",
  "haber",
] as const;

interface LineaDelDiario {
  numero: number;
  fecha: string;
  estado: string;
  origen: string;
  descripcion: string;
  orden: number;
  codigo: string;
  cuenta: string;
  detalle: string | null;
  moneda: string;
  debe_c: number;
  haber_c: number;
}

// The lines are read in one pass in the order they are stored, each matched to its entry
// among the period's counted entries, which are read first (also in one pass) into a
// table of the query's own: going entry by entry (or account by account) through an index
// would fetch every line and every entry from a page of its own, and decrypt most pages
// many times over. NOT INDEXED and the joins' fixed order keep the planner off that road.
export const SQL_LIBRO_DIARIO =
  "WITH a AS MATERIALIZED (SELECT id, numero, fecha, estado, origen, descripcion, moneda " +
  `FROM zelto_asientos a NOT INDEXED WHERE ${condicionDeLectura("a")} AND a.moneda = ?1 AND a.fecha BETWEEN ?2 AND ?3) ` +
  "SELECT a.numero, a.fecha, a.estado, a.origen, a.descripcion, l.orden, c.codigo, c.nombre AS cuenta, " +
  "l.detalle, a.moneda, l.debe_c, l.haber_c " +
  "FROM zelto_asiento_lineas l NOT INDEXED CROSS JOIN a ON a.id = l.asiento_id " +
  "CROSS JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id " +
  "ORDER BY a.fecha, a.numero, l.orden";

export async function libroDiarioCsv(moneda: string, desde: string, hasta: string): Promise<string> {
  revisarPeriodo(desde, hasta);
  const lineas = await consultar<LineaDelDiario>(SQL_LIBRO_DIARIO, [moneda, desde, hasta]);
  return armarCsv(
    ENCABEZADO_LIBRO_DIARIO,
    lineas.map((l) => [
      l.numero,
      l.fecha,
      l.estado,
      l.origen,
      l.descripcion,
      l.orden + 1,
      l.codigo,
      l.cuenta,
      l.detalle,
      l.moneda,
      montoCsv(l.debe_c),
      montoCsv(l.haber_c),
    ]),
  );
}
