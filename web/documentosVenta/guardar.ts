// Saving a sales document while it is still open (a draft, or a quote that was not
// converted), and deleting drafts and rejected quotes.
import { tomarNumero } from "../capaDatos/contadores";
import { exigirFecha } from "../capaDatos/fechas";
import { exigirLargo } from "../capaDatos/largos";
import { nuevoId } from "../capaDatos/ids";
import { consultarUno, ejecutarLote, type Preparado, type Sentencia } from "../capaDatos/sql";
import { textoONulo } from "../maestros";
import { ErrorVentas } from "./errorVentas";
import { ESTADOS_ABIERTOS, type TipoDocumento } from "./estados";
import { guarda } from "./guarda";
import { LARGOS_EDITOR } from "./editor";
import { sumarLineas, validarLineas, type EntradaLinea } from "./lineas";

export interface EntradaDocumento {
  // Absent for a new document; given, the document is replaced.
  id?: string | null;
  tipo: TipoDocumento;
  cliente_id: string | null;
  proyecto_id?: string | null;
  fecha: string;
  vence?: string | null;
  moneda: string;
  tipo_cambio?: number | null;
  referencia_id?: string | null;
  notas?: string | null;
  terminos?: string | null;
  motivo?: string | null;
  lineas: EntradaLinea[];
}

function nuloSiVacio(valor: string | null | undefined): string | null {
  return valor === undefined || valor === null || valor === "" ? null : valor;
}

const ABIERTOS_SQL = ESTADOS_ABIERTOS.map((e) => `'${e}'`).join(",");

// An invoice or credit note is replaced only as a draft; a quote in any open state.
const REEMPLAZABLE = `estado IN (${ABIERTOS_SQL}) AND (tipo = 'cotizacion' OR estado = 'borrador')`;

