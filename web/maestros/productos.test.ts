// The catalogue through the real gateway: what a save stores, edits that keep the
// recurrence and the active flag, deletion that deactivates a product used on an
// invoice, and projects.
import { describe, expect, test } from "vitest";

import { consultar, consultarUno, ejecutarLote } from "../capaDatos/sql";
import { emitirFactura } from "../documentosVenta";
import { describirLibros } from "../motorContable/librosDePrueba";
import { guardarCliente } from "./clientes";
import { ErrorVentas } from "./errorVentas";
import {
  borrarProducto,
  guardarProducto,
  leerPrecio,
  listarProductos,
  revisarProducto,
  type CamposProducto,
} from "./productos";
import { crearProyecto, listarProyectos } from "./proyectos";

const producto = (id: string) => consultarUno("SELECT * FROM zelto_productos WHERE id = ?1", [id]);
const nuevo = (extra: Partial<CamposProducto> = {}): CamposProducto => ({
  tipo: "servicio",
  nombre: "Consultoría",
  precio_c: 2_500_050,
  moneda: "CRC",
  impuesto_id: "imp-13",
  ...extra,
});

describe("lectura del precio", () => {
  test.each([
    ["25.000,50", 2_500_050],
    ["25000", 2_500_000],
    ["0", 0],
    ["", null],
    ["  ", null],
    ["-5", null],
    ["abc", null],
  ])("%j → %s", (texto, centimos) => {
    expect(leerPrecio(texto)).toBe(centimos);
  });
});

describe("diálogo de producto", () => {
  test.each([
    ["todo bien", "Consultoría", "25.000,50", {}],
    ["precio cero", "Muestra", "0", {}],
    ["nombre en blanco", " ", "100", { nombre: "errores.nombre_requerido" }],
    ["precio vacío", "Muestra", "", { precio: "errores.monto_invalido" }],
    ["precio negativo", "Muestra", "-1", { precio: "errores.monto_invalido" }],
    ["los dos", "", "abc", { nombre: "errores.nombre_requerido", precio: "errores.monto_invalido" }],
  ])("%s", (_, nombre, precio, errores) => {
    expect(revisarProducto({ nombre, precio })).toEqual(errores);
  });
});

