// Expenses: each one posted when recorded (its category's account and, when the tax
// gives credit, the VAT credit, against payables), paid now in the same batch or later,
// edited only where the books are not touched, and voided with a reason and a reversal.
import { aplicarPorcentaje } from "../capaDatos/montos";
import { exigirFecha, fechaDeHoy } from "../capaDatos/fechas";
import { nuevoId } from "../capaDatos/ids";
import { exigirLargo } from "../capaDatos/largos";
import { conLimite } from "../capaDatos/porPartes";
import {
  consultar,
  consultarUno,
  ejecutarLote,
  type Preparado,
  type Sentencia,
  type ValorJson,
} from "../capaDatos/sql";
import { textoONulo } from "../maestros";
import { armarAsiento, armarReversa, cuentaDeRol } from "../motorContable";
import { ErrorCompras } from "./errorCompras";
import { armarPago } from "./pagos";
import { esMontoPositivo } from "./reglas";

export type EstadoGasto = "pendiente" | "pagado" | "anulado";

export interface Gasto {
  id: string;
  numero: string | null;
  proveedor_id: string | null;
  categoria_id: string;
  proyecto_id: string | null;
  cliente_id: string | null;
  fecha: string;
  vence: string | null;
  descripcion: string;
  moneda: string;
  tipo_cambio: number;
  subtotal_c: number;
  tasa: number;
  impuesto_c: number;
  total_c: number;
  pagado_c: number;
  estado: EstadoGasto;
  iva_acreditable: number;
  deducible: number;
  notas: string | null;
  motivo: string | null;
  asiento_id: string | null;
  asiento_anulacion_id: string | null;
  creado: string;
  anulado: string | null;
}

export interface GastoListado extends Gasto {
  proveedor: string | null;
  categoria: string;
  // 1 when a photo or PDF is attached, else 0.
  adjuntos: number;
}

export interface PagadoAlRegistrar {
  cuenta_banco_id: string | null;
  metodo?: string | null;
  referencia?: string | null;
}

export interface DatosGasto {
  descripcion: string;
  proveedor_id?: string | null;
  categoria_id: string | null;
  proyecto_id?: string | null;
  cliente_id?: string | null;
  fecha: string;
  vence?: string | null;
  moneda: string;
  tipo_cambio?: number | null;
  subtotal_c: number;
  tasa?: number | null;
  // The tax as typed; absent or null means the rate's share of the amount.
  impuesto_c?: number | null;
  iva_acreditable?: boolean | null;
  deducible?: boolean | null;
  numero?: string | null;
  notas?: string | null;
  pagado?: PagadoAlRegistrar | null;
}

export interface EdicionGasto {
  vence?: string | null;
  numero?: string | null;
  notas?: string | null;
  // Absent keeps what is stored (the detail dialog does not show them); null clears.
  proyecto_id?: string | null;
  cliente_id?: string | null;
  descripcion?: string | null;
}

// The state a person sees: a pending expense past its due date is overdue. Never stored.
export function estadoMostrado(
  gasto: Pick<Gasto, "estado" | "vence">,
  hoy: string = fechaDeHoy(),
): EstadoGasto | "vencido" {
  return gasto.estado === "pendiente" && gasto.vence !== null && gasto.vence !== "" && gasto.vence < hoy
    ? "vencido"
    : gasto.estado;
}

// Every expense, newest first.
export const SQL_GASTOS =
  "SELECT g.*, p.nombre AS proveedor, c.nombre AS categoria, " +
  "EXISTS (SELECT 1 FROM zelto_adjuntos a WHERE a.entidad = 'gasto' AND a.entidad_id = g.id) AS adjuntos " +
  "FROM zelto_gastos g JOIN zelto_categorias c ON c.id = g.categoria_id " +
  "LEFT JOIN zelto_proveedores p ON p.id = g.proveedor_id " +
  "ORDER BY g.fecha DESC, g.creado DESC, g.rowid DESC";

// With `limite`, the first rows only.
export function listarGastos(limite?: number): Promise<GastoListado[]> {
  return consultar<GastoListado>(...conLimite(SQL_GASTOS, [], limite));
}

// The tax of an expense: as typed when given, else the rate's share of the amount.
export function impuestoDe(subtotal_c: number, tasa: number | null | undefined, impuesto_c?: number | null): number {
  return impuesto_c ?? aplicarPorcentaje(subtotal_c, tasa ?? 0);
}

