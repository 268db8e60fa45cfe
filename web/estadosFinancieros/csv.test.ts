// The comma-separated writer, one cell per line: quoting, line breaks, cells a
// spreadsheet would run as formulas, and amounts that stay plain numbers; and the same
// cells as the engine writes them.
import { describe, expect, test } from "vitest";

import { describirConPasarela } from "../capaDatos/pasarelaDePrueba";
import { consultar } from "../capaDatos/sql";
import { armarCsv, enteroCsvSql, montoCsv, montoCsvSql, textoCsvSql, type CeldaCsv } from "./csv";

const CELDAS: [string, CeldaCsv, string][] = [
  ["un texto simple queda igual", "Alquiler", "Alquiler"],
  ["una comilla se duplica y la celda va entre comillas", 'dijo "sí"', '"dijo ""sí"""'],
  ["una coma pide comillas", "Pérez, Ana", '"Pérez, Ana"'],
  ["un punto y coma pide comillas", "a;b", '"a;b"'],
  ["un salto de línea pide comillas", "uno\ndos", '"uno\ndos"'],
  ["un retorno de carro dentro pide comillas como un salto", "uno\rdos", '"uno\rdos"'],
  ["una fórmula con = lleva apóstrofo", "=SUMA(A1:A9)", "'=SUMA(A1:A9)"],
  ["un + al inicio lleva apóstrofo", "+50683334444", "'+50683334444"],
  ["un - al inicio de un texto lleva apóstrofo", "-5 de descuento", "'-5 de descuento"],
  ["una @ al inicio lleva apóstrofo", "@cmd", "'@cmd"],
  ["un tabulador al inicio lleva apóstrofo", "\tx", "'\tx"],
  ["un retorno al inicio lleva apóstrofo y comillas", "\rx", '"\'\rx"'],
  ["apóstrofo y comillas juntos", '=HYPERLINK("x","y")', '"\'=HYPERLINK(""x"",""y"")"'],
  ["un signo en medio no cambia nada", "a-b+c=d", "a-b+c=d"],
  ["un monto negativo es un número con el menos de ASCII", montoCsv(-150_000), "-1500.00"],
  ["un monto de céntimos", montoCsv(5), "0.05"],
  ["un monto negativo de céntimos", montoCsv(-5), "-0.05"],
  ["ningún monto es 0.00", montoCsv(0), "0.00"],
  ["un número se escribe tal cual, también negativo", -3, "-3"],
  ["nada es la celda vacía", null, ""],
  ["lo ausente es la celda vacía", undefined, ""],
  ["el texto vacío es la celda vacía", "", ""],
];

describe("armarCsv", () => {
  test.each(CELDAS)("%s", (_caso, valor, esperado) => {
    expect(armarCsv([valor], [])).toBe(esperado);
  });

  test("las celdas se unen con comas y las filas con un salto, sin salto al final; el encabezado pasa por la misma regla", () => {
    expect(
      armarCsv(
        ["Cuenta", "=Monto"],
        [
          ["4.1.02 Prestación de servicios", montoCsv(2_000_000)],
          ["Resultado", montoCsv(-43_500)],
        ],
      ),
    ).toBe("Cuenta,'=Monto\n4.1.02 Prestación de servicios,20000.00\nResultado,-435.00");
    expect(armarCsv(["a"], [[], [""]])).toBe("a\n\n");
  });
});

// The engine writes the same cells for an export it joins itself: every case above that
// has a value to send, through the real gateway.
describirConPasarela("las celdas escritas por el motor", () => {
  test.each(CELDAS.filter(([, valor]) => valor !== undefined))("%s", async (_caso, valor, esperado) => {
    const [sql, param] =
      valor !== null && typeof valor === "object"
        ? [montoCsvSql("v.x"), valor.centimos]
        : typeof valor === "number"
          ? [enteroCsvSql("v.x"), valor]
          : [textoCsvSql("v.x"), valor ?? null];
    expect(await consultar(`SELECT ${sql} AS celda FROM (SELECT ?1 AS x) v`, [param])).toEqual([{ celda: esperado }]);
  });
});
