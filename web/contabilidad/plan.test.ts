// The chart of accounts through the real gateway: new sub-accounts with their codes and
// types, which accounts the pickers offer, and deactivation only of unprotected ones.
import { describe, expect, test } from "vitest";

import { consultarUno } from "../capaDatos/sql";
import { ErrorContable } from "../motorContable/errorContable";
import { describirLibros } from "../motorContable/librosDePrueba";
import {
  activarCuenta,
  crearSubcuenta,
  esProtegida,
  etiquetaDeCuenta,
  listarCuentas,
  listarCuentasHoja,
  nivelDeCodigo,
} from "./plan";

const cuenta = (id: string) =>
  consultarUno<{ codigo: string; tipo: string; nombre: string; activa: number; padre_id: string }>(
    "SELECT codigo, tipo, nombre, activa, padre_id FROM zelto_cuentas_contables WHERE id = ?1",
    [id],
  );

describirLibros("plan de cuentas", () => {
  test("una cuenta nueva bajo 5.4 (con hijas .01 y .02) es la 5.4.03, de gasto; la siguiente, la .04", async () => {
    const id = await crearSubcuenta("cc-5.4", "  Donaciones ");
    expect(await cuenta(id)).toEqual({
      codigo: "5.4.03",
      tipo: "gasto",
      nombre: "Donaciones",
      activa: 1,
      padre_id: "cc-5.4",
    });
    const otra = await crearSubcuenta("cc-5.4", "Multas");
    expect((await cuenta(otra))!.codigo).toBe("5.4.04");
    const nieta = await crearSubcuenta(id, "Cruz Roja");
    expect(await cuenta(nieta)).toMatchObject({ codigo: "5.4.03.01", tipo: "gasto" });
  });

  test("sin padre o sin nombre no se crea nada", async () => {
    await expect(crearSubcuenta("no-existe", "X")).rejects.toThrow("padre");
    await expect(crearSubcuenta("cc-5.4", "   ")).rejects.toEqual(new ErrorContable("nombre_requerido"));
  });

  test("una cuenta con una hija activa deja de ofrecerse; vuelve cuando la hija se desactiva", async () => {
    const padre = await crearSubcuenta("cc-1.2", "Vehículos");
    expect((await listarCuentasHoja()).map((c) => c.id)).toContain(padre);
    const hija = await crearSubcuenta(padre, "Camión");
    let hojas = (await listarCuentasHoja()).map((c) => c.id);
    expect(hojas).toContain(hija);
    expect(hojas).not.toContain(padre);
    expect(hojas).not.toContain("cc-1.2");

    await activarCuenta(hija, false);
    hojas = (await listarCuentasHoja()).map((c) => c.id);
    expect(hojas).toContain(padre);
    expect(hojas).not.toContain(hija);
    expect((await listarCuentas()).map((c) => c.id)).not.toContain(hija);
    expect((await listarCuentas(true)).find((c) => c.id === hija)).toMatchObject({ activa: 0 });

    await activarCuenta(hija, true);
    expect((await cuenta(hija))!.activa).toBe(1);
  });

  test.each([
    ["una de las cinco de arriba", "cc-1"],
    ["una con papel", "cc-3.1"],
    ["otra con papel", "cc-1.1.03"],
  ])("desactivar %s no cambia nada", async (_, id) => {
    await activarCuenta(id, false);
    expect((await cuenta(id))!.activa).toBe(1);
  });

  test("ordenadas por código, cada una después de su padre", async () => {
    const codigos = (await listarCuentas()).map((c) => c.codigo);
    expect(codigos.slice(0, 4)).toEqual(["1", "1.1", "1.1.01", "1.1.02"]);
    expect([...codigos].sort()).toEqual(codigos);
  });
});

describe("cómo se muestra una cuenta", () => {
  test.each([
    ["1", 0],
    ["3.1", 1],
    ["1.1.02", 2],
    ["1.1.02.01", 3],
  ])("el código %s va en el nivel %i", (codigo, nivel) => {
    expect(nivelDeCodigo(codigo)).toBe(nivel);
  });

  test.each([
    [{ sistema: 1, rol: null }, true],
    [{ sistema: 0, rol: "capital" }, true],
    [{ sistema: 0, rol: null }, false],
  ])("%o protegida: %s", (c, protegida) => {
    expect(esProtegida(c)).toBe(protegida);
  });

  test("código · nombre", () => {
    expect(etiquetaDeCuenta({ codigo: "5.2.03", nombre: "Alquileres" })).toBe("5.2.03 · Alquileres");
  });
});
