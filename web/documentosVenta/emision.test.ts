// Issuing invoices through the real gateway: the exact totals and entry of each kind of
// document, numbers taken inside the batch (none lost to a failed one), the due date
// given at issue, the checks that write nothing, and the same issue sent twice at once
// or racing a change of its draft, which must fail whole.
import { beforeAll, describe, expect, test } from "vitest";

import { ponerPuente } from "../capaDatos/puente";
import { ejecutarLote } from "../capaDatos/sql";
import { leerDocumento } from "./consultas";
import { armarEmisionFactura, emitirFactura, emitirNotaCredito } from "./emision";
import { ErrorVentas, type CodigoVentas } from "./errorVentas";
import { RECHAZO_DE_GUARDA } from "./guarda";
import { borrarDocumento, guardarDocumento } from "./guardar";
import type { EntradaLinea } from "./lineas";
import {
  conteos,
  crearCliente,
  crearProducto,
  describirVentas,
  documento,
  fila,
  linea,
  lineasDeAsiento,
} from "./ventasDePrueba";

describirVentas("emisión de facturas", (pasarela) => {
  let cliente = "";
  let bienes = "";
  let servicio = "";
  beforeAll(async () => {
    ponerPuente(pasarela().puente);
    cliente = await crearCliente("Café Ñandú");
    bienes = await crearProducto("producto", "Saco de café");
    servicio = await crearProducto("servicio", "Tostado");
  });

  async function emitida(lineas: EntradaLinea[], extra = {}) {
    const id = await guardarDocumento(documento("factura", cliente, lineas, extra));
    await emitirFactura(id);
    const doc = (await leerDocumento(id))!;
    const asiento = (await fila<{
      id: string;
      fecha: string;
      descripcion: string;
      origen: string;
      origen_id: string;
      moneda: string;
      estado: string;
    }>(
      "SELECT a.id, a.fecha, a.descripcion, a.origen, a.origen_id, a.moneda, a.estado FROM zelto_asientos a " +
        "JOIN zelto_documentos d ON d.asiento_id = a.id WHERE d.id = ?1",
      [id],
    ))!;
    return { doc, asiento };
  }

  test("en una base nueva la primera factura es FAC-00001, la siguiente FAC-00002 y la primera nota NC-00001", async () => {
    const nota = await guardarDocumento(documento("nota_credito", cliente, [linea("Uno", 1, 100)]));
    await emitirNotaCredito(nota);
    const a = await emitida([linea("Uno", 1, 100)]);
    const b = await emitida([linea("Dos", 1, 100)]);
    expect([a.doc.numero, b.doc.numero, (await leerDocumento(nota))!.numero]).toEqual([
      "FAC-00001",
      "FAC-00002",
      "NC-00001",
    ]);
  });

  // Each case: the lines (goods, services, typed by hand), its currency, the document's
  // subtotal / discount / tax / total, and the entry as [code, debit, credit, detail].
  const casos: [string, () => EntradaLinea[], string, number[], [string, number, number, string | null][]][] = [
    [
      "bienes con descuento e IVA general: el ejemplo del libro",
      () => [linea("Sacos", 2, 10_000_000, 13, { producto_id: bienes, descuento_pct: 10 })],
      "CRC",
      [18_000_000, 2_000_000, 2_340_000, 20_340_000],
      [
        ["1.1.03", 20_340_000, 0, null],
        ["4.1.03", 2_000_000, 0, "Descuentos"],
        ["4.1.01", 0, 20_000_000, null],
        ["2.1.03", 0, 2_340_000, null],
      ],
    ],
    [
      "servicios a 13, 4, 2 y 1 % y uno exento",
      () => [13, 4, 2, 1, 0].map((t) => linea(`Servicio al ${t}`, 1, 10_000, t, { producto_id: servicio })),
      "CRC",
      [50_000, 0, 2_000, 52_000],
      [
        ["1.1.03", 52_000, 0, null],
        ["4.1.02", 0, 50_000, null],
        ["2.1.03", 0, 2_000, null],
      ],
    ],
    [
      "todo exento: sin renglón de IVA",
      () => [linea("Libros", 3, 1_999, 0, { producto_id: bienes })],
      "CRC",
      [5_997, 0, 0, 5_997],
      [
        ["1.1.03", 5_997, 0, null],
        ["4.1.01", 0, 5_997, null],
      ],
    ],
    [
      "bienes, servicios y un renglón escrito a mano, que cuenta como servicio",
      () => [
        linea("Saco", 1, 5_000, 13, { producto_id: bienes }),
        linea("Tostado", 2, 2_500, 13, { producto_id: servicio }),
        linea("Envío", 1, 1_000, 13),
      ],
      "CRC",
      [11_000, 0, 1_430, 12_430],
      [
        ["1.1.03", 12_430, 0, null],
        ["4.1.01", 0, 5_000, null],
        ["4.1.02", 0, 6_000, null],
        ["2.1.03", 0, 1_430, null],
      ],
    ],
    [
      "descuento en cada renglón, redondeado sobre el decimal exacto",
      () => [
        // 33.3 % of 1,500 is 499.5 → 500; 0.29 × 50 is 14.5 → 15, whose 10 % is 1.5 → 2.
        linea("Saco", 1, 1_500, 13, { producto_id: bienes, descuento_pct: 33.3 }),
        linea("Tostado", 0.29, 50, 13, { producto_id: servicio, descuento_pct: 10 }),
      ],
      "CRC",
      [1_013, 502, 132, 1_145],
      [
        ["1.1.03", 1_145, 0, null],
        ["4.1.03", 502, 0, "Descuentos"],
        ["4.1.01", 0, 1_500, null],
        ["4.1.02", 0, 15, null],
        ["2.1.03", 0, 132, null],
      ],
    ],
    [
      "en dólares",
      () => [linea("Consultoría", 1, 12_345, 13, { producto_id: servicio })],
      "USD",
      [12_345, 0, 1_605, 13_950],
      [
        ["1.1.03", 13_950, 0, null],
        ["4.1.02", 0, 12_345, null],
        ["2.1.03", 0, 1_605, null],
      ],
    ],
  ];

  test.each(casos)("%s", async (_, lineas, moneda, [subtotal_c, descuento_c, impuesto_c, total_c], esperado) => {
    const { doc, asiento } = await emitida(lineas(), { moneda, fecha: "2025-02-10" });
    expect(doc).toMatchObject({
      estado: "emitida",
      moneda,
      subtotal_c,
      descuento_c,
      impuesto_c,
      total_c,
      aplicado_c: 0,
    });
    expect(doc.numero).toMatch(/^FAC-\d{5}$/);
    expect(doc.emitido).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect(asiento).toMatchObject({
      fecha: "2025-02-10",
      descripcion: "Factura a Café Ñandú",
      origen: "factura",
      origen_id: doc.id,
      moneda,
      estado: "mayorizado",
    });
    expect(await lineasDeAsiento(asiento.id)).toEqual(esperado);
  });

  test("sin fecha de vencimiento vence a los 30 días de su fecha; con una, la conserva", async () => {
    const sin = await emitida([linea("x", 1, 100)], { fecha: "2025-12-15", vence: null });
    const con = await emitida([linea("x", 1, 100)], { fecha: "2025-12-15", vence: "2025-12-20" });
    expect([sin.doc.vence, con.doc.vence]).toEqual(["2026-01-14", "2025-12-20"]);
  });

  test("un lote de emisión que falla no toma número: la siguiente emisión sigue sin hueco", async () => {
    const id = await guardarDocumento(documento("factura", cliente, [linea("x", 1, 100)]));
    const antes = await conteos();
    const lote = (await armarEmisionFactura(id)).sentencias;
    await expect(
      ejecutarLote([...lote, { sql: "INSERT INTO zelto_ajustes (clave, valor) VALUES ('x', NULL)" }]),
    ).rejects.toMatch(/^sentencia \d+: NOT NULL constraint failed/);
    expect(await conteos()).toEqual(antes);
    expect((await leerDocumento(id))!.estado).toBe("borrador");
    const numero = (await fila<{ siguiente: number }>(
      "SELECT siguiente FROM zelto_contadores WHERE clave = 'factura'",
    ))!.siguiente;
    await emitirFactura(id);
    expect((await leerDocumento(id))!.numero).toBe(`FAC-${String(numero).padStart(5, "0")}`);
  });

  describe("lo que se rechaza antes de escribir nada", () => {
    test.each([
      ["una factura que no existe", async (): Promise<string> => "no-existe", "no_existe"],
      [
        "una cotización",
        async () => guardarDocumento(documento("cotizacion", cliente, [linea("x", 1, 100)])),
        "no_existe",
      ],
      [
        "una nota de crédito",
        async () => guardarDocumento(documento("nota_credito", cliente, [linea("x", 1, 100)])),
        "no_existe",
      ],
      [
        "una factura ya emitida",
        async () => {
          const id = await guardarDocumento(documento("factura", cliente, [linea("x", 1, 100)]));
          await emitirFactura(id);
          return id;
        },
        "documento_emitido",
      ],
      [
        "un total de 0",
        async () => guardarDocumento(documento("factura", cliente, [linea("Regalo", 1, 0)])),
        "total_cero",
      ],
      [
        "un total de 0 por un descuento del 100 %",
        async () =>
          guardarDocumento(documento("factura", cliente, [linea("Regalo", 1, 500, 13, { descuento_pct: 100 })])),
        "total_cero",
      ],
    ] as [string, () => Promise<string>, CodigoVentas][])("%s", async (_, preparar, codigo) => {
      const id = await preparar();
      const antes = await conteos();
      await expect(emitirFactura(id)).rejects.toEqual(new ErrorVentas(codigo));
      expect(await conteos()).toEqual(antes);
    });
  });

  describe("la misma emisión dos veces, o con el borrador cambiado en medio", () => {
    test("dos lotes armados del mismo borrador y enviados a la vez: uno emite, el otro falla entero", async () => {
      const id = await guardarDocumento(documento("factura", cliente, [linea("x", 1, 1_000)]));
      const antes = await conteos();
      const [a, b] = await Promise.all([armarEmisionFactura(id), armarEmisionFactura(id)]);
      const resultados = await Promise.allSettled([ejecutarLote(a.sentencias), ejecutarLote(b.sentencias)]);
      expect(resultados.map((r) => r.status).sort()).toEqual(["fulfilled", "rejected"]);
      const falla = resultados.find((r) => r.status === "rejected") as PromiseRejectedResult;
      expect(String(falla.reason)).toBe(`sentencia 1: ${RECHAZO_DE_GUARDA}`);
      const despues = await conteos();
      expect(despues["zelto_asientos"]).toBe(antes["zelto_asientos"]! + 1);
      expect(despues["contador factura"]).toBe(antes["contador factura"]! + 1);
      expect(despues["contador asiento"]).toBe(antes["contador asiento"]! + 1);
    });

    test("dos emisiones pedidas a la vez: una sola entra en los libros", async () => {
      const id = await guardarDocumento(documento("factura", cliente, [linea("x", 1, 1_000)]));
      const antes = await conteos();
      const resultados = await Promise.allSettled([emitirFactura(id), emitirFactura(id)]);
      expect(resultados.filter((r) => r.status === "fulfilled")).toHaveLength(1);
      expect((await conteos())["zelto_asientos"]).toBe(antes["zelto_asientos"]! + 1);
    });

    test("el borrador reemplazado con otros totales después de armar la emisión: el lote falla entero", async () => {
      const id = await guardarDocumento(documento("factura", cliente, [linea("x", 1, 1_000)]));
      const emision = await armarEmisionFactura(id);
      await guardarDocumento(documento("factura", cliente, [linea("x", 2, 1_000)], { id }));
      const antes = await conteos();
      await expect(ejecutarLote(emision.sentencias)).rejects.toBe(`sentencia 1: ${RECHAZO_DE_GUARDA}`);
      expect(await conteos()).toEqual(antes);
      await emitirFactura(id);
      expect((await leerDocumento(id))!.total_c).toBe(2_260);
    });

    test("el borrador borrado después de armar la emisión: el lote falla entero, sin asiento huérfano", async () => {
      const id = await guardarDocumento(documento("factura", cliente, [linea("x", 1, 1_000)]));
      const emision = await armarEmisionFactura(id);
      await borrarDocumento(id);
      const antes = await conteos();
      await expect(ejecutarLote(emision.sentencias)).rejects.toBe(`sentencia 1: ${RECHAZO_DE_GUARDA}`);
      expect(await conteos()).toEqual(antes);
    });
  });
});

