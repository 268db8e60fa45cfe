// The chart of accounts through the real gateway: new sub-accounts with their codes and
// types, which accounts the pickers offer, and deactivation only of unprotected ones.
import { describe, expect, test } from "vitest";

import { consultarUno, ejecutarLote } from "../capaDatos/sql";
import { ErrorContable } from "../motorContable/errorContable";
import { describirLibros, L, mayorizar } from "../motorContable/librosDePrueba";
import { crearCategoria } from "../tesoreria/categorias";
import { crearCuentaBanco } from "../tesoreria/cuentas";
import {
  activarCuenta,
  armarActivacion,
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

  describe("desactivar una cuenta en uso", () => {
    async function cuentaDeBanco(saldo_inicial_c: number): Promise<string> {
      const id = await crearCuentaBanco({
        nombre: `Banco ${saldo_inicial_c}`,
        tipo: "banco",
        moneda: "CRC",
        banco: null,
        ultimos4: null,
        saldo_inicial_c,
        fecha_inicial: "2025-01-01",
        alerta_minimo_c: null,
      });
      return (await consultarUno<{ c: string }>(
        "SELECT cuenta_contable_id AS c FROM zelto_cuentas_banco WHERE id = ?1",
        [id],
      ))!.c;
    }
    async function categoria(): Promise<string> {
      const id = await crearCategoria("Donaciones recibidas", "ingreso");
      return (await consultarUno<{ c: string }>("SELECT cuenta_contable_id AS c FROM zelto_categorias WHERE id = ?1", [
        id,
      ]))!.c;
    }
    const conAsiento = (moneda: string, debe: number, haber: number) => async (): Promise<string> => {
      const id = await crearSubcuenta("cc-5.4", `Gasto en ${moneda}`);
      await mayorizar([L(debe, 0, id), L(0, debe, "cc-3.1")], { moneda });
      if (haber > 0) await mayorizar([L(0, haber, id), L(haber, 0, "cc-3.1")], { moneda });
      return id;
    };

    test.each([
      [
        "una madre con hijas activas (1.1 Activos corrientes)",
        async (): Promise<string> => "cc-1.1",
        "cuenta_con_subcuentas",
      ],
      ["la subcuenta de un banco con ₡1 065 300", () => cuentaDeBanco(106_530_000), "cuenta_con_saldo"],
      ["la subcuenta de un banco activo sin saldo", () => cuentaDeBanco(0), "cuenta_en_uso"],
      ["la cuenta de una categoría activa", categoria, "cuenta_en_uso"],
      ["una cuenta con saldo solo en dólares", conAsiento("USD", 5_000, 0), "cuenta_con_saldo"],
    ] as const)("%s no se desactiva", async (_, preparar, codigo) => {
      const id = await preparar();
      await expect(activarCuenta(id, false)).rejects.toEqual(new ErrorContable(codigo));
      expect((await cuenta(id))!.activa).toBe(1);
    });

    test.each([
      ["una cuenta cuyo saldo volvió a cero", conAsiento("CRC", 5_000, 5_000)],
      [
        "la de una categoría archivada",
        async () => {
          const id = await categoria();
          await ejecutarLote([
            { sql: "UPDATE zelto_categorias SET activa = 0 WHERE cuenta_contable_id = ?1", params: [id] },
          ]);
          return id;
        },
      ],
      [
        "la de un banco desactivado sin saldo",
        async () => {
          const id = await cuentaDeBanco(0);
          await ejecutarLote([
            { sql: "UPDATE zelto_cuentas_banco SET activa = 0 WHERE cuenta_contable_id = ?1", params: [id] },
          ]);
          return id;
        },
      ],
    ] as const)("%s sí se desactiva", async (_, preparar) => {
      const id = await preparar();
      await activarCuenta(id, false);
      expect((await cuenta(id))!.activa).toBe(0);
    });

    test("un asiento que llega entre la revisión y el lote lo hace fallar entero, con el motivo", async () => {
      const id = await crearSubcuenta("cc-5.4", "Viáticos");
      const { sentencias } = await armarActivacion(id, false);
      await mayorizar([L(1_000, 0, id), L(0, 1_000, "cc-3.1")]);
      await expect(ejecutarLote(sentencias)).rejects.toBeTruthy();
      expect((await cuenta(id))!.activa).toBe(1);
      await expect(activarCuenta(id, false)).rejects.toEqual(new ErrorContable("cuenta_con_saldo"));
    });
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