export async function armarDocumento(entrada: EntradaDocumento): Promise<Preparado> {
  if (!entrada.cliente_id) throw new ErrorVentas("cliente_requerido");
  exigirFecha(entrada.fecha);
  if (entrada.tipo !== "nota_credito" && nuloSiVacio(entrada.vence) !== null) exigirFecha(entrada.vence);
  exigirLargo(
    [entrada.notas, LARGOS_EDITOR.notas],
    [entrada.terminos, LARGOS_EDITOR.terminos],
    [entrada.motivo, LARGOS_EDITOR.motivo],
    ...entrada.lineas.map((l) => [l.descripcion, LARGOS_EDITOR.descripcion] as const),
  );
  const lineas = validarLineas(entrada.lineas);
  const totales = sumarLineas(lineas);
  if (totales.demasiadoGrande) throw new ErrorVentas("monto_demasiado_grande");
  const tipoCambio =
    typeof entrada.tipo_cambio === "number" && Number.isFinite(entrada.tipo_cambio) && entrada.tipo_cambio > 0
      ? entrada.tipo_cambio
      : 1;
  // A replaced document keeps its type whatever the input says.
  let tipo = entrada.tipo;
  if (entrada.id) {
    const actual = await consultarUno<{ estado: string; tipo: TipoDocumento }>(
      "SELECT estado, tipo FROM zelto_documentos WHERE id = ?1",
      [entrada.id],
    );
    if (actual === null) throw new ErrorVentas("no_existe");
    const abierto = (ESTADOS_ABIERTOS as readonly string[]).includes(actual.estado);
    if (!abierto || (actual.tipo !== "cotizacion" && actual.estado !== "borrador")) {
      throw new ErrorVentas("documento_emitido");
    }
    tipo = actual.tipo;
  }
  const campos = [
    entrada.cliente_id,
    nuloSiVacio(entrada.proyecto_id),
    entrada.fecha,
    // A credit note has no due date.
    tipo === "nota_credito" ? null : nuloSiVacio(entrada.vence),
    entrada.moneda,
    tipoCambio,
    totales.subtotal_c,
    totales.descuento_c,
    totales.impuesto_c,
    totales.total_c,
    nuloSiVacio(entrada.referencia_id),
    textoONulo(entrada.notas),
    textoONulo(entrada.terminos),
    textoONulo(entrada.motivo),
  ];

  const sentencias: Sentencia[] = [];
  let id: string;
  if (entrada.id) {
    id = entrada.id;
    sentencias.push(
      guarda(`EXISTS (SELECT 1 FROM zelto_documentos WHERE id = ?1 AND ${REEMPLAZABLE})`, [id]),
      { sql: "DELETE FROM zelto_documento_lineas WHERE documento_id = ?1", params: [id] },
      {
        // Type, number and state stay as they are.
        sql:
          "UPDATE zelto_documentos SET cliente_id = ?2, proyecto_id = ?3, fecha = ?4, vence = ?5, moneda = ?6, " +
          "tipo_cambio = ?7, subtotal_c = ?8, descuento_c = ?9, impuesto_c = ?10, total_c = ?11, referencia_id = ?12, " +
          "notas = ?13, terminos = ?14, motivo = ?15 WHERE id = ?1",
        params: [id, ...campos],
      },
    );
  } else {
    id = nuevoId();
    // A quote is numbered when it is first saved; invoices and credit notes at issue.
    const numero = tipo === "cotizacion" ? tomarNumero("cotizacion") : null;
    sentencias.push({
      sql:
        "INSERT INTO zelto_documentos (id, tipo, numero, cliente_id, proyecto_id, fecha, vence, moneda, tipo_cambio, " +
        "subtotal_c, descuento_c, impuesto_c, total_c, referencia_id, notas, terminos, motivo, estado) " +
        `VALUES (?1, ?2, ${numero ? numero.valor : "NULL"}, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, 'borrador')`,
      params: [id, tipo, ...campos],
    });
    if (numero) sentencias.push(numero.avanzar);
  }

  lineas.forEach((l, orden) => {
    sentencias.push({
      sql:
        "INSERT INTO zelto_documento_lineas (id, documento_id, orden, producto_id, descripcion, cantidad, precio_c, " +
        "descuento_pct, impuesto_id, tasa, subtotal_c, descuento_c, impuesto_c, total_c) " +
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)",
      params: [
        nuevoId(),
        id,
        orden,
        nuloSiVacio(l.producto_id),
        l.descripcion.trim(),
        l.cantidad,
        l.precio_c,
        l.descuento_pct,
        nuloSiVacio(l.impuesto_id),
        l.tasa,
        l.subtotal_c,
        l.descuento_c,
        l.impuesto_c,
        l.total_c,
      ],
    });
  });
  return { id, sentencias };
}

export async function guardarDocumento(entrada: EntradaDocumento): Promise<string> {
  const { id, sentencias } = await armarDocumento(entrada);
  await ejecutarLote(sentencias);
  return id;
}

// Only a draft or a rejected quote goes, its lines with it; anything else stays quietly.
// A draft invoice made from a quote gives the quote back, in the same batch, as it was
// when it could be converted: the conversion is offered on an accepted quote, and
// turning it into an invoice meant the client had accepted it. The quote is put back
// first, while the invoice that names it still exists.
export function armarBorrado(id: string): Sentencia[] {
  return [
    {
      sql:
        "UPDATE zelto_documentos SET estado = 'aceptada' WHERE tipo = 'cotizacion' AND estado = 'facturada' " +
        "AND id = (SELECT referencia_id FROM zelto_documentos WHERE id = ?1 AND tipo = 'factura' AND estado = 'borrador')",
      params: [id],
    },
    { sql: "DELETE FROM zelto_documentos WHERE id = ?1 AND estado IN ('borrador','rechazada')", params: [id] },
  ];
}

export async function borrarDocumento(id: string): Promise<void> {
  await ejecutarLote(armarBorrado(id));
}
