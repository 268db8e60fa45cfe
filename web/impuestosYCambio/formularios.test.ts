// The tax section's form rules and the due dates: what each field reads, when an add
// button is enabled, what the profile and the edited tables save, and when VAT is due.
import { describe, expect, test } from "vitest";

import { cantidadEscrita } from "../capaDatos/cantidades";
import { leerNumero, PORCENTAJE, TIPO_DE_CAMBIO, valorDe } from "../capaDatos/lectorDeNumeros";
import { tablasIniciales } from "../capaDatos/tablasIniciales";
import {
  ajustesDelPerfil,
  aniosDeRenta,
  cambiarMontoDeTablas,
  cambiarTasaDeTramo,
  cambiarTope,
  formaRegistroInicial,
  leerDiaVenceIva,
  leerHijos,
  mesInicialIva,
  monedasQueFaltan,
  registroDeForma,
  revisarTablas,
  tablasOficiales,
  tipoCambioListo,
} from "./formularios";
import { venceIva } from "./iva";

describe("vencimiento del IVA", () => {
  test.each<[string, string, number | null, string]>([
    ["el día 15 del mes siguiente", "2025-04-01", 15, "2025-05-15"],
    ["un sábado pasa al lunes", "2023-03-01", 15, "2023-04-17"],
    ["un domingo pasa al lunes", "2025-05-01", 15, "2025-06-16"],
    ["diciembre vence en enero del año siguiente", "2025-12-01", 15, "2026-01-15"],
    ["un día 31 se queda en 28", "2025-01-01", 31, "2025-02-28"],
    ["sin día es el 15", "2025-04-01", null, "2025-05-15"],
    ["el día 0 es el 15", "2025-04-01", 0, "2025-05-15"],
    ["un día negativo es el 1", "2025-06-01", -4, "2025-07-01"],
    ["cualquier fecha del mes sirve", "2025-04-30", 10, "2025-05-12"],
  ])("%s", (_caso, mes, dia, vence) => {
    expect(venceIva(mes, dia)).toBe(vence);
  });
});

describe("lo que leen los campos", () => {
  test.each<[string, number]>([
    ["3", 3],
    [" 25 ", 20],
    ["-1", 0],
    ["", 0],
    ["dos", 0],
  ])("hijos a cargo: «%s» es %d", (texto, hijos) => {
    expect(leerHijos(texto)).toBe(hijos);
  });

  test.each<[string, number]>([
    ["10", 10],
    ["31", 28],
    ["0", 1],
    ["", 15],
    ["quince", 15],
  ])("día de vencimiento: «%s» es %d", (texto, dia) => {
    expect(leerDiaVenceIva(texto)).toBe(dia);
  });

  test.each<[string, string, string, boolean]>([
    ["USD", "CRC", "535,55", true],
    ["USD", "CRC", "535.55", true],
    ["USD", "CRC", "0", false],
    ["USD", "CRC", "-1", false],
    ["USD", "CRC", "", false],
    ["USD", "CRC", "abc", false],
    ["CRC", "CRC", "1", false],
  ])("agregar %s → %s a «%s»: %s", (de, a, texto, listo) => {
    const tasa = valorDe(leerNumero(texto, TIPO_DE_CAMBIO, "es-CR"));
    expect(tipoCambioListo({ de, a, tasa, fecha: "2025-04-01" })).toBe(listo);
  });

  test("un registro lee su monto con la regla de montos, deja el número vacío en nulo y no sale con un monto ilegible o negativo", () => {
    const forma = formaRegistroInicial("2025-04-17");
    expect(forma).toMatchObject({ impuesto: "iva", tipo: "declaracion", desde: "2025-04-01", hasta: "2025-04-17" });
    expect(registroDeForma({ ...forma, monto: "1.234,56", numero: "  " })).toEqual({
      impuesto: "iva",
      tipo: "declaracion",
      desde: "2025-04-01",
      hasta: "2025-04-17",
      monto_c: 123_456,
      numero: null,
    });
    expect(registroDeForma({ ...forma, monto: "0", numero: " D-104 " })).toMatchObject({ monto_c: 0, numero: "D-104" });
    expect(registroDeForma({ ...forma, monto: "-5" })).toBeNull();
    expect(registroDeForma({ ...forma, monto: "cinco" })).toBeNull();
    expect(registroDeForma({ ...forma, monto: "5", desde: "" })).toBeNull();
    expect(registroDeForma({ ...forma, monto: "5", hasta: "2025-04-31" })).toBeNull();
  });

  test("lo que abre cada tarjeta y las monedas que faltan, cada una una vez", () => {
    expect(mesInicialIva("2025-01-20")).toBe("2024-12-01");
    expect(aniosDeRenta("2025-06-30")).toEqual([2025, 2024, 2023]);
    expect(
      monedasQueFaltan([
        { moneda: "USD", fecha: "2025-01-02" },
        { moneda: "EUR", fecha: "2025-01-03" },
        { moneda: "USD", fecha: "2025-01-04" },
      ]),
    ).toBe("USD, EUR");
  });
});

