// Funds that enter or leave an account outside invoices and expenses: a manual income
// or outgo with its category, a transfer between two of the person's accounts (one
// entry, two legs), the void of either by one reversal, and the list of movements.
import { exigirFecha, fechaDeHoy } from "../capaDatos/fechas";
import { exigirLargo } from "../capaDatos/largos";
import { nuevoId } from "../capaDatos/ids";
import { consultar, consultarUno, ejecutarLote, type Preparado, type ValorJson } from "../capaDatos/sql";
import { armarAsiento, armarReversa } from "../motorContable";
import { leerCuentaBanco } from "./cuentas";
import { ErrorTesoreria } from "./errorTesoreria";
import {
  anularMovimientos,
  insertarMovimiento,
  type OrigenMovimiento,
  type TipoMovimiento,
} from "./movimientosEnCuenta";

export interface MovimientoNuevo {
  cuenta_banco_id: string;
  tipo: TipoMovimiento;
  monto_c: number;
  fecha: string;
  categoria_id: string;
  descripcion?: string | null;
  referencia?: string | null;
}

export interface TrasladoNuevo {
  desde: string;
  hacia: string;
  monto_c: number;
  fecha: string;
  descripcion?: string | null;
}

export interface Movimiento {
  id: string;
  cuenta_banco_id: string;
  fecha: string;
  tipo: TipoMovimiento;
  monto_c: number;
  descripcion: string | null;
  referencia: string | null;
  categoria_id: string | null;
  origen: OrigenMovimiento;
  origen_id: string | null;
  traslado_id: string | null;
  conciliado: number;
  asiento_id: string | null;
  asiento_anulacion_id: string | null;
  anulado: string | null;
  creado: string;
}

// A listed movement: its account's name and currency and its category's name.
export interface MovimientoListado extends Movimiento {
  cuenta: string;
  moneda: string;
  categoria: string | null;
}

export interface FiltroMovimientos {
  cuenta?: string | null;
  tipo?: TipoMovimiento | "traslado" | null;
  desde?: string | null;
  hasta?: string | null;
}

function textoONulo(valor: string | null | undefined): string | null {
  const limpio = (valor ?? "").trim();
  return limpio === "" ? null : limpio;
}

function esMontoPositivo(monto: unknown): monto is number {
  return typeof monto === "number" && Number.isSafeInteger(monto) && monto > 0;
}

// A manual income debits the account's sub-account and credits the category's ledger
// account; an outgo the other way round. `id` is the movement's, so a caller that
// reconciles the movement in the same batch knows it beforehand.
// How long a movement's texts may be.
export const LARGOS_MOVIMIENTO = { descripcion: 200, referencia: 120 } as const;

export async function armarMovimiento(datos: MovimientoNuevo, id: string = nuevoId()): Promise<Preparado> {
  if (!esMontoPositivo(datos.monto_c)) throw new ErrorTesoreria("monto_invalido");
  exigirLargo([datos.descripcion, LARGOS_MOVIMIENTO.descripcion], [datos.referencia, LARGOS_MOVIMIENTO.referencia]);
  exigirFecha(datos.fecha);
  const cuenta = await leerCuentaBanco(datos.cuenta_banco_id);
  if (cuenta === null || cuenta.activa !== 1) throw new ErrorTesoreria("cuenta_requerida");
  const categoria = await consultarUno<{ nombre: string; tipo: string; cuenta_contable_id: string }>(
    "SELECT nombre, tipo, cuenta_contable_id FROM zelto_categorias WHERE id = ?1",
    [datos.categoria_id],
  );
  if (categoria === null || categoria.tipo !== datos.tipo) throw new ErrorTesoreria("categoria_requerida");
  const descripcion = textoONulo(datos.descripcion);
  const [debe, haber] =
    datos.tipo === "ingreso"
      ? [cuenta.cuenta_contable_id, categoria.cuenta_contable_id]
      : [categoria.cuenta_contable_id, cuenta.cuenta_contable_id];
  const asiento = armarAsiento({
    fecha: datos.fecha,
    descripcion: descripcion ?? categoria.nombre,
    origen: "movimiento",
    origen_id: id,
    moneda: cuenta.moneda,
    lineas: [
      { cuenta_id: debe, debe_c: datos.monto_c, haber_c: 0 },
      { cuenta_id: haber, debe_c: 0, haber_c: datos.monto_c },
    ],
  });
  return {
    id,
    sentencias: [
      ...asiento.sentencias,
      insertarMovimiento({
        id,
        cuenta_banco_id: cuenta.id,
        fecha: datos.fecha,
        tipo: datos.tipo,
        monto_c: datos.monto_c,
        descripcion,
        referencia: textoONulo(datos.referencia),
        categoria_id: datos.categoria_id,
        origen: "manual",
        asiento_id: asiento.id,
      }),
    ],
  };
}

