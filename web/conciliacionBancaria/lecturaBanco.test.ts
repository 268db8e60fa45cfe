// How the cells of a bank's file are read: header names, the separator, quoted fields,
// dates with the day first, amounts as Costa Rican banks write them, the type column's
// words for funds out, and the fingerprint.
import { describe, expect, test } from "vitest";

import {
  contarCampos,
  detectarSeparador,
  esTipoDeSalida,
  huellaLinea,
  leerCeldaMonto,
  leerFechaBanco,
  leerMontoBanco,
  normalizarEncabezado,
  partirLinea,
} from "./lecturaBanco";

test.each([
  ["Fecha Valor", "fechavalor"],
  ["Débitos", "debitos"],
  [" N.º de Documento ", "ndedocumento"],
  ["CRÉDITOS (₡)", "creditos"],
  ["Transaction_Date", "transactiondate"],
])("normalizarEncabezado(%j) = %j", (texto, normal) => {
  expect(normalizarEncabezado(texto)).toBe(normal);
});

describe("detectarSeparador", () => {
  test.each([
    ["Fecha;Descripción;Monto", ";"],
    ["Fecha,Descripción,Monto", ","],
    ["Fecha\tDescripción\tMonto", "\t"],
    ["Fecha|Descripción|Monto", "|"],
    // Semicolons inside quotes are text: the comma gives more fields.
    ['"Fecha;Valor","Descripción;Larga",Monto', ","],
    // Equal counts: the earlier candidate.
    ["Fecha,Descripción;Monto", ","],
    ["Fecha;Descripción|Monto", ";"],
    ["Fecha\tDescripción|Monto", "\t"],
    ["Sin separador alguno", ","],
  ])("%j → %j", (encabezado, separador) => {
    expect(detectarSeparador(encabezado)).toBe(separador);
  });
});

describe("partirLinea", () => {
  test.each([
    ["a;b;c", ";", ["a", "b", "c"]],
    [" a ; b ;", ";", ["a", "b", ""]],
    ['"Pago; luz";10', ";", ["Pago; luz", "10"]],
    ['"Dijo ""hola""",2', ",", ['Dijo "hola"', "2"]],
    // A quote opens in the middle of a field; the texts around it join.
    ['ab"c,d"e,f', ",", ["abc,de", "f"]],
    // An unclosed quote runs to the end of the line.
    ['x,"abierta, sin cerrar', ",", ["x", "abierta, sin cerrar"]],
    ['"  espacios dentro  ",y', ",", ["espacios dentro", "y"]],
    ["", ",", [""]],
    ['"",,""""', ",", ["", "", '"']],
    ['a"""b,c', ",", ['a"b,c']],
    [";;", ";", ["", "", ""]],
  ])("%j con %j", (linea, separador, campos) => {
    expect(partirLinea(linea, separador)).toEqual(campos);
    // Counted without making the fields, the header's width is the same.
    expect(contarCampos(linea, separador)).toBe(campos.length);
  });
});

describe("leerFechaBanco", () => {
  test.each([
    ["2024-03-15", "2024-03-15"],
    ["2024/3/5", "2024-03-05"],
    ["2024-3/5", "2024-03-05"],
    ["05-03-2024", "2024-03-05"],
    ["5/3/2024", "2024-03-05"],
    ["15.03.2024", "2024-03-15"],
    ["15/03-2024", "2024-03-15"],
    ["  15/03/2024  ", "2024-03-15"],
    ["29/02/2024", "2024-02-29"],
    // A time after the date, with a blank or a T.
    ["2024-03-15T10:22:00", "2024-03-15"],
    ["5/3/2024 10:22", "2024-03-05"],
    ["05/03/2024 10:22:05 a. m.", "2024-03-05"],
    ["2024-03-15 00:00", "2024-03-15"],
  ])("%j → %j", (celda, fecha) => {
    expect(leerFechaBanco(celda)).toBe(fecha);
  });

  test.each([
    "31/02/2024",
    "29/02/2023",
    "29/02/1900",
    "2024-13-01",
    "2024-00-10",
    "00/03/2024",
    "31/04/2024",
    "3/5/24",
    // There is no year 0, in the calendar or in the books.
    "05/03/0000",
    "0000-03-05",
    "29/02/0000",
    "15 de marzo de 2024",
    "2024.03.15",
    "",
  ])("%j no es una fecha", (celda) => {
    expect(leerFechaBanco(celda)).toBeNull();
  });

  test("29 de febrero solo en años bisiestos, 2000 incluido", () => {
    expect(leerFechaBanco("29/02/2000")).toBe("2000-02-29");
  });
});

