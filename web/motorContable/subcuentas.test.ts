// Sub-accounts through the real gateway: the code the lookup predicts is the code the
// insert takes, the new account inherits its parent's type and nothing else, and two
// sub-accounts of one parent never collide, in one batch or in two built side by side.
import { expect, test } from "vitest";

import { consultar, consultarUno, ejecutarLote } from "../capaDatos/sql";
import { describirLibros } from "./librosDePrueba";
import { armarSubcuenta, siguienteCodigo } from "./subcuentas";

const cuenta = (id: string) =>
  consultarUno(
    "SELECT codigo, nombre, tipo, subtipo, padre_id, rol, sistema, activa FROM zelto_cuentas_contables WHERE id = ?1",
    [id],
  );
const codigos = (padre: string) =>
  consultar<{ codigo: string }>("SELECT codigo FROM zelto_cuentas_contables WHERE padre_id = ?1 ORDER BY codigo", [
    padre,
  ]).then((f) => f.map((c) => c.codigo));

describirLibros("subcuentas del catálogo", () => {
  test.each([
    ["cc-1.1", "1.1.08"],
    ["cc-5.4", "5.4.03"],
    ["cc-1.1.02", "1.1.02.01"],
  ])("bajo %s el siguiente código sembrado es %s", async (padre, codigo) => {
    expect(await siguienteCodigo(padre)).toBe(codigo);
  });

  test("la subcuenta toma el código previsto, el tipo del padre, el nombre sin blancos y nada más", async () => {
    const previsto = await siguienteCodigo("cc-2.1.08");
    const { id, sentencias } = await armarSubcuenta("cc-2.1.08", "  Tarjeta Azul ••4821 ", "credit_card");
    expect(sentencias).toHaveLength(1);
    await ejecutarLote(sentencias);
    expect(await cuenta(id)).toEqual({
      codigo: previsto,
      nombre: "Tarjeta Azul ••4821",
      tipo: "pasivo",
      subtipo: "credit_card",
      padre_id: "cc-2.1.08",
      rol: null,
      sistema: 0,
      activa: 1,
    });
    expect(previsto).toBe("2.1.08.01");
    const categoria = await armarSubcuenta("cc-4.2", "Alquileres cobrados");
    await ejecutarLote(categoria.sentencias);
    expect(await cuenta(categoria.id)).toMatchObject({ codigo: "4.2.04", tipo: "ingreso", subtipo: null });
  });

  test("dos subcuentas del mismo padre en una acción toman códigos distintos", async () => {
    const a = await armarSubcuenta("cc-1.1.01", "Caja chica");
    const b = await armarSubcuenta("cc-1.1.01", "Caja fuerte");
    await ejecutarLote([...a.sentencias, ...b.sentencias]);
    expect([(await cuenta(a.id))?.codigo, (await cuenta(b.id))?.codigo]).toEqual(["1.1.01.01", "1.1.01.02"]);
  });

  test("armadas a la vez y escritas en lotes distintos, tampoco chocan", async () => {
    const [a, b] = await Promise.all([armarSubcuenta("cc-5.2", "Viáticos"), armarSubcuenta("cc-5.2", "Capacitación")]);
    await Promise.all([ejecutarLote(a!.sentencias), ejecutarLote(b!.sentencias)]);
    expect(await codigos("cc-5.2")).toEqual(expect.arrayContaining(["5.2.11", "5.2.12"]));
    expect(await siguienteCodigo("cc-5.2")).toBe("5.2.13");
  });

  test("después de .99 viene .100, y los segmentos que no son números no cuentan", async () => {
    await ejecutarLote([
      {
        sql: "INSERT INTO zelto_cuentas_contables (id, codigo, nombre, tipo, padre_id) VALUES ('x99', '1.2.04.99', 'a', 'activo', 'cc-1.2.04'), ('xab', '1.2.04.ab', 'b', 'activo', 'cc-1.2.04'), ('x0', '1.2.04.', 'c', 'activo', 'cc-1.2.04')",
      },
    ]);
    expect(await siguienteCodigo("cc-1.2.04")).toBe("1.2.04.100");
    const nueva = await armarSubcuenta("cc-1.2.04", "d");
    await ejecutarLote(nueva.sentencias);
    expect((await cuenta(nueva.id))?.codigo).toBe("1.2.04.100");
    expect(await siguienteCodigo("cc-1.2.04")).toBe("1.2.04.101");
  });

  test("un padre que no existe falla con «padre» sin armar nada", async () => {
    await expect(siguienteCodigo("cc-9")).rejects.toThrow(/^padre$/);
    await expect(armarSubcuenta("cc-9", "x")).rejects.toThrow(/^padre$/);
  });
});