export async function registrarMovimiento(datos: MovimientoNuevo): Promise<string> {
  const { id, sentencias } = await armarMovimiento(datos);
  await ejecutarLote(sentencias);
  return id;
}

// One entry (debit the destination, credit the source) and two legs that share the
// transfer's id; `id` of the result is that transfer id.
export async function armarTraslado(datos: TrasladoNuevo): Promise<Preparado> {
  if (datos.desde === datos.hacia) throw new ErrorTesoreria("misma_cuenta");
  if (!esMontoPositivo(datos.monto_c)) throw new ErrorTesoreria("monto_invalido");
  exigirLargo([datos.descripcion, LARGOS_MOVIMIENTO.descripcion]);
  exigirFecha(datos.fecha);
  const [desde, hacia] = await Promise.all([leerCuentaBanco(datos.desde), leerCuentaBanco(datos.hacia)]);
  if (desde === null || hacia === null) throw new ErrorTesoreria("cuenta_requerida");
  if (desde.moneda !== hacia.moneda) throw new ErrorTesoreria("moneda_distinta");
  const traslado = nuevoId();
  const descripcion = textoONulo(datos.descripcion) ?? `Traslado de ${desde.nombre} a ${hacia.nombre}`;
  const asiento = armarAsiento({
    fecha: datos.fecha,
    descripcion,
    origen: "traslado",
    origen_id: traslado,
    moneda: desde.moneda,
    lineas: [
      { cuenta_id: hacia.cuenta_contable_id, debe_c: datos.monto_c, haber_c: 0 },
      { cuenta_id: desde.cuenta_contable_id, debe_c: 0, haber_c: datos.monto_c },
    ],
  });
  const pata = (cuenta: string, tipo: TipoMovimiento) =>
    insertarMovimiento({
      id: nuevoId(),
      cuenta_banco_id: cuenta,
      fecha: datos.fecha,
      tipo,
      monto_c: datos.monto_c,
      descripcion,
      origen: "traslado",
      origen_id: traslado,
      traslado_id: traslado,
      asiento_id: asiento.id,
    });
  return { id: traslado, sentencias: [...asiento.sentencias, pata(desde.id, "egreso"), pata(hacia.id, "ingreso")] };
}

// Returns the transfer's id.
export async function registrarTraslado(datos: TrasladoNuevo): Promise<string> {
  const { id, sentencias } = await armarTraslado(datos);
  await ejecutarLote(sentencias);
  return id;
}

type Pata = Pick<Movimiento, "id" | "origen" | "asiento_id" | "traslado_id" | "conciliado" | "anulado">;

function leerPatas(id: string): Promise<Pata[]> {
  // The movement itself first, then the other leg of its transfer, if any.
  return consultar<Pata>(
    "SELECT id, origen, asiento_id, traslado_id, conciliado, anulado FROM zelto_movimientos " +
      "WHERE id = ?1 OR traslado_id = (SELECT traslado_id FROM zelto_movimientos WHERE id = ?1) " +
      "ORDER BY id <> ?1",
    [id],
  );
}

