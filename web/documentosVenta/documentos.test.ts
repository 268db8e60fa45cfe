// Drafts and quotes through the real gateway: what a save stores and refuses, a
// replacement that keeps type, number and state, deletion, the lists and their order,
// quotes moving through their states, and a conversion that is one batch, keeps each
// line's quoted rate and happens once.
import { beforeAll, describe, expect, test } from "vitest";

import { diasEntre, fechaDeHoy } from "../capaDatos/fechas";
import { ponerPuente } from "../capaDatos/puente";
import { consultar, ejecutarLote } from "../capaDatos/sql";
import { leerDocumento, leerLineas, listarDocumentos, listarFacturasAbiertas } from "./consultas";
import { anularFactura } from "./anulacion";
import { armarConversion, cambiarEstadoCotizacion, convertirCotizacion } from "./cotizaciones";
import { emitirFactura } from "./emision";
import { ErrorVentas, type CodigoVentas } from "./errorVentas";
import { RECHAZO_DE_GUARDA } from "./guarda";
import { armarDocumento, borrarDocumento, guardarDocumento, type EntradaDocumento } from "./guardar";
import { conteos, crearCliente, crearProducto, describirVentas, documento, fila, linea } from "./ventasDePrueba";

describirVentas("borradores y cotizaciones", (pasarela) => {
  let cliente = "";
  let otro = "";
  let bienes = "";
  beforeAll(async () => {
    ponerPuente(pasarela().puente);
    cliente = await crearCliente("Lucía Mora", { dias_credito: 15 });
    otro = await crearCliente("Ferretería El Sol");
    bienes = await crearProducto("producto", "Martillo");
  });

  describe("guardarDocumento", () => {
    test("la primera cotización es COT-00001 desde que se guarda; facturas y notas no llevan número en borrador", async () => {
      const cot = await guardarDocumento(documento("cotizacion", cliente, [linea("x", 1, 100)]));
      const fac = await guardarDocumento(documento("factura", cliente, [linea("x", 1, 100)]));
      const nc = await guardarDocumento(
        documento("nota_credito", cliente, [linea("x", 1, 100)], { vence: "2025-04-01" }),
      );
      expect((await leerDocumento(cot))!.numero).toBe("COT-00001");
      expect((await leerDocumento(fac))!).toMatchObject({ numero: null, estado: "borrador" });
      // A credit note never carries a due date.
      expect((await leerDocumento(nc))!).toMatchObject({ numero: null, estado: "borrador", vence: null });
    });

    test("guarda los textos recortados, lo vacío como nulo, y cada renglón con su orden, su tasa y sus importes", async () => {
      const id = await guardarDocumento(
        documento(
          "factura",
          cliente,
          [
            linea("  Martillo  ", 2, 5_000, 13, { producto_id: bienes, descuento_pct: 10 }),
            linea("Flete", 1, 1_000, 0, { descuento_pct: 120 }),
          ],
          { notas: "  gracias  ", terminos: "   ", motivo: "", tipo_cambio: 0, vence: "", proyecto_id: "" },
        ),
      );
      expect(await leerDocumento(id)).toMatchObject({
        cliente: "Lucía Mora",
        notas: "gracias",
        terminos: null,
        motivo: null,
        tipo_cambio: 1,
        vence: null,
        proyecto_id: null,
        subtotal_c: 9_000,
        descuento_c: 2_000,
        impuesto_c: 1_170,
        total_c: 10_170,
      });
      const lineas = await leerLineas(id);
      expect(
        lineas.map((l) => [
          l.orden,
          l.descripcion,
          l.tipo,
          l.descuento_pct,
          l.impuesto_id,
          l.tasa,
          l.bruto_c,
          l.subtotal_c,
          l.total_c,
        ]),
      ).toEqual([
        [0, "Martillo", "producto", 10, "imp-13", 13, 10_000, 9_000, 10_170],
        [1, "Flete", "servicio", 100, "imp-0", 0, 1_000, 0, 0],
      ]);
    });

    test("reemplazar un borrador cambia sus renglones y totales y deja tipo, número y estado", async () => {
      const id = await guardarDocumento(documento("cotizacion", cliente, [linea("a", 1, 100), linea("b", 1, 100)]));
      const antes = (await leerDocumento(id))!;
      await cambiarEstadoCotizacion(id, "aceptada");
      await guardarDocumento(documento("factura", otro, [linea("c", 3, 100, 4)], { id, moneda: "USD" }));
      const despues = (await leerDocumento(id))!;
      expect(despues).toMatchObject({
        tipo: "cotizacion",
        numero: antes.numero,
        estado: "aceptada",
        cliente: "Ferretería El Sol",
        moneda: "USD",
        total_c: 312,
      });
      expect((await leerLineas(id)).map((l) => l.descripcion)).toEqual(["c"]);
    });

    test.each([
      ["sin cliente", "cliente_requerido", { cliente_id: null }],
      ["sin renglones", "sin_lineas", { lineas: [] }],
      ["un renglón sin descripción", "linea_sin_descripcion", { lineas: [linea(" ", 1, 100)] }],
      ["una cantidad negativa", "cantidad_invalida", { lineas: [linea("x", -2, 100)] }],
      ["una cantidad ilegible", "cantidad_invalida", { lineas: [linea("x", Number.NaN, 100)] }],
      ["un precio negativo", "monto_invalido", { lineas: [linea("x", 1, -100)] }],
      ["un precio ilegible", "monto_invalido", { lineas: [linea("x", 1, Number.NaN)] }],
      ["un documento que no existe", "no_existe", { id: "no-existe" }],
    ] as [string, CodigoVentas, Partial<EntradaDocumento>][])(
      "%s → %s, y no escribe nada",
      async (_, codigo, cambio) => {
        const antes = await conteos();
        await expect(
          guardarDocumento({ ...documento("factura", cliente, [linea("x", 1, 100)]), ...cambio }),
        ).rejects.toEqual(new ErrorVentas(codigo));
        expect(await conteos()).toEqual(antes);
      },
    );

    test("una factura emitida, o una cotización convertida, no se reemplazan", async () => {
      const fac = await guardarDocumento(documento("factura", cliente, [linea("x", 1, 100)]));
      await emitirFactura(fac);
      const cot = await guardarDocumento(documento("cotizacion", cliente, [linea("x", 1, 100)]));
      await convertirCotizacion(cot);
      for (const id of [fac, cot]) {
        await expect(guardarDocumento(documento("factura", cliente, [linea("y", 1, 200)], { id }))).rejects.toEqual(
          new ErrorVentas("documento_emitido"),
        );
      }
    });

    test("un reemplazo armado antes de que el borrador se emitiera falla entero", async () => {
      const id = await guardarDocumento(documento("factura", cliente, [linea("x", 1, 100)]));
      const reemplazo = await armarDocumento(documento("factura", cliente, [linea("y", 1, 999)], { id }));
      await emitirFactura(id);
      const antes = await conteos();
      await expect(ejecutarLote(reemplazo.sentencias)).rejects.toBe(`sentencia 1: ${RECHAZO_DE_GUARDA}`);
      expect(await conteos()).toEqual(antes);
      expect((await leerLineas(id)).map((l) => l.descripcion)).toEqual(["x"]);
    });
  });

  test("borrarDocumento quita un borrador con sus renglones y deja en paz lo emitido", async () => {
    const borrador = await guardarDocumento(documento("factura", cliente, [linea("x", 1, 100)]));
    const emitida = await guardarDocumento(documento("factura", cliente, [linea("x", 1, 100)]));
    await emitirFactura(emitida);
    const rechazada = await guardarDocumento(documento("cotizacion", cliente, [linea("x", 1, 100)]));
    await cambiarEstadoCotizacion(rechazada, "rechazada");
    const enviada = await guardarDocumento(documento("cotizacion", cliente, [linea("x", 1, 100)]));
    await cambiarEstadoCotizacion(enviada, "enviada");
    for (const id of [borrador, emitida, rechazada, enviada]) await borrarDocumento(id);
    expect(await leerDocumento(borrador)).toBeNull();
    expect(await leerLineas(borrador)).toEqual([]);
    expect(await leerDocumento(rechazada)).toBeNull();
    expect((await leerDocumento(emitida))!.estado).toBe("emitida");
    expect((await leerDocumento(enviada))!.estado).toBe("enviada");
  });

  test("las listas: lo último emitido o creado primero; las facturas abiertas por vencimiento", async () => {
    const cli = await crearCliente("Orden");
    const a = await guardarDocumento(documento("factura", cli, [linea("a", 1, 100)], { vence: "2025-05-01" }));
    const b = await guardarDocumento(documento("factura", cli, [linea("b", 1, 100)], { vence: "2025-04-01" }));
    const c = await guardarDocumento(documento("factura", cli, [linea("c", 1, 100)]));
    await emitirFactura(b);
    await emitirFactura(a);
    const mias = (await listarDocumentos("factura")).filter((f) => f.cliente_id === cli).map((f) => f.id);
    // a and b by their issue stamps (a issued last), c by its creation, which came before both issues.
    expect(mias).toEqual([a, b, c]);
    const abiertas = (await listarFacturasAbiertas()).filter((f) => f.cliente_id === cli).map((f) => f.id);
    expect(abiertas).toEqual([b, a]);
  });

  describe("cotizaciones", () => {
    test.each([
      ["borrador", "enviada", "enviada"],
      ["borrador", "aceptada", "aceptada"],
      ["borrador", "rechazada", "rechazada"],
      ["enviada", "aceptada", "aceptada"],
      ["enviada", "rechazada", "rechazada"],
      ["enviada", "enviada", "enviada"],
      ["aceptada", "enviada", "aceptada"],
      ["aceptada", "rechazada", "aceptada"],
      ["rechazada", "aceptada", "rechazada"],
      ["facturada", "enviada", "facturada"],
    ] as const)("de %s a %s queda %s", async (desde, hacia, queda) => {
      const id = await guardarDocumento(documento("cotizacion", cliente, [linea("x", 1, 100)]));
      if (desde === "facturada") await convertirCotizacion(id);
      else if (desde !== "borrador") await cambiarEstadoCotizacion(id, desde);
      await cambiarEstadoCotizacion(id, hacia);
      expect((await leerDocumento(id))!.estado).toBe(queda);
    });

    test("un cambio de estado no toca una factura", async () => {
      const id = await guardarDocumento(documento("factura", cliente, [linea("x", 1, 100)]));
      await cambiarEstadoCotizacion(id, "aceptada");
      expect((await leerDocumento(id))!.estado).toBe("borrador");
    });

    test("convertir crea el borrador de la factura con los renglones y la tasa cotizada, y la cotización queda convertida", async () => {
      const cot = await guardarDocumento(
        documento(
          "cotizacion",
          cliente,
          [linea("Martillo", 2, 5_000, 13, { producto_id: bienes, descuento_pct: 5 }), linea("Flete", 1, 700, 4)],
          {
            moneda: "USD",
            tipo_cambio: 512.5,
            notas: "según lo hablado",
            terminos: "Pago por SINPE",
          },
        ),
      );
      await cambiarEstadoCotizacion(cot, "aceptada");
      // The rate changes after the quote: the invoice keeps the quoted one.
      await ejecutarLote([{ sql: "UPDATE zelto_impuestos SET tasa = 15 WHERE id = 'imp-13'" }]);
      try {
        const fac = await convertirCotizacion(cot);
        const fecha = fechaDeHoy();
        expect(await leerDocumento(fac)).toMatchObject({
          tipo: "factura",
          estado: "borrador",
          numero: null,
          cliente_id: cliente,
          moneda: "USD",
          tipo_cambio: 512.5,
          referencia_id: cot,
          notas: "según lo hablado",
          terminos: "Pago por SINPE",
          fecha,
          total_c: 11_463,
        });
        // The client gives 15 days of credit.
        expect(diasEntre(fecha, (await leerDocumento(fac))!.vence!)).toBe(15);
        expect(
          (await leerLineas(fac)).map((l) => [
            l.descripcion,
            l.cantidad,
            l.precio_c,
            l.descuento_pct,
            l.impuesto_id,
            l.tasa,
          ]),
        ).toEqual([
          ["Martillo", 2, 5_000, 5, "imp-13", 13],
          ["Flete", 1, 700, 0, "imp-4", 4],
        ]);
        expect((await leerDocumento(cot))!.estado).toBe("facturada");
      } finally {
        await ejecutarLote([{ sql: "UPDATE zelto_impuestos SET tasa = 13 WHERE id = 'imp-13'" }]);
      }
    });

    test("un cliente sin días de crédito: la factura convertida vence a los 30 días", async () => {
      const cot = await guardarDocumento(documento("cotizacion", otro, [linea("x", 1, 100)]));
      const fac = await convertirCotizacion(cot);
      const { fecha, vence } = (await leerDocumento(fac))!;
      expect(diasEntre(fecha, vence!)).toBe(30);
    });

    test.each([
      ["una cotización rechazada", "rechazada", "no_se_puede_convertir"],
      ["una cotización ya convertida", "facturada", "no_se_puede_convertir"],
    ] as const)("%s", async (_, estado, codigo) => {
      const cot = await guardarDocumento(documento("cotizacion", cliente, [linea("x", 1, 100)]));
      if (estado === "facturada") await convertirCotizacion(cot);
      else await cambiarEstadoCotizacion(cot, estado);
      const antes = await conteos();
      await expect(convertirCotizacion(cot)).rejects.toEqual(new ErrorVentas(codigo));
      expect(await conteos()).toEqual(antes);
    });

    test("convertir una factura o algo que no existe → no_existe", async () => {
      const fac = await guardarDocumento(documento("factura", cliente, [linea("x", 1, 100)]));
      await expect(convertirCotizacion(fac)).rejects.toEqual(new ErrorVentas("no_existe"));
      await expect(convertirCotizacion("no-existe")).rejects.toEqual(new ErrorVentas("no_existe"));
    });

    test("si el lote de la conversión falla no queda factura y la cotización sigue convertible", async () => {
      const cot = await guardarDocumento(documento("cotizacion", cliente, [linea("x", 1, 100)]));
      const antes = await conteos();
      const { sentencias } = await armarConversion(cot);
      await expect(
        ejecutarLote([...sentencias, { sql: "INSERT INTO zelto_ajustes (clave, valor) VALUES ('x', NULL)" }]),
      ).rejects.toMatch(/NOT NULL constraint failed/);
      expect(await conteos()).toEqual(antes);
      expect((await leerDocumento(cot))!.estado).toBe("borrador");
      await convertirCotizacion(cot);
      expect((await leerDocumento(cot))!.estado).toBe("facturada");
    });

    test("dos conversiones armadas y enviadas a la vez dan una sola factura", async () => {
      const cot = await guardarDocumento(documento("cotizacion", cliente, [linea("x", 1, 100)]));
      const [a, b] = await Promise.all([armarConversion(cot), armarConversion(cot)]);
      const resultados = await Promise.allSettled([ejecutarLote(a.sentencias), ejecutarLote(b.sentencias)]);
      expect(resultados.map((r) => r.status).sort()).toEqual(["fulfilled", "rejected"]);
      expect(String((resultados.find((r) => r.status === "rejected") as PromiseRejectedResult).reason)).toBe(
        `sentencia 1: ${RECHAZO_DE_GUARDA}`,
      );
      expect(await consultar("SELECT id FROM zelto_documentos WHERE referencia_id = ?1", [cot])).toHaveLength(1);
    });
  });

  describe("el borrador de factura de una cotización", () => {
    const aceptada = async () => {
      const cot = await guardarDocumento(documento("cotizacion", cliente, [linea("x", 2, 700)]));
      await cambiarEstadoCotizacion(cot, "aceptada");
      return cot;
    };

    test.each([
      ["se borra", (fac: string) => borrarDocumento(fac)],
      ["se anula siendo borrador", (fac: string) => anularFactura(fac, "ya no va")],
    ])("si %s, la cotización vuelve a aceptada y se convierte de nuevo", async (_, quitar) => {
      const cot = await aceptada();
      const primera = await convertirCotizacion(cot);
      await quitar(primera);
      expect(await leerDocumento(primera)).toBeNull();
      expect((await leerDocumento(cot))!.estado).toBe("aceptada");
      const segunda = await convertirCotizacion(cot);
      expect((await leerDocumento(cot))!.estado).toBe("facturada");
      expect(await consultar("SELECT id FROM zelto_documentos WHERE referencia_id = ?1", [cot])).toEqual([
        { id: segunda },
      ]);
    });

    test("emitida, la factura se queda y la cotización sigue convertida", async () => {
      const cot = await aceptada();
      const fac = await convertirCotizacion(cot);
      await emitirFactura(fac);
      await borrarDocumento(fac);
      expect((await leerDocumento(fac))!.estado).toBe("emitida");
      expect((await leerDocumento(cot))!.estado).toBe("facturada");
      await expect(convertirCotizacion(cot)).rejects.toEqual(new ErrorVentas("no_se_puede_convertir"));
    });

    test("borrar una factura que no viene de cotización no toca ninguna cotización convertida", async () => {
      const cot = await aceptada();
      await convertirCotizacion(cot);
      await borrarDocumento(await guardarDocumento(documento("factura", cliente, [linea("x", 1, 100)])));
      expect((await leerDocumento(cot))!.estado).toBe("facturada");
    });
  });

  test("una cotización convertida no se borra", async () => {
    const cot = await guardarDocumento(documento("cotizacion", cliente, [linea("x", 1, 100)]));
    await convertirCotizacion(cot);
    await borrarDocumento(cot);
    expect(await fila("SELECT id FROM zelto_documentos WHERE id = ?1", [cot])).not.toBeNull();
  });
});
