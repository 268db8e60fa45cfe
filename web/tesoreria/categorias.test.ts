// Categories through the real gateway: each new one with a ledger account of its own
// under the right parent, codes that never collide, a rename that leaves the ledger's
// name, and archiving that spares the rows the program relies on.
import { expect, test } from "vitest";

import { consultar, consultarUno } from "../capaDatos/sql";
import { archivarCategoria, crearCategoria, listarCategorias, renombrarCategoria } from "./categorias";
import { ErrorTesoreria } from "./errorTesoreria";
import { describirTesoreria, huella } from "./librosDeTesoreria";

const cuentaDe = (categoria: string) =>
  consultarUno<{
    codigo: string;
    nombre: string;
    tipo: string;
    subtipo: string | null;
    padre_id: string;
    rol: string | null;
  }>(
    "SELECT cc.codigo, cc.nombre, cc.tipo, cc.subtipo, cc.padre_id, cc.rol FROM zelto_categorias c " +
      "JOIN zelto_cuentas_contables cc ON cc.id = c.cuenta_contable_id WHERE c.id = ?1",
    [categoria],
  );

describirTesoreria("categorías", () => {
  test.each([
    [
      "egreso",
      " Transporte ",
      { codigo: "5.4.03", nombre: "Transporte", tipo: "gasto", subtipo: null, padre_id: "cc-5.4", rol: null },
    ],
    [
      "ingreso",
      "Alquileres cobrados",
      {
        codigo: "4.2.04",
        nombre: "Alquileres cobrados",
        tipo: "ingreso",
        subtipo: null,
        padre_id: "cc-4.2",
        rol: null,
      },
    ],
  ] as const)("una categoría de %s nueva lleva su propia cuenta", async (tipo, nombre, cuenta) => {
    const id = await crearCategoria(nombre, tipo);
    expect(
      await consultarUno("SELECT nombre, tipo, sistema, activa FROM zelto_categorias WHERE id = ?1", [id]),
    ).toEqual({
      nombre: nombre.trim(),
      tipo,
      sistema: 0,
      activa: 1,
    });
    expect(await cuentaDe(id)).toEqual(cuenta);
    expect((await listarCategorias(tipo)).find((c) => c.id === id)?.cuenta).toBe(`${cuenta.codigo} · ${cuenta.nombre}`);
  });

  test("dos categorías creadas a la vez bajo un mismo padre toman códigos distintos", async () => {
    const [x, y] = await Promise.all([crearCategoria("Viáticos", "egreso"), crearCategoria("Capacitación", "egreso")]);
    expect([(await cuentaDe(x))!.codigo, (await cuentaDe(y))!.codigo].sort()).toEqual(["5.4.04", "5.4.05"]);
  });

  test("un nombre en blanco no crea ni renombra nada", async () => {
    const antes = await huella();
    await expect(crearCategoria("   ", "egreso")).rejects.toEqual(new ErrorTesoreria("nombre_requerido"));
    await expect(renombrarCategoria("cat-alquiler", " ")).rejects.toEqual(new ErrorTesoreria("nombre_requerido"));
    expect(await huella()).toEqual(antes);
    expect(await consultarUno("SELECT nombre FROM zelto_categorias WHERE id = 'cat-alquiler'")).toEqual({
      nombre: "Alquiler",
    });
  });

  test("renombrar cambia la categoría y deja el nombre de su cuenta", async () => {
    const id = await crearCategoria("Gasolina", "egreso");
    await renombrarCategoria(id, "  Combustible ");
    expect(await consultarUno("SELECT nombre FROM zelto_categorias WHERE id = ?1", [id])).toEqual({
      nombre: "Combustible",
    });
    expect((await cuentaDe(id))?.nombre).toBe("Gasolina");
  });

  test("archivar oculta la categoría para siempre; las del sistema no se archivan", async () => {
    const id = await crearCategoria("Pasajera", "ingreso");
    await archivarCategoria(id);
    await archivarCategoria("cat-otros-gastos");
    await archivarCategoria("cat-ventas");
    const ids = (await listarCategorias()).map((c) => c.id);
    expect(ids).not.toContain(id);
    expect(ids).toEqual(expect.arrayContaining(["cat-otros-gastos", "cat-ventas"]));
    expect(
      await consultar("SELECT activa FROM zelto_categorias WHERE id IN ('cat-otros-gastos', 'cat-ventas')"),
    ).toEqual([{ activa: 1 }, { activa: 1 }]);
  });

  test("la lista va con los gastos antes que los ingresos, por nombre sin mirar mayúsculas", async () => {
    await crearCategoria("aseo", "egreso");
    const todas = await listarCategorias();
    const tipos = todas.map((c) => c.tipo);
    expect(tipos.indexOf("ingreso")).toBe(tipos.lastIndexOf("egreso") + 1);
    for (const tipo of ["egreso", "ingreso"] as const) {
      const nombres = todas.filter((c) => c.tipo === tipo).map((c) => c.nombre);
      // The database folds ASCII letters only, and compares the rest as they are.
      const plegado = (t: string) => t.replace(/[A-Z]/g, (l) => l.toLowerCase());
      expect(nombres).toEqual([...nombres].sort((p, q) => (plegado(p) < plegado(q) ? -1 : 1)));
      expect((await listarCategorias(tipo)).map((c) => c.nombre)).toEqual(nombres);
    }
    expect(todas.slice(0, 2).map((c) => c.nombre)).toEqual(["Alquiler", "aseo"]);
  });
});
