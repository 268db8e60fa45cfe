// Voiding invoices and issuing and voiding credit notes through the real gateway: the
// void mirrors the entry and keeps the document, a draft is deleted, what has
// collections or is paid is refused, the same void sent twice fails whole; a credit
// note lowers its invoice up to its balance and leaves the rest as customer credit, and
// its void undoes its application and mirrors its own entry once.
import { beforeAll, describe, expect, test } from "vitest";

import { ponerPuente } from "../capaDatos/puente";
import { consultar, ejecutarLote } from "../capaDatos/sql";
import { armarAnulacionFactura, armarAnulacionNotaCredito, anularFactura, anularNotaCredito } from "./anulacion";
import { leerDocumento } from "./consultas";
import { armarEmisionNotaCredito, emitirNotaCredito } from "./emision";
import { ErrorVentas } from "./errorVentas";
import { RECHAZO_DE_GUARDA } from "./guarda";
import { guardarDocumento } from "./guardar";
import {
  conteos,
  crearCliente,
  describirVentas,
  documento,
  facturaEmitida,
  fila,
  linea,
  lineasDeAsiento,
} from "./ventasDePrueba";

interface Asiento {
  id: string;
  numero: number;
  fecha: string;
  descripcion: string;
  origen: string;
  estado: string;
  revierte_id: string | null;
}

const asientosDe = (origenId: string) =>
  consultar<Asiento>(
    "SELECT id, numero, fecha, descripcion, origen, estado, revierte_id FROM zelto_asientos WHERE origen_id = ?1 ORDER BY numero",
    [origenId],
  );

