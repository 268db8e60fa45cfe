// The places where the person's funds are held (bank, savings, cash, card and other
// accounts): each owns a ledger sub-account made with it, its balance is read from the
// books in its own currency, and its opening amount is posted against capital.
import { exigirFecha } from "../capaDatos/fechas";
import { nuevoId } from "../capaDatos/ids";
import { exigirLargo } from "../capaDatos/largos";
import { consultar, consultarUno, ejecutarLote, type Preparado, type Sentencia } from "../capaDatos/sql";
import { armarAsiento, armarSubcuenta, cuentaDeRol, saldoDeCuentaSql, type Rol } from "../motorContable";
import { ErrorTesoreria } from "./errorTesoreria";
import { insertarMovimiento } from "./movimientosEnCuenta";

export type TipoCuentaBanco = "banco" | "ahorro" | "efectivo" | "tarjeta" | "otra";

// In the order the form offers them: the parent role of each type's sub-account and the
// sub-account's subtype. A card is a liability: it hangs under the cards payable.
export const TIPOS_CUENTA_BANCO: readonly { tipo: TipoCuentaBanco; rol: Rol; subtipo: string }[] = [
  { tipo: "banco", rol: "bancos", subtipo: "bank" },
  { tipo: "ahorro", rol: "bancos", subtipo: "bank" },
  { tipo: "efectivo", rol: "efectivo", subtipo: "cash" },
  { tipo: "tarjeta", rol: "tarjetas", subtipo: "credit_card" },
  { tipo: "otra", rol: "bancos", subtipo: "bank" },
];

export interface CuentaBanco {
  id: string;
  nombre: string;
  tipo: TipoCuentaBanco;
  moneda: string;
  banco: string | null;
  ultimos4: string | null;
  saldo_inicial_c: number;
  fecha_inicial: string | null;
  cuenta_contable_id: string;
  alerta_minimo_c: number | null;
  activa: number;
  creado: string;
}

// A listed account: its balance from the books and its statement lines still pending.
export interface CuentaConSaldo extends CuentaBanco {
  saldo_c: number;
  por_conciliar: number;
}

export interface CuentaBancoNueva {
  nombre: string;
  tipo: TipoCuentaBanco;
  moneda: string;
  banco?: string | null;
  ultimos4?: string | null;
  // What the person typed: for a card, what is owed on it today; any sign.
  saldo_inicial_c: number;
  fecha_inicial: string;
  alerta_minimo_c?: number | null;
}

export interface CuentaBancoEditada {
  nombre: string;
  banco?: string | null;
  ultimos4?: string | null;
  alerta_minimo_c?: number | null;
}

function textoONulo(valor: string | null | undefined): string | null {
  const limpio = (valor ?? "").trim();
  return limpio === "" ? null : limpio;
}

// How long an account's name and bank may be.
export const LARGOS_CUENTA = { nombre: 80, banco: 80 } as const;

function nombreRequerido(nombre: string | null | undefined): string {
  const limpio = (nombre ?? "").trim();
  if (limpio === "") throw new ErrorTesoreria("nombre_requerido");
  return limpio;
}

// An alert threshold is a whole number of cents of any sign, or none.
function alertaONula(alerta: number | null | undefined): number | null {
  if (alerta === null || alerta === undefined) return null;
  if (!Number.isSafeInteger(alerta)) throw new ErrorTesoreria("monto_invalido");
  return alerta;
}

// The sub-account's name: the account's, and its last digits after two bullets so two
// cards of one bank tell apart in the chart ("Visa ••1234").
export function nombreDeSubcuenta(nombre: string, ultimos4?: string | null): string {
  const digitos = textoONulo(ultimos4);
  return digitos === null ? nombre.trim() : `${nombre.trim()} \u2022\u2022${digitos}`;
}

function tipoDe(tipo: string): (typeof TIPOS_CUENTA_BANCO)[number] {
  const fila = TIPOS_CUENTA_BANCO.find((t) => t.tipo === tipo);
  if (fila === undefined) throw new Error(`tipo de cuenta desconocido: ${tipo}`);
  return fila;
}

// The balance is the sub-account's debits minus credits over counted entries in the
// account's own currency: an entry in another currency that touches the sub-account is
// no part of this balance. A card owed on shows below zero.
const SALDO = saldoDeCuentaSql("cb.cuenta_contable_id", "cb.moneda");

const POR_CONCILIAR =
  "(SELECT count(*) FROM zelto_lineas_banco lb WHERE lb.cuenta_banco_id = cb.id AND lb.estado = 'pendiente')";

// The active accounts with `saldo_c` and `por_conciliar`, by name ignoring case.
export function listarCuentasBanco(): Promise<CuentaConSaldo[]> {
  return consultar<CuentaConSaldo>(
    `SELECT cb.*, ${SALDO} AS saldo_c, ${POR_CONCILIAR} AS por_conciliar ` +
      "FROM zelto_cuentas_banco cb JOIN zelto_cuentas_contables cc ON cc.id = cb.cuenta_contable_id " +
      "WHERE cb.activa = 1 ORDER BY cb.nombre COLLATE NOCASE, cb.id",
  );
}

