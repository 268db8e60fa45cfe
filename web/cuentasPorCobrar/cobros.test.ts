// Collections through the real gateway: partial then whole, never beyond the balance;
// the entry, the movement into the account and the application they write; every
// refusal writing nothing; the same collection or void sent twice at once failing whole;
// and a void that waits for the reconciliation to be undone.
import { beforeAll, describe, expect, test } from "vitest";

import { codigoDeFalla, textoDeError } from "../capaDatos/errores";
import { deshacerConciliacion } from "../conciliacionBancaria/conciliar";
import { conciliarMovimiento } from "../conciliacionBancaria/conciliacionDePrueba";
import { ponerPuente } from "../capaDatos/puente";
import { consultar, ejecutarLote } from "../capaDatos/sql";
import { anularFactura, ErrorVentas, guardarDocumento, leerDocumento, type CodigoVentas } from "../documentosVenta";
import { RECHAZO_DE_GUARDA } from "../documentosVenta/guarda";
import { t } from "../tablasDeTexto/textos";
import {
  conteos,
  crearCliente,
  crearCuenta,
  describirVentas,
  documento,
  facturaEmitida,
  fila,
  linea,
  lineasDeAsiento,
} from "../documentosVenta/ventasDePrueba";
import { anularCobro, armarAnulacionCobro, armarCobro, listarCobros, registrarCobro, type CobroNuevo } from "./cobros";