describirVentas("anulaciones y notas de crédito", (pasarela) => {
  let cliente = "";
  let otro = "";
  beforeAll(async () => {
    ponerPuente(pasarela().puente);
    cliente = await crearCliente("Sofía Quesada");
    otro = await crearCliente("Otro cliente");
  });

  describe("anularFactura", () => {
    test.each([
      ["con motivo", "  cliente devolvió todo  ", "Anulación: cliente devolvió todo", "cliente devolvió todo"],
      ["sin motivo", "   ", "Anulación: factura anulada", null],
    ])(
      "%s: el documento queda anulado y su asiento revertido por un espejo",
      async (_, motivo, descripcion, guardado) => {
        const id = await facturaEmitida(cliente, [linea("x", 2, 10_000, 13, { descuento_pct: 10 })]);
        const original = (await fila<{ asiento_id: string }>("SELECT asiento_id FROM zelto_documentos WHERE id = ?1", [
          id,
        ]))!;
        await anularFactura(id, motivo, "2025-03-20");
        const doc = (await fila<Record<string, unknown>>("SELECT * FROM zelto_documentos WHERE id = ?1", [id]))!;
        expect(doc).toMatchObject({ estado: "anulada", motivo: guardado, asiento_id: original.asiento_id });
        expect(doc["anulado"]).toMatch(/Z$/);
        const [emision, reversa] = await asientosDe(id);
        expect(emision).toMatchObject({ id: original.asiento_id, estado: "revertido", origen: "factura" });
        expect(reversa).toMatchObject({
          id: doc["asiento_anulacion_id"],
          fecha: "2025-03-20",
          descripcion,
          origen: "factura_anulada",
          estado: "mayorizado",
          revierte_id: original.asiento_id,
        });
        expect(await lineasDeAsiento(reversa!.id)).toEqual(
          (await lineasDeAsiento(emision!.id)).map(([c, d, h, det]) => [c, h, d, det]),
        );
      },
    );

    test("anular un borrador lo borra y nada más", async () => {
      const id = await guardarDocumento(documento("factura", cliente, [linea("x", 1, 100)]));
      const antes = await conteos();
      await anularFactura(id, "error");
      expect(await leerDocumento(id)).toBeNull();
      expect((await conteos())["zelto_asientos"]).toBe(antes["zelto_asientos"]);
    });

    test.each([
      ["con una nota de crédito aplicada", "tiene_cobros"],
      ["pagada", "no_se_puede_anular"],
      ["ya anulada", "no_se_puede_anular"],
    ] as const)("una factura %s → %s, y nada cambia", async (caso, codigo) => {
      const id = await facturaEmitida(cliente, [linea("x", 1, 10_000, 0)]);
      if (caso === "ya anulada") await anularFactura(id, "error");
      else {
        // A credit note of part (or all) of the invoice settles it through an application.
        const monto = caso === "pagada" ? 10_000 : 4_000;
        const nota = await guardarDocumento(
          documento("nota_credito", cliente, [linea("devolución", 1, monto, 0)], { referencia_id: id }),
        );
        await emitirNotaCredito(nota);
      }
      const antes = await conteos();
      await expect(anularFactura(id, "otra vez")).rejects.toEqual(new ErrorVentas(codigo));
      expect(await conteos()).toEqual(antes);
    });

    test("una cotización, una nota o algo que no existe → no_existe", async () => {
      const cot = await guardarDocumento(documento("cotizacion", cliente, [linea("x", 1, 100)]));
      const nota = await guardarDocumento(documento("nota_credito", cliente, [linea("x", 1, 100)]));
      for (const id of [cot, nota, "no-existe"]) {
        await expect(anularFactura(id, "x")).rejects.toEqual(new ErrorVentas("no_existe"));
      }
    });

    test("la misma anulación armada dos veces y enviada a la vez: una sola reversión", async () => {
      const id = await facturaEmitida(cliente, [linea("x", 1, 5_000)]);
      const [a, b] = await Promise.all([armarAnulacionFactura(id, "doble"), armarAnulacionFactura(id, "doble")]);
      const resultados = await Promise.allSettled([ejecutarLote(a.sentencias), ejecutarLote(b.sentencias)]);
      expect(resultados.map((r) => r.status).sort()).toEqual(["fulfilled", "rejected"]);
      expect(String((resultados.find((r) => r.status === "rejected") as PromiseRejectedResult).reason)).toBe(
        `sentencia 1: ${RECHAZO_DE_GUARDA}`,
      );
      expect((await asientosDe(id)).map((x) => x.origen)).toEqual(["factura", "factura_anulada"]);
    });

    test("una anulación armada antes de que entrara una nota de crédito falla entera", async () => {
      const id = await facturaEmitida(cliente, [linea("x", 1, 5_000, 0)]);
      const anulacion = await armarAnulacionFactura(id, "tarde");
      const nota = await guardarDocumento(
        documento("nota_credito", cliente, [linea("x", 1, 1_000, 0)], { referencia_id: id }),
      );
      await emitirNotaCredito(nota);
      const antes = await conteos();
      await expect(ejecutarLote(anulacion.sentencias)).rejects.toBe(`sentencia 1: ${RECHAZO_DE_GUARDA}`);
      expect(await conteos()).toEqual(antes);
    });
  });

  describe("emitirNotaCredito", () => {
    test("500 contra un saldo de 300 rebaja 300, paga la factura y deja 200 a favor", async () => {
      const factura = await facturaEmitida(cliente, [linea("x", 1, 30_000, 0)]);
      const nota = await guardarDocumento(
        documento("nota_credito", cliente, [linea("Devolución", 1, 50_000, 0)], {
          referencia_id: factura,
          fecha: "2025-03-08",
          motivo: " devolución ",
        }),
      );
      await emitirNotaCredito(nota);
      expect(await leerDocumento(nota)).toMatchObject({ estado: "emitida", aplicado_c: 30_000, motivo: "devolución" });
      expect((await leerDocumento(nota))!.numero).toMatch(/^NC-\d{5}$/);
      expect(await leerDocumento(factura)).toMatchObject({ estado: "pagada", aplicado_c: 30_000 });
      const asiento = (await asientosDe(nota))[0]!;
      expect(asiento).toMatchObject({
        descripcion: "Nota de crédito a Sofía Quesada",
        origen: "nota_credito",
        fecha: "2025-03-08",
      });
      expect(await lineasDeAsiento(asiento.id)).toEqual([
        ["4.1.03", 50_000, 0, null],
        ["1.1.03", 0, 30_000, null],
        ["2.1.07", 0, 20_000, "Saldo a favor del cliente"],
      ]);
      expect(
        await consultar(
          "SELECT documento_id, origen, monto_c, fecha, asiento_id FROM zelto_aplicaciones WHERE origen_id = ?1",
          [nota],
        ),
      ).toEqual([
        { documento_id: factura, origen: "nota_credito", monto_c: 30_000, fecha: "2025-03-08", asiento_id: asiento.id },
      ]);
    });

    test("con IVA: la devolución neta y el IVA se debitan por separado", async () => {
      const factura = await facturaEmitida(cliente, [linea("x", 1, 100_000, 13)]);
      const nota = await guardarDocumento(
        documento("nota_credito", cliente, [linea("Devolución", 1, 10_000, 13)], { referencia_id: factura }),
      );
      await emitirNotaCredito(nota);
      const asiento = (await asientosDe(nota))[0]!;
      expect(await lineasDeAsiento(asiento.id)).toEqual([
        ["4.1.03", 10_000, 0, null],
        ["2.1.03", 1_300, 0, null],
        ["1.1.03", 0, 11_300, null],
      ]);
      expect(await leerDocumento(factura)).toMatchObject({ estado: "emitida", aplicado_c: 11_300 });
    });

    test.each([
      ["sin factura", null],
      ["contra una factura pagada", "pagada"],
    ] as const)("%s: todo queda a favor del cliente y no hay aplicación", async (_, caso) => {
      let referencia: string | null = null;
      if (caso === "pagada") {
        referencia = await facturaEmitida(cliente, [linea("x", 1, 1_000, 0)]);
        const paga = await guardarDocumento(
          documento("nota_credito", cliente, [linea("x", 1, 1_000, 0)], { referencia_id: referencia }),
        );
        await emitirNotaCredito(paga);
      }
      const nota = await guardarDocumento(
        documento("nota_credito", cliente, [linea("x", 1, 7_000, 0)], { referencia_id: referencia }),
      );
      await emitirNotaCredito(nota);
      expect(await leerDocumento(nota)).toMatchObject({ estado: "emitida", aplicado_c: 0 });
      expect(await consultar("SELECT id FROM zelto_aplicaciones WHERE origen_id = ?1", [nota])).toEqual([]);
      expect(await lineasDeAsiento((await asientosDe(nota))[0]!.id)).toEqual([
        ["4.1.03", 7_000, 0, null],
        ["2.1.07", 0, 7_000, "Saldo a favor del cliente"],
      ]);
    });

    test.each([
      ["una factura de otro cliente", "otro", "cliente_distinto"],
      ["una factura en otra moneda", "usd", "moneda_distinta"],
      ["una factura anulada", "anulada", "factura_no_valida"],
      ["una factura en borrador", "borrador", "factura_no_valida"],
      ["una cotización", "cotizacion", "factura_no_valida"],
    ] as const)("contra %s → %s, y nada cambia", async (_, caso, codigo) => {
      let referencia: string;
      if (caso === "otro") referencia = await facturaEmitida(otro, [linea("x", 1, 1_000)]);
      else if (caso === "usd") referencia = await facturaEmitida(cliente, [linea("x", 1, 1_000)], { moneda: "USD" });
      else if (caso === "borrador")
        referencia = await guardarDocumento(documento("factura", cliente, [linea("x", 1, 1_000)]));
      else if (caso === "cotizacion")
        referencia = await guardarDocumento(documento("cotizacion", cliente, [linea("x", 1, 1_000)]));
      else {
        referencia = await facturaEmitida(cliente, [linea("x", 1, 1_000)]);
        await anularFactura(referencia, "error");
      }
      const nota = await guardarDocumento(
        documento("nota_credito", cliente, [linea("x", 1, 500)], { referencia_id: referencia }),
      );
      const antes = await conteos();
      await expect(emitirNotaCredito(nota)).rejects.toEqual(new ErrorVentas(codigo));
      expect(await conteos()).toEqual(antes);
    });

    test("una nota emitida, una de total 0 o una factura → su código", async () => {
      const emitida = await guardarDocumento(documento("nota_credito", cliente, [linea("x", 1, 100)]));
      await emitirNotaCredito(emitida);
      const cero = await guardarDocumento(documento("nota_credito", cliente, [linea("x", 1, 0)]));
      const factura = await guardarDocumento(documento("factura", cliente, [linea("x", 1, 100)]));
      await expect(emitirNotaCredito(emitida)).rejects.toEqual(new ErrorVentas("documento_emitido"));
      await expect(emitirNotaCredito(cero)).rejects.toEqual(new ErrorVentas("total_cero"));
      await expect(emitirNotaCredito(factura)).rejects.toEqual(new ErrorVentas("no_existe"));
    });

    test("una emisión armada antes de que la factura cambiara su saldo falla entera", async () => {
      const factura = await facturaEmitida(cliente, [linea("x", 1, 10_000, 0)]);
      const nota = await guardarDocumento(
        documento("nota_credito", cliente, [linea("x", 1, 8_000, 0)], { referencia_id: factura }),
      );
      const emision = await armarEmisionNotaCredito(nota);
      const otra = await guardarDocumento(
        documento("nota_credito", cliente, [linea("x", 1, 5_000, 0)], { referencia_id: factura }),
      );
      await emitirNotaCredito(otra);
      const antes = await conteos();
      await expect(ejecutarLote(emision.sentencias)).rejects.toBe(`sentencia 2: ${RECHAZO_DE_GUARDA}`);
      expect(await conteos()).toEqual(antes);
      // Issued now, the note lowers only what is left and keeps the rest as credit.
      await emitirNotaCredito(nota);
      expect(await leerDocumento(nota)).toMatchObject({ aplicado_c: 5_000 });
      expect(await leerDocumento(factura)).toMatchObject({ estado: "pagada", aplicado_c: 10_000 });
    });
  });

  describe("anularNotaCredito", () => {
    test("la aplicación hecha al emitir lleva el asiento de la nota: se deshace y ese asiento se revierte una sola vez", async () => {
      const factura = await facturaEmitida(cliente, [linea("x", 1, 30_000, 0)]);
      const nota = await guardarDocumento(
        documento("nota_credito", cliente, [linea("x", 1, 50_000, 0)], { referencia_id: factura }),
      );
      await emitirNotaCredito(nota);
      await anularNotaCredito(nota, "", "2025-04-01");
      expect(await leerDocumento(nota)).toMatchObject({ estado: "anulada", aplicado_c: 0, motivo: null });
      expect(await leerDocumento(factura)).toMatchObject({ estado: "emitida", aplicado_c: 0 });
      expect((await asientosDe(nota)).map((a) => [a.origen, a.estado, a.descripcion])).toEqual([
        ["nota_credito", "revertido", "Nota de crédito a Sofía Quesada"],
        ["nota_credito_anulada", "mayorizado", "Anulación: nota de crédito anulada"],
      ]);
      const aplicacion = (await fila<{ anulado: string | null }>(
        "SELECT anulado FROM zelto_aplicaciones WHERE origen_id = ?1",
        [nota],
      ))!;
      expect(aplicacion.anulado).toMatch(/Z$/);
    });

    test("un borrador se borra; una nota ya anulada no cambia nada; una factura o algo que no existe → no_existe", async () => {
      const borrador = await guardarDocumento(documento("nota_credito", cliente, [linea("x", 1, 100)]));
      await anularNotaCredito(borrador, "x");
      expect(await leerDocumento(borrador)).toBeNull();

      const anulada = await guardarDocumento(documento("nota_credito", cliente, [linea("x", 1, 100)]));
      await emitirNotaCredito(anulada);
      await anularNotaCredito(anulada, "primera");
      const antes = await conteos();
      await anularNotaCredito(anulada, "segunda");
      expect(await conteos()).toEqual(antes);
      expect((await leerDocumento(anulada))!.motivo).toBe("primera");

      const factura = await facturaEmitida(cliente, [linea("x", 1, 100)]);
      await expect(anularNotaCredito(factura, "x")).rejects.toEqual(new ErrorVentas("no_existe"));
      expect((await leerDocumento(factura))!.estado).toBe("emitida");
      await expect(anularNotaCredito("no-existe", "x")).rejects.toEqual(new ErrorVentas("no_existe"));
    });

    test("la misma anulación de nota enviada dos veces a la vez: una sola reversión", async () => {
      const factura = await facturaEmitida(cliente, [linea("x", 1, 3_000, 0)]);
      const nota = await guardarDocumento(
        documento("nota_credito", cliente, [linea("x", 1, 1_000, 0)], { referencia_id: factura }),
      );
      await emitirNotaCredito(nota);
      const [a, b] = await Promise.all([
        armarAnulacionNotaCredito(nota, "doble"),
        armarAnulacionNotaCredito(nota, "doble"),
      ]);
      const resultados = await Promise.allSettled([ejecutarLote(a.sentencias), ejecutarLote(b.sentencias)]);
      expect(resultados.map((r) => r.status).sort()).toEqual(["fulfilled", "rejected"]);
      expect((await asientosDe(nota)).map((x) => x.origen)).toEqual(["nota_credito", "nota_credito_anulada"]);
      expect(await leerDocumento(factura)).toMatchObject({ aplicado_c: 0 });
    });
  });
});