// How long each of an expense's texts may be.
export const LARGOS_GASTO = { descripcion: 200, numero: 60, notas: 1000 } as const;

function exigirLargosGasto(datos: { descripcion?: string | null; numero?: string | null; notas?: string | null }) {
  exigirLargo(
    [datos.descripcion, LARGOS_GASTO.descripcion],
    [datos.numero, LARGOS_GASTO.numero],
    [datos.notas, LARGOS_GASTO.notas],
  );
}

export async function armarGasto(datos: DatosGasto): Promise<Preparado> {
  const descripcion = (datos.descripcion ?? "").trim();
  if (descripcion === "") throw new ErrorCompras("descripcion_requerida");
  exigirLargosGasto(datos);
  if (!esMontoPositivo(datos.subtotal_c)) throw new ErrorCompras("monto_invalido");
  exigirFecha(datos.fecha);
  if (datos.vence) exigirFecha(datos.vence);
  const categoria =
    datos.categoria_id == null
      ? null
      : await consultarUno<{ tipo: string; cuenta_contable_id: string }>(
          "SELECT tipo, cuenta_contable_id FROM zelto_categorias WHERE id = ?1",
          [datos.categoria_id],
        );
  if (categoria === null || categoria.tipo !== "egreso") throw new ErrorCompras("categoria_requerida");
  const impuesto = impuestoDe(datos.subtotal_c, datos.tasa, datos.impuesto_c);
  if (!Number.isSafeInteger(impuesto) || impuesto < 0) throw new ErrorCompras("monto_invalido");
  const total = datos.subtotal_c + impuesto;
  if (!Number.isSafeInteger(total)) throw new ErrorCompras("monto_invalido");
  const acreditable = datos.iva_acreditable !== false;

  const proveedorId = datos.proveedor_id ?? null;
  const proveedor =
    proveedorId === null
      ? null
      : await consultarUno<{ nombre: string }>("SELECT nombre FROM zelto_proveedores WHERE id = ?1", [proveedorId]);
  const id = nuevoId();
  // A tax that gives no credit is part of what the expense cost.
  const asiento = armarAsiento({
    fecha: datos.fecha,
    descripcion: proveedor === null ? descripcion : `${descripcion} · ${proveedor.nombre}`,
    origen: "gasto",
    origen_id: id,
    moneda: datos.moneda,
    lineas: [
      { cuenta_id: categoria.cuenta_contable_id, debe_c: datos.subtotal_c + (acreditable ? 0 : impuesto), haber_c: 0 },
      { cuenta_id: await cuentaDeRol("iva_credito"), debe_c: acreditable ? impuesto : 0, haber_c: 0 },
      { cuenta_id: await cuentaDeRol("cxp"), debe_c: 0, haber_c: total },
    ],
  });
  const tipoCambio =
    typeof datos.tipo_cambio === "number" && Number.isFinite(datos.tipo_cambio) && datos.tipo_cambio > 0
      ? datos.tipo_cambio
      : 1;
  const fila: ValorJson[] = [
    id,
    textoONulo(datos.numero),
    proveedorId,
    datos.categoria_id,
    datos.proyecto_id ?? null,
    datos.cliente_id ?? null,
    datos.fecha,
    textoONulo(datos.vence),
    descripcion,
    datos.moneda,
    tipoCambio,
    datos.subtotal_c,
    datos.tasa ?? 0,
    impuesto,
    total,
    acreditable ? 1 : 0,
    datos.deducible === false ? 0 : 1,
    textoONulo(datos.notas),
    asiento.id,
  ];
  const sentencias: Sentencia[] = [
    ...asiento.sentencias,
    {
      sql:
        "INSERT INTO zelto_gastos (id, numero, proveedor_id, categoria_id, proyecto_id, cliente_id, fecha, vence, " +
        "descripcion, moneda, tipo_cambio, subtotal_c, tasa, impuesto_c, total_c, estado, iva_acreditable, deducible, " +
        "notas, asiento_id) " +
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, 'pendiente', ?16, ?17, ?18, ?19)",
      params: fila,
    },
  ];
  if (datos.pagado) {
    // Recorded as paid: paid in full from the chosen account on the expense's own date,
    // in the same batch, which turns it "pagado".
    const pago = await armarPago(
      { id, descripcion, moneda: datos.moneda, total_c: total, pagado_c: 0 },
      {
        fecha: datos.fecha,
        monto_c: total,
        cuenta_banco_id: datos.pagado.cuenta_banco_id,
        metodo: datos.pagado.metodo ?? null,
        referencia: datos.pagado.referencia ?? null,
      },
    );
    sentencias.push(...pago.sentencias);
  }
  return { id, sentencias };
}

