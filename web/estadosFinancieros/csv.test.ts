// The comma-separated writer, one cell per line: quoting, line breaks, cells a
// spreadsheet would run as formulas, and amounts that stay plain numbers; and the same
// cells as the native side writes them in the journal.
import { beforeAll, describe, expect, test } from "vitest";

import { ponerPuente } from "../capaDatos/puente";
import { ejecutarLote } from "../capaDatos/sql";
import { armarAsiento } from "../motorContable";
import { describirLibros, L } from "../motorContable/librosDePrueba";
import { armarCsv, montoCsv, type CeldaCsv, type MontoCsv } from "./csv";
import { libroDiarioCsv } from "./libroDiario";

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

// The native side writes the same cells in the journal, through the real gateway: each
// text above as a line's detail, each amount the books can hold (none below zero) as a
// line's debit, every line of one entry, so each case's cell sits between known ones.
const TEXTOS = CELDAS.filter(([, valor]) => typeof valor === "string" || valor === null);
const MONTOS = CELDAS.filter(
  (c): c is [string, MontoCsv, string] => typeof c[1] === "object" && c[1] !== null && c[1].centimos > 0,
);

describirLibros("las celdas escritas por el libro diario", (pasarela) => {
  let diario = "";
  beforeAll(async () => {
    ponerPuente(pasarela().puente);
    const montos = MONTOS.map(([, { centimos }]) => centimos);
    const { sentencias } = armarAsiento({
      fecha: "2025-05-06",
      descripcion: "celdas",
      origen: "manual",
      moneda: "CRC",
      lineas: [
        ...TEXTOS.map(([, valor]) => L(1, 0, "cc-5.2.03", (valor as string | null) ?? undefined)),
        ...montos.map((centimos) => L(centimos, 0, "cc-5.2.03")),
        L(0, TEXTOS.length + montos.reduce((a, b) => a + b, 0), "cc-1.1.01"),
      ],
    });
    await ejecutarLote(sentencias);
    diario = `${await libroDiarioCsv("CRC", "2025-05-06", "2025-05-06")}\n`;
  });

  test.each(TEXTOS.map((c, i) => [...c, i] as const))("%s", (_caso, _valor, esperado, i) => {
    expect(diario).toContain(`,${i + 1},5.2.03,Alquileres,${esperado},CRC,0.01,0.00\n`);
  });

  test.each(MONTOS.map((c, i) => [...c, TEXTOS.length + i] as const))("%s", (_caso, _valor, esperado, i) => {
    expect(diario).toContain(`,${i + 1},5.2.03,Alquileres,,CRC,${esperado},0.00\n`);
  });
});
