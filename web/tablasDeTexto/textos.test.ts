// Small texts read right: a count chooses the singular where the table has one, in
// every language, and a name ending in a full stop is not followed by a second one.
import { afterEach, describe, expect, test } from "vitest";

import { aplicarIdioma, t, type ClaveTexto, type Valores } from "./textos";

afterEach(() => aplicarIdioma("es"));

describe("plurales por cuenta", () => {
  test.each([
    ["es", "conciliacion.filasConError", { n: 1 }, "1 fila no se pudo leer"],
    ["es", "conciliacion.filasConError", { n: 3 }, "3 filas no se pudieron leer"],
    ["es", "conciliacion.guardadas", { n: 1 }, "Listo: se guardó 1 línea."],
    ["es", "conciliacion.guardadas", { n: 12 }, "Listo: se guardaron 12 líneas."],
    ["es", "conciliacion.diasDeDiferencia", { n: 1 }, "1 día de diferencia"],
    ["es", "comun.minimoLetras", { n: 5 }, "Al menos 5 letras."],
    [
      "es",
      "alertas.impuesto",
      { dias: 1, vence: "2025-06-16", monto: "₡5,00" },
      "El IVA vence en 1 día (2025-06-16): ₡5,00.",
    ],
    [
      "es",
      "alertas.impuesto",
      { dias: 3, vence: "2025-06-16", monto: "₡5,00" },
      "El IVA vence en 3 días (2025-06-16): ₡5,00.",
    ],
    ["en", "conciliacion.filasConError", { n: 1 }, "1 row could not be read"],
    ["en", "conciliacion.filasConError", { n: 2 }, "2 rows could not be read"],
    ["en", "prevision.dias", { n: 1 }, "1 day"],
    ["fr", "conciliacion.filasConError", { n: 0 }, "0 ligne n'a pas pu être lue"],
    ["it", "conciliacion.diasDeDiferencia", { n: 1 }, "1 giorno di differenza"],
    ["zh", "conciliacion.filasConError", { n: 1 }, "有 1 行无法读取"],
  ] as [string, ClaveTexto, Valores, string][])("%s %s %j → %s", (idioma, clave, valores, esperado) => {
    aplicarIdioma(idioma);
    expect(t(clave, valores)).toBe(esperado);
  });
});

describe("un nombre que termina en punto", () => {
  test.each([
    ["Dólar S.A.", "Factura FAC-00001 de Dólar S.A. Saldo: ₡5,00."],
    ["Ana", "Factura FAC-00001 de Ana. Saldo: ₡5,00."],
    ["Gómez y Cía...", "Factura FAC-00001 de Gómez y Cía... Saldo: ₡5,00."],
  ])("%s", (cliente, esperado) => {
    expect(t("cobros.resumen", { numero: "FAC-00001", cliente, saldo: "₡5,00" })).toBe(esperado);
  });
});
