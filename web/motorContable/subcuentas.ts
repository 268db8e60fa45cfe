// New ledger accounts under a parent, coded as the parent's code, a point and the next
// number of at least two digits (1.1.02 → 1.1.02.01, … 1.1.02.99, 1.1.02.100).
import { nuevoId } from "../capaDatos/ids";
import { consultar, consultarUno, type Preparado } from "../capaDatos/sql";

// The number after the last point of a child's code, or null when it is not a number.
function numeroDeHijo(codigo: string): number | null {
  const segmento = codigo.slice(codigo.lastIndexOf(".") + 1);
  return /^[0-9]+$/.test(segmento) ? Number(segmento) : null;
}

export function codigoSiguiente(codigoPadre: string, codigosHijos: readonly string[]): string {
  let mayor = 0;
  for (const c of codigosHijos) {
    const n = numeroDeHijo(c);
    if (n !== null && n > mayor) mayor = n;
  }
  return `${codigoPadre}.${String(mayor + 1).padStart(2, "0")}`;
}

async function leerPadre(padreId: string): Promise<{ codigo: string; tipo: string }> {
  const padre = await consultarUno<{ codigo: string; tipo: string }>(
    "SELECT codigo, tipo FROM zelto_cuentas_contables WHERE id = ?1",
    [padreId],
  );
  if (padre === null) throw new Error("padre");
  return padre;
}

// The code a new child of the account gets, counting its children active or not.
export async function siguienteCodigo(padreId: string): Promise<string> {
  const padre = await leerPadre(padreId);
  const hijos = await consultar<{ codigo: string }>("SELECT codigo FROM zelto_cuentas_contables WHERE padre_id = ?1", [
    padreId,
  ]);
  return codigoSiguiente(
    padre.codigo,
    hijos.map((h) => h.codigo),
  );
}

// The same rule as `codigoSiguiente`, in SQL over the parent row `p`: the text after the
// last point of each child's code (rtrim strips every character but the point from the
// right), only when it is all digits.
const CODIGO_DEL_HIJO =
  "p.codigo || '.' || printf('%02d', 1 + coalesce((" +
  "SELECT max(CAST(s.segmento AS INTEGER)) FROM (" +
  "SELECT substr(h.codigo, length(rtrim(h.codigo, replace(h.codigo, '.', ''))) + 1) AS segmento " +
  "FROM zelto_cuentas_contables h WHERE h.padre_id = p.id) s " +
  "WHERE s.segmento <> '' AND s.segmento NOT GLOB '*[^0-9]*'), 0))";

export async function armarSubcuenta(
  padreId: string,
  nombre: string,
  subtipo: string | null = null,
): Promise<Preparado> {
  await leerPadre(padreId);
  const id = nuevoId();
  // The code is taken when the batch runs, not when the statement is built, so two
  // sub-accounts of one parent in the same batch, or in two batches built side by side,
  // get consecutive codes instead of the second failing on the unique code.
  return {
    id,
    sentencias: [
      {
        sql:
          "INSERT INTO zelto_cuentas_contables (id, codigo, nombre, tipo, subtipo, padre_id) " +
          `SELECT ?1, ${CODIGO_DEL_HIJO}, ?2, p.tipo, ?3, p.id FROM zelto_cuentas_contables p WHERE p.id = ?4`,
        params: [id, nombre.trim(), subtipo, padreId],
      },
    ],
  };
}
