// Expenses through the real gateway: the exact entry each kind of expense posts, what is
// refused before anything is written, the expense paid as it is recorded, the edit that
// keeps what it is not given, and the void with its reversal.
import { beforeAll, describe, expect, test } from "vitest";

import { nuevoId } from "../capaDatos/ids";
import { consultar, consultarUno, ejecutarLote } from "../capaDatos/sql";
import {
  antesDelLote,
  conteos,
  cuentaDePrueba,
  describirCompras,
  filaDeGasto,
  gasto,
  registrar,
  saldoDeCuenta,
} from "./comprasDePrueba";
import {
  anularGasto,
  editarGasto,
  estadoMostrado,
  listarGastos,
  motivoSuficiente,
  registrarGasto,
  type DatosGasto,
} from "./gastos";
import { anularPago, registrarPago } from "./pagos";
import { guardarProveedor } from "./proveedores";

type Linea = [codigo: string, debe_c: number, haber_c: number];

async function lineasDe(asientoId: unknown): Promise<Linea[]> {
  const filas = await consultar<{ codigo: string; debe_c: number; haber_c: number }>(
    "SELECT c.codigo, l.debe_c, l.haber_c FROM zelto_asiento_lineas l JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id " +
      "WHERE l.asiento_id = ?1 ORDER BY l.orden",
    [asientoId as string],
  );
  return filas.map((f) => [f.codigo, f.debe_c, f.haber_c]);
}

const asientoDe = (id: unknown) =>
  consultarUno<Record<string, unknown>>("SELECT * FROM zelto_asientos WHERE id = ?1", [id as string]);

describe("estado que se muestra", () => {
  test.each([
    ["pendiente", "2025-03-03", "vencido"],
    ["pendiente", "2025-03-04", "pendiente"],
    ["pendiente", null, "pendiente"],
    ["pagado", "2025-01-01", "pagado"],
    ["anulado", "2025-01-01", "anulado"],
  ] as const)("%s que vence %s, visto el 2025-03-04: %s", (estado, vence, visto) => {
    expect(estadoMostrado({ estado, vence }, "2025-03-04")).toBe(visto);
  });

  test("el motivo cuenta letras, no unidades de texto, y sin los blancos de los lados", () => {
    expect(motivoSuficiente("  abcd  ")).toBe(false);
    expect(motivoSuficiente("abcde")).toBe(true);
    expect(motivoSuficiente("😀😀😀😀")).toBe(false);
  });
});

