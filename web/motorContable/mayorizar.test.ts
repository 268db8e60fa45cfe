// Entries through the real gateway: what posts, what the builder refuses and what the
// database's own guard refuses when the builder's check is bypassed, drafts that stay
// drafts, and posted entries that can no longer change.
import { expect, test } from "vitest";

import { consultar, consultarUno, ejecutarLote } from "../capaDatos/sql";
import { armarAsiento, mayorizarAsiento, type LineaAsiento } from "./asientos";
import { ErrorContable } from "./errorContable";
import { asiento, describirLibros, L, mayorizar, rechazo, siguienteAsiento } from "./librosDePrueba";

const CAJA = "cc-1.1.01";
const BANCOS = "cc-1.1.02";
const VENTAS = "cc-4.1.01";

async function lineasDe(id: string) {
  return consultar<{ orden: number; cuenta_id: string; debe_c: number; haber_c: number; detalle: string | null }>(
    "SELECT orden, cuenta_id, debe_c, haber_c, detalle FROM zelto_asiento_lineas WHERE asiento_id = ?1 ORDER BY orden",
    [id],
  );
}

const fila = (orden: number, cuenta_id: string, debe_c: number, haber_c: number, detalle: string | null = null) => ({
  orden,
  cuenta_id,
  debe_c,
  haber_c,
  detalle,
});

describirLibros("asientos que se mayorizan", () => {
  test.each<[string, LineaAsiento[], ReturnType<typeof fila>[]]>([
    ["1000 contra 1000", [L(1000, 0, CAJA), L(0, 1000, VENTAS)], [fila(0, CAJA, 1000, 0), fila(1, VENTAS, 0, 1000)]],
    [
      "una línea netada, una en cero quitada, una que se cancela y queda",
      [L(300, 100, CAJA), L(0, 0, BANCOS), L(500, 500, BANCOS, "se cancela"), L(0, 200, VENTAS)],
      [fila(0, CAJA, 200, 0), fila(1, BANCOS, 0, 0, "se cancela"), fila(2, VENTAS, 0, 200)],
    ],
    [
      "dos líneas de la misma cuenta",
      [L(600, 0, CAJA, "a"), L(400, 0, CAJA, "b"), L(0, 1000, VENTAS)],
      [fila(0, CAJA, 600, 0, "a"), fila(1, CAJA, 400, 0, "b"), fila(2, VENTAS, 0, 1000)],
    ],
  ])("%s", async (_, lineas, guardadas) => {
    const antes = await siguienteAsiento();
    const id = await mayorizar(lineas, { origen_id: "doc-1", moneda: "USD" });
    const cabecera = await consultarUno("SELECT * FROM zelto_asientos WHERE id = ?1", [id]);
    expect(cabecera).toMatchObject({
      numero: antes,
      estado: "mayorizado",
      fecha: "2025-03-04",
      descripcion: "prueba",
      origen: "manual",
      origen_id: "doc-1",
      revierte_id: null,
      moneda: "USD",
    });
    expect(String(cabecera!.mayorizado)).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect(await lineasDe(id)).toEqual(guardadas);
    expect(await siguienteAsiento()).toBe(antes + 1);
  });

  // Each refused entry is also sent with the builder's check bypassed (built as a draft,
  // then posted): the database refuses it by itself, and the batch leaves nothing.
  test.each<[string, LineaAsiento[], string]>([
    ["1000 contra 999", [L(1000, 0, CAJA), L(0, 999, VENTAS)], "asiento_descuadrado"],
    ["una sola línea", [L(1000, 0, CAJA)], "asiento_vacio"],
    ["(500,500) y (0,0): queda una línea", [L(500, 500, CAJA), L(0, 0, VENTAS)], "asiento_vacio"],
    ["(500,500) dos veces: el debe suma cero", [L(500, 500, CAJA), L(500, 500, VENTAS)], "asiento_descuadrado"],
    ["sin líneas", [], "asiento_vacio"],
  ])("%s: el armador dice %s y la base asiento_descuadrado", async (_, lineas, codigo) => {
    expect(() => armarAsiento(asiento(lineas))).toThrow(new ErrorContable(codigo as never));
    const antes = await siguienteAsiento();
    const borrador = armarAsiento(asiento(lineas, { mayorizar: false }));
    const lote = [...borrador.sentencias, mayorizarAsiento(borrador.id)];
    expect(await rechazo(lote)).toBe(`sentencia ${lote.length}: asiento_descuadrado`);
    expect(await consultar("SELECT id FROM zelto_asientos WHERE id = ?1", [borrador.id])).toEqual([]);
    expect(await siguienteAsiento()).toBe(antes);
  });

  test("un monto que no es entero no llega a la base, ni en un borrador", () => {
    for (const mayorizar of [true, false]) {
      expect(() => armarAsiento(asiento([L(10.5, 0, CAJA), L(0, 10.5, VENTAS)], { mayorizar }))).toThrow(
        new ErrorContable("monto_invalido"),
      );
    }
  });

  test("un borrador queda borrador aunque cuadre, no cuenta en los libros y se puede borrar", async () => {
    const descuadrado = armarAsiento(asiento([L(1000, 0, CAJA)], { mayorizar: false }));
    const cuadrado = armarAsiento(asiento([L(1000, 0, CAJA), L(0, 1000, VENTAS)], { mayorizar: false }));
    await ejecutarLote([...descuadrado.sentencias, ...cuadrado.sentencias]);
    const estados = await consultar("SELECT estado, mayorizado FROM zelto_asientos WHERE id IN (?1, ?2)", [
      descuadrado.id,
      cuadrado.id,
    ]);
    expect(estados).toEqual([
      { estado: "borrador", mayorizado: null },
      { estado: "borrador", mayorizado: null },
    ]);
    await ejecutarLote([
      { sql: "DELETE FROM zelto_asientos WHERE id IN (?1, ?2)", params: [descuadrado.id, cuadrado.id] },
    ]);
    expect(
      await consultar("SELECT id FROM zelto_asiento_lineas WHERE asiento_id IN (?1, ?2)", [
        descuadrado.id,
        cuadrado.id,
      ]),
    ).toEqual([]);
  });

  test("mayorizar ausente mayoriza; sólo false deja borrador", async () => {
    const id = await mayorizar([L(1, 0, CAJA), L(0, 1, VENTAS)], { id: "asiento-dado" });
    expect(id).toBe("asiento-dado");
    expect(await consultarUno("SELECT estado FROM zelto_asientos WHERE id = ?1", [id])).toEqual({
      estado: "mayorizado",
    });
  });
});

