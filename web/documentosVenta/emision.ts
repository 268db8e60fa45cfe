// Issuing invoices and credit notes: the number from its counter and the journal entry,
// written in one batch with the document's own update.
import { tomarNumero } from "../capaDatos/contadores";
import { sumarDias } from "../capaDatos/fechas";
import { nuevoId } from "../capaDatos/ids";
import { consultarUno, ejecutarLote, type Preparado, type Sentencia } from "../capaDatos/sql";
import { armarAsiento, cuentaDeRol, type LineaAsiento } from "../motorContable";
import { leerDocumento, type FilaDocumento } from "./consultas";
import { ErrorVentas, type CodigoVentas } from "./errorVentas";
import { conMotivo, guarda } from "./guarda";

// The database's own clock, as every stamp of the books is written.
export const AHORA = "strftime('%Y-%m-%dT%H:%M:%fZ','now')";

// Days an invoice without a due date gets at issue (not the payment-term setting).
const PLAZO_AL_EMITIR = 30;

// Receivable and returns on the debit side, sales by kind and VAT on the credit side:
// total + discount = gross + tax, so the entry balances by construction. A line without
// a product sells a service; the product's type is the one it has today.
export async function lineasAsientoFactura(
  facturaId: string,
  total_c: number,
  impuesto_c: number,
  descuento_c: number,
): Promise<LineaAsiento[]> {
  const brutos = await consultarUno<{ bruto_c: number; bienes_c: number }>(
    "SELECT coalesce(sum(l.subtotal_c + l.descuento_c), 0) AS bruto_c, " +
      "coalesce(sum(CASE WHEN p.tipo = 'producto' THEN l.subtotal_c + l.descuento_c ELSE 0 END), 0) AS bienes_c " +
      "FROM zelto_documento_lineas l LEFT JOIN zelto_productos p ON p.id = l.producto_id WHERE l.documento_id = ?1",
    [facturaId],
  );
  const bruto = brutos?.bruto_c ?? 0;
  const bienes = brutos?.bienes_c ?? 0;
  return [
    { cuenta_id: await cuentaDeRol("cxc"), debe_c: total_c, haber_c: 0 },
    { cuenta_id: await cuentaDeRol("devoluciones"), debe_c: descuento_c, haber_c: 0, detalle: "Descuentos" },
    { cuenta_id: await cuentaDeRol("ventas_bienes"), debe_c: 0, haber_c: bienes },
    { cuenta_id: await cuentaDeRol("ventas_servicios"), debe_c: 0, haber_c: bruto - bienes },
    { cuenta_id: await cuentaDeRol("iva_debito"), debe_c: 0, haber_c: impuesto_c },
  ];
}

// The draft as it was read: still a draft, with the client, currency, invoice referred to
// and totals its entry was built from.
function borradorIntacto(doc: FilaDocumento): Sentencia {
  return guarda(
    "EXISTS (SELECT 1 FROM zelto_documentos WHERE id = ?1 AND tipo = ?2 AND estado = 'borrador' " +
      "AND cliente_id = ?3 AND moneda = ?4 AND referencia_id IS ?5 AND total_c = ?6 AND impuesto_c = ?7 AND descuento_c = ?8)",
    [doc.id, doc.tipo, doc.cliente_id, doc.moneda, doc.referencia_id, doc.total_c, doc.impuesto_c, doc.descuento_c],
  );
}

async function borradorParaEmitir(id: string, tipo: "factura" | "nota_credito"): Promise<FilaDocumento> {
  const doc = await leerDocumento(id);
  if (doc === null || doc.tipo !== tipo) throw new ErrorVentas("no_existe");
  if (doc.estado !== "borrador") throw new ErrorVentas("documento_emitido");
  if (doc.total_c <= 0) throw new ErrorVentas("total_cero");
  return doc;
}

export async function armarEmisionFactura(id: string): Promise<Preparado> {
  const doc = await borradorParaEmitir(id, "factura");
  const asiento = armarAsiento({
    fecha: doc.fecha,
    descripcion: `Factura a ${doc.cliente}`,
    origen: "factura",
    origen_id: doc.id,
    moneda: doc.moneda,
    lineas: await lineasAsientoFactura(doc.id, doc.total_c, doc.impuesto_c, doc.descuento_c),
  });
  const numero = tomarNumero("factura");
  return {
    id: doc.id,
    sentencias: [
      borradorIntacto(doc),
      ...asiento.sentencias,
      {
        sql:
          `UPDATE zelto_documentos SET numero = ${numero.valor}, estado = 'emitida', emitido = ${AHORA}, ` +
          "vence = ?2, asiento_id = ?3 WHERE id = ?1 AND estado = 'borrador'",
        params: [doc.id, doc.vence || sumarDias(doc.fecha, PLAZO_AL_EMITIR), asiento.id],
      },
      numero.avanzar,
    ],
  };
}