// A credit note rebates its invoice by no more than what the invoice still owes: the
// rest stays as the client's credit, and the invoice is paid once nothing is left.
describirVentas("emisión de notas de crédito", (pasarela) => {
  let cliente = "";
  beforeAll(async () => {
    ponerPuente(pasarela().puente);
    cliente = await crearCliente("Soda Marielos");
  });

  const notaContra = async (factura: string | null, total_c: number) => {
    const id = await guardarDocumento(
      documento("nota_credito", cliente, [linea("Devolución", 1, total_c, 0)], { referencia_id: factura }),
    );
    await emitirNotaCredito(id);
    return id;
  };

  // invoice total, already rebated by an earlier note, this note: rebated, left as credit, invoice state
  test.each([
    ["una nota menor que el saldo", 30_000, 0, 10_000, 10_000, 0, "emitida"],
    ["una nota igual al saldo", 30_000, 0, 30_000, 30_000, 0, "pagada"],
    ["una nota mayor que el saldo", 30_000, 0, 50_000, 30_000, 20_000, "pagada"],
    ["una nota mayor que lo que queda de una factura ya rebajada", 30_000, 20_000, 15_000, 10_000, 5_000, "pagada"],
    ["una nota contra una factura ya saldada", 30_000, 30_000, 7_000, 0, 7_000, "pagada"],
  ])(
    "%s: rebaja lo que se debe y el resto queda a favor",
    async (_, totalFactura, antes, totalNota, rebaja, aFavor, estado) => {
      const factura = await guardarDocumento(documento("factura", cliente, [linea("Mercadería", 1, totalFactura, 0)]));
      await emitirFactura(factura);
      if (antes > 0) await notaContra(factura, antes);
      const nota = await notaContra(factura, totalNota);

      expect(await leerDocumento(nota)).toMatchObject({ estado: "emitida", aplicado_c: rebaja });
      expect(await leerDocumento(factura)).toMatchObject({ estado, aplicado_c: antes + rebaja });
      const asiento = (await fila<{ id: string }>("SELECT asiento_id AS id FROM zelto_documentos WHERE id = ?1", [
        nota,
      ]))!;
      const lineas = await lineasDeAsiento(asiento.id);
      const haberDe = (codigo: string) => lineas.filter((l) => l[0] === codigo).reduce((s, l) => s + l[2], 0);
      // Receivables ("1.1.03") lose the rebate; client advances ("2.1.07") gain the rest.
      expect([haberDe("1.1.03"), haberDe("2.1.07")]).toEqual([rebaja, aFavor]);
      expect(
        await fila<{ n: number; monto_c: number | null }>(
          "SELECT count(*) AS n, sum(monto_c) AS monto_c FROM zelto_aplicaciones WHERE origen_id = ?1",
          [nota],
        ),
      ).toEqual(rebaja > 0 ? { n: 1, monto_c: rebaja } : { n: 0, monto_c: null });
    },
  );
});
