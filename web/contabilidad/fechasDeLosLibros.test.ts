// No builder that writes a dated row lets a day through that is not real: empty, 31
// February or a date as typed rather than stored stops it with "fecha_invalida" before
// anything is read or sent (with no native side here, anything sent would fail with
// another code).
import { describe, expect, test } from "vitest";

import { armarGuardado } from "../conciliacionBancaria/lineas";
import { armarCobro } from "../cuentasPorCobrar/cobros";
import { armarAplicacionSaldo } from "../cuentasPorCobrar/saldosAFavor";
import { armarGasto } from "../cuentasPorPagar/gastos";
import { armarPago } from "../cuentasPorPagar/pagos";
import { armarAnulacionFactura, armarAnulacionNotaCredito } from "../documentosVenta/anulacion";
import { armarDocumento } from "../documentosVenta/guardar";
import { armarRegistroFiscal } from "../impuestosYCambio/registrosFiscales";
import { armarTipoCambio } from "../impuestosYCambio/tiposCambio";
import { armarAsiento } from "../motorContable/asientos";
import { describirLibros, rechazo } from "../motorContable/librosDePrueba";
import { armarReversa } from "../motorContable/reversa";
import { consultar } from "../capaDatos/sql";
import { textoDeError } from "../capaDatos/errores";
import { armarPresupuesto } from "../tablero/presupuestos";
import { armarCuentaBanco } from "../tesoreria/cuentas";
import { armarMovimiento, armarTraslado } from "../tesoreria/movimientos";
import { insertarMovimiento } from "../tesoreria/movimientosEnCuenta";
import { armarAsientoManual } from "./diario";

const LINEAS = [
  { cuenta_id: "a", debe_c: 100, haber_c: 0 },
  { cuenta_id: "b", debe_c: 0, haber_c: 100 },
];

const CONSTRUCTORES: [string, (fecha: string) => unknown][] = [
  [
    "armarAsiento",
    (fecha) => armarAsiento({ fecha, descripcion: "x", origen: "manual", moneda: "CRC", lineas: LINEAS }),
  ],
  [
    "armarAsientoManual",
    (fecha) => armarAsientoManual({ fecha, descripcion: "x", moneda: "CRC", lineas: LINEAS, mayorizar: false }),
  ],
  [
    "armarDocumento",
    (fecha) =>
      armarDocumento({
        tipo: "factura",
        cliente_id: "c",
        fecha,
        moneda: "CRC",
        lineas: [{ descripcion: "x", cantidad: 1, precio_c: 100, descuento_pct: 0, impuesto_id: null, tasa: 0 }],
      }),
  ],
  [
    "armarDocumento (vence)",
    (vence) =>
      armarDocumento({
        tipo: "factura",
        cliente_id: "c",
        fecha: "2026-03-31",
        vence,
        moneda: "CRC",
        lineas: [{ descripcion: "x", cantidad: 1, precio_c: 100, descuento_pct: 0, impuesto_id: null, tasa: 0 }],
      }),
  ],
  [
    "armarCobro",
    (fecha) =>
      armarCobro({ documento_id: "d", fecha, monto_c: 100, cuenta_banco_id: "b", metodo: "SINPE", confirmado: true }),
  ],
  ["armarAplicacionSaldo", (fecha) => armarAplicacionSaldo("n", "f", fecha)],
  ["armarAnulacionFactura", (fecha) => armarAnulacionFactura("f", "un error", fecha)],
  ["armarAnulacionNotaCredito", (fecha) => armarAnulacionNotaCredito("n", "un error", fecha)],
  [
    "armarGasto",
    (fecha) => armarGasto({ descripcion: "Luz", categoria_id: "c", fecha, moneda: "CRC", subtotal_c: 100 } as never),
  ],
  [
    "armarPago",
    (fecha) =>
      armarPago(
        { id: "g", descripcion: "Luz", moneda: "CRC", total_c: 1000, pagado_c: 0 },
        { fecha, monto_c: 100, cuenta_banco_id: "b", referencia: "TR-1" },
      ),
  ],
  [
    "armarMovimiento",
    (fecha) =>
      armarMovimiento({ cuenta_banco_id: "b", tipo: "egreso", monto_c: 100, fecha, categoria_id: "c" } as never),
  ],
  ["armarTraslado", (fecha) => armarTraslado({ desde: "a", hacia: "b", monto_c: 100, fecha })],
  [
    "insertarMovimiento",
    (fecha) =>
      insertarMovimiento({
        id: "m",
        cuenta_banco_id: "b",
        fecha,
        tipo: "egreso",
        monto_c: 100,
        origen: "manual",
        asiento_id: "a",
      }),
  ],
  [
    "armarCuentaBanco",
    (fecha) =>
      armarCuentaBanco({ nombre: "Caja", tipo: "efectivo", moneda: "CRC", saldo_inicial_c: 0, fecha_inicial: fecha }),
  ],
  [
    "armarGuardado (líneas del banco)",
    (fecha) =>
      armarGuardado("b", "extracto.csv", [
        { fila: 1, fecha, monto_c: 100, descripcion: "x", referencia: "", huella: "h", duplicada: false },
      ]),
  ],
  [
    "armarPresupuesto",
    (desde) =>
      armarPresupuesto({
        nombre: "Marzo",
        periodo: "mensual",
        desde,
        hasta: "2026-03-31",
        monto_c: 100,
        moneda: "CRC",
        categoria_id: null,
      }),
  ],
  ["armarReversa", (fecha) => armarReversa("a", fecha, "Anulación", "manual")],
  ["armarTipoCambio", (fecha) => armarTipoCambio({ de: "USD", a: "CRC", tasa: 505, fecha })],
  [
    "armarRegistroFiscal",
    (hasta) =>
      armarRegistroFiscal({ impuesto: "iva", tipo: "pago", desde: "2026-03-01", hasta, monto_c: 100, numero: null }),
  ],
];

// An empty due date is no due date; every other date here is required.
const casos = CONSTRUCTORES.flatMap(([nombre, armar]) =>
  ["", "2026-02-31", "31/03/2026", "2026-13-01"]
    .filter((fecha) => fecha !== "" || !nombre.includes("vence"))
    .map((fecha) => [nombre, fecha, armar] as const),
);

describe("ningún constructor escribe una fecha que no es un día real", () => {
  test.each(casos)("%s con %j se niega con fecha_invalida", async (_nombre, fecha, armar) => {
    await expect(Promise.resolve().then(() => armar(fecha))).rejects.toMatchObject({ codigo: "fecha_invalida" });
  });
});

// What slips past every builder (another version of the program, a hand-made batch)
// meets the database's own guard through the real gateway, and the person reads why.
describirLibros("la base misma rechaza un asiento sin un día real", () => {
  test.each(["", "2026-02-31", "31/03/2026"])("un lote con la fecha %j no escribe nada", async (fecha) => {
    const antes = await consultar("SELECT count(*) AS n FROM zelto_asientos");
    const falla = await rechazo([
      {
        sql:
          "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen) " +
          "VALUES ('a-suelto', 9999, ?1, 'Ajuste', 'borrador', 'manual')",
        params: [fecha],
      },
    ]);
    expect(String(falla)).toContain("fecha_invalida");
    expect(textoDeError(falla, "prueba")).toBe("Esa fecha no existe. Escribila como día/mes/año.");
    expect(await consultar("SELECT count(*) AS n FROM zelto_asientos")).toEqual(antes);
  });
});