describe("leerMontoBanco", () => {
  test.each([
    ["1.234,56", 123456],
    ["1,234.56", 123456],
    ["15.000,00", 1500000],
    ["1,500.00", 150000],
    ["-12.500,00", -1250000],
    ["(1.234,56)", -123456],
    ["₡ 1.234,56", 123456],
    ["₡\u00a0500.000,00", 50000000],
    ["¢25.000,00", 2500000],
    ["$ 1,234.56", 123456],
    ["€12,50", 1250],
    ["£3", 300],
    ["USD 1,234.56 CR", 123456],
    ["CRC 1.000,00", 100000],
    // Signs as banks write them.
    ["100,00-", -10000],
    ["\u2212250,00", -25000],
    ["1.234,56 DB", -123456],
    ["1.234,56DR", -123456],
    ["75,00 dr", -7500],
    ["500,00 CR", 50000],
    ["-500,00 CR", 50000],
    ["(100,00) DB", -10000],
    ["-₡1.234,56", -123456],
    ["1.234,56 CRC", 123456],
    ["usd 12.50", 1250],
    ["US$1,234.56", 123456],
    ["EUR 12,50", 1250],
    ["1 234,56", 123456],
  ])("%j → %d", (celda, centimos) => {
    expect(leerMontoBanco(celda)).toBe(centimos);
  });

  test.each([
    ["", "vacia"],
    ["   ", "vacia"],
    ["-", "vacia"],
    ["₡", "vacia"],
    ["+100.00", "ilegible"],
    ["12-34", "ilegible"],
    ["--5", "ilegible"],
    // "₡" of a UTF-8 file read as Latin-1.
    ["â\u0082¡ 1.500,00", "ilegible"],
    // A letter that is none of the marks banks write is no part of an amount.
    ["1.234,5x", "ilegible"],
    ["12a", "ilegible"],
    ["Saldo 1.234,56", "ilegible"],
    ["1.234,56 débito", "ilegible"],
    ["1O0,00", "ilegible"],
    // A currency code that ends like a mark is neither a debit nor a currency of ours.
    ["1.000 IDR", "ilegible"],
    ["1.000 XCRC", "ilegible"],
    // Past what the books hold, not read as some other amount.
    ["99999999999999999", "ilegible"],
  ])("%j no es un monto: %s", (celda, tipo) => {
    expect(leerCeldaMonto(celda).tipo).toBe(tipo);
    expect(leerMontoBanco(celda)).toBeNull();
  });
});

describe("palabras de la columna de tipo que hacen negativo un monto", () => {
  test.each([
    "Débito",
    "DEBITO AUTOMATICO",
    "Debit",
    "debitos",
    "Cargo",
    "Cargos por servicio",
    "Retiro",
    "D",
    "d",
    "DB",
    "Dr",
    "Egreso",
    "Salida",
  ])("%j es salida", (tipo) => {
    expect(esTipoDeSalida(tipo)).toBe(true);
  });

  test.each(["Depósito", "Deposit", "Devolución", "DEV", "Crédito", "Abono", "CR", "C", "", "Transferencia"])(
    "%j no es salida",
    (tipo) => {
      expect(esTipoDeSalida(tipo)).toBe(false);
    },
  );
});

test("la huella une fecha, céntimos con signo y los textos normalizados", () => {
  expect(huellaLinea("2024-03-15", -150000, "Pago de luz", "0042")).toBe("2024-03-15|-150000|pagodeluz|0042");
  expect(huellaLinea("2024-03-15", 150000, "PAGO DE LUZ ", "")).toBe("2024-03-15|150000|pagodeluz|");
});
