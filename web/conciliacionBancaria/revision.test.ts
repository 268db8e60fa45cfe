// What the review of a read statement shows: the six selectors with the column each
// field has, a changed selector read again without losing a column left out, the
// notice of unreadable lines with their numbers, and the lines ticked to keep.
import { describe, expect, test } from "vitest";

import { aplicarIdioma } from "../tablasDeTexto/textos";
import { leerTextoDeEstado } from "./estadoDeCuenta";
import { alternarElegida, avisoDeErrores, mapeoConCambio, selectoresDeRevision } from "./revision";

const TEXTO =
  "Fecha;Concepto;Débito;Crédito;Monto;Ref\n15/03/2024;Luz;15.000,00;;;42\n16/03/2024;Cobro;;2.000,00;;43\n";

describe("los selectores", () => {
  test("uno por campo, en su orden, con la columna reconocida o «Omitir esta columna»", () => {
    const selectores = selectoresDeRevision(leerTextoDeEstado(TEXTO));
    expect(selectores.map((s) => [s.campo, s.titulo, s.valor])).toEqual([
      ["fecha", "Fecha", 0],
      ["descripcion", "Descripción", 1],
      ["monto", "Monto (con signo)", 4],
      ["debito", "Débitos (salidas)", 2],
      ["credito", "Créditos (entradas)", 3],
      ["referencia", "Referencia", 5],
    ]);
    expect(selectores[0]!.opciones).toEqual([
      { valor: -1, texto: "Omitir esta columna" },
      { valor: 0, texto: "Fecha" },
      { valor: 1, texto: "Concepto" },
      { valor: 2, texto: "Débito" },
      { valor: 3, texto: "Crédito" },
      { valor: 4, texto: "Monto" },
      { valor: 5, texto: "Ref" },
    ]);
  });

  test("un nombre de columna largo se ofrece por su comienzo, sin partir un carácter", () => {
    const columnas = ["Fecha", "M".repeat(60), "n".repeat(9_000), `${"é".repeat(59)}😀😀`];
    const [selector] = selectoresDeRevision({ columnas, mapa: { fecha: 0 } });
    expect(selector!.opciones.map((o) => o.texto)).toEqual([
      "Omitir esta columna",
      "Fecha",
      "M".repeat(60),
      `${"n".repeat(60)}…`,
      `${"é".repeat(59)}😀…`,
    ]);
  });

  test("un campo que se omitió sigue omitido cuando se cambia otro", () => {
    // The empty signed-amount column wins over debit and credit: every line fails.
    const primero = leerTextoDeEstado(TEXTO);
    expect(primero.errores.map((e) => e.motivo)).toEqual(["monto", "monto"]);

    const sinMonto = leerTextoDeEstado(TEXTO, mapeoConCambio(primero.mapa, "monto", -1));
    expect(sinMonto.lineas.map((l) => l.monto_c)).toEqual([-1_500_000, 200_000]);

    const sinReferencia = leerTextoDeEstado(TEXTO, mapeoConCambio(sinMonto.mapa, "referencia", -1));
    expect(sinReferencia.mapa).toEqual({ fecha: 0, descripcion: 1, debito: 2, credito: 3 });
    expect(sinReferencia.lineas.map((l) => [l.monto_c, l.referencia])).toEqual([
      [-1_500_000, ""],
      [200_000, ""],
    ]);
  });

  test("elegir otra columna para un campo", () => {
    const leido = leerTextoDeEstado(TEXTO);
    expect(mapeoConCambio(leido.mapa, "descripcion", 5)).toEqual({
      fecha: 0,
      monto: 4,
      debito: 2,
      credito: 3,
      descripcion: 5,
      referencia: 5,
      tipo: -1,
    });
  });
});

describe("el aviso de las filas que no se leyeron", () => {
  test("sin errores no hay aviso", () => {
    expect(avisoDeErrores([])).toBeNull();
  });

  test("las cuenta todas y nombra las primeras ocho, separadas por « · »", () => {
    const errores = Array.from(
      { length: 10 },
      (_, i) => ({ fila: i + 2, motivo: i % 2 === 0 ? "fecha" : "monto" }) as const,
    );
    const aviso = avisoDeErrores(errores)!;
    expect(aviso.titulo).toBe("10 filas no se pudieron leer");
    expect(aviso.texto.split(" · ")).toEqual([
      "fila 2: fecha no válida",
      "fila 3: monto vacío o no válido",
      "fila 4: fecha no válida",
      "fila 5: monto vacío o no válido",
      "fila 6: fecha no válida",
      "fila 7: monto vacío o no válido",
      "fila 8: fecha no válida",
      "fila 9: monto vacío o no válido",
    ]);
  });

  test("sin columnas: una fila, la 1, en el idioma elegido", () => {
    const leido = leerTextoDeEstado("Día;Monto\n15/03/2024;1,00");
    expect(avisoDeErrores(leido.errores)).toEqual({
      titulo: "1 fila no se pudo leer",
      texto: "fila 1: faltan las columnas de fecha o monto",
    });
    aplicarIdioma("en");
    expect(avisoDeErrores(leido.errores)?.texto).toBe("row 1: the date or amount columns are missing");
  });
});

test("marcar y desmarcar una línea repetida para guardarla igual", () => {
  const una = alternarElegida(new Set(), 4);
  expect([...una]).toEqual([4]);
  const dos = alternarElegida(una, 7);
  expect([...dos].sort()).toEqual([4, 7]);
  expect([...alternarElegida(dos, 4)]).toEqual([7]);
  expect([...una]).toEqual([4]);
});
