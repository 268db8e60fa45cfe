// Voiding issued invoices and credit notes: the document stays, marked "anulada", and
// its entries are cancelled by mirror entries in the same batch. A draft is deleted.
import { exigirFecha, fechaDeHoy } from "../capaDatos/fechas";
import { consultar, consultarUno, ejecutarLote, type Preparado, type Sentencia } from "../capaDatos/sql";
import { textoONulo } from "../maestros";
import { armarReversa } from "../motorContable";
import { AHORA } from "./emision";
import { ErrorVentas, type CodigoVentas } from "./errorVentas";
import { conMotivo, guarda } from "./guarda";
import { armarBorrado } from "./guardar";

// The invoice gives back what an undone application had settled, and is no longer paid.
export function deshacerEnFactura(facturaId: string, monto_c: number): Sentencia {
  return {
    sql:
      "UPDATE zelto_documentos SET aplicado_c = aplicado_c - ?2, " +
      "estado = CASE WHEN estado = 'pagada' THEN 'emitida' ELSE estado END WHERE id = ?1",
    params: [facturaId, monto_c],
  };
}

function descripcionDeAnulacion(motivo: string, siVacio: string): string {
  return `Anulación: ${textoONulo(motivo) ?? siVacio}`;
}

export async function armarAnulacionFactura(
  id: string,
  motivo: string,
  fecha: string = fechaDeHoy(),
): Promise<Preparado> {
  exigirFecha(fecha);
  const f = await consultarUno<{ estado: string; tipo: string; aplicado_c: number; asiento_id: string | null }>(
    "SELECT estado, tipo, aplicado_c, asiento_id FROM zelto_documentos WHERE id = ?1",
    [id],
  );
  if (f === null || f.tipo !== "factura") throw new ErrorVentas("no_existe");
  if (f.estado === "borrador") return { id, sentencias: armarBorrado(id) };
  if (f.estado !== "emitida") throw new ErrorVentas("no_se_puede_anular");
  if (f.aplicado_c > 0) throw new ErrorVentas("tiene_cobros");

  const sentencias: Sentencia[] = [
    // A collection or credit recorded since the check would be left on a voided invoice.
    guarda("EXISTS (SELECT 1 FROM zelto_documentos WHERE id = ?1 AND estado = 'emitida' AND aplicado_c = 0)", [id]),
  ];
  let reversaId: string | null = null;
  if (f.asiento_id) {
    const reversa = await armarReversa(
      f.asiento_id,
      fecha,
      descripcionDeAnulacion(motivo, "factura anulada"),
      "factura_anulada",
      id,
    );
    reversaId = reversa.id;
    sentencias.push(...reversa.sentencias);
  }
  sentencias.push({
    sql:
      `UPDATE zelto_documentos SET estado = 'anulada', motivo = ?2, anulado = ${AHORA}, asiento_anulacion_id = ?3 ` +
      "WHERE id = ?1 AND estado = 'emitida'",
    params: [id, textoONulo(motivo), reversaId],
  });
  return { id, sentencias };
}

// What a void that lost to another action finds: the document voided (or otherwise
// closed) already, or an invoice that took a collection or credit in the meantime.
async function porQueNoSeAnula(id: string, aplicadoAntes: number | null): Promise<CodigoVentas | null> {
  const doc = await consultarUno<{ estado: string; tipo: string; aplicado_c: number }>(
    "SELECT estado, tipo, aplicado_c FROM zelto_documentos WHERE id = ?1",
    [id],
  );
  if (doc === null) return null;
  if (doc.estado !== "emitida") return "no_se_puede_anular";
  if (doc.tipo === "factura" && doc.aplicado_c > 0) return "tiene_cobros";
  if (aplicadoAntes !== null && doc.aplicado_c !== aplicadoAntes) return "no_se_puede_anular";
  return null;
}

export async function anularFactura(id: string, motivo: string, fecha: string = fechaDeHoy()): Promise<void> {
  await conMotivo(
    async () => ejecutarLote((await armarAnulacionFactura(id, motivo, fecha)).sentencias),
    () => porQueNoSeAnula(id, null),
  );
}

