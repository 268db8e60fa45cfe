// Reading sales documents and their lines, as the lists, the editor and the actions
// use them.
import { conLimite } from "../capaDatos/porPartes";
import { consultar, consultarUno } from "../capaDatos/sql";
import type { EstadoDocumento, TipoDocumento } from "./estados";

export interface FilaDocumento {
  id: string;
  tipo: TipoDocumento;
  numero: string | null;
  cliente_id: string;
  cliente: string;
  proyecto_id: string | null;
  fecha: string;
  vence: string | null;
  moneda: string;
  tipo_cambio: number;
  estado: EstadoDocumento;
  subtotal_c: number;
  descuento_c: number;
  impuesto_c: number;
  total_c: number;
  aplicado_c: number;
  referencia_id: string | null;
  notas: string | null;
  terminos: string | null;
  motivo: string | null;
  recordatorio: string | null;
  emitido: string | null;
}

export interface FilaLinea {
  id: string;
  documento_id: string;
  orden: number;
  producto_id: string | null;
  descripcion: string;
  cantidad: number;
  precio_c: number;
  descuento_pct: number;
  impuesto_id: string | null;
  tasa: number;
  bruto_c: number;
  subtotal_c: number;
  descuento_c: number;
  impuesto_c: number;
  total_c: number;
  // The product's type today; a line without a product is a service.
  tipo: "producto" | "servicio";
}

const COLUMNAS =
  "SELECT d.id, d.tipo, d.numero, d.cliente_id, c.nombre AS cliente, d.proyecto_id, d.fecha, d.vence, d.moneda, " +
  "d.tipo_cambio, d.estado, d.subtotal_c, d.descuento_c, d.impuesto_c, d.total_c, d.aplicado_c, d.referencia_id, " +
  "d.notas, d.terminos, d.motivo, d.recordatorio, d.emitido " +
  "FROM zelto_documentos d JOIN zelto_clientes c ON c.id = d.cliente_id ";

// One kind of document (?1), newest first: by issue, or by creation while not issued.
// The storage order settles two made in one moment, so the first rows and the whole list
// agree row for row.
export const SQL_DOCUMENTOS = `${COLUMNAS}WHERE d.tipo = ?1 ORDER BY coalesce(d.emitido, d.creado) DESC, d.fecha DESC, d.rowid DESC`;

// With `limite`, the first rows only.
export function listarDocumentos(tipo: TipoDocumento, limite?: number): Promise<FilaDocumento[]> {
  return consultar<FilaDocumento>(...conLimite(SQL_DOCUMENTOS, [tipo], limite));
}

export function leerDocumento(id: string): Promise<FilaDocumento | null> {
  return consultarUno<FilaDocumento>(`${COLUMNAS}WHERE d.id = ?1`, [id]);
}

export function leerLineas(documentoId: string): Promise<FilaLinea[]> {
  return consultar<FilaLinea>(
    "SELECT l.id, l.documento_id, l.orden, l.producto_id, l.descripcion, l.cantidad, l.precio_c, l.descuento_pct, " +
      "l.impuesto_id, l.tasa, l.subtotal_c + l.descuento_c AS bruto_c, l.subtotal_c, l.descuento_c, l.impuesto_c, " +
      "l.total_c, coalesce(p.tipo, 'servicio') AS tipo " +
      "FROM zelto_documento_lineas l LEFT JOIN zelto_productos p ON p.id = l.producto_id " +
      "WHERE l.documento_id = ?1 ORDER BY l.orden",
    [documentoId],
  );
}

// Issued invoices that still carry a balance, the oldest due first.
export function listarFacturasAbiertas(): Promise<FilaDocumento[]> {
  return consultar<FilaDocumento>(
    `${COLUMNAS}WHERE d.tipo = 'factura' AND d.estado = 'emitida' AND d.total_c > d.aplicado_c ` +
      "ORDER BY d.vence, d.fecha",
  );
}
