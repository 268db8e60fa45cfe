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

describe("los días del recordatorio y de la previsión de caja", () => {
  const recordatorio = { cliente: "Ana", numero: "FAC-00001", monto: "₡5,00", firma: "Yo" };
  const promedio = { monto: "₡5,00", desde: "1 jun", hasta: "30 jun" };
  test.each([
    ["es", "recordatorio.texto", { ...recordatorio, dias: 1 }, "lleva 1 día vencida."],
    ["es", "recordatorio.texto", { ...recordatorio, dias: 12 }, "lleva 12 días vencida."],
    ["es-ES", "recordatorio.texto", { ...recordatorio, dias: 1 }, "lleva 1 día vencida."],
    ["en", "recordatorio.texto", { ...recordatorio, dias: 1 }, "is 1 day overdue."],
    ["en", "recordatorio.texto", { ...recordatorio, dias: 2 }, "is 2 days overdue."],
    ["fr", "recordatorio.texto", { ...recordatorio, dias: 1 }, "échue depuis 1 jour."],
    ["it", "recordatorio.texto", { ...recordatorio, dias: 1 }, "scaduta da 1 giorno."],
    ["zh", "recordatorio.texto", { ...recordatorio, dias: 1 }, "已逾期 1 天。"],
    ["es", "prevision.promedio", { ...promedio, dias: 1 }, "1 día con movimientos)."],
    ["es", "prevision.promedio", { ...promedio, dias: 40 }, "40 días con movimientos)."],
    ["en", "prevision.promedio", { ...promedio, dias: 1 }, "1 day with movements)."],
    ["fr", "prevision.promedio", { ...promedio, dias: 1 }, "1 jour avec des mouvements)."],
    ["it", "prevision.promedio", { ...promedio, dias: 1 }, "1 giorno con movimenti)."],
    ["en", "prevision.necesitamos", { dias: 1 }, "Today there is 1."],
    ["en", "prevision.necesitamos", { dias: 3 }, "Today there are 3."],
    ["it", "prevision.necesitamos", { dias: 1 }, "Oggi ce n’è 1."],
    ["it", "prevision.necesitamos", { dias: 2 }, "Oggi ce ne sono 2."],
    ["es", "prevision.necesitamos", { dias: 1 }, "Hoy hay 1."],
  ] as [string, ClaveTexto, Valores, string][])("%s %s %j", (idioma, clave, valores, esperado) => {
    aplicarIdioma(idioma);
    expect(t(clave, valores)).toContain(esperado);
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