describirCompras("gastos en la base real", (pasarela) => {
  beforeAll(async () => {
    // A category that buys an asset: its expenses go to the balance sheet.
    await ejecutarLote([
      {
        sql: "INSERT INTO zelto_categorias (id, nombre, tipo, cuenta_contable_id) VALUES ('cat-equipo', 'Equipo', 'egreso', 'cc-1.2.01')",
      },
    ]);
  });

  // The seeded accounts: 5.4.02 Otros gastos (the default category), 1.1.07 IVA
  // soportado, 2.1.01 Cuentas por pagar, 1.2.01 Propiedad, planta y equipo.
  const CASOS: { que: string; datos: Partial<DatosGasto>; lineas: Linea[]; fila: Record<string, unknown> }[] = [
    {
      que: "10.000,00 al 13 % con crédito fiscal",
      datos: { subtotal_c: 1_000_000, tasa: 13 },
      lineas: [
        ["5.4.02", 1_000_000, 0],
        ["1.1.07", 130_000, 0],
        ["2.1.01", 0, 1_130_000],
      ],
      fila: { impuesto_c: 130_000, total_c: 1_130_000, tasa: 13, iva_acreditable: 1, deducible: 1 },
    },
    {
      que: "el mismo sin crédito fiscal: el impuesto es parte del gasto",
      datos: { subtotal_c: 1_000_000, tasa: 13, iva_acreditable: false },
      lineas: [
        ["5.4.02", 1_130_000, 0],
        ["2.1.01", 0, 1_130_000],
      ],
      fila: { impuesto_c: 130_000, total_c: 1_130_000, iva_acreditable: 0, deducible: 1 },
    },
    {
      que: "un impuesto escrito queda como se escribió",
      datos: { subtotal_c: 1_000_000, tasa: 13, impuesto_c: 125_000 },
      lineas: [
        ["5.4.02", 1_000_000, 0],
        ["1.1.07", 125_000, 0],
        ["2.1.01", 0, 1_125_000],
      ],
      fila: { impuesto_c: 125_000, total_c: 1_125_000, tasa: 13 },
    },
    {
      que: "al 0 %: dos líneas",
      datos: { subtotal_c: 50_000, tasa: 0 },
      lineas: [
        ["5.4.02", 50_000, 0],
        ["2.1.01", 0, 50_000],
      ],
      fila: { impuesto_c: 0, total_c: 50_000, tasa: 0 },
    },
    {
      que: "sin tasa dada: sin impuesto",
      datos: { subtotal_c: 50_000, tasa: null },
      lineas: [
        ["5.4.02", 50_000, 0],
        ["2.1.01", 0, 50_000],
      ],
      fila: { impuesto_c: 0, tasa: 0 },
    },
    {
      que: "perfil personal: sin crédito ni deducción, el impuesto escrito va a la categoría",
      datos: { subtotal_c: 20_000, tasa: 0, impuesto_c: 2_600, iva_acreditable: false, deducible: false },
      lineas: [
        ["5.4.02", 22_600, 0],
        ["2.1.01", 0, 22_600],
      ],
      fila: { impuesto_c: 2_600, total_c: 22_600, iva_acreditable: 0, deducible: 0 },
    },
    {
      que: "en dólares, con el impuesto redondeado a la mitad hacia arriba",
      datos: { moneda: "USD", subtotal_c: 12_345, tasa: 13, tipo_cambio: 512.34 },
      lineas: [
        ["5.4.02", 12_345, 0],
        ["1.1.07", 1_605, 0],
        ["2.1.01", 0, 13_950],
      ],
      fila: { moneda: "USD", impuesto_c: 1_605, total_c: 13_950, tipo_cambio: 512.34 },
    },
    {
      que: "una categoría de activo",
      datos: { categoria_id: "cat-equipo", subtotal_c: 500_000, tasa: 13, tipo_cambio: 0 },
      lineas: [
        ["1.2.01", 500_000, 0],
        ["1.1.07", 65_000, 0],
        ["2.1.01", 0, 565_000],
      ],
      fila: { categoria_id: "cat-equipo", total_c: 565_000, tipo_cambio: 1 },
    },
  ];

  test.each(CASOS)("$que", async ({ datos, lineas, fila }) => {
    const id = await registrar(datos);
    const g = await filaDeGasto(id);
    expect(g).toMatchObject({ estado: "pendiente", pagado_c: 0, ...fila });
    expect(await lineasDe(g.asiento_id)).toEqual(lineas);
    expect(await asientoDe(g.asiento_id)).toMatchObject({
      estado: "mayorizado",
      origen: "gasto",
      origen_id: id,
      moneda: datos.moneda ?? "CRC",
      fecha: "2025-03-04",
      descripcion: "Compra de prueba",
    });
  });

  test("los textos se guardan sin blancos de más y vacíos como nulos; el asiento nombra al proveedor", async () => {
    const proveedor = await guardarProveedor({ nombre: "Ferretería El Clavo" });
    const id = await registrar({
      descripcion: "  Tornillos  ",
      proveedor_id: proveedor,
      numero: "  FE-0012 ",
      notas: "   ",
      vence: "2025-04-03",
    });
    const g = await filaDeGasto(id);
    expect(g).toMatchObject({
      descripcion: "Tornillos",
      numero: "FE-0012",
      notas: null,
      vence: "2025-04-03",
      proveedor_id: proveedor,
    });
    expect((await asientoDe(g.asiento_id))!.descripcion).toBe("Tornillos · Ferretería El Clavo");
  });

  // Each refusal names its code and leaves every table and the entry counter as it was.
  const RECHAZOS: { que: string; datos: Partial<DatosGasto>; codigo: string }[] = [
    { que: "descripción en blanco", datos: { descripcion: "  " }, codigo: "descripcion_requerida" },
    {
      que: "descripción antes que el monto",
      datos: { descripcion: "", subtotal_c: 0 },
      codigo: "descripcion_requerida",
    },
    { que: "monto cero", datos: { subtotal_c: 0 }, codigo: "monto_invalido" },
    { que: "monto negativo", datos: { subtotal_c: -100 }, codigo: "monto_invalido" },
    { que: "monto con fracción de céntimo", datos: { subtotal_c: 10.5 }, codigo: "monto_invalido" },
    { que: "monto antes que la categoría", datos: { subtotal_c: 0, categoria_id: null }, codigo: "monto_invalido" },
    { que: "sin categoría", datos: { categoria_id: null }, codigo: "categoria_requerida" },
    { que: "categoría que no existe", datos: { categoria_id: "cat-nada" }, codigo: "categoria_requerida" },
    { que: "categoría de ingresos", datos: { categoria_id: "cat-ventas" }, codigo: "categoria_requerida" },
    { que: "impuesto negativo", datos: { impuesto_c: -1 }, codigo: "monto_invalido" },
    { que: "impuesto con fracción", datos: { impuesto_c: 0.5 }, codigo: "monto_invalido" },
    { que: "tasa que no es un número", datos: { tasa: Number.NaN }, codigo: "monto_invalido" },
  ];

  test.each(RECHAZOS)("rechaza $que con $codigo sin escribir nada", async ({ datos, codigo }) => {
    const antes = await conteos();
    await expect(registrarGasto(gasto(datos))).rejects.toMatchObject({ codigo });
    expect(await conteos()).toEqual(antes);
  });

  test("pagado al registrar: dos asientos, el gasto pagado, su pago y la salida de la cuenta, en un lote", async () => {
    const cuenta = await cuentaDePrueba("CRC");
    const saldo = await saldoDeCuenta(cuenta);
    const numero = (await conteos()).numero;
    const id = await registrar({
      descripcion: "Luz de marzo",
      categoria_id: "cat-servicios",
      subtotal_c: 1_000_000,
      tasa: 13,
      pagado: { cuenta_banco_id: cuenta, metodo: "Pagado al registrar" },
    });
    const g = await filaDeGasto(id);
    expect(g).toMatchObject({ estado: "pagado", pagado_c: 1_130_000, total_c: 1_130_000 });

    const [pago, ...otros] = await consultar<Record<string, unknown>>("SELECT * FROM zelto_pagos WHERE gasto_id = ?1", [
      id,
    ]);
    expect(otros).toEqual([]);
    expect(pago).toMatchObject({
      fecha: "2025-03-04",
      monto_c: 1_130_000,
      cuenta_banco_id: cuenta,
      metodo: "Pagado al registrar",
      referencia: null,
    });
    expect(await asientoDe(pago!.asiento_id)).toMatchObject({
      numero: numero + 1,
      descripcion: "Pago: Luz de marzo",
      origen: "pago",
      origen_id: pago!.id,
      estado: "mayorizado",
    });
    expect((await asientoDe(g.asiento_id))!.numero).toBe(numero);
    expect((await lineasDe(pago!.asiento_id)).map(([c, d, h]) => [c.slice(0, 7), d, h])).toEqual([
      ["2.1.01", 1_130_000, 0],
      ["1.1.02.", 0, 1_130_000],
    ]);
    expect(
      await consultar(
        "SELECT tipo, monto_c, descripcion, categoria_id, referencia FROM zelto_movimientos WHERE origen_id = ?1",
        [pago!.id as string],
      ),
    ).toEqual([
      {
        tipo: "egreso",
        monto_c: 1_130_000,
        descripcion: "Luz de marzo",
        categoria_id: "cat-servicios",
        referencia: null,
      },
    ]);
    expect(await saldoDeCuenta(cuenta)).toBe(saldo - 1_130_000);
  });

  test.each([
    ["sin cuenta", () => Promise.resolve(null), "cuenta_requerida"],
    ["de una cuenta que no existe", () => Promise.resolve("no-existe"), "cuenta_requerida"],
    ["de una cuenta inactiva", () => cuentaDePrueba("CRC", { activa: 0 }), "cuenta_requerida"],
    ["en dólares desde una cuenta en colones", () => cuentaDePrueba("CRC"), "moneda_distinta"],
  ] as const)("pagado al registrar %s: %s y nada escrito", async (_que, cuenta, codigo) => {
    const cuentaId = await cuenta();
    const antes = await conteos();
    await expect(
      registrar({ moneda: codigo === "moneda_distinta" ? "USD" : "CRC", pagado: { cuenta_banco_id: cuentaId } }),
    ).rejects.toMatchObject({ codigo });
    expect(await conteos()).toEqual(antes);
  });

  test("la lista trae proveedor, categoría y adjuntos, de la fecha más nueva a la más vieja", async () => {
    const proveedor = await guardarProveedor({ nombre: "Librería Lista" });
    const viejo = await registrar({ descripcion: "Lista vieja", fecha: "2024-01-10" });
    const nuevo = await registrar({
      descripcion: "Lista nueva",
      fecha: "2030-12-31",
      proveedor_id: proveedor,
      categoria_id: "cat-alquiler",
    });
    const mismoDia = await registrar({ descripcion: "Lista nueva después", fecha: "2030-12-31" });
    await ejecutarLote([
      {
        sql: "INSERT INTO zelto_adjuntos (id, entidad, entidad_id, nombre, tipo, tamano) VALUES (?1, 'gasto', ?2, 'a.pdf', 'application/pdf', 10)",
        params: [nuevoId().replace(/-/g, ""), nuevo],
      },
      {
        sql: "INSERT INTO zelto_adjuntos (id, entidad, entidad_id, nombre, tipo, tamano) VALUES (?1, 'gasto', ?2, 'b.png', 'image/png', 10)",
        params: [nuevoId().replace(/-/g, ""), nuevo],
      },
    ]);
    const lista = await listarGastos();
    expect(lista[0]).toMatchObject({ id: mismoDia, proveedor: null, categoria: "Otros gastos", adjuntos: 0 });
    expect(lista[1]).toMatchObject({ id: nuevo, proveedor: "Librería Lista", categoria: "Alquiler", adjuntos: 1 });
    expect(lista.at(-1)).toMatchObject({ id: viejo });
  });

  describe("edición", () => {
    test("cambia vence, número, notas y descripción; lo que no recibe y los montos quedan", async () => {
      const cliente = nuevoId();
      const proyecto = nuevoId();
      await ejecutarLote([
        { sql: "INSERT INTO zelto_clientes (id, nombre) VALUES (?1, 'Cliente con proyecto')", params: [cliente] },
        {
          sql: "INSERT INTO zelto_proyectos (id, nombre, cliente_id) VALUES (?1, 'Obra', ?2)",
          params: [proyecto, cliente],
        },
      ]);
      const id = await registrar({
        proyecto_id: proyecto,
        cliente_id: cliente,
        numero: "A-1",
        notas: "nota",
        vence: "2025-04-01",
      });
      const antes = await filaDeGasto(id);

      await editarGasto(id, { vence: "2025-05-01", numero: " B-2 ", notas: "", descripcion: "  " });
      expect(await filaDeGasto(id)).toEqual({ ...antes, vence: "2025-05-01", numero: "B-2", notas: null });

      await editarGasto(id, { vence: null, descripcion: " Compra corregida " });
      expect(await filaDeGasto(id)).toMatchObject({
        vence: null,
        numero: null,
        descripcion: "Compra corregida",
        proyecto_id: proyecto,
        cliente_id: cliente,
      });

      await editarGasto(id, { proyecto_id: null, cliente_id: null });
      expect(await filaDeGasto(id)).toMatchObject({ proyecto_id: null, cliente_id: null, total_c: antes.total_c });
    });

    test("un gasto anulado no se edita", async () => {
      const id = await registrar({ notas: "antes" });
      await anularGasto(id, "Registrado dos veces", "2025-03-05");
      const anulado = await filaDeGasto(id);
      await editarGasto(id, { notas: "después" });
      expect(await filaDeGasto(id)).toEqual(anulado);
    });
  });

  describe("anulación", () => {
    test("un motivo corto se rechaza antes de leer nada, aun para un gasto que no existe", async () => {
      for (const motivo of ["", "    ", "Dupl", "  abc  "]) {
        await expect(anularGasto("no-existe", motivo)).rejects.toMatchObject({ codigo: "motivo_corto" });
      }
    });

    test("revierte el asiento con el motivo, deja el gasto anulado y sus adjuntos; otra vez no cambia nada", async () => {
      const id = await registrar({ subtotal_c: 1_000_000, tasa: 13 });
      const adjunto = nuevoId().replace(/-/g, "");
      await ejecutarLote([
        {
          sql: "INSERT INTO zelto_adjuntos (id, entidad, entidad_id, nombre, tipo, tamano) VALUES (?1, 'gasto', ?2, 'r.pdf', 'application/pdf', 1)",
          params: [adjunto, id],
        },
      ]);
      await anularGasto(id, "  Factura duplicada  ", "2025-03-09");
      const g = await filaDeGasto(id);
      expect(g).toMatchObject({ estado: "anulado", motivo: "Factura duplicada", pagado_c: 0 });
      expect(g.anulado).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
      expect(await asientoDe(g.asiento_id)).toMatchObject({ estado: "revertido" });
      expect(await asientoDe(g.asiento_anulacion_id)).toMatchObject({
        fecha: "2025-03-09",
        descripcion: "Gasto anulado: Factura duplicada",
        origen: "gasto_anulado",
        origen_id: id,
        revierte_id: g.asiento_id,
      });
      expect(await lineasDe(g.asiento_anulacion_id)).toEqual([
        ["5.4.02", 0, 1_000_000],
        ["1.1.07", 0, 130_000],
        ["2.1.01", 1_130_000, 0],
      ]);
      expect(await consultar("SELECT id FROM zelto_adjuntos WHERE entidad_id = ?1", [id])).toEqual([{ id: adjunto }]);

      const antes = await conteos();
      await anularGasto(id, "Otra vez lo mismo");
      await anularGasto("no-existe", "No hay tal gasto");
      expect(await conteos()).toEqual(antes);
    });

    test("con pagos se rechaza; anulados sus pagos, se anula", async () => {
      const cuenta = await cuentaDePrueba();
      const id = await registrar({ pagado: { cuenta_banco_id: cuenta, metodo: "Pagado al registrar" } });
      const antes = await conteos();
      await expect(anularGasto(id, "Ya no lo quiero")).rejects.toMatchObject({ codigo: "tiene_pagos" });
      expect(await conteos()).toEqual(antes);

      const [pago] = await consultar<{ id: string }>("SELECT id FROM zelto_pagos WHERE gasto_id = ?1", [id]);
      await anularPago(pago!.id, "2025-03-06");
      await anularGasto(id, "Ya no lo quiero", "2025-03-06");
      expect(await filaDeGasto(id)).toMatchObject({ estado: "anulado", pagado_c: 0 });
    });

    test("un pago que llega entre la lectura y el lote hace fallar el lote entero", async () => {
      const cuenta = await cuentaDePrueba();
      const id = await registrar();
      antesDelLote(pasarela(), () =>
        registrarPago(id, { fecha: "2025-03-05", monto_c: 10_000, cuenta_banco_id: cuenta, referencia: "TR-1" }),
      );
      const antes = await conteos();
      await expect(anularGasto(id, "Se canceló la compra")).rejects.toMatchObject({ codigo: "tiene_pagos" });
      // Only the payment that got in between was written; the void left nothing.
      const despues = await conteos();
      expect(despues.asientos).toBe(antes.asientos + 1);
      expect(await filaDeGasto(id)).toMatchObject({
        estado: "pendiente",
        pagado_c: 10_000,
        asiento_anulacion_id: null,
      });
    });

    test("dos anulaciones a la vez: una anula, la otra no escribe nada ni falla", async () => {
      const id = await registrar();
      antesDelLote(pasarela(), () => anularGasto(id, "La primera anulación"));
      await anularGasto(id, "La segunda anulación");
      expect(await filaDeGasto(id)).toMatchObject({ estado: "anulado", motivo: "La primera anulación" });
      expect(
        await consultar("SELECT id FROM zelto_asientos WHERE origen = 'gasto_anulado' AND origen_id = ?1", [id]),
      ).toHaveLength(1);
    });
  });
});
