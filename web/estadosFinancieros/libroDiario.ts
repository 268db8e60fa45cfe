// The journal as comma-separated text: every line of the counted entries of one currency
// in the period, in date, number and line order. Its header is not translated, so a file
// reads the same whatever the language.
import { diasEntre } from "../capaDatos/fechas";
import { consultar } from "../capaDatos/sql";
import { condicionDeLectura } from "../motorContable";
import { armarCsv, enteroCsvSql, montoCsvSql, textoCsvSql } from "./csv";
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

// The whole journal, or most of it: the lines are read in one pass in the order they are
// stored, each matched to its entry among the period's counted entries, which are read
// first (also in one pass) into a table of the query's own: going entry by entry (or
// account by account) through an index would fetch every line and every entry from a
// page of its own, and decrypt most pages many times over. NOT INDEXED and the joins'
// fixed order keep the planner off that road.
const SOBRE_LAS_LINEAS =
  "WITH a AS MATERIALIZED (SELECT id, numero, fecha, estado, origen, descripcion, moneda " +
  `FROM zelto_asientos a NOT INDEXED WHERE ${condicionDeLectura("a")} AND a.moneda = ?1 AND a.fecha BETWEEN ?2 AND ?3) ` +
  "SELECT a.numero, a.fecha, a.estado, a.origen, a.descripcion, l.orden, c.codigo, c.nombre AS cuenta, " +
  "l.detalle, a.moneda, l.debe_c, l.haber_c " +
  "FROM zelto_asiento_lineas l NOT INDEXED CROSS JOIN a ON a.id = l.asiento_id " +
  "CROSS JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id";
export const SQL_LIBRO_DIARIO = `${SOBRE_LAS_LINEAS} ORDER BY a.fecha, a.numero, l.orden`;

// A small part of the books (a month of several years): the period's entries come from the
// date index, and their lines from the index by entry, so the cost is the period's, not
// the books'. The entries are fetched in the order they are stored and their lines looked
// up in the order of the entries' ids (the order they were written in): pages are then
// met one after another rather than at random, and each is decrypted about once (LIMIT -1
// keeps those two orders, which the engine would otherwise drop from a subquery of a
// query that sorts). Only the period's lines are sorted into date, number and line order
// at the end.
const POR_FECHAS =
  "WITH f AS MATERIALIZED (SELECT a.rowid AS r FROM zelto_asientos a INDEXED BY zelto_asientos_moneda_fecha " +
  "WHERE a.moneda = ?1 AND a.fecha BETWEEN ?2 AND ?3 ORDER BY a.rowid LIMIT -1), " +
  "p AS MATERIALIZED (SELECT a.id, a.numero, a.fecha, a.estado, a.origen, a.descripcion, a.moneda " +
  `FROM f CROSS JOIN zelto_asientos a ON a.rowid = f.r WHERE ${condicionDeLectura("a")} ORDER BY a.id LIMIT -1) ` +
  "SELECT p.numero, p.fecha, p.estado, p.origen, p.descripcion, l.orden, c.codigo, c.nombre AS cuenta, " +
  "l.detalle, p.moneda, l.debe_c, l.haber_c " +
  "FROM p CROSS JOIN zelto_asiento_lineas l INDEXED BY zelto_asiento_lineas_asiento ON l.asiento_id = p.id " +
  "CROSS JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id";
export const SQL_LIBRO_DIARIO_POR_FECHAS = `${POR_FECHAS} ORDER BY p.fecha, p.numero, l.orden`;

// The first and last day of the books in one currency, each read from one end of the
// date index.
const SQL_DIAS_DE_LOS_LIBROS =
  "SELECT (SELECT min(fecha) FROM zelto_asientos WHERE moneda = ?1) AS primera, " +
  "(SELECT max(fecha) FROM zelto_asientos WHERE moneda = ?1) AS ultima";

// Up to this part of the books' days, the date index is cheaper than one pass over the
// lines; past it, reaching each entry and its lines through the indexes costs more than
// reading the whole table once.
export const PARTE_POR_FECHAS = 1 / 8;

// Whether the period (within the books' first and last day, null for books without
// entries in the currency) is a small enough part of them to go through the date index.
export function leerPorFechas(desde: string, hasta: string, primera: string | null, ultima: string | null): boolean {
  if (primera === null || ultima === null) return true;
  const inicio = desde > primera ? desde : primera;
  const fin = hasta < ultima ? hasta : ultima;
  if (fin < inicio) return true;
  return diasEntre(inicio, fin) + 1 <= (diasEntre(primera, ultima) + 1) * PARTE_POR_FECHAS;
}

// The reading that suits the period in these books, by dates or over every line, without
// its order: the export sorts once, as it joins the lines.
export async function lecturaDelLibroDiario(moneda: string, desde: string, hasta: string): Promise<string> {
  const [dias] = await consultar<{ primera: string | null; ultima: string | null }>(SQL_DIAS_DE_LOS_LIBROS, [moneda]);
  return leerPorFechas(desde, hasta, dias?.primera ?? null, dias?.ultima ?? null) ? POR_FECHAS : SOBRE_LAS_LINEAS;
}

// The export's lines as the engine writes them, joined into one text in date, number and
// line order, from either reading: a long journal then crosses to the page as one value,
// not one per cell, which costs several times the reading itself. NULL when the period
// has no lines.
export function textoDelLibroDiario(sql: string): string {
  const celdas = [
    enteroCsvSql("d.numero"),
    textoCsvSql("d.fecha"),
    textoCsvSql("d.estado"),
    textoCsvSql("d.origen"),
    textoCsvSql("d.descripcion"),
    enteroCsvSql("d.linea"),
    textoCsvSql("d.codigo"),
    textoCsvSql("d.cuenta"),
    textoCsvSql("d.detalle"),
    textoCsvSql("d.moneda"),
    montoCsvSql("d.debe_c"),
    montoCsvSql("d.haber_c"),
  ];
  return (
    `SELECT group_concat(${celdas.join(" || ',' || ")}, char(10) ORDER BY d.fecha, d.numero, d.orden) AS texto ` +
    `FROM (SELECT *, orden + 1 AS linea FROM (${sql})) d`
  );
}

export async function libroDiarioCsv(moneda: string, desde: string, hasta: string): Promise<string> {
  revisarPeriodo(desde, hasta);
  const sql = textoDelLibroDiario(await lecturaDelLibroDiario(moneda, desde, hasta));
  const [{ texto } = { texto: null }] = await consultar<{ texto: string | null }>(sql, [moneda, desde, hasta]);
  const encabezado = armarCsv(ENCABEZADO_LIBRO_DIARIO, []);
  return texto === null ? encabezado : `${encabezado}\n${texto}`;
}
