// Quotes: moving them through their states and turning one into a draft invoice.
import { fechaDeHoy, sumarDias } from "../capaDatos/fechas";
import { consultarUno, ejecutarLote, type Preparado } from "../capaDatos/sql";
import { leerDocumento, leerLineas } from "./consultas";
import { ErrorVentas } from "./errorVentas";
import { conMotivo, guarda } from "./guarda";
import { armarDocumento } from "./guardar";

export type EstadoCotizacion = "enviada" | "aceptada" | "rechazada";

// The states each target may be reached from.
const DESDE: Readonly<Record<EstadoCotizacion, readonly string[]>> = {
  enviada: ["borrador"],
  aceptada: ["enviada", "borrador"],
  rechazada: ["enviada", "borrador"],
};

// From a state not allowed for the target nothing changes and nothing is reported.
export async function cambiarEstadoCotizacion(id: string, nuevo: EstadoCotizacion): Promise<void> {
  const desde = DESDE[nuevo];
  if (!desde) return;
  await ejecutarLote([
    {
      sql:
        "UPDATE zelto_documentos SET estado = ?2 WHERE id = ?1 AND tipo = 'cotizacion' " +
        `AND estado IN (${desde.map((e) => `'${e}'`).join(",")})`,
      params: [id, nuevo],
    },
  ]);
}

const PLAZO_SIN_CREDITO = 30;

// The new invoice and the quote's change travel in one batch: a failure leaves the quote
// convertible and no invoice, and a second conversion finds the quote converted.
export async function armarConversion(id: string, hoy: string = fechaDeHoy()): Promise<Preparado> {
  const cotizacion = await leerDocumento(id);
  if (cotizacion === null || cotizacion.tipo !== "cotizacion") throw new ErrorVentas("no_existe");
  if (cotizacion.estado === "facturada" || cotizacion.estado === "rechazada") {
    throw new ErrorVentas("no_se_puede_convertir");
  }
  const lineas = await leerLineas(id);
  const cliente = await consultarUno<{ dias_credito: number | null }>(
    "SELECT dias_credito FROM zelto_clientes WHERE id = ?1",
    [cotizacion.cliente_id],
  );
  const dias = cliente?.dias_credito ? cliente.dias_credito : PLAZO_SIN_CREDITO;
  const factura = await armarDocumento({
    tipo: "factura",
    cliente_id: cotizacion.cliente_id,
    proyecto_id: cotizacion.proyecto_id,
    fecha: hoy,
    vence: sumarDias(hoy, dias),
    moneda: cotizacion.moneda,
    tipo_cambio: cotizacion.tipo_cambio,
    referencia_id: cotizacion.id,
    notas: cotizacion.notas,
    terminos: cotizacion.terminos,
    // Each line keeps the rate it was quoted with; no rate is read again.
    lineas: lineas.map((l) => ({
      producto_id: l.producto_id,
      descripcion: l.descripcion,
      cantidad: l.cantidad,
      precio_c: l.precio_c,
      descuento_pct: l.descuento_pct,
      impuesto_id: l.impuesto_id,
      tasa: l.tasa,
    })),
  });
  return {
    id: factura.id,
    sentencias: [
      guarda(
        "EXISTS (SELECT 1 FROM zelto_documentos WHERE id = ?1 AND tipo = 'cotizacion' " +
          "AND estado NOT IN ('facturada','rechazada'))",
        [id],
      ),
      ...factura.sentencias,
      { sql: "UPDATE zelto_documentos SET estado = 'facturada' WHERE id = ?1", params: [id] },
    ],
  };
}

// Returns the new invoice's id.
export async function convertirCotizacion(id: string): Promise<string> {
  return conMotivo(
    async () => {
      const { id: facturaId, sentencias } = await armarConversion(id);
      await ejecutarLote(sentencias);
      return facturaId;
    },
    async () => {
      const cotizacion = await leerDocumento(id);
      const cerrada = cotizacion?.estado === "facturada" || cotizacion?.estado === "rechazada";
      return cerrada ? "no_se_puede_convertir" : null;
    },
  );
}