describirLibros("catálogo", () => {
  test("un producto nuevo se guarda sin blancos y con lo vacío nulo; el precio 0 vale", async () => {
    const id = await guardarProducto(
      nuevo({ nombre: " Consultoría ", descripcion: "  ", codigo: " C-1 ", unidad: " hora " }),
    );
    expect(await producto(id)).toMatchObject({
      tipo: "servicio",
      nombre: "Consultoría",
      descripcion: null,
      codigo: "C-1",
      unidad: "hora",
      precio_c: 2_500_050,
      moneda: "CRC",
      impuesto_id: "imp-13",
      recurrente: null,
      activo: 1,
    });
    const gratis = await guardarProducto(
      nuevo({ tipo: "producto", nombre: "Muestra", precio_c: 0, impuesto_id: null }),
    );
    expect(await producto(gratis)).toMatchObject({ precio_c: 0, impuesto_id: null });
  });

  test.each<[string, string, Partial<CamposProducto>]>([
    ["nombre en blanco", "nombre_requerido", { nombre: " " }],
    ["precio negativo", "monto_invalido", { precio_c: -1 }],
    ["precio con fracción de céntimo", "monto_invalido", { precio_c: 10.5 }],
    ["precio que no se leyó", "monto_invalido", { precio_c: leerPrecio("") as number }],
  ])("%s: %s y no se escribe nada", async (_, codigo, datos) => {
    const antes = await consultar("SELECT * FROM zelto_productos ORDER BY id");
    await expect(guardarProducto(nuevo(datos))).rejects.toEqual(new ErrorVentas(codigo));
    expect(await consultar("SELECT * FROM zelto_productos ORDER BY id")).toEqual(antes);
  });

  test("editar por el diálogo conserva la recurrencia y el estado activo", async () => {
    const id = await guardarProducto(nuevo({ nombre: "Hosting", recurrente: "mensual" }));
    await guardarProducto({
      id,
      tipo: "servicio",
      nombre: "Hosting anual",
      precio_c: 100,
      moneda: "USD",
      impuesto_id: "imp-4",
    });
    expect(await producto(id)).toMatchObject({
      nombre: "Hosting anual",
      precio_c: 100,
      moneda: "USD",
      impuesto_id: "imp-4",
      recurrente: "mensual",
      activo: 1,
    });
    await ejecutarLote([{ sql: "UPDATE zelto_productos SET activo = 0 WHERE id = ?1", params: [id] }]);
    await guardarProducto({ id, tipo: "servicio", nombre: "Hosting", precio_c: 100, moneda: "USD" });
    expect(await producto(id)).toMatchObject({ recurrente: "mensual", activo: 0, impuesto_id: null });
    await guardarProducto({
      id,
      tipo: "servicio",
      nombre: "Hosting",
      precio_c: 100,
      moneda: "USD",
      recurrente: null,
      activo: 1,
    });
    expect(await producto(id)).toMatchObject({ recurrente: null, activo: 1 });
  });

  test("borrar un producto usado en una factura lo desactiva y deja la factura igual; uno sin usar se borra", async () => {
    const usado = await guardarProducto(nuevo({ nombre: "Usado" }));
    const libre = await guardarProducto(nuevo({ nombre: "Libre" }));
    const cliente = await guardarCliente({ nombre: "Cliente" });
    await ejecutarLote([
      {
        sql:
          "INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, subtotal_c, impuesto_c, total_c) " +
          "VALUES ('f1', 'factura', ?1, '2025-03-01', 'CRC', 'borrador', 100, 13, 113)",
        params: [cliente],
      },
      {
        sql:
          "INSERT INTO zelto_documento_lineas (id, documento_id, producto_id, descripcion, cantidad, precio_c, impuesto_id, tasa, subtotal_c, impuesto_c, total_c) " +
          "VALUES ('fl1', 'f1', ?1, 'Usado', 1, 100, 'imp-13', 13, 100, 13, 113)",
        params: [usado],
      },
    ]);
    await emitirFactura("f1");
    const factura = await consultar("SELECT * FROM zelto_documento_lineas WHERE documento_id = 'f1'");
    expect(await borrarProducto(usado)).toBe("desactivado");
    expect(await borrarProducto(libre)).toBe("borrado");
    expect(await producto(usado)).toMatchObject({ activo: 0 });
    expect(await producto(libre)).toBeNull();
    expect(await consultar("SELECT * FROM zelto_documento_lineas WHERE documento_id = 'f1'")).toEqual(factura);
    const ids = (await listarProductos()).map((p) => p.id);
    expect(ids).not.toContain(usado);
    expect((await listarProductos(true)).map((p) => p.id)).toContain(usado);
  });

  test("la lista va por nombre sin mirar mayúsculas", async () => {
    await ejecutarLote([{ sql: "UPDATE zelto_productos SET activo = 0" }]);
    for (const nombre of ["zinc", "Acero", "bronce"]) await guardarProducto(nuevo({ nombre }));
    expect((await listarProductos()).map((p) => p.nombre)).toEqual(["Acero", "bronce", "zinc"]);
  });

  test("un proyecto nuevo es de su cliente; un nombre en blanco no crea nada", async () => {
    const cliente = await guardarCliente({ nombre: "Dueño" });
    const con = await crearProyecto(" Remodelación ", cliente);
    const sin = await crearProyecto("ampliación");
    await expect(crearProyecto("  ", cliente)).rejects.toEqual(new ErrorVentas("nombre_requerido"));
    expect((await listarProyectos()).map((p) => [p.id, p.nombre, p.cliente_id, p.activo])).toEqual([
      [sin, "ampliación", null, 1],
      [con, "Remodelación", cliente, 1],
    ]);
  });
});