// A document issued by another action in the meantime: the loser hears that it is.
async function yaEmitido(id: string): Promise<CodigoVentas | null> {
  const doc = await leerDocumento(id);
  return doc !== null && doc.estado !== "borrador" ? "documento_emitido" : null;
}

export async function emitirFactura(id: string): Promise<void> {
  await conMotivo(
    async () => ejecutarLote((await armarEmisionFactura(id)).sentencias),
    () => yaEmitido(id),
  );
}

export async function armarEmisionNotaCredito(id: string): Promise<Preparado> {
  const nota = await borradorParaEmitir(id, "nota_credito");

  // The part that lowers the invoice's balance; the rest stays as the client's credit.
  let factura: FilaDocumento | null = null;
  let rebaja = 0;
  if (nota.referencia_id) {
    factura = await leerDocumento(nota.referencia_id);
    if (
      factura === null ||
      factura.tipo !== "factura" ||
      factura.estado === "anulada" ||
      factura.estado === "borrador"
    ) {
      throw new ErrorVentas("factura_no_valida");
    }
    if (factura.moneda !== nota.moneda) throw new ErrorVentas("moneda_distinta");
    if (factura.cliente_id !== nota.cliente_id) throw new ErrorVentas("cliente_distinto");
    rebaja = Math.max(0, Math.min(nota.total_c, factura.total_c - factura.aplicado_c));
  }
  const aFavor = nota.total_c - rebaja;
  const neto = nota.total_c - nota.impuesto_c;

  const asiento = armarAsiento({
    fecha: nota.fecha,
    descripcion: `Nota de crédito a ${nota.cliente}`,
    origen: "nota_credito",
    origen_id: nota.id,
    moneda: nota.moneda,
    lineas: [
      { cuenta_id: await cuentaDeRol("devoluciones"), debe_c: neto, haber_c: 0 },
      { cuenta_id: await cuentaDeRol("iva_debito"), debe_c: nota.impuesto_c, haber_c: 0 },
      { cuenta_id: await cuentaDeRol("cxc"), debe_c: 0, haber_c: rebaja },
      { cuenta_id: await cuentaDeRol("anticipos"), debe_c: 0, haber_c: aFavor, detalle: "Saldo a favor del cliente" },
    ],
  });
  const numero = tomarNumero("nota_credito");
  const sentencias: Sentencia[] = [borradorIntacto(nota)];
  if (factura) {
    // The split between rebate and credit was worked out from this state of the invoice.
    sentencias.push(
      guarda("EXISTS (SELECT 1 FROM zelto_documentos WHERE id = ?1 AND estado = ?2 AND aplicado_c = ?3)", [
        factura.id,
        factura.estado,
        factura.aplicado_c,
      ]),
    );
  }
  sentencias.push(...asiento.sentencias);
  // The application goes first: what a note has given is the sum of the applications it
  // made, and the database holds the note's applied part to that sum as it is issued.
  if (factura && rebaja > 0) {
    sentencias.push(
      {
        // The application made at issue carries the note's own entry.
        sql:
          "INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, monto_c, fecha, asiento_id) " +
          "VALUES (?1, ?2, ?3, 'nota_credito', ?4, ?5, ?6, ?7)",
        params: [nuevoId(), nota.cliente_id, factura.id, nota.id, rebaja, nota.fecha, asiento.id],
      },
      aplicarAFactura(factura.id, rebaja),
    );
  }
  sentencias.push({
    sql:
      `UPDATE zelto_documentos SET numero = ${numero.valor}, estado = 'emitida', emitido = ${AHORA}, ` +
      "aplicado_c = ?2, asiento_id = ?3 WHERE id = ?1 AND estado = 'borrador'",
    params: [nota.id, rebaja, asiento.id],
  });
  sentencias.push(numero.avanzar);
  return { id: nota.id, sentencias };
}

export async function emitirNotaCredito(id: string): Promise<void> {
  await conMotivo(
    async () => ejecutarLote((await armarEmisionNotaCredito(id)).sentencias),
    () => yaEmitido(id),
  );
}

// The invoice's settled part grows, and the invoice is paid once it reaches the total;
// the database refuses a settled part above the total.
export function aplicarAFactura(facturaId: string, monto_c: number): Sentencia {
  return {
    sql:
      "UPDATE zelto_documentos SET aplicado_c = aplicado_c + ?2, " +
      "estado = CASE WHEN aplicado_c + ?2 >= total_c THEN 'pagada' ELSE estado END " +
      "WHERE id = ?1 AND tipo = 'factura' AND estado = 'emitida'",
    params: [facturaId, monto_c],
  };
}
