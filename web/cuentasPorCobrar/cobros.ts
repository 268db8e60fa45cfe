// Collections: what a client paid against one issued invoice, posted with its entry,
// written as an income movement of the account that received it and as the invoice's
// application, all in one batch; and their void by a mirror entry.
import { exigirFecha, fechaDeHoy } from "../capaDatos/fechas";
import { nuevoId } from "../capaDatos/ids";
import { conLimite } from "../capaDatos/porPartes";
import { consultar, consultarUno, ejecutarLote, type Preparado, type Sentencia } from "../capaDatos/sql";
import {
  AHORA,
  aplicarAFactura,
  conMotivo,
  deshacerEnFactura,
  ErrorVentas,
  guarda,
  leerDocumento,
  type CodigoVentas,
} from "../documentosVenta";
import { textoONulo } from "../maestros";
import { armarAsiento, armarReversa, cuentaDeRol } from "../motorContable";
import { anularMovimientos, insertarMovimiento, leerCuentaBanco } from "../tesoreria";

// Stored as written whatever the language; each has its text under cobros.metodos.
export const metodosCobro = ["Transferencia", "SINPE Móvil", "Efectivo", "Tarjeta", "Cheque", "Otro"] as const;

// A method's text key is its value without what is not an ASCII letter or digit
// ("SINPE Móvil" → "SINPEMvil").
export function claveDeMetodo(metodo: string): string {
  return `cobros.metodos.${metodo.replace(/[^A-Za-z0-9]/g, "")}`;
}

export interface CobroNuevo {
  documento_id: string;
  fecha: string;
  monto_c: number;
  cuenta_banco_id: string;
  metodo: string;
  referencia?: string | null;
  notas?: string | null;
  // The person confirms the payment really came in.
  confirmado: boolean;
}

export interface CobroArmado {
  // The collection's id, as every builder names the record it creates.
  id: string;
  cobroId: string;
  movimientoId: string;
  sentencias: Sentencia[];
}

function enBlanco(texto: string | null | undefined): boolean {
  return textoONulo(texto) === null;
}

// The one way a collection is written; the reconciliation adds its own statements to
// these and gives the id of the movement it will match.
export async function armarCobro(cobro: CobroNuevo, movimientoId: string = nuevoId()): Promise<CobroArmado> {
  if (cobro.confirmado !== true) throw new ErrorVentas("cobro_sin_confirmar");
  exigirFecha(cobro.fecha);
  if (!Number.isSafeInteger(cobro.monto_c) || cobro.monto_c <= 0) throw new ErrorVentas("monto_invalido");
  if (enBlanco(cobro.metodo) && enBlanco(cobro.referencia) && enBlanco(cobro.notas)) {
    throw new ErrorVentas("cobro_sin_referencia");
  }
  const factura = await leerDocumento(cobro.documento_id);
  if (factura === null || factura.tipo !== "factura" || factura.estado !== "emitida") {
    throw new ErrorVentas("factura_no_cobrable");
  }
  // A collection never pays more than what is owed: customer credit comes only from
  // credit notes.
  if (cobro.monto_c > factura.total_c - factura.aplicado_c) throw new ErrorVentas("monto_mayor_que_saldo");
  const cuenta = await leerCuentaBanco(cobro.cuenta_banco_id);
  if (cuenta === null || cuenta.activa !== 1) throw new ErrorVentas("cuenta_requerida");
  if (cuenta.moneda !== factura.moneda) throw new ErrorVentas("moneda_distinta");

  const cobroId = nuevoId();
  const numero = factura.numero ?? "";
  const asiento = armarAsiento({
    fecha: cobro.fecha,
    descripcion: `Cobro de ${numero} · ${factura.cliente}`,
    origen: "cobro",
    origen_id: cobroId,
    moneda: factura.moneda,
    lineas: [
      { cuenta_id: cuenta.cuenta_contable_id, debe_c: cobro.monto_c, haber_c: 0 },
      { cuenta_id: await cuentaDeRol("cxc"), debe_c: 0, haber_c: cobro.monto_c },
    ],
  });
  const referencia = textoONulo(cobro.referencia);
  const sentencias: Sentencia[] = [
    // The balance was checked before the batch; another collection of the same invoice
    // may have landed since, and this one must then not be written at all.
    guarda(
      "EXISTS (SELECT 1 FROM zelto_documentos WHERE id = ?1 AND tipo = 'factura' AND estado = 'emitida' " +
        "AND total_c - aplicado_c >= ?2)",
      [factura.id, cobro.monto_c],
    ),
    ...asiento.sentencias,
    {
      sql:
        "INSERT INTO zelto_cobros (id, cliente_id, fecha, monto_c, moneda, tipo_cambio, metodo, referencia, " +
        "cuenta_banco_id, notas, asiento_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
      params: [
        cobroId,
        factura.cliente_id,
        cobro.fecha,
        cobro.monto_c,
        factura.moneda,
        factura.tipo_cambio,
        (cobro.metodo ?? "").trim(),
        referencia,
        cobro.cuenta_banco_id,
        textoONulo(cobro.notas),
        asiento.id,
      ],
    },
    {
      sql:
        "INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, monto_c, fecha, asiento_id) " +
        "VALUES (?1, ?2, ?3, 'cobro', ?4, ?5, ?6, ?7)",
      params: [nuevoId(), factura.cliente_id, factura.id, cobroId, cobro.monto_c, cobro.fecha, asiento.id],
    },
    aplicarAFactura(factura.id, cobro.monto_c),
    insertarMovimiento({
      id: movimientoId,
      cuenta_banco_id: cobro.cuenta_banco_id,
      fecha: cobro.fecha,
      tipo: "ingreso",
      monto_c: cobro.monto_c,
      descripcion: `Cobro ${numero} · ${factura.cliente}`,
      referencia,
      categoria_id: "cat-ventas",
      origen: "cobro",
      origen_id: cobroId,
      asiento_id: asiento.id,
    }),
  ];
  return { id: cobroId, cobroId, movimientoId, sentencias };
}

