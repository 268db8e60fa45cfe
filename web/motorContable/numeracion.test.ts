// Entry numbers come from the journal counter inside the batch: consecutive within a
// batch in statement order, one per entry, and none used up by a batch that fails.
import { expect, test } from "vitest";

import { consultar, ejecutarLote } from "../capaDatos/sql";
import { armarAsiento } from "./asientos";
import { asiento, describirLibros, L, rechazo, siguienteAsiento } from "./librosDePrueba";

const numeros = (ids: string[]) =>
  consultar<{ id: string; numero: number }>(
    `SELECT id, numero FROM zelto_asientos WHERE id IN (${ids.map((_, i) => `?${i + 1}`).join(", ")}) ORDER BY numero`,
    ids,
  );

const cuadrado = () => armarAsiento(asiento([L(100, 0, "cc-1.1.01"), L(0, 100, "cc-3.1")]));

describirLibros("numeración de asientos", () => {
  test("dos asientos de un lote toman n y n + 1 en el orden de sus sentencias", async () => {
    const n = await siguienteAsiento();
    const a = cuadrado();
    const b = cuadrado();
    await ejecutarLote([...a.sentencias, ...b.sentencias]);
    expect(await numeros([a.id, b.id])).toEqual([
      { id: a.id, numero: n },
      { id: b.id, numero: n + 1 },
    ]);
    expect(await siguienteAsiento()).toBe(n + 2);
  });

  test("un lote que falla después de su asiento no gasta el número", async () => {
    const n = await siguienteAsiento();
    const perdido = cuadrado();
    const falla = await rechazo([
      ...perdido.sentencias,
      { sql: "INSERT INTO zelto_contadores (clave, prefijo, siguiente) VALUES ('x', 'X', 0)" },
    ]);
    expect(String(falla)).toMatch(new RegExp(`^sentencia ${perdido.sentencias.length + 1}: CHECK constraint failed`));
    expect(await siguienteAsiento()).toBe(n);
    expect(await numeros([perdido.id])).toEqual([]);
    const siguiente = cuadrado();
    await ejecutarLote(siguiente.sentencias);
    expect(await numeros([siguiente.id])).toEqual([{ id: siguiente.id, numero: n }]);
  });

  test("lotes que corren a la vez nunca comparten número", async () => {
    const n = await siguienteAsiento();
    const asientos = Array.from({ length: 8 }, cuadrado);
    await Promise.all(asientos.map((a) => ejecutarLote(a.sentencias)));
    const dados = (await numeros(asientos.map((a) => a.id))).map((f) => f.numero);
    expect(dados).toEqual(Array.from({ length: 8 }, (_, i) => n + i));
  });
});