interface AplicacionActiva {
  id: string;
  documento_id: string;
  monto_c: number;
  asiento_id: string | null;
}

// Undoes every application of the note (at issue and later as customer credit), mirrors
// each entry once, the note's own included, and leaves the note with nothing applied.
// A note in any state but draft or issued ends quietly with an empty batch.
export async function armarAnulacionNotaCredito(
  id: string,
  motivo: string,
  fecha: string = fechaDeHoy(),
): Promise<Preparado> {
  exigirFecha(fecha);
  const nota = await consultarUno<{ estado: string; aplicado_c: number; asiento_id: string | null }>(
    "SELECT estado, aplicado_c, asiento_id FROM zelto_documentos WHERE id = ?1 AND tipo = 'nota_credito'",
    [id],
  );
  if (nota === null) throw new ErrorVentas("no_existe");
  if (nota.estado === "borrador") return { id, sentencias: armarBorrado(id) };
  if (nota.estado !== "emitida") return { id, sentencias: [] };

  const aplicaciones = await consultar<AplicacionActiva>(
    "SELECT id, documento_id, monto_c, asiento_id FROM zelto_aplicaciones " +
      "WHERE origen = 'nota_credito' AND origen_id = ?1 AND anulado IS NULL ORDER BY creado, id",
    [id],
  );
  const sentencias: Sentencia[] = [
    // An application made since the read would survive the void; the note's applied part
    // is the sum of its applications, so an unchanged one means none was added.
    guarda("EXISTS (SELECT 1 FROM zelto_documentos WHERE id = ?1 AND estado = 'emitida' AND aplicado_c = ?2)", [
      id,
      nota.aplicado_c,
    ]),
  ];
  // The application made at issue carries the note's own entry, which is mirrored once
  // below with the note; a second mirror of one entry would fail the whole void.
  const revertidos = new Set<string>(nota.asiento_id ? [nota.asiento_id] : []);
  for (const a of aplicaciones) {
    sentencias.push(
      { sql: `UPDATE zelto_aplicaciones SET anulado = ${AHORA} WHERE id = ?1 AND anulado IS NULL`, params: [a.id] },
      deshacerEnFactura(a.documento_id, a.monto_c),
    );
    if (a.asiento_id && !revertidos.has(a.asiento_id)) {
      revertidos.add(a.asiento_id);
      const reversa = await armarReversa(
        a.asiento_id,
        fecha,
        "Anulación de nota de crédito",
        "nota_credito_anulada",
        id,
      );
      sentencias.push(...reversa.sentencias);
    }
  }
  let reversaId: string | null = null;
  if (nota.asiento_id) {
    const reversa = await armarReversa(
      nota.asiento_id,
      fecha,
      descripcionDeAnulacion(motivo, "nota de crédito anulada"),
      "nota_credito_anulada",
      id,
    );
    reversaId = reversa.id;
    sentencias.push(...reversa.sentencias);
  }
  sentencias.push({
    sql:
      "UPDATE zelto_documentos SET estado = 'anulada', motivo = ?2, anulado = " +
      `${AHORA}, asiento_anulacion_id = ?3, aplicado_c = 0 WHERE id = ?1 AND estado = 'emitida'`,
    params: [id, textoONulo(motivo), reversaId],
  });
  return { id, sentencias };
}

// A void that meets the note voided by another one (its reversal already made, its
// state moved on) answers the sales text, not the ledger engine's.
export async function anularNotaCredito(id: string, motivo: string, fecha: string = fechaDeHoy()): Promise<void> {
  const antes = await consultarUno<{ aplicado_c: number }>("SELECT aplicado_c FROM zelto_documentos WHERE id = ?1", [
    id,
  ]);
  await conMotivo(
    async () => ejecutarLote((await armarAnulacionNotaCredito(id, motivo, fecha)).sentencias),
    () => porQueNoSeAnula(id, antes?.aplicado_c ?? null),
  );
}