export async function registrarGasto(datos: DatosGasto): Promise<string> {
  const { id, sentencias } = await armarGasto(datos);
  await ejecutarLote(sentencias);
  return id;
}

// Amounts, category, currency, supplier and date are in the books and never change here.
export function armarEdicionGasto(id: string, datos: EdicionGasto): Preparado {
  exigirLargosGasto(datos);
  const asignaciones = ["vence = ?2", "numero = ?3", "notas = ?4", "descripcion = coalesce(?5, descripcion)"];
  const params: ValorJson[] = [
    id,
    textoONulo(datos.vence),
    textoONulo(datos.numero),
    textoONulo(datos.notas),
    textoONulo(datos.descripcion),
  ];
  if (datos.proyecto_id !== undefined) {
    params.push(datos.proyecto_id);
    asignaciones.push(`proyecto_id = ?${params.length}`);
  }
  if (datos.cliente_id !== undefined) {
    params.push(datos.cliente_id);
    asignaciones.push(`cliente_id = ?${params.length}`);
  }
  return {
    id,
    sentencias: [
      { sql: `UPDATE zelto_gastos SET ${asignaciones.join(", ")} WHERE id = ?1 AND estado <> 'anulado'`, params },
    ],
  };
}

export async function editarGasto(id: string, datos: EdicionGasto): Promise<void> {
  await ejecutarLote(armarEdicionGasto(id, datos).sentencias);
}

export const MINIMO_MOTIVO = 5;

// Counted in characters as the person sees them, not in UTF-16 units.
export function motivoSuficiente(motivo: string): boolean {
  return Array.from(motivo.trim()).length >= MINIMO_MOTIVO;
}

interface GastoParaAnular {
  estado: EstadoGasto;
  pagado_c: number;
  asiento_id: string | null;
}

function leerParaAnular(id: string): Promise<GastoParaAnular | null> {
  return consultarUno<GastoParaAnular>("SELECT estado, pagado_c, asiento_id FROM zelto_gastos WHERE id = ?1", [id]);
}

async function sentenciasDeAnulacion(
  id: string,
  asientoId: string | null,
  razon: string,
  fecha: string,
): Promise<Sentencia[]> {
  const sentencias: Sentencia[] = [];
  let reversaId: string | null = null;
  if (asientoId !== null) {
    const reversa = await armarReversa(asientoId, fecha, `Gasto anulado: ${razon}`, "gasto_anulado", id);
    reversaId = reversa.id;
    sentencias.push(...reversa.sentencias);
  }
  sentencias.push({
    // Only a pending expense without payments is voided: one that took a payment or was
    // voided after it was read gets an amount below zero, which the table's check
    // refuses, and the reversal goes with it.
    sql:
      "UPDATE zelto_gastos SET estado = 'anulado', motivo = ?2, anulado = strftime('%Y-%m-%dT%H:%M:%fZ','now'), " +
      "asiento_anulacion_id = ?3, pagado_c = CASE WHEN estado = 'pendiente' AND pagado_c = 0 THEN 0 ELSE -1 END " +
      "WHERE id = ?1",
    params: [id, razon, reversaId],
  });
  return sentencias;
}

export async function anularGasto(id: string, motivo: string, fecha: string = fechaDeHoy()): Promise<void> {
  if (!motivoSuficiente(motivo)) throw new ErrorCompras("motivo_corto");
  const razon = motivo.trim();
  const gasto = await leerParaAnular(id);
  if (gasto === null || gasto.estado === "anulado") return;
  if (gasto.pagado_c > 0) throw new ErrorCompras("tiene_pagos");

  try {
    await ejecutarLote(await sentenciasDeAnulacion(id, gasto.asiento_id, razon, fecha));
  } catch (falla) {
    // Another action got in after the read (a payment, or a void that won): decided on
    // the expense as it is now, as if it had been read then.
    const ahora = await leerParaAnular(id).catch(() => null);
    if (ahora !== null && ahora.estado === "anulado") return;
    if (ahora !== null && ahora.pagado_c > 0) throw new ErrorCompras("tiene_pagos");
    throw falla;
  }
}
