// The payment dialog's rules: it starts at the open balance from the first account of
// the expense's currency, and runs only for an amount within that balance, an account
// and a reference.
import { describe, expect, test } from "vitest";

import { datosDePago, formaPagoInicial, pagoListo, saldoDe, type FormaPago } from "./formularioPago";

const GASTO = { moneda: "CRC", total_c: 113_000, pagado_c: 40_000 };
const CUENTAS = [
  { id: "usd", moneda: "USD" },
  { id: "crc-inactiva", moneda: "CRC", activa: 0 },
  { id: "crc", moneda: "CRC" },
];

describe("diálogo de pago", () => {
  test("empieza con el saldo, hoy y la primera cuenta activa de la moneda", () => {
    expect(saldoDe(GASTO)).toBe(73_000);
    expect(formaPagoInicial(GASTO, CUENTAS, "2025-03-04")).toEqual({
      monto: "730.00",
      fecha: "2025-03-04",
      cuenta_banco_id: "crc",
      referencia: "",
    });
    expect(formaPagoInicial({ ...GASTO, moneda: "EUR" }, CUENTAS, "2025-03-04").cuenta_banco_id).toBeNull();
  });

  const lista: FormaPago = { monto: "730.00", fecha: "2025-03-04", cuenta_banco_id: "crc", referencia: "TR-5" };
  test.each([
    ["el saldo entero", {}, true],
    ["una parte", { monto: "0,01" }, true],
    ["un céntimo más que el saldo", { monto: "730,01" }, false],
    ["monto cero", { monto: "0" }, false],
    ["monto que no se lee", { monto: "setecientos" }, false],
    ["referencia en blanco", { referencia: "  " }, false],
    ["sin fecha", { fecha: "" }, false],
    ["una fecha que no existe", { fecha: "2025-02-31" }, false],
    ["una fecha escrita y no leída", { fecha: "04/03/2025" }, false],
    ["una cuenta de otra moneda cae en la primera de la moneda", { cuenta_banco_id: "usd" }, true],
  ] as const)("%s: %s", (_que, cambios, listo) => {
    expect(pagoListo({ ...lista, ...cambios }, GASTO, CUENTAS)).toBe(listo);
  });

  test("sin cuenta de la moneda no se puede pagar", () => {
    expect(pagoListo(lista, GASTO, [{ id: "usd", moneda: "USD" }])).toBe(false);
  });

  test("manda la fecha, el monto en céntimos, la cuenta y la referencia", () => {
    expect(datosDePago({ ...lista, monto: "1.234,5", cuenta_banco_id: "usd" }, GASTO, CUENTAS)).toEqual({
      fecha: "2025-03-04",
      monto_c: 123_450,
      cuenta_banco_id: "crc",
      referencia: "TR-5",
    });
  });
});
