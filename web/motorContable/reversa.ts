// The mirror entry that cancels a posted one: same accounts, order and details with the
// sides swapped, posted at once, and the original marked "revertido" in the same batch.
import { exigirFecha } from "../capaDatos/fechas";
import { nuevoId } from "../capaDatos/ids";
import { consultarUno, type Preparado, type Sentencia } from "../capaDatos/sql";
import { avanzarAsiento, mayorizarAsiento, NUMERO_DE_ASIENTO } from "./asientos";
import { ErrorContable } from "./errorContable";
import type { Origen } from "./origenes";

// Refused before a statement exists: otherwise a draft or an already reversed entry
// without lines would leave a batch that takes an entry number and writes no mirror.
async function revisarReversible(asientoId: string): Promise<void> {
  // `lineas` is 1 when the entry has any line.
  const fila = await consultarUno<{ estado: string; lineas: number }>(
    "SELECT estado, EXISTS (SELECT 1 FROM zelto_asiento_lineas WHERE asiento_id = ?1) AS lineas " +
      "FROM zelto_asientos WHERE id = ?1",
    [asientoId],
  );
  if (fila === null || fila.estado !== "mayorizado") throw new ErrorContable("asiento_no_mayorizado");
  if (fila.lineas === 0) throw new ErrorContable("asiento_vacio");
}

export async function armarReversa(
  asientoId: string,
  fecha: string,
  descripcion: string,
  origen: Origen,
  origenId: string | null = null,
): Promise<Preparado> {
  exigirFecha(fecha);
  await revisarReversible(asientoId);
  const id = nuevoId();
  // Each statement copies only from a posted entry, so if the entry changes state
  // between the check and the batch (a second reversal racing this one), the line copy
  // meets no header and the whole batch is refused.
  const sentencias: Sentencia[] = [
    {
      sql:
        "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, origen_id, revierte_id, moneda) " +
        `SELECT ?1, ${NUMERO_DE_ASIENTO}, ?2, ?3, 'borrador', ?4, ?5, id, moneda ` +
        "FROM zelto_asientos WHERE id = ?6 AND estado = 'mayorizado'",
      params: [id, fecha, descripcion, origen, origenId, asientoId],
    },
    avanzarAsiento(),
    {
      // Line ids of a mirror are made by the database, 16 random bytes in hexadecimal.
      sql:
        "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c, detalle) " +
        "SELECT lower(hex(randomblob(16))), ?1, orden, cuenta_id, haber_c, debe_c, detalle " +
        "FROM zelto_asiento_lineas WHERE asiento_id = ?2 ORDER BY orden",
      params: [id, asientoId],
    },
    mayorizarAsiento(id),
    {
      // The one change the database allows on a posted entry: its date, description and
      // number stay as they were.
      sql: "UPDATE zelto_asientos SET estado = 'revertido' WHERE id = ?1 AND estado = 'mayorizado'",
      params: [asientoId],
    },
  ];
  return { id, sentencias };
}
