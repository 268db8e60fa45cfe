// What the settings pages make of what is typed: the currency list, the numbering and its preview, the backup password, the erase word, and the names of
// the platform and the processor.
import { describe, expect, test } from "vitest";

import {
  borradoConfirmado,
  claveDeCopiaLista,
  claveDeRestauracionLista,
  clavesNoCoinciden,
  ejemploNumeracion,
  listaDeMonedas,
  nombreArquitectura,
  nombreDeCopia,
  nombrePlataforma,
  siguienteEscrito,
} from "./reglas";

describe("monedas", () => {
  test.each([
    [
      "separadores raros, minúsculas y códigos que no son de tres letras",
      "usd; eur,,crc  gbp1 CR",
      "CRC",
      ["USD", "EUR", "CRC"],
    ],
    ["la principal que no está va primero", "USD, EUR", "CRC", ["CRC", "USD", "EUR"]],
    ["sin repetidos, el primero se queda", "EUR USD eur CRC usd", "USD", ["EUR", "USD", "CRC"]],
    ["nada escrito deja solo la principal", "  ", "CRC", ["CRC"]],
    ["letras con tilde no son un código", "ÉUR, JPY", "JPY", ["JPY"]],
  ])("%s", (_, texto, principal, lista) => {
    expect(listaDeMonedas(texto, principal)).toEqual(lista);
  });
});

describe("números que se escriben", () => {
  test.each([
    ["", 17, 17],
    ["x", 17, 17],
    ["50", 17, 50],
  ])("próximo número «%s» (guardado %i) → %i", (texto, guardado, numero) => {
    expect(siguienteEscrito(texto, guardado)).toBe(numero);
  });

  test.each([
    ["FAC-", 42, 5, "FAC-00042"],
    ["FAC-", 123456, 5, "FAC-123456"],
    ["", 7, 3, "007"],
  ])("«%s» con %i y ancho %i se ve %s", (prefijo, siguiente, ancho, ejemplo) => {
    expect(ejemploNumeracion(prefijo, siguiente, ancho)).toBe(ejemplo);
  });
});

describe("copia y borrado", () => {
  test.each([
    ["siete caracteres", "1234567", "1234567", false],
    ["ocho iguales", "12345678", "12345678", true],
    ["ocho distintas", "12345678", "12345679", false],
    ["ocho caracteres fuera del plano básico", "𝔸".repeat(8), "𝔸".repeat(8), true],
  ])("la copia con %s: %s", (_, clave, repetida, lista) => {
    expect(claveDeCopiaLista(clave, repetida)).toBe(lista);
    expect(claveDeRestauracionLista(clave)).toBe(Array.from(clave).length >= 8);
  });

  test("la línea de contraseñas distintas sale solo cuando la segunda tiene texto", () => {
    expect(clavesNoCoinciden("12345678", "")).toBe(false);
    expect(clavesNoCoinciden("12345678", "1")).toBe(true);
    expect(clavesNoCoinciden("12345678", "12345678")).toBe(false);
  });

  test("el nombre propuesto lleva la fecha de hoy", () => {
    expect(nombreDeCopia("2026-10-31")).toBe("velmar-zelto-2026-10-31");
  });

  test.each([
    ["borrar", false],
    ["BORRAR", true],
    ["  BORRAR \n", true],
    ["BORRAR.", false],
    ["BOR RAR", false],
  ])("«%s» confirma: %s", (texto, si) => {
    expect(borradoConfirmado(texto)).toBe(si);
  });
});

describe("acerca de", () => {
  test.each([
    ["linux", "Linux"],
    ["windows", "Windows"],
    ["freebsd", "freebsd"],
  ])("la plataforma %s se llama %s", (plataforma, nombre) => {
    expect(nombrePlataforma(plataforma)).toBe(nombre);
  });

  test.each([
    ["x86_64", "64 bits"],
    ["aarch64", "ARM"],
    ["riscv64", "riscv64"],
  ])("la arquitectura %s se llama %s", (arquitectura, nombre) => {
    expect(nombreArquitectura(arquitectura, "64 bits")).toBe(nombre);
  });
});
