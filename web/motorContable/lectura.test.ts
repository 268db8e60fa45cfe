// The reading rule through the real gateway: posted and reversed entries count, drafts
// never do, each currency is summed alone, and the dates bound the selection.
import { expect, test } from "vitest";

import { ejecutarLote } from "../capaDatos/sql";
import { armarAsiento } from "./asientos";
import { saldoNatural, sumasPorCuenta, type TipoCuenta } from "./lectura";
import { asiento, describirLibros, L, mayorizar } from "./librosDePrueba";
import { armarReversa } from "./reversa";

describirLibros("lectura de los libros", () => {
  test("cuenta lo mayorizado y lo revertido de una moneda, nunca un borrador", async () => {
    await mayorizar([L(1000, 0, "cc-1.1.01"), L(0, 1000, "cc-3.1")], { fecha: "2025-01-10" });
    const revertido = await mayorizar([L(300, 0, "cc-1.1.02"), L(0, 300, "cc-3.1")], { fecha: "2025-02-10" });
    await mayorizar([L(99900, 0, "cc-1.1.01"), L(0, 99900, "cc-3.1")], { fecha: "2025-01-10", moneda: "USD" });
    const borrador = armarAsiento(asiento([L(5, 0, "cc-1.1.01"), L(0, 5, "cc-3.1")], { mayorizar: false }));
    await ejecutarLote(borrador.sentencias);

    const fila = (codigo: string, debe_c: number, haber_c: number) =>
      expect.objectContaining({ codigo, debe_c, haber_c });
    expect(await sumasPorCuenta("CRC", null, "2025-12-31")).toEqual([
      fila("1.1.01", 1000, 0),
      fila("1.1.02", 300, 0),
      fila("3.1", 0, 1300),
    ]);

    await ejecutarLote((await armarReversa(revertido, "2025-03-10", "Reversa", "reversa")).sentencias);
    expect(await sumasPorCuenta("CRC", null, "2025-12-31")).toEqual([
      fila("1.1.01", 1000, 0),
      fila("1.1.02", 300, 300),
      fila("3.1", 300, 1300),
    ]);
    expect(await sumasPorCuenta("CRC", "2025-02-01", "2025-02-28")).toEqual([
      fila("1.1.02", 300, 0),
      fila("3.1", 0, 300),
    ]);
    expect(await sumasPorCuenta("USD", null, "2025-01-09")).toEqual([]);
    expect(await sumasPorCuenta("EUR", null, "2025-12-31")).toEqual([]);

    await ejecutarLote([{ sql: "DELETE FROM zelto_asientos WHERE id = ?1", params: [borrador.id] }]);
  });
});

test.each<[TipoCuenta, number]>([
  ["activo", 700],
  ["gasto", 700],
  ["pasivo", -700],
  ["patrimonio", -700],
  ["ingreso", -700],
])("el saldo natural de una cuenta de %s con debe 1000 y haber 300 es %d", (tipo, saldo) => {
  expect(saldoNatural(tipo, 1000, 300)).toBe(saldo);
});