describe("perfil fiscal y tarifas", () => {
  test("el perfil se guarda en cuatro ajustes, en orden, y una empresa conserva hijos y cónyuge", () => {
    expect(ajustesDelPerfil({ contribuyente: "juridica", hijos: 2, conyuge: true, diaVenceIva: 15 })).toEqual([
      ["contribuyente", "juridica"],
      ["hijos", 2],
      ["conyuge", true],
      ["diaVenceIva", 15],
    ]);
  });

  test("los tramos se editan en su lugar sin tocar las oficiales, y se pueden volver a las oficiales", () => {
    let t = tablasOficiales();
    t = cambiarTope(t, "fisica", 0, "6.300.000,00");
    t = cambiarTasaDeTramo(t, "fisica", 1, valorDe(leerNumero("10,5", PORCENTAJE, "es-CR")));
    t = cambiarTasaDeTramo(t, "pyme", 0, valorDe(leerNumero("cinco", PORCENTAJE, "es-CR")));
    t = cambiarTope(t, "juridica", 0, "1000"); // the open bracket keeps no bound
    t = cambiarMontoDeTablas(t, "creditoHijo_c", "21.000");
    t = cambiarMontoDeTablas(t, "creditoConyuge_c", "");
    expect(t.fisica[0]).toEqual({ hasta_c: 630_000_000, tasa: 0 });
    expect(t.fisica[1]).toEqual({ hasta_c: 832_900_000, tasa: 10.5 });
    // A rate that cannot be read leaves the one the bracket had, never 0.
    expect(t.pyme[0]!.tasa).toBe(tablasIniciales.pyme[0]!.tasa);
    expect(t.juridica).toEqual([{ hasta_c: null, tasa: 30 }]);
    expect(t.creditoHijo_c).toBe(2_100_000);
    expect(t.creditoConyuge_c).toBe(0);
    expect(() => revisarTablas(t)).not.toThrow();
    expect(tablasIniciales.fisica[0]!.hasta_c).toBe(624_400_000);
    expect(tablasOficiales()).toEqual(tablasIniciales);
  });

  test.each([
    ["13", true, "es-CR", "13"],
    ["12,5", true, "es-CR", "12,5"],
    ["12.5", true, "en-US", "12.5"],
    ["0", true, "es-CR", "0"],
    ["100", true, "es-CR", "100"],
    ["", false],
    ["15%", false],
    ["cinco", false],
    ["1,5,3", false],
    ["-1", false],
    ["130", false],
  ] as const)("la tasa %j de un tramo se lee: %s", (texto, legible, locale = "es-CR", escrita?: string) => {
    // As its field reads it: a percentage from 0 to 100, written back in the language's mark.
    const tasa = valorDe(leerNumero(texto, PORCENTAJE, locale));
    expect(tasa !== null).toBe(legible);
    if (escrita) expect(cantidadEscrita(tasa, locale)).toBe(escrita);
  });

  test.each<[string, (t: ReturnType<typeof tablasOficiales>) => ReturnType<typeof tablasOficiales>, string]>([
    ["un tope por debajo del anterior", (t) => cambiarTope(t, "fisica", 2, "8.000.000"), "tramos_desordenados"],
    ["un tope igual al anterior", (t) => cambiarTope(t, "pyme", 1, "5.621.000"), "tramos_desordenados"],
    ["un tope ilegible, que queda en cero", (t) => cambiarTope(t, "pyme", 1, "x"), "tramos_desordenados"],
    ["una tasa sobre 100", (t) => cambiarTasaDeTramo(t, "juridica", 0, 130), "datos_invalidos"],
    ["una tasa negativa", (t) => cambiarTasaDeTramo(t, "fisica", 0, -1), "datos_invalidos"],
    ["un crédito negativo", (t) => cambiarMontoDeTablas(t, "creditoHijo_c", "-20.520"), "datos_invalidos"],
  ])("no se guardan unas tarifas con %s", (_caso, cambio, codigo) => {
    expect(() => revisarTablas(cambio(tablasOficiales()))).toThrow(expect.objectContaining({ codigo }));
  });
});
