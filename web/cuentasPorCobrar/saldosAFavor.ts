// Customer credit: what an issued credit note has left, and its use to settle another
// open invoice of the same client and currency.
import { exigirFecha, fechaDeHoy } from "../capaDatos/fechas";
import { nuevoId } from "../capaDatos/ids";
import { consultar, ejecutarLote, type Preparado } from "../capaDatos/sql";
import { aplicarAFactura, conMotivo, ErrorVentas, guarda, leerDocumento } from "../documentosVenta";
import { armarAsiento, cuentaDeRol } from "../motorContable";

export interface SaldoAFavor {
  nota_id: string;
  numero: string | null;
  cliente_id: string;
  cliente: string;
  moneda: string;
  original_c: number;
  disponible_c: number;
  fecha: string;
}

export function listarSaldosAFavor(): Promise<SaldoAFavor[]> {
  return consultar<SaldoAFavor>(
    "SELECT d.id AS nota_id, d.numero, d.cliente_id, c.nombre AS cliente, d.moneda, d.total_c AS original_c, " +
      "d.total_c - d.aplicado_c AS disponible_c, d.fecha " +
      "FROM zelto_documentos d JOIN zelto_clientes c ON c.id = d.cliente_id " +
      "WHERE d.tipo = 'nota_credito' AND d.estado = 'emitida' AND d.total_c > d.aplicado_c ORDER BY d.fecha, d.numero",
  );
}

// As much as both the note's credit and the invoice's balance allow; the id is the
// application's.
export async function armarAplicacionSaldo(
  notaId: string,
  facturaId: string,
  fecha: string = fechaDeHoy(),
): Promise<Preparado> {
  exigirFecha(fecha);
  const nota = await leerDocumento(notaId);
  if (nota === null || nota.tipo !== "nota_credito" || nota.estado !== "emitida") throw new ErrorVentas("no_existe");
  const factura = await leerDocumento(facturaId);
  if (factura === null || factura.tipo !== "factura" || factura.estado !== "emitida") {
    throw new ErrorVentas("factura_no_cobrable");
  }
  if (nota.cliente_id !== factura.cliente_id) throw new ErrorVentas("cliente_distinto");
  if (nota.moneda !== factura.moneda) throw new ErrorVentas("moneda_distinta");
  const monto = Math.min(nota.total_c - nota.aplicado_c, factura.total_c - factura.aplicado_c);
  if (monto <= 0) throw new ErrorVentas("sin_saldo");

  const asiento = armarAsiento({
    fecha,
    descripcion: `Saldo a favor de ${nota.numero ?? ""} aplicado a ${factura.numero ?? ""}`,
    origen: "saldo_favor",
    origen_id: nota.id,
    moneda: factura.moneda,
    lineas: [
      { cuenta_id: await cuentaDeRol("anticipos"), debe_c: monto, haber_c: 0 },
      { cuenta_id: await cuentaDeRol("cxc"), debe_c: 0, haber_c: monto },
    ],
  });
  const id = nuevoId();
  return {
    id,
    sentencias: [
      // Both balances as they were read: a second use of the same credit, or another
      // settlement of the invoice, landing first makes this batch fail whole.
      guarda(
        "EXISTS (SELECT 1 FROM zelto_documentos WHERE id = ?1 AND estado = 'emitida' AND total_c - aplicado_c >= ?3) " +
          "AND EXISTS (SELECT 1 FROM zelto_documentos WHERE id = ?2 AND estado = 'emitida' AND total_c - aplicado_c >= ?3)",
        [nota.id, factura.id, monto],
      ),
      ...asiento.sentencias,
      {
        sql:
          "INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, monto_c, fecha, asiento_id) " +
          "VALUES (?1, ?2, ?3, 'nota_credito', ?4, ?5, ?6, ?7)",
        params: [id, factura.cliente_id, factura.id, nota.id, monto, fecha, asiento.id],
      },
      // The note stays issued while its credit is used.
      {
        sql: "UPDATE zelto_documentos SET aplicado_c = aplicado_c + ?2 WHERE id = ?1 AND estado = 'emitida'",
        params: [nota.id, monto],
      },
      aplicarAFactura(factura.id, monto),
    ],
  };
}

export async function aplicarSaldoAFavor(
  notaId: string,
  facturaId: string,
  fecha: string = fechaDeHoy(),
): Promise<void> {
  // The invoice settled, or the credit or the balance changed, by another action in the
  // meantime: said in the words of a collection.
  const [notaAntes, facturaAntes] = await Promise.all([leerDocumento(notaId), leerDocumento(facturaId)]);
  await conMotivo(
    async () => ejecutarLote((await armarAplicacionSaldo(notaId, facturaId, fecha)).sentencias),
    async () => {
      const [nota, factura] = await Promise.all([leerDocumento(notaId), leerDocumento(facturaId)]);
      if (factura === null || nota === null || notaAntes === null || facturaAntes === null) return null;
      if (factura.estado !== "emitida") return "factura_no_cobrable";
      const cambio = nota.aplicado_c !== notaAntes.aplicado_c || factura.aplicado_c !== facturaAntes.aplicado_c;
      return cambio ? "monto_mayor_que_saldo" : null;
    },
  );
}