// Returns the collection's id.
// A collection that lost to another settlement of the invoice (a collection, a credit,
// a void) says whether the invoice can still be collected and for how much.
export async function registrarCobro(cobro: CobroNuevo): Promise<string> {
  return conMotivo(
    async () => {
      const { cobroId, sentencias } = await armarCobro(cobro);
      await ejecutarLote(sentencias);
      return cobroId;
    },
    () => porQueNoSeCobra(cobro.documento_id, cobro.monto_c),
  );
}

// What keeps an invoice, as it is now, from taking `monto_c`; null when nothing does.
export async function porQueNoSeCobra(facturaId: string, monto_c: number): Promise<CodigoVentas | null> {
  const factura = await leerDocumento(facturaId);
  if (factura === null) return null;
  if (factura.tipo !== "factura" || factura.estado !== "emitida") return "factura_no_cobrable";
  return monto_c > factura.total_c - factura.aplicado_c ? "monto_mayor_que_saldo" : null;
}

export interface FilaCobro {
  id: string;
  fecha: string;
  cliente: string;
  factura: string | null;
  documento_id: string | null;
  metodo: string;
  referencia: string | null;
  monto_c: number;
  moneda: string;
  anulado: string | null;
  cuenta: string;
}

// Every collection, newest first. The storage order settles two made in one moment, so
// the first rows and the whole list agree row for row.
export const SQL_COBROS =
  "SELECT co.id, co.fecha, cl.nombre AS cliente, d.numero AS factura, ap.documento_id, co.metodo, co.referencia, " +
  "co.monto_c, co.moneda, co.anulado, cb.nombre AS cuenta " +
  "FROM zelto_cobros co JOIN zelto_clientes cl ON cl.id = co.cliente_id " +
  "JOIN zelto_cuentas_banco cb ON cb.id = co.cuenta_banco_id " +
  "LEFT JOIN zelto_aplicaciones ap ON ap.id = (SELECT id FROM zelto_aplicaciones " +
  "WHERE origen = 'cobro' AND origen_id = co.id ORDER BY creado, id LIMIT 1) " +
  "LEFT JOIN zelto_documentos d ON d.id = ap.documento_id " +
  "ORDER BY co.fecha DESC, co.creado DESC, co.rowid DESC";

// With `limite`, the first rows only.
export function listarCobros(limite?: number): Promise<FilaCobro[]> {
  return consultar<FilaCobro>(...conLimite(SQL_COBROS, [], limite));
}

// The collection, its application and its movement stay, marked voided; the invoice gets
// its balance back. An absent or already voided collection ends quietly.
export async function armarAnulacionCobro(id: string, fecha: string = fechaDeHoy()): Promise<Preparado> {
  const cobro = await consultarUno<{ asiento_id: string | null; anulado: string | null; monto_c: number }>(
    "SELECT asiento_id, anulado, monto_c FROM zelto_cobros WHERE id = ?1",
    [id],
  );
  if (cobro === null || cobro.anulado !== null) return { id, sentencias: [] };
  const conciliado = await consultarUno<{ hay: number }>(
    "SELECT EXISTS (SELECT 1 FROM zelto_movimientos WHERE origen = 'cobro' AND origen_id = ?1 AND anulado IS NULL " +
      "AND conciliado <> 0) AS hay",
    [id],
  );
  // The reconciliation must be undone first.
  if (conciliado?.hay === 1) throw new ErrorVentas("movimiento_conciliado");
  const aplicacion = await consultarUno<{ documento_id: string; monto_c: number }>(
    "SELECT documento_id, monto_c FROM zelto_aplicaciones WHERE origen = 'cobro' AND origen_id = ?1 AND anulado IS NULL " +
      "ORDER BY creado, id LIMIT 1",
    [id],
  );

  const sentencias: Sentencia[] = [];
  let reversaId: string | null = null;
  if (cobro.asiento_id) {
    const reversa = await armarReversa(cobro.asiento_id, fecha, "Cobro anulado", "cobro_anulado", id);
    reversaId = reversa.id;
    sentencias.push(...reversa.sentencias);
  }
  sentencias.push(
    {
      sql: `UPDATE zelto_cobros SET anulado = ${AHORA}, asiento_anulacion_id = ?2 WHERE id = ?1`,
      params: [id, reversaId],
    },
    // Fails the whole batch should the movement be reconciled or voided by then.
    anularMovimientos({ origen: "cobro", origen_id: id }, reversaId),
  );
  if (aplicacion) {
    sentencias.push(
      {
        sql: `UPDATE zelto_aplicaciones SET anulado = ${AHORA} WHERE origen = 'cobro' AND origen_id = ?1 AND anulado IS NULL`,
        params: [id],
      },
      deshacerEnFactura(aplicacion.documento_id, aplicacion.monto_c),
    );
  }
  return { id, sentencias };
}

export async function anularCobro(id: string, fecha: string = fechaDeHoy()): Promise<void> {
  await ejecutarLote((await armarAnulacionCobro(id, fecha)).sentencias);
}
