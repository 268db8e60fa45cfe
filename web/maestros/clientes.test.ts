// Clients through the real gateway: what a save stores, edits that leave the archive
// mark alone, deletion that archives whenever the books refer to the client, what each
// one owes per currency, and the search of the list.
import { beforeAll, expect, test } from "vitest";

import { ponerPuente } from "../capaDatos/puente";
import { consultarUno, ejecutarLote } from "../capaDatos/sql";
import { describirLibros } from "../motorContable/librosDePrueba";
import { registrarCobro } from "../cuentasPorCobrar/cobros";
import { registrarGasto } from "../cuentasPorPagar/gastos";
import { emitirNotaCredito, guardarDocumento } from "../documentosVenta";
import { documento as ventas, facturaEmitida, linea } from "../documentosVenta/ventasDePrueba";
import { crearCuentaBanco } from "../tesoreria";
import {
  borrarCliente,
  deudasDeClientes,
  filtrarClientes,
  guardarCliente,
  listarClientes,
  restaurarCliente,
  textoDeDeuda,
} from "./clientes";
import { ErrorVentas } from "./errorVentas";

const cliente = (id: string) => consultarUno("SELECT * FROM zelto_clientes WHERE id = ?1", [id]);
const cuantos = async () => (await consultarUno<{ n: number }>("SELECT count(*) AS n FROM zelto_clientes"))!.n;

// Rows that refer to a client, written as their own modules would leave them.
const documento = (
  id: string,
  clienteId: string,
  tipo: string,
  estado: string,
  total_c = 0,
  aplicado_c = 0,
  moneda = "CRC",
) => ({
  sql:
    "INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, total_c, aplicado_c) " +
    "VALUES (?1, ?2, ?3, '2025-03-01', ?4, ?5, ?6, ?7)",
  params: [id, tipo, clienteId, moneda, estado, total_c, aplicado_c],
});