// One account as stored (active or not), or null; what collections and payments check
// before they move funds through it.
export function leerCuentaBanco(id: string): Promise<CuentaBanco | null> {
  return consultarUno<CuentaBanco>("SELECT * FROM zelto_cuentas_banco WHERE id = ?1", [id]);
}

// The whole creation: the sub-account, the account row and, for an opening amount other
// than zero, its entry against capital and its opening movement, in that order.
export async function armarCuentaBanco(datos: CuentaBancoNueva): Promise<Preparado> {
  const nombre = nombreRequerido(datos.nombre);
  exigirLargo([datos.nombre, LARGOS_CUENTA.nombre], [datos.banco, LARGOS_CUENTA.banco]);
  if (!Number.isSafeInteger(datos.saldo_inicial_c)) throw new ErrorTesoreria("monto_invalido");
  exigirFecha(datos.fecha_inicial);
  const alerta = alertaONula(datos.alerta_minimo_c);
  const tipo = tipoDe(datos.tipo);
  const ultimos4 = textoONulo(datos.ultimos4);
  const subcuenta = await armarSubcuenta(
    await cuentaDeRol(tipo.rol),
    nombreDeSubcuenta(nombre, ultimos4),
    tipo.subtipo,
  );
  const id = nuevoId();
  const sentencias: Sentencia[] = [
    ...subcuenta.sentencias,
    {
      sql:
        "INSERT INTO zelto_cuentas_banco (id, nombre, tipo, moneda, banco, ultimos4, saldo_inicial_c, fecha_inicial, " +
        "cuenta_contable_id, alerta_minimo_c) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
      params: [
        id,
        nombre,
        datos.tipo,
        datos.moneda,
        textoONulo(datos.banco),
        ultimos4,
        datos.saldo_inicial_c,
        datos.fecha_inicial,
        subcuenta.id,
        alerta,
      ],
    },
  ];
  if (datos.saldo_inicial_c !== 0) {
    // For a card the person types what is owed, which is money in the other direction.
    const m = datos.tipo === "tarjeta" ? -datos.saldo_inicial_c : datos.saldo_inicial_c;
    const a = Math.abs(m);
    const capital = await cuentaDeRol("capital");
    const [debe, haber] = m > 0 ? [subcuenta.id, capital] : [capital, subcuenta.id];
    const asiento = armarAsiento({
      fecha: datos.fecha_inicial,
      descripcion: `Saldo inicial · ${nombre}`,
      origen: "apertura",
      origen_id: id,
      moneda: datos.moneda,
      lineas: [
        { cuenta_id: debe, debe_c: a, haber_c: 0 },
        { cuenta_id: haber, debe_c: 0, haber_c: a },
      ],
    });
    const movimientoId = nuevoId();
    sentencias.push(
      ...asiento.sentencias,
      insertarMovimiento({
        id: movimientoId,
        cuenta_banco_id: id,
        fecha: datos.fecha_inicial,
        tipo: m > 0 ? "ingreso" : "egreso",
        monto_c: a,
        descripcion: "Saldo inicial",
        origen: "apertura",
        origen_id: id,
        asiento_id: asiento.id,
      }),
      // An opening amount is what the bank already says: never offered for matching.
      { sql: "UPDATE zelto_movimientos SET conciliado = 1 WHERE id = ?1", params: [movimientoId] },
    );
  }
  return { id, sentencias };
}

export async function crearCuentaBanco(datos: CuentaBancoNueva): Promise<string> {
  const { id, sentencias } = await armarCuentaBanco(datos);
  await ejecutarLote(sentencias);
  return id;
}

// Name, bank, last digits and alert change; type, currency and the opening amount
// never do. The sub-account's name follows the account's.
export async function armarEdicionCuenta(id: string, datos: CuentaBancoEditada): Promise<Preparado> {
  const nombre = nombreRequerido(datos.nombre);
  exigirLargo([datos.nombre, LARGOS_CUENTA.nombre], [datos.banco, LARGOS_CUENTA.banco]);
  const alerta = alertaONula(datos.alerta_minimo_c);
  const cuenta = await leerCuentaBanco(id);
  if (cuenta === null) throw new ErrorTesoreria("cuenta_requerida");
  const ultimos4 = textoONulo(datos.ultimos4);
  return {
    id,
    sentencias: [
      {
        sql:
          "UPDATE zelto_cuentas_banco SET nombre = ?1, banco = ?2, ultimos4 = ?3, alerta_minimo_c = ?4, activa = 1 " +
          "WHERE id = ?5",
        params: [nombre, textoONulo(datos.banco), ultimos4, alerta, id],
      },
      {
        sql: "UPDATE zelto_cuentas_contables SET nombre = ?1 WHERE id = ?2",
        params: [nombreDeSubcuenta(nombre, ultimos4), cuenta.cuenta_contable_id],
      },
    ],
  };
}

export async function editarCuentaBanco(id: string, datos: CuentaBancoEditada): Promise<void> {
  await ejecutarLote((await armarEdicionCuenta(id, datos)).sentencias);
}
