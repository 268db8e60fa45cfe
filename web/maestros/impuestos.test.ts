// Tax rates through the real gateway: the bounds of a rate, one default at most, edits
// that keep the code and the active flag the dialog does not show, and the rate a new
// line starts with.
import { describe, expect, test } from "vitest";

import { consultar, consultarUno } from "../capaDatos/sql";
import { describirLibros } from "../motorContable/librosDePrueba";
import { ErrorVentas } from "./errorVentas";
import { leerNumero, PORCENTAJE, valorDe } from "../capaDatos/lectorDeNumeros";
import { guardarImpuesto, impuestoInicial, listarImpuestos, type CamposImpuesto } from "./impuestos";

const tasa = (id: string) =>
  consultarUno("SELECT nombre, tasa, codigo, por_defecto, activo FROM zelto_impuestos WHERE id = ?1", [id]);
const predeterminadas = async () =>
  (await consultar<{ id: string }>("SELECT id FROM zelto_impuestos WHERE por_defecto = 1")).map((f) => f.id);

// The rate field reads as every percentage field does: an empty one saves 0, and what is
// no percentage from 0 to 100 is said under it and never saved.
describe("lectura del campo de tasa", () => {
  test.each([
    ["13", 13],
    [" 4 ", 4],
    ["0,5", 0.5],
    ["0.5", 0.5],
    ["", null],
    ["abc", null],
    ["1,5,3", null],
    ["13 %", null],
    ["100,5", null],
  ])("%j → %s", (texto, valor) => {
    expect(valorDe(leerNumero(texto, PORCENTAJE, "es-CR"))).toBe(valor);
  });
});

describe("tasa con que empieza un renglón nuevo", () => {
  test.each<[string, { id: string; activo: number }[], string | null]>([
    [
      "la general mientras esté activa",
      [
        { id: "imp-4", activo: 1 },
        { id: "imp-13", activo: 1 },
      ],
      "imp-13",
    ],
    [
      "la primera activa si la general está desactivada",
      [
        { id: "imp-13", activo: 0 },
        { id: "imp-2", activo: 0 },
        { id: "imp-1", activo: 1 },
        { id: "imp-0", activo: 1 },
      ],
      "imp-1",
    ],
    ["ninguna si no hay activas", [{ id: "imp-13", activo: 0 }], null],
  ])("%s", (_, tasas, esperada) => {
    expect(impuestoInicial(tasas)).toBe(esperada);
  });
});

describirLibros("tasas de impuesto", () => {
  test.each<[string, number]>([
    ["cien", 100],
    ["media", 0.5],
    ["cero", 0],
  ])("una tasa de %s se guarda", async (nombre, valor) => {
    const id = await guardarImpuesto({ nombre: ` Tasa ${nombre} `, tasa: valor });
    expect(await tasa(id)).toEqual({ nombre: `Tasa ${nombre}`, tasa: valor, codigo: null, por_defecto: 0, activo: 1 });
  });

  test.each<[string, string, CamposImpuesto]>([
    ["nombre en blanco", "nombre_requerido", { nombre: "  ", tasa: 13 }],
    ["más de 100", "tasa_invalida", { nombre: "X", tasa: 100.5 }],
    ["negativa", "tasa_invalida", { nombre: "X", tasa: -1 }],
    ["que no es un número", "tasa_invalida", { nombre: "X", tasa: Number.NaN }],
    ["infinita", "tasa_invalida", { nombre: "X", tasa: Number.POSITIVE_INFINITY }],
    ["como texto", "tasa_invalida", { nombre: "X", tasa: "13" as unknown as number }],
  ])("%s: %s y no se escribe nada", async (_, codigo, campos) => {
    const antes = await consultar("SELECT * FROM zelto_impuestos ORDER BY id");
    await expect(guardarImpuesto(campos)).rejects.toEqual(new ErrorVentas(codigo));
    await expect(guardarImpuesto({ ...campos, id: "imp-13", por_defecto: true })).rejects.toEqual(
      new ErrorVentas(codigo),
    );
    expect(await consultar("SELECT * FROM zelto_impuestos ORDER BY id")).toEqual(antes);
  });

  test("marcar una predeterminada le quita la marca a la anterior en el mismo lote", async () => {
    expect(await predeterminadas()).toEqual(["imp-13"]);
    const nueva = await guardarImpuesto({ nombre: "Turismo", tasa: 10, por_defecto: true });
    expect(await predeterminadas()).toEqual([nueva]);
    await guardarImpuesto({ id: "imp-13", nombre: "IVA general 13 %", tasa: 13, por_defecto: 1 });
    expect(await predeterminadas()).toEqual(["imp-13"]);
  });

  test("editar por el diálogo conserva el código y el estado activo", async () => {
    await guardarImpuesto({ id: "imp-13", nombre: " IVA general ", tasa: 13, por_defecto: true });
    expect(await tasa("imp-13")).toEqual({ nombre: "IVA general", tasa: 13, codigo: "08", por_defecto: 1, activo: 1 });

    // Deactivating saves the row with the flag switched; the default mark stays.
    const fila = (await listarImpuestos(false)).find((t) => t.id === "imp-4")!;
    await guardarImpuesto({ ...fila, activo: 0 });
    await guardarImpuesto({ ...(await listarImpuestos(false)).find((t) => t.id === "imp-13")!, activo: 0 });
    expect(await tasa("imp-13")).toMatchObject({ codigo: "08", por_defecto: 1, activo: 0 });
    await guardarImpuesto({ id: "imp-4", nombre: "IVA reducido", tasa: 4 });
    expect(await tasa("imp-4")).toEqual({ nombre: "IVA reducido", tasa: 4, codigo: "04", por_defecto: 0, activo: 0 });

    const activas = await listarImpuestos();
    expect(activas.map((t) => t.id)).not.toContain("imp-13");
    expect(impuestoInicial(activas)).toBe(activas[0]!.id);
    await guardarImpuesto({ id: "imp-13", nombre: "IVA general", tasa: 13, por_defecto: true, activo: true });
    expect(impuestoInicial(await listarImpuestos(false))).toBe("imp-13");
  });

  test("la lista va por tasa de mayor a menor y luego por nombre; las inactivas solo si se piden", async () => {
    await guardarImpuesto({ nombre: "B doble", tasa: 2 });
    const id = await guardarImpuesto({ nombre: "A doble", tasa: 2 });
    await guardarImpuesto({ id, nombre: "A doble", tasa: 2, activo: false });
    const todas = await listarImpuestos(false);
    const tasas = todas.map((t) => t.tasa);
    expect(tasas).toEqual([...tasas].sort((x, y) => y - x));
    const dos = todas.filter((t) => t.tasa === 2).map((t) => t.nombre);
    expect(dos).toEqual(["A doble", "B doble", "IVA reducido 2 %"]);
    expect((await listarImpuestos()).filter((t) => t.tasa === 2).map((t) => t.nombre)).toEqual([
      "B doble",
      "IVA reducido 2 %",
    ]);
  });
});