describirLibros("clientes", (pasarela) => {
  let banco = "";
  beforeAll(async () => {
    ponerPuente(pasarela().puente);
    banco = await crearCuentaBanco({
      nombre: "Banco",
      tipo: "banco",
      moneda: "CRC",
      saldo_inicial_c: 0,
      fecha_inicial: "2025-01-01",
    });
  });

  test("un cliente nuevo se guarda sin blancos, con lo vacío nulo y los días enteros", async () => {
    const id = await guardarCliente({
      nombre: "  Café Ñandú ",
      tipo_identificacion: "fisica",
      identificacion: " 1-1234-5678 ",
      correo: "",
      telefono: "  ",
      moneda: "CRC",
      dias_credito: 12.7,
      notas: " paga los viernes ",
    });
    expect(await cliente(id)).toMatchObject({
      nombre: "Café Ñandú",
      tipo_identificacion: "fisica",
      identificacion: "1-1234-5678",
      correo: null,
      telefono: null,
      direccion: null,
      contacto: null,
      moneda: "CRC",
      dias_credito: 12,
      notas: "paga los viernes",
      archivado: 0,
    });
    const otro = await guardarCliente({ nombre: "Otro", dias_credito: -3 });
    expect(await cliente(otro)).toMatchObject({ dias_credito: 0, moneda: null });
  });

  test.each([
    ["nombre en blanco", "nombre_requerido", { nombre: "   " }],
    ["correo sin punto después de la arroba", "correo_invalido", { nombre: "Ana", correo: "ana@correo" }],
  ])("%s: %s y no se escribe nada", async (_, codigo, campos) => {
    const antes = await cuantos();
    await expect(guardarCliente(campos)).rejects.toEqual(new ErrorVentas(codigo));
    expect(await cuantos()).toBe(antes);
  });

  test("editar cambia los datos y deja la marca de archivado", async () => {
    const id = await guardarCliente({ nombre: "Ana", correo: "ana@ejemplo.cr", dias_credito: 30 });
    await ejecutarLote([{ sql: "UPDATE zelto_clientes SET archivado = 1 WHERE id = ?1", params: [id] }]);
    expect(await guardarCliente({ id, nombre: "Ana Mora", correo: "", dias_credito: 8, direccion: " San José " })).toBe(
      id,
    );
    expect(await cliente(id)).toMatchObject({
      nombre: "Ana Mora",
      correo: null,
      dias_credito: 8,
      direccion: "San José",
      archivado: 1,
    });
    await expect(guardarCliente({ id, nombre: "Ana", correo: "ana@" })).rejects.toEqual(
      new ErrorVentas("correo_invalido"),
    );
    expect((await cliente(id))?.nombre).toBe("Ana Mora");
  });

  // What refers to the client → what deleting it does.
  test.each<
    [
      string,
      "borrado" | "archivado",
      (id: string) => { sql: string; params?: unknown[] }[] | Promise<{ sql: string; params?: unknown[] }[]>,
    ]
  >([
    ["nada", "borrado", () => []],
    ["una cotización", "archivado", (id) => [documento(`cot-${id}`, id, "cotizacion", "borrador")]],
    ["una factura en borrador", "archivado", (id) => [documento(`fac-${id}`, id, "factura", "borrador")]],
    // Written by the program's own builders: a collection with the invoice it pays, an
    // expense with its entry.
    [
      "un cobro",
      "archivado",
      async (id) => {
        const factura = await facturaEmitida(id, [linea("Servicio", 1, 100, 0)]);
        await registrarCobro({
          documento_id: factura,
          fecha: "2025-03-01",
          monto_c: 100,
          cuenta_banco_id: banco,
          metodo: "Efectivo",
          referencia: null,
          notas: null,
          confirmado: true,
        });
        return [];
      },
    ],
    [
      "solo un gasto cargado a él",
      "archivado",
      async (id) => {
        await registrarGasto({
          descripcion: "Viáticos",
          categoria_id: "cat-otros-gastos",
          cliente_id: id,
          fecha: "2025-03-01",
          moneda: "CRC",
          subtotal_c: 100,
          tasa: 0,
        });
        return [];
      },
    ],
  ])("un cliente con %s queda %s", async (_, resultado, referencias) => {
    const id = await guardarCliente({ nombre: "Por borrar" });
    const proyecto = `pry-${id}`;
    await ejecutarLote([
      { sql: "INSERT INTO zelto_proyectos (id, nombre, cliente_id) VALUES (?1, 'Obra', ?2)", params: [proyecto, id] },
      ...((await referencias(id)) as never[]),
    ]);
    expect(await borrarCliente(id)).toBe(resultado);
    const proyectoDe = await consultarUno("SELECT cliente_id FROM zelto_proyectos WHERE id = ?1", [proyecto]);
    if (resultado === "borrado") {
      expect(await cliente(id)).toBeNull();
      expect(proyectoDe).toEqual({ cliente_id: null });
    } else {
      expect(await cliente(id)).toMatchObject({ archivado: 1 });
      expect(proyectoDe).toEqual({ cliente_id: id });
      expect((await listarClientes()).map((c) => c.id)).not.toContain(id);
      await restaurarCliente(id);
      expect((await listarClientes()).map((c) => c.id)).toContain(id);
    }
  });

  test("la lista va por nombre sin mirar mayúsculas y esconde los archivados salvo que se pidan", async () => {
    await ejecutarLote([{ sql: "DELETE FROM zelto_proyectos" }, { sql: "UPDATE zelto_clientes SET archivado = 1" }]);
    const activos = ["zeta", "Beto", "alba"];
    for (const nombre of activos) await guardarCliente({ nombre });
    expect((await listarClientes()).map((c) => c.nombre)).toEqual(["alba", "Beto", "zeta"]);
    const todos = await listarClientes(true);
    expect(todos.filter((c) => c.archivado === 1).length).toBeGreaterThan(0);
    expect(todos.filter((c) => c.archivado === 0).map((c) => c.nombre)).toEqual(["alba", "Beto", "zeta"]);
  });

  test("lo que debe cada cliente sale de sus facturas emitidas, por moneda", async () => {
    const a = await guardarCliente({ nombre: "Debe" });
    const b = await guardarCliente({ nombre: "No debe" });
    // Issued, collected, credited and left in draft as the program does it.
    const cobrar = (documento_id: string, monto_c: number) =>
      registrarCobro({
        documento_id,
        fecha: "2025-03-01",
        monto_c,
        cuenta_banco_id: banco,
        metodo: "Efectivo",
        referencia: null,
        notas: null,
        confirmado: true,
      });
    await cobrar(await facturaEmitida(a, [linea("d1", 1, 10_000, 0)]), 2_500);
    await facturaEmitida(a, [linea("d2", 1, 5_000, 0)]);
    await facturaEmitida(a, [linea("d3", 1, 700, 0)], { moneda: "USD" });
    await cobrar(await facturaEmitida(a, [linea("d4", 1, 9_000, 0)]), 9_000);
    await ejecutarLote([
      documento("d5", a, "factura", "borrador", 8_000, 0),
      documento("d6", a, "cotizacion", "borrador", 8_000, 0),
    ]);
    const deB = await facturaEmitida(b, [linea("d7", 1, 3_000, 0)]);
    await emitirNotaCredito(
      await guardarDocumento(ventas("nota_credito", b, [linea("d7", 1, 3_000, 0)], { referencia_id: deB })),
    );
    expect((await deudasDeClientes()).filter((d) => d.cliente_id === a || d.cliente_id === b)).toEqual([
      { cliente_id: a, moneda: "CRC", saldo_c: 12_500 },
      { cliente_id: a, moneda: "USD", saldo_c: 700 },
    ]);
  });
});

test.each([
  ["5678", ["Ana"]],
  ["ANA", ["Ana", "Mariana"]],
  ["@gmail", ["Mariana"]],
  ["ejemplo.cr 1-12", ["Ana"]],
  ["  ", ["Ana", "Mariana", "Luis"]],
  ["nadie", []],
])("buscar %j encuentra %j", (texto, nombres) => {
  const lista = [
    { nombre: "Ana", correo: "ana@ejemplo.cr", identificacion: "1-1234-5678" },
    { nombre: "Mariana", correo: "mari@gmail.com", identificacion: null },
    { nombre: "Luis", correo: null, identificacion: null },
  ];
  expect(filtrarClientes(lista, texto).map((c) => c.nombre)).toEqual(nombres);
});

test.each([
  [[], "—"],
  [[{ moneda: "CRC", saldo_c: 12_500 }], "CRC 125.00"],
  [
    [
      { moneda: "CRC", saldo_c: 12_500 },
      { moneda: "USD", saldo_c: 700 },
    ],
    "CRC 125.00 · USD 7.00",
  ],
])("lo que debe %j se muestra %j", (deudas, texto) => {
  expect(textoDeDeuda(deudas, (c, m) => `${m} ${(c / 100).toFixed(2)}`)).toBe(texto);
});