// The void of a manual movement or of both legs of a transfer: one reversal of the
// entry they share, and every leg marked. A missing or already voided movement gives
// no statements; the result's `id` is the movement's.
export async function armarAnulacion(id: string, fecha: string = fechaDeHoy()): Promise<Preparado> {
  const patas = await leerPatas(id);
  const movimiento = patas[0];
  if (movimiento === undefined || movimiento.id !== id || movimiento.anulado !== null) return { id, sentencias: [] };
  if (movimiento.origen !== "manual" && movimiento.origen !== "traslado") {
    throw new ErrorTesoreria("anular_desde_documento");
  }
  const esTraslado = movimiento.origen === "traslado" && movimiento.traslado_id !== null;
  const afectadas = esTraslado ? patas : [movimiento];
  if (afectadas.some((p) => p.conciliado !== 0)) throw new ErrorTesoreria("movimiento_conciliado");
  const reversa =
    movimiento.asiento_id === null
      ? null
      : await armarReversa(movimiento.asiento_id, fecha, "Movimiento anulado", "movimiento_anulado", id);
  return {
    id,
    sentencias: [
      ...(reversa?.sentencias ?? []),
      anularMovimientos(esTraslado ? { traslado: movimiento.traslado_id! } : { movimiento: id }, reversa?.id ?? null),
    ],
  };
}

// A void that meets the movement already voided (a second click, a stale screen) ends
// quietly: the first one did the work and this one changes nothing. One that meets a
// leg reconciled in the meantime says so.
export async function anularMovimiento(id: string, fecha: string = fechaDeHoy()): Promise<void> {
  try {
    await ejecutarLote((await armarAnulacion(id, fecha)).sentencias);
  } catch (falla) {
    if (falla instanceof ErrorTesoreria) throw falla;
    const patas = await leerPatas(id).catch(() => []);
    const movimiento = patas[0];
    if (movimiento === undefined || movimiento.id !== id) throw falla;
    if (movimiento.anulado !== null) return;
    const afectadas = movimiento.origen === "traslado" ? patas : [movimiento];
    if (afectadas.some((p) => p.conciliado !== 0)) throw new ErrorTesoreria("movimiento_conciliado");
    throw falla;
  }
}

// Every movement the filter keeps, voided ones included, newest date first and within a
// date the latest recorded first; at most 1,000 rows.
export function listarMovimientos(filtro: FiltroMovimientos = {}): Promise<MovimientoListado[]> {
  const condiciones: string[] = [];
  const params: ValorJson[] = [];
  const con = (sql: string, valor: ValorJson) => {
    params.push(valor);
    condiciones.push(sql.replace("?", `?${params.length}`));
  };
  if (filtro.cuenta) con("m.cuenta_banco_id = ?", filtro.cuenta);
  if (filtro.desde) con("m.fecha >= ?", filtro.desde);
  if (filtro.hasta) con("m.fecha <= ?", filtro.hasta);
  if (filtro.tipo === "traslado") condiciones.push("m.origen = 'traslado'");
  else if (filtro.tipo) {
    con("m.tipo = ?", filtro.tipo);
    condiciones.push("m.origen <> 'traslado'");
  }
  return consultar<MovimientoListado>(
    "SELECT m.*, cb.nombre AS cuenta, cb.moneda AS moneda, c.nombre AS categoria FROM zelto_movimientos m " +
      "JOIN zelto_cuentas_banco cb ON cb.id = m.cuenta_banco_id LEFT JOIN zelto_categorias c ON c.id = m.categoria_id" +
      (condiciones.length > 0 ? ` WHERE ${condiciones.join(" AND ")}` : "") +
      // Two legs written in one batch share their stamp; the row order keeps them apart.
      " ORDER BY m.fecha DESC, m.creado DESC, m.rowid DESC LIMIT 1000",
    params,
  );
}