describirLibros("un asiento mayorizado no cambia", () => {
  test.each<[string, string]>([
    ["cambiar la descripción", "UPDATE zelto_asientos SET descripcion = 'otra' WHERE id = ?1"],
    ["volver a borrador", "UPDATE zelto_asientos SET estado = 'borrador' WHERE id = ?1"],
    ["mayorizarlo otra vez", "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = ?1"],
    [
      "revertirlo cambiando la fecha",
      "UPDATE zelto_asientos SET estado = 'revertido', fecha = '2025-03-05' WHERE id = ?1",
    ],
    ["borrarlo", "DELETE FROM zelto_asientos WHERE id = ?1"],
    [
      "agregarle una línea",
      "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c) VALUES ('l-extra', ?1, 'cc-1.1.01', 5)",
    ],
    ["cambiar una línea", "UPDATE zelto_asiento_lineas SET debe_c = debe_c + 1 WHERE asiento_id = ?1"],
    ["quitarle una línea", "DELETE FROM zelto_asiento_lineas WHERE asiento_id = ?1 AND orden = 0"],
  ])("%s → asiento_mayorizado", async (_, sql) => {
    const id = await mayorizar([L(700, 0, CAJA, "x"), L(0, 700, VENTAS)]);
    const antes = {
      cabecera: await consultarUno("SELECT * FROM zelto_asientos WHERE id = ?1", [id]),
      lineas: await lineasDe(id),
    };
    expect(await rechazo([{ sql, params: [id] }])).toBe("sentencia 1: asiento_mayorizado");
    expect({
      cabecera: await consultarUno("SELECT * FROM zelto_asientos WHERE id = ?1", [id]),
      lineas: await lineasDe(id),
    }).toEqual(antes);
  });
});
