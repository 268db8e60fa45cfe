// Customer credit through the real gateway: a credit note's balance used on another open
// invoice as far as both allow, what refuses it, the same use sent twice at once, and the
// void of a note whose credit settled several invoices, which undoes each application
// and mirrors every entry exactly once.
import { beforeAll, describe, expect, test } from "vitest";

import { ponerPuente } from "../capaDatos/puente";
import { consultar, ejecutarLote } from "../capaDatos/sql";
import {
  anularNotaCredito,
  emitirNotaCredito,
  ErrorVentas,
  guardarDocumento,
  leerDocumento,
  type CodigoVentas,
} from "../documentosVenta";
import { RECHAZO_DE_GUARDA } from "../documentosVenta/guarda";
import {
  conteos,
  crearCliente,
  describirVentas,
  documento,
  facturaEmitida,
  fila,
  linea,
  lineasDeAsiento,
} from "../documentosVenta/ventasDePrueba";
import { aplicarSaldoAFavor, armarAplicacionSaldo, listarSaldosAFavor } from "./saldosAFavor";

describirVentas("saldos a favor", (pasarela) => {
  let cliente = "";
  let otro = "";
  beforeAll(async () => {
    ponerPuente(pasarela().puente);
    cliente = await crearCliente("Pulpería La Esquina");
    otro = await crearCliente("Soda Marielos");
  });

  // A credit note without invoice: all of it is the client's credit.
  async function notaAFavor(monto_c: number, extra = {}): Promise<string> {
    const id = await guardarDocumento(documento("nota_credito", cliente, [linea("Devolución", 1, monto_c, 0)], extra));
    await emitirNotaCredito(id);
    return id;
  }

  test("20.000 disponibles sobre un saldo de 5.000: aplica 5.000, la factura queda pagada y la nota conserva 15.000", async () => {
    const nota = await notaAFavor(20_000);
    const factura = await facturaEmitida(cliente, [linea("x", 1, 5_000, 0)]);
    await aplicarSaldoAFavor(nota, factura, "2025-03-20");
    expect(await leerDocumento(factura)).toMatchObject({ estado: "pagada", aplicado_c: 5_000 });
    expect(await leerDocumento(nota)).toMatchObject({ estado: "emitida", aplicado_c: 5_000 });
    const { numero: nNota } = (await leerDocumento(nota))!;
    const { numero: nFactura } = (await leerDocumento(factura))!;
    const asiento = (await fila<{ id: string; descripcion: string; fecha: string; origen: string }>(
      "SELECT id, descripcion, fecha, origen FROM zelto_asientos WHERE origen = 'saldo_favor' AND origen_id = ?1",
      [nota],
    ))!;
    expect(asiento).toMatchObject({
      descripcion: `Saldo a favor de ${nNota} aplicado a ${nFactura}`,
      fecha: "2025-03-20",
    });
    expect(await lineasDeAsiento(asiento.id)).toEqual([
      ["2.1.07", 5_000, 0, null],
      ["1.1.03", 0, 5_000, null],
    ]);
    expect(
      await consultar(
        "SELECT documento_id, origen, monto_c, fecha, asiento_id FROM zelto_aplicaciones WHERE origen_id = ?1",
        [nota],
      ),
    ).toEqual([
      { documento_id: factura, origen: "nota_credito", monto_c: 5_000, fecha: "2025-03-20", asiento_id: asiento.id },
    ]);
    expect((await listarSaldosAFavor()).find((s) => s.nota_id === nota)).toEqual({
      nota_id: nota,
      numero: nNota,
      cliente_id: cliente,
      cliente: "Pulpería La Esquina",
      moneda: "CRC",
      original_c: 20_000,
      disponible_c: 15_000,
      fecha: "2025-03-04",
    });
  });

  test("una nota usada entera deja de aparecer entre los saldos a favor", async () => {
    const nota = await notaAFavor(3_000);
    await aplicarSaldoAFavor(nota, await facturaEmitida(cliente, [linea("x", 1, 10_000, 0)]));
    expect(await leerDocumento(nota)).toMatchObject({ estado: "emitida", aplicado_c: 3_000 });
    expect((await listarSaldosAFavor()).map((s) => s.nota_id)).not.toContain(nota);
  });

  describe("lo que se rechaza sin escribir nada", () => {
    const casos: [string, () => Promise<[string, string]>, CodigoVentas][] = [
      [
        "una factura de otro cliente",
        async () => [await notaAFavor(1_000), await facturaEmitida(otro, [linea("x", 1, 500)])],
        "cliente_distinto",
      ],
      [
        "una factura en otra moneda",
        async () => [await notaAFavor(1_000), await facturaEmitida(cliente, [linea("x", 1, 500)], { moneda: "USD" })],
        "moneda_distinta",
      ],
      [
        "una factura pagada",
        async () => {
          const factura = await facturaEmitida(cliente, [linea("x", 1, 500, 0)]);
          await aplicarSaldoAFavor(await notaAFavor(500), factura);
          return [await notaAFavor(1_000), factura];
        },
        "factura_no_cobrable",
      ],
      [
        "un borrador de factura",
        async () => [
          await notaAFavor(1_000),
          await guardarDocumento(documento("factura", cliente, [linea("x", 1, 500)])),
        ],
        "factura_no_cobrable",
      ],
      [
        "una nota en borrador",
        async () => [
          await guardarDocumento(documento("nota_credito", cliente, [linea("x", 1, 500)])),
          await facturaEmitida(cliente, [linea("x", 1, 500)]),
        ],
        "no_existe",
      ],
      [
        "una nota anulada",
        async () => {
          const nota = await notaAFavor(1_000);
          await anularNotaCredito(nota, "error");
          return [nota, await facturaEmitida(cliente, [linea("x", 1, 500)])];
        },
        "no_existe",
      ],
      [
        "una factura en lugar de nota",
        async () => [
          await facturaEmitida(cliente, [linea("x", 1, 500)]),
          await facturaEmitida(cliente, [linea("x", 1, 500)]),
        ],
        "no_existe",
      ],
      [
        "una nota sin saldo",
        async () => {
          const nota = await notaAFavor(500);
          await aplicarSaldoAFavor(nota, await facturaEmitida(cliente, [linea("x", 1, 500, 0)]));
          return [nota, await facturaEmitida(cliente, [linea("x", 1, 500)])];
        },
        "sin_saldo",
      ],
    ];
    test.each(casos)("%s", async (_, preparar, codigo) => {
      const [nota, factura] = await preparar();
      const antes = await conteos();
      await expect(aplicarSaldoAFavor(nota, factura)).rejects.toEqual(new ErrorVentas(codigo));
      expect(await conteos()).toEqual(antes);
    });
  });

  test("el mismo saldo aplicado dos veces a la vez a dos facturas: entra una, la otra falla entera", async () => {
    const nota = await notaAFavor(4_000);
    const a = await facturaEmitida(cliente, [linea("x", 1, 4_000, 0)]);
    const b = await facturaEmitida(cliente, [linea("x", 1, 4_000, 0)]);
    const [la, lb] = await Promise.all([armarAplicacionSaldo(nota, a), armarAplicacionSaldo(nota, b)]);
    const resultados = await Promise.allSettled([ejecutarLote(la.sentencias), ejecutarLote(lb.sentencias)]);
    expect(resultados.map((r) => r.status).sort()).toEqual(["fulfilled", "rejected"]);
    expect(String((resultados.find((r) => r.status === "rejected") as PromiseRejectedResult).reason)).toBe(
      `sentencia 1: ${RECHAZO_DE_GUARDA}`,
    );
    expect(await leerDocumento(nota)).toMatchObject({ aplicado_c: 4_000 });
  });

  test("anular una nota que rebajó su factura y cuyo saldo pagó otras dos: todo se deshace y cada asiento se revierte una vez", async () => {
    const rebajada = await facturaEmitida(cliente, [linea("x", 1, 2_000, 0)]);
    const nota = await guardarDocumento(
      documento("nota_credito", cliente, [linea("Devolución", 1, 10_000, 0)], { referencia_id: rebajada }),
    );
    await emitirNotaCredito(nota);
    const b = await facturaEmitida(cliente, [linea("x", 1, 3_000, 0)]);
    const c = await facturaEmitida(cliente, [linea("x", 1, 9_000, 0)]);
    await aplicarSaldoAFavor(nota, b);
    await aplicarSaldoAFavor(nota, c);
    expect((await leerDocumento(c))!).toMatchObject({ estado: "emitida", aplicado_c: 5_000 });

    await anularNotaCredito(nota, "devolución rechazada", "2025-05-02");
    for (const f of [rebajada, b, c])
      expect(await leerDocumento(f)).toMatchObject({ estado: "emitida", aplicado_c: 0 });
    expect(await leerDocumento(nota)).toMatchObject({
      estado: "anulada",
      aplicado_c: 0,
      motivo: "devolución rechazada",
    });
    expect(
      await consultar("SELECT id FROM zelto_aplicaciones WHERE origen_id = ?1 AND anulado IS NULL", [nota]),
    ).toEqual([]);

    const asientos = await consultar<{
      id: string;
      origen: string;
      estado: string;
      revierte_id: string | null;
      descripcion: string;
    }>("SELECT id, origen, estado, revierte_id, descripcion FROM zelto_asientos WHERE origen_id = ?1 ORDER BY numero", [
      nota,
    ]);
    const originales = asientos.filter((a) => a.revierte_id === null);
    const reversiones = asientos.filter((a) => a.revierte_id !== null);
    expect(originales.map((a) => [a.origen, a.estado])).toEqual([
      ["nota_credito", "revertido"],
      ["saldo_favor", "revertido"],
      ["saldo_favor", "revertido"],
    ]);
    expect(reversiones.map((r) => r.revierte_id).sort()).toEqual(originales.map((a) => a.id).sort());
    expect(reversiones.map((r) => r.descripcion)).toEqual([
      "Anulación de nota de crédito",
      "Anulación de nota de crédito",
      "Anulación: devolución rechazada",
    ]);
  });
});
