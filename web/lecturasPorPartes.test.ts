// Each long list read in two parts through the real gateway: its first rows are the whole
// list's first rows, row for row and in its order, with rows made on one day, in one
// batch and in one moment among them.
import { beforeAll, expect, test } from "vitest";

import { ejecutarLote } from "./capaDatos/sql";
import { cuentasPorCobrarAbiertas, cuentasPorPagarAbiertas } from "./cuentasPorCobrar/antiguedad";
import { listarCobros, registrarCobro } from "./cuentasPorCobrar/cobros";
import { gasto } from "./cuentasPorPagar/comprasDePrueba";
import { armarGasto, listarGastos } from "./cuentasPorPagar/gastos";
import { listarDocumentos } from "./documentosVenta/consultas";
import { armarDocumento } from "./documentosVenta/guardar";
import {
  crearCliente,
  crearCuenta,
  describirVentas,
  documento,
  facturaEmitida,
  linea,
} from "./documentosVenta/ventasDePrueba";

const HOY = "2025-06-30";

const LISTAS: [string, (limite?: number) => Promise<unknown[]>][] = [
  ["las facturas", (l) => listarDocumentos("factura", l)],
  ["las cotizaciones", (l) => listarDocumentos("cotizacion", l)],
  ["los cobros", (l) => listarCobros(l)],
  ["las cuentas por cobrar", (l) => cuentasPorCobrarAbiertas(HOY, l)],
  ["los gastos", (l) => listarGastos(l)],
  ["las cuentas por pagar", (l) => cuentasPorPagarAbiertas(HOY, l)],
];

describirVentas("listas leídas por partes", () => {
  beforeAll(async () => {
    const cliente = await crearCliente("Ferretería El Clavo");
    const { id: cuenta } = await crearCuenta("Caja de ventas");
    const lineas = [linea("Tornillos", 10, 10_000)];
    // Issued invoices of one day (so due on one day), some with a collection of one day.
    const facturas: string[] = [];
    for (let i = 0; i < 4; i++) facturas.push(await facturaEmitida(cliente, lineas, { fecha: "2025-03-04" }));
    for (const f of facturas.slice(0, 3)) {
      await registrarCobro({
        documento_id: f,
        fecha: "2025-03-05",
        monto_c: 10_000,
        cuenta_banco_id: cuenta,
        metodo: "Efectivo",
        confirmado: true,
      });
    }
    // Quotes and expenses made in one batch each: the same day and, mostly, the same moment.
    const cotizaciones = await Promise.all(
      [1, 2, 3, 4].map(() => armarDocumento(documento("cotizacion", cliente, lineas, { vence: "2999-01-01" }))),
    );
    await ejecutarLote(cotizaciones.flatMap((c) => c.sentencias));
    const gastos = await Promise.all([1, 2, 3, 4, 5].map(() => armarGasto(gasto({ vence: "2025-04-01" }))));
    await ejecutarLote(gastos.flatMap((g) => g.sentencias));
  });

  test.each(LISTAS)("%s: las primeras n filas son las n primeras de la lista entera", async (_, leer) => {
    const entera = await leer();
    expect(entera.length).toBeGreaterThanOrEqual(3);
    for (let n = 1; n <= entera.length + 1; n++) expect(await leer(n)).toEqual(entera.slice(0, n));
  });
});