describirVentas("cobros", (pasarela) => {
  let cliente = "";
  let banco = { id: "", cuenta_contable_id: "" };
  let dolares = "";
  let cerrada = "";
  beforeAll(async () => {
    ponerPuente(pasarela().puente);
    cliente = await crearCliente("Marta Rojas");
    banco = await crearCuenta("Banco Nacional colones");
    dolares = (await crearCuenta("Banco Nacional dólares", "USD")).id;
    cerrada = (await crearCuenta("Caja vieja", "CRC", false)).id;
  });

  const cobro = (documento_id: string, monto_c: number, extra: Partial<CobroNuevo> = {}): CobroNuevo => ({
    documento_id,
    fecha: "2025-03-15",
    monto_c,
    cuenta_banco_id: banco.id,
    metodo: "Transferencia",
    referencia: null,
    notas: null,
    confirmado: true,
    ...extra,
  });

  async function saldoDe(cuentaContable: string): Promise<number> {
    const f = await fila<{ s: number }>(
      "SELECT coalesce(sum(l.debe_c - l.haber_c), 0) AS s FROM zelto_asiento_lineas l JOIN zelto_asientos a ON a.id = l.asiento_id " +
        "WHERE l.cuenta_id = ?1 AND a.estado IN ('mayorizado','revertido')",
      [cuentaContable],
    );
    return f!.s;
  }

  test("20.340.000 cobrados en 10.000.000 y 10.340.000: queda pagada con dos aplicaciones; un tercero no entra", async () => {
    const factura = await facturaEmitida(cliente, [linea("Sacos", 2, 10_000_000, 13, { descuento_pct: 10 })]);
    const { numero } = (await leerDocumento(factura))!;
    const saldoAntes = await saldoDe(banco.cuenta_contable_id);

    const primero = await registrarCobro(
      cobro(factura, 10_000_000, { metodo: "  SINPE Móvil ", referencia: " 88-12 ", notas: "" }),
    );
    expect(await leerDocumento(factura)).toMatchObject({ estado: "emitida", aplicado_c: 10_000_000 });
    expect(
      await fila(
        "SELECT cliente_id, fecha, monto_c, moneda, tipo_cambio, metodo, referencia, notas, cuenta_banco_id FROM zelto_cobros WHERE id = ?1",
        [primero],
      ),
    ).toEqual({
      cliente_id: cliente,
      fecha: "2025-03-15",
      monto_c: 10_000_000,
      moneda: "CRC",
      tipo_cambio: 1,
      metodo: "SINPE Móvil",
      referencia: "88-12",
      notas: null,
      cuenta_banco_id: banco.id,
    });
    const asiento = (await fila<{ id: string; descripcion: string; origen: string; fecha: string }>(
      "SELECT a.id, a.descripcion, a.origen, a.fecha FROM zelto_asientos a JOIN zelto_cobros c ON c.asiento_id = a.id WHERE c.id = ?1",
      [primero],
    ))!;
    expect(asiento).toMatchObject({
      descripcion: `Cobro de ${numero} · Marta Rojas`,
      origen: "cobro",
      fecha: "2025-03-15",
    });
    const codigo = (await fila<{ codigo: string }>("SELECT codigo FROM zelto_cuentas_contables WHERE id = ?1", [
      banco.cuenta_contable_id,
    ]))!.codigo;
    expect(await lineasDeAsiento(asiento.id)).toEqual([
      [codigo, 10_000_000, 0, null],
      ["1.1.03", 0, 10_000_000, null],
    ]);
    expect(
      await fila(
        "SELECT fecha, tipo, monto_c, descripcion, referencia, categoria_id, asiento_id, conciliado FROM zelto_movimientos WHERE origen = 'cobro' AND origen_id = ?1",
        [primero],
      ),
    ).toEqual({
      fecha: "2025-03-15",
      tipo: "ingreso",
      monto_c: 10_000_000,
      descripcion: `Cobro ${numero} · Marta Rojas`,
      referencia: "88-12",
      categoria_id: "cat-ventas",
      asiento_id: asiento.id,
      conciliado: 0,
    });

    await registrarCobro(cobro(factura, 10_340_000));
    expect(await leerDocumento(factura)).toMatchObject({ estado: "pagada", aplicado_c: 20_340_000 });
    expect(
      await consultar(
        "SELECT monto_c FROM zelto_aplicaciones WHERE documento_id = ?1 AND anulado IS NULL ORDER BY monto_c",
        [factura],
      ),
    ).toEqual([{ monto_c: 10_000_000 }, { monto_c: 10_340_000 }]);
    expect((await saldoDe(banco.cuenta_contable_id)) - saldoAntes).toBe(20_340_000);
    await expect(registrarCobro(cobro(factura, 1))).rejects.toEqual(new ErrorVentas("factura_no_cobrable"));
  });

  test("con solo una nota y sin método ni referencia, el cobro entra", async () => {
    const factura = await facturaEmitida(cliente, [linea("x", 1, 1_000, 0)]);
    const id = await registrarCobro(
      cobro(factura, 1_000, { metodo: " ", referencia: "", notas: " pagó en la feria " }),
    );
    expect(await fila("SELECT metodo, referencia, notas FROM zelto_cobros WHERE id = ?1", [id])).toEqual({
      metodo: "",
      referencia: null,
      notas: "pagó en la feria",
    });
  });

  describe("lo que se rechaza sin escribir nada", () => {
    const casos: [string, (f: string) => Promise<CobroNuevo>, CodigoVentas][] = [
      [
        "sin confirmar (antes que cualquier otra cosa)",
        async (f) => cobro(f, 0, { confirmado: false, cuenta_banco_id: "no" }),
        "cobro_sin_confirmar",
      ],
      ["un monto de 0", async (f) => cobro(f, 0), "monto_invalido"],
      ["un monto negativo", async (f) => cobro(f, -100), "monto_invalido"],
      ["una fracción de céntimo", async (f) => cobro(f, 10.5), "monto_invalido"],
      [
        "sin método, referencia ni notas",
        async (f) => cobro(f, 100, { metodo: "", referencia: " ", notas: null }),
        "cobro_sin_referencia",
      ],
      ["un céntimo más que el saldo", async (f) => cobro(f, 5_001), "monto_mayor_que_saldo"],
      ["a una cuenta en dólares", async (f) => cobro(f, 100, { cuenta_banco_id: dolares }), "moneda_distinta"],
      ["a una cuenta inactiva", async (f) => cobro(f, 100, { cuenta_banco_id: cerrada }), "cuenta_requerida"],
      ["a una cuenta que no existe", async (f) => cobro(f, 100, { cuenta_banco_id: "no-existe" }), "cuenta_requerida"],
      ["de una factura que no existe", async () => cobro("no-existe", 100), "factura_no_cobrable"],
      [
        "de un borrador",
        async () => cobro(await guardarDocumento(documento("factura", cliente, [linea("x", 1, 5_000, 0)])), 100),
        "factura_no_cobrable",
      ],
      [
        "de una factura anulada",
        async (f) => {
          await anularFactura(f, "error");
          return cobro(f, 100);
        },
        "factura_no_cobrable",
      ],
    ];
    test.each(casos)("%s", async (_, preparar, codigo) => {
      const factura = await facturaEmitida(cliente, [linea("x", 1, 5_000, 0)]);
      const entrada = await preparar(factura);
      const antes = await conteos();
      await expect(registrarCobro(entrada)).rejects.toEqual(new ErrorVentas(codigo));
      expect(await conteos()).toEqual(antes);
    });
  });

  describe("dos veces a la vez", () => {
    test("el mismo cobro del saldo entero armado dos veces y enviado a la vez: entra uno, el otro falla entero", async () => {
      const factura = await facturaEmitida(cliente, [linea("x", 1, 8_000, 0)]);
      const [a, b] = await Promise.all([armarCobro(cobro(factura, 8_000)), armarCobro(cobro(factura, 8_000))]);
      const antes = await conteos();
      const resultados = await Promise.allSettled([ejecutarLote(a.sentencias), ejecutarLote(b.sentencias)]);
      expect(resultados.map((r) => r.status).sort()).toEqual(["fulfilled", "rejected"]);
      expect(String((resultados.find((r) => r.status === "rejected") as PromiseRejectedResult).reason)).toBe(
        `sentencia 1: ${RECHAZO_DE_GUARDA}`,
      );
      const despues = await conteos();
      for (const tabla of ["zelto_cobros", "zelto_movimientos", "zelto_aplicaciones", "zelto_asientos"]) {
        expect(despues[tabla], tabla).toBe(antes[tabla]! + 1);
      }
      expect(await leerDocumento(factura)).toMatchObject({ estado: "pagada", aplicado_c: 8_000 });
    });

    test("un cobro armado antes de que la factura se anulara falla entero", async () => {
      const factura = await facturaEmitida(cliente, [linea("x", 1, 8_000, 0)]);
      const armado = await armarCobro(cobro(factura, 3_000));
      await anularFactura(factura, "error de cliente");
      const antes = await conteos();
      await expect(ejecutarLote(armado.sentencias)).rejects.toBe(`sentencia 1: ${RECHAZO_DE_GUARDA}`);
      expect(await conteos()).toEqual(antes);
    });

    test("la misma anulación armada dos veces y enviada a la vez: una sola reversión", async () => {
      const factura = await facturaEmitida(cliente, [linea("x", 1, 8_000, 0)]);
      const id = await registrarCobro(cobro(factura, 8_000));
      const [a, b] = await Promise.all([armarAnulacionCobro(id), armarAnulacionCobro(id)]);
      const resultados = await Promise.allSettled([ejecutarLote(a.sentencias), ejecutarLote(b.sentencias)]);
      expect(resultados.map((r) => r.status).sort()).toEqual(["fulfilled", "rejected"]);
      expect(await consultar("SELECT origen FROM zelto_asientos WHERE origen_id = ?1 ORDER BY numero", [id])).toEqual([
        { origen: "cobro" },
        { origen: "cobro_anulado" },
      ]);
      expect(await leerDocumento(factura)).toMatchObject({ estado: "emitida", aplicado_c: 0 });
    });
  });

  describe("anularCobro", () => {
    test("conciliado no se anula; deshecha la conciliación, la factura vuelve a emitida con su saldo y el movimiento se anula", async () => {
      const factura = await facturaEmitida(cliente, [linea("x", 1, 6_000, 0)]);
      const id = await registrarCobro(cobro(factura, 6_000));
      const movimiento = (
        await consultar<{ id: string }>("SELECT id FROM zelto_movimientos WHERE origen = 'cobro' AND origen_id = ?1", [
          id,
        ])
      )[0]!.id;
      const lineaDelBanco = await conciliarMovimiento(movimiento);
      const antes = await conteos();
      await expect(anularCobro(id)).rejects.toEqual(new ErrorVentas("movimiento_conciliado"));
      expect(await conteos()).toEqual(antes);

      await deshacerConciliacion(lineaDelBanco);
      await anularCobro(id, "2025-03-31");
      expect(await leerDocumento(factura)).toMatchObject({ estado: "emitida", aplicado_c: 0 });
      const anulado = (await fila<{ anulado: string; asiento_id: string; asiento_anulacion_id: string }>(
        "SELECT anulado, asiento_id, asiento_anulacion_id FROM zelto_cobros WHERE id = ?1",
        [id],
      ))!;
      expect(anulado.anulado).toMatch(/Z$/);
      expect(
        await fila("SELECT fecha, descripcion, origen, origen_id, revierte_id FROM zelto_asientos WHERE id = ?1", [
          anulado.asiento_anulacion_id,
        ]),
      ).toEqual({
        fecha: "2025-03-31",
        descripcion: "Cobro anulado",
        origen: "cobro_anulado",
        origen_id: id,
        revierte_id: anulado.asiento_id,
      });
      expect(
        await fila("SELECT asiento_anulacion_id FROM zelto_movimientos WHERE origen_id = ?1 AND anulado IS NOT NULL", [
          id,
        ]),
      ).toEqual({
        asiento_anulacion_id: anulado.asiento_anulacion_id,
      });
      // Its balance back, the invoice can be collected again.
      await registrarCobro(cobro(factura, 6_000));
    });

    test("anular un cobro ya anulado, o uno que no existe, no hace nada", async () => {
      const factura = await facturaEmitida(cliente, [linea("x", 1, 2_000, 0)]);
      const id = await registrarCobro(cobro(factura, 2_000));
      await anularCobro(id);
      const antes = await conteos();
      await anularCobro(id);
      await anularCobro("no-existe");
      expect(await conteos()).toEqual(antes);
    });
  });

  test("listarCobros: lo más reciente primero, con cliente, factura, cuenta y estado", async () => {
    const c = await crearCliente("Lista de cobros");
    const factura = await facturaEmitida(c, [linea("x", 1, 9_000, 0)]);
    const { numero } = (await leerDocumento(factura))!;
    const viejo = await registrarCobro(cobro(factura, 1_000, { fecha: "2025-01-01" }));
    const nuevo = await registrarCobro(cobro(factura, 2_000, { fecha: "2025-06-01", referencia: "R-9" }));
    await anularCobro(viejo);
    const mios = (await listarCobros()).filter((f) => f.cliente === "Lista de cobros");
    expect(mios.map(({ anulado, ...f }) => ({ ...f, anulado: anulado !== null }))).toEqual([
      {
        id: nuevo,
        fecha: "2025-06-01",
        cliente: "Lista de cobros",
        factura: numero,
        documento_id: factura,
        metodo: "Transferencia",
        referencia: "R-9",
        monto_c: 2_000,
        moneda: "CRC",
        anulado: false,
        cuenta: "Banco Nacional colones",
      },
      {
        id: viejo,
        fecha: "2025-01-01",
        cliente: "Lista de cobros",
        factura: numero,
        documento_id: factura,
        metodo: "Transferencia",
        referencia: null,
        monto_c: 1_000,
        moneda: "CRC",
        anulado: true,
        cuenta: "Banco Nacional colones",
      },
    ]);
  });

  // The application and the invoice's applied part go together: a page that voids the one
  // alone is refused whole at the batch's end, with the rule's own text, and the void the
  // program builds still goes through.
  test("una aplicación anulada sola no entra: aplicado_descuadrado, con su texto; el cobro se anula entero", async () => {
    const factura = await facturaEmitida(cliente, [linea("Cajas", 1, 50_000, 13)]);
    const id = await registrarCobro(cobro(factura, 20_000));
    const antes = await conteos();
    const falla = await ejecutarLote([
      {
        sql: "UPDATE zelto_aplicaciones SET anulado = '2025-03-16T10:00:00.000Z' WHERE origen = 'cobro' AND origen_id = ?1",
        params: [id],
      },
    ]).catch((f: unknown) => f);
    expect(codigoDeFalla(falla)).toBe("aplicado_descuadrado");
    expect(textoDeError(falla, "prueba")).toBe(t("errores.aplicado_descuadrado"));
    expect(await conteos()).toEqual(antes);
    expect((await leerDocumento(factura))!.aplicado_c).toBe(20_000);
    await anularCobro(id);
    expect((await leerDocumento(factura))!.aplicado_c).toBe(0);
  });
});
