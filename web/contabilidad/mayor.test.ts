// The ledger of one account through the real gateway: the running balance on the side
// the account grows on, only counted entries of the currency asked for, and its last
// balance equal to the account's line in the trial balance.
import { expect, test } from "vitest";

import { ejecutarLote } from "../capaDatos/sql";
import { armarAsiento } from "../motorContable/asientos";
import { borrarBorrador } from "./diario";
import { saldoNatural, sumasPorCuenta } from "../motorContable/lectura";
import { asiento, describirLibros, L, mayorizar } from "../motorContable/librosDePrueba";
import { libroMayor } from "./mayor";
import { armarReversa } from "../motorContable/reversa";
import { crearSubcuenta } from "./plan";

describirLibros("libro mayor", () => {
  test("un activo que recibe 500 y paga 200 va 500 y 300; un ingreso acreditado 500 va 500", async () => {
    const caja = await crearSubcuenta("cc-1.1.01", "Caja chica");
    const ingreso = await crearSubcuenta("cc-4.2", "Alquiler cobrado");
    await mayorizar([L(50000, 0, caja), L(0, 50000, ingreso)], { fecha: "2025-07-01", descripcion: "cobro" });
    await mayorizar([L(0, 20000, caja), L(20000, 0, "cc-5.2.03")], { fecha: "2025-07-05", descripcion: "pago" });
    // Other currencies and drafts do not show.
    await mayorizar([L(999, 0, caja), L(0, 999, ingreso)], { moneda: "USD" });
    const borrador = armarAsiento(asiento([L(7, 0, caja), L(0, 7, ingreso)], { mayorizar: false }));
    await ejecutarLote(borrador.sentencias);

    expect(
      (await libroMayor(caja, "CRC")).map((f) => [f.fecha, f.descripcion, f.debe_c, f.haber_c, f.saldo_c]),
    ).toEqual([
      ["2025-07-01", "cobro", 50000, 0, 50000],
      ["2025-07-05", "pago", 0, 20000, 30000],
    ]);
    expect((await libroMayor(ingreso, "CRC")).map((f) => f.saldo_c)).toEqual([50000]);
    expect((await libroMayor(caja, "USD")).map((f) => f.saldo_c)).toEqual([999]);
    expect(await libroMayor("no-existe", "CRC")).toEqual([]);
    await borrarBorrador(borrador.id);
  });

  test("el orden es por fecha y número, y el último saldo es el de la balanza, con reversiones incluidas", async () => {
    const banco = await crearSubcuenta("cc-1.1.02", "Cuenta de prueba");
    const tarjeta = await crearSubcuenta("cc-2.1.08", "Tarjeta de prueba");
    await mayorizar([L(10000, 0, banco), L(0, 10000, "cc-3.1")], { fecha: "2025-08-10" });
    await mayorizar([L(4000, 0, "cc-5.2.04"), L(0, 4000, tarjeta)], { fecha: "2025-08-03" });
    const pago = await mayorizar([L(4000, 0, tarjeta), L(0, 4000, banco)], { fecha: "2025-08-20" });
    await mayorizar([L(1500, 0, "cc-5.2.08"), L(0, 1500, tarjeta)], { fecha: "2025-08-03" });
    await ejecutarLote((await armarReversa(pago, "2025-08-25", "Pago devuelto", "reversa", pago)).sentencias);

    const deTarjeta = await libroMayor(tarjeta, "CRC");
    expect(deTarjeta.map((f) => [f.fecha, f.saldo_c])).toEqual([
      ["2025-08-03", 4000],
      ["2025-08-03", 5500],
      ["2025-08-20", 1500],
      ["2025-08-25", 5500],
    ]);
    expect(deTarjeta[0]!.numero).toBeLessThan(deTarjeta[1]!.numero);

    const balanza = await sumasPorCuenta("CRC", null, "2025-12-31");
    for (const [id, tipo] of [
      [banco, "activo"],
      [tarjeta, "pasivo"],
    ] as const) {
      const s = balanza.find((b) => b.id === id)!;
      const mayor = await libroMayor(id, "CRC");
      expect(mayor.at(-1)!.saldo_c).toBe(saldoNatural(tipo, s.debe_c, s.haber_c));
    }
  });

  test("las primeras líneas son las del mayor entero con sus mismos saldos; cada fila lleva el id de su línea", async () => {
    const caja = await crearSubcuenta("cc-1.1.01", "Caja de ventas");
    // Two lines of one entry on the same account and place, and entries out of date order.
    await mayorizar([L(300, 0, caja), L(200, 0, caja), L(0, 500, "cc-4.1.02")], { fecha: "2025-09-02" });
    await mayorizar([L(0, 100, caja), L(100, 0, "cc-5.2.03")], { fecha: "2025-09-01" });
    await mayorizar([L(50, 0, caja), L(0, 50, "cc-4.1.02")], { fecha: "2025-09-03" });
    const entero = await libroMayor(caja, "CRC");
    expect(entero.map((f) => f.saldo_c)).toEqual([-100, 200, 400, 450]);
    expect(new Set(entero.map((f) => f.id)).size).toBe(4);
    for (const n of [1, 2, 3, 4, 10]) expect(await libroMayor(caja, "CRC", n)).toEqual(entero.slice(0, n));
  });
});
