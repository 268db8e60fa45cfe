// Exchange rates: the conversion into colones picks the right rate and rounds on the
// rate's exact decimal value; recording a rate keeps one row per pair and date and
// refuses what is not a rate, writing nothing.
import { describe, expect, test } from "vitest";

import { consultar } from "../capaDatos/sql";
import { describirImpuestos } from "./librosDeImpuestos";
import {
  borrarTipoCambio,
  convertirAColones,
  guardarTipoCambio,
  listarTiposCambio,
  tiposDeCambio,
  type TipoCambio,
  type TipoCambioNuevo,
} from "./tiposCambio";

const T = (de: string, a: string, tasa: number, fecha: string): TipoCambio => ({ de, a, tasa, fecha });

// Newest first, as tiposDeCambio gives them.
const TASAS: TipoCambio[] = [
  T("USD", "CRC", 510, "2025-03-20"),
  T("CRC", "USD", 0.0019, "2025-03-09"),
  T("USD", "CRC", 500, "2025-03-01"),
  T("CRC", "EUR", 0.0017, "2025-02-01"),
  T("USD", "CRC", 535.55, "2025-01-01"),
];

describe("convertirAColones", () => {
  test.each<[string, number, string, string, number | null]>([
    ["los colones pasan tal cual, haya o no tasas", 12_345, "CRC", "1999-01-01", 12_345],
    ["la tasa directa de antes gana a la inversa más reciente", 100, "USD", "2025-03-10", 50_000],
    ["la tasa directa del mismo día cuenta", 100, "USD", "2025-03-20", 51_000],
    ["una tasa fechada después del documento no se usa", 100, "USD", "2025-02-28", 53_555],
    ["el producto se toma en decimal exacto: 30 × 535,55 = 16.066,5 → 16.067", 30, "USD", "2025-02-15", 16_067],
    ["medio céntimo negativo se aleja del cero", -30, "USD", "2025-02-15", -16_067],
    ["sin tasa directa se divide por la inversa, redondeando igual", 100, "EUR", "2025-02-01", 58_824],
    ["la moneda en minúsculas es la misma moneda", 100, "usd", "2025-03-10", 50_000],
    ["antes de toda tasa de su moneda no hay conversión", 100, "USD", "2024-12-31", null],
    ["una moneda sin ninguna tasa no se convierte", 100, "JPY", "2025-12-31", null],
  ])("%s", (_caso, monto, moneda, fecha, esperado) => {
    expect(convertirAColones(monto, moneda, fecha, TASAS)).toBe(esperado);
  });
});

describirImpuestos("tipos de cambio en los libros", () => {
  const cuantas = async () => (await consultar<{ n: number }>("SELECT count(*) AS n FROM zelto_tipos_cambio"))[0]!.n;

  test("el mismo par en la misma fecha queda en una fila con la segunda tasa; los códigos van en mayúsculas", async () => {
    await guardarTipoCambio({ de: "usd", a: "crc", tasa: 500, fecha: "2025-04-01" });
    await guardarTipoCambio({ de: "USD", a: "CRC", tasa: 535.55, fecha: "2025-04-01" });
    await guardarTipoCambio({ de: "EUR", a: "CRC", tasa: 560, fecha: "2025-04-01" });
    await guardarTipoCambio({ de: "USD", a: "CRC", tasa: 505, fecha: "2025-04-02" });

    expect(await tiposDeCambio()).toEqual([
      T("USD", "CRC", 505, "2025-04-02"),
      T("EUR", "CRC", 560, "2025-04-01"),
      T("USD", "CRC", 535.55, "2025-04-01"),
    ]);
    // The stored rate reads back as the decimal typed, so the conversion stays exact.
    expect(convertirAColones(30, "USD", "2025-04-01", await tiposDeCambio())).toBe(16_067);

    const lista = await listarTiposCambio();
    expect(lista.map((t) => [t.fecha, t.de])).toEqual([
      ["2025-04-02", "USD"],
      ["2025-04-01", "EUR"],
      ["2025-04-01", "USD"],
    ]);
    await borrarTipoCambio(lista[0]!.id);
    expect((await tiposDeCambio()).map((t) => t.tasa)).toEqual([560, 535.55]);
  });

  test.each<[string, Partial<TipoCambioNuevo>, string]>([
    ["una tasa de cero", { tasa: 0 }, "tasa_invalida"],
    ["una tasa negativa", { tasa: -535 }, "tasa_invalida"],
    ["una tasa que no es un número", { tasa: Number.NaN }, "tasa_invalida"],
    ["una tasa infinita", { tasa: Number.POSITIVE_INFINITY }, "tasa_invalida"],
    ["de una moneda a sí misma", { de: "CRC", a: "CRC" }, "tasa_invalida"],
    ["de una moneda a sí misma escrita distinto", { de: "usd", a: "USD " }, "tasa_invalida"],
    ["un código que no es de tres letras", { de: "US" }, "datos_invalidos"],
    ["una fecha que no es una fecha", { fecha: "1/4/2025" }, "fecha_invalida"],
    ["un día que no existe", { fecha: "2025-02-29" }, "fecha_invalida"],
  ])("se rechaza %s y no se escribe nada", async (_caso, cambio, codigo) => {
    const antes = await cuantas();
    const datos = { de: "USD", a: "CRC", tasa: 500, fecha: "2025-05-01", ...cambio };
    await expect(guardarTipoCambio(datos)).rejects.toMatchObject({ codigo });
    expect(await cuantas()).toBe(antes);
  });
});
