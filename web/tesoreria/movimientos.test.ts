// Manual movements and transfers through the real gateway: the entry each posts, the
// rows it leaves and the balances they move; refusals that write nothing; the filters
// and order of the movement list.
import { beforeAll, expect, test } from "vitest";

import { consultar, consultarUno, ejecutarLote } from "../capaDatos/sql";
import { crearCuentaBanco, listarCuentasBanco, type CuentaBancoNueva } from "./cuentas";
import { ErrorTesoreria } from "./errorTesoreria";
import { describirTesoreria, huella } from "./librosDeTesoreria";
import {
  armarMovimiento,
  listarMovimientos,
  registrarMovimiento,
  registrarTraslado,
  type FiltroMovimientos,
  type MovimientoNuevo,
  type TrasladoNuevo,
} from "./movimientos";

const cuenta = (nombre: string, extra: Partial<CuentaBancoNueva> = {}) =>
  crearCuentaBanco({
    nombre,
    tipo: "banco",
    moneda: "CRC",
    saldo_inicial_c: 10_000_000,
    fecha_inicial: "2025-01-01",
    ...extra,
  });

const saldos = async () => Object.fromEntries((await listarCuentasBanco()).map((c) => [c.nombre, c.saldo_c]));

const subcuentaDe = async (id: string) =>
  (await consultarUno<{ cuenta_contable_id: string }>(
    "SELECT cuenta_contable_id FROM zelto_cuentas_banco WHERE id = ?1",
    [id],
  ))!.cuenta_contable_id;

const asientoDe = async (asientoId: string) => ({
  cabecera: await consultarUno(
    "SELECT fecha, descripcion, estado, origen, origen_id, moneda FROM zelto_asientos WHERE id = ?1",
    [asientoId],
  ),
  lineas: await consultar(
    "SELECT cuenta_id, debe_c, haber_c FROM zelto_asiento_lineas WHERE asiento_id = ?1 ORDER BY orden",
    [asientoId],
  ),
});

describirTesoreria("movimientos manuales", () => {
  let banco = "";
  let dolares = "";
  beforeAll(async () => {
    banco = await cuenta("Banco");
    dolares = await cuenta("Dólares", { moneda: "USD", saldo_inicial_c: 0 });
  });

  const mov = (extra: Partial<MovimientoNuevo> = {}): MovimientoNuevo => ({
    cuenta_banco_id: banco,
    tipo: "egreso",
    monto_c: 10_000,
    fecha: "2025-03-05",
    categoria_id: "cat-alquiler",
    ...extra,
  });

  test("un gasto de ₡100 con Alquiler debita Alquileres, acredita la cuenta y baja el saldo", async () => {
    const antes = await huella();
    const id = await registrarMovimiento(mov({ descripcion: "   ", referencia: " TRF-88 " }));
    const fila = await consultarUno<{ asiento_id: string }>("SELECT * FROM zelto_movimientos WHERE id = ?1", [id]);
    expect(fila).toMatchObject({
      cuenta_banco_id: banco,
      fecha: "2025-03-05",
      tipo: "egreso",
      monto_c: 10_000,
      descripcion: null,
      referencia: "TRF-88",
      categoria_id: "cat-alquiler",
      origen: "manual",
      origen_id: null,
      traslado_id: null,
      conciliado: 0,
      anulado: null,
    });
    // A blank description: the entry takes the category's name.
    expect(await asientoDe(fila!.asiento_id)).toEqual({
      cabecera: {
        fecha: "2025-03-05",
        descripcion: "Alquiler",
        estado: "mayorizado",
        origen: "movimiento",
        origen_id: id,
        moneda: "CRC",
      },
      lineas: [
        { cuenta_id: "cc-5.2.03", debe_c: 10_000, haber_c: 0 },
        { cuenta_id: await subcuentaDe(banco), debe_c: 0, haber_c: 10_000 },
      ],
    });
    expect((await saldos()).Banco).toBe(10_000_000 - 10_000);
    expect((await huella()).asiento).toBe(antes.asiento! + 1);
  });

  test("un ingreso en dólares debita la cuenta, acredita la categoría y se asienta en dólares", async () => {
    const { id, sentencias } = await armarMovimiento(
      mov({
        cuenta_banco_id: dolares,
        tipo: "ingreso",
        monto_c: 2_550,
        categoria_id: "cat-intereses",
        descripcion: " Intereses de marzo ",
      }),
      "mov-dado",
    );
    expect(id).toBe("mov-dado");
    await ejecutarLote(sentencias);
    const fila = await consultarUno<{ asiento_id: string; descripcion: string }>(
      "SELECT * FROM zelto_movimientos WHERE id = 'mov-dado'",
    );
    expect(fila?.descripcion).toBe("Intereses de marzo");
    expect(await asientoDe(fila!.asiento_id)).toMatchObject({
      cabecera: { descripcion: "Intereses de marzo", moneda: "USD" },
      lineas: [
        { cuenta_id: await subcuentaDe(dolares), debe_c: 2_550, haber_c: 0 },
        { cuenta_id: "cc-4.2.01", debe_c: 0, haber_c: 2_550 },
      ],
    });
    expect((await saldos())["Dólares"]).toBe(2_550);
  });

  test("el mismo lote enviado dos veces no asienta dos veces", async () => {
    const { sentencias } = await armarMovimiento(mov({ monto_c: 700 }));
    await ejecutarLote(sentencias);
    const antes = await huella();
    await expect(ejecutarLote(sentencias)).rejects.toMatch(/^sentencia 1: UNIQUE constraint failed/);
    expect(await huella()).toEqual(antes);
  });

  test.each<[string, string, () => Partial<MovimientoNuevo>]>([
    ["monto cero", "monto_invalido", () => ({ monto_c: 0 })],
    ["monto negativo", "monto_invalido", () => ({ monto_c: -500 })],
    ["monto con fracción", "monto_invalido", () => ({ monto_c: 10.5 })],
    ["monto como texto", "monto_invalido", () => ({ monto_c: "100" as unknown as number })],
    ["monto malo antes que la cuenta", "monto_invalido", () => ({ monto_c: 0, cuenta_banco_id: "no-existe" })],
    ["cuenta que no existe", "cuenta_requerida", () => ({ cuenta_banco_id: "no-existe" })],
    ["cuenta inactiva", "cuenta_requerida", () => ({ cuenta_banco_id: "inactiva" })],
    ["ingreso con categoría de gasto", "categoria_requerida", () => ({ tipo: "ingreso" })],
    ["gasto con categoría de ingreso", "categoria_requerida", () => ({ categoria_id: "cat-otros-ingresos" })],
    ["categoría que no existe", "categoria_requerida", () => ({ categoria_id: "cat-no-existe" })],
    ["tipo que no es ingreso ni egreso", "categoria_requerida", () => ({ tipo: "traslado" as never })],
  ])("%s: %s y no se escribe nada", async (_, codigo, datos) => {
    if ((await consultar("SELECT id FROM zelto_cuentas_banco WHERE id = 'inactiva'")).length === 0) {
      const sub = await subcuentaDe(banco);
      // With a ledger sub-account of its own, of the bank subtype, as every funds account has.
      await ejecutarLote([
        {
          sql:
            "INSERT OR IGNORE INTO zelto_cuentas_contables (id, codigo, nombre, tipo, subtipo, padre_id) " +
            "SELECT 'cc-inactiva', codigo || '.99', 'Vieja', tipo, 'bank', id FROM zelto_cuentas_contables WHERE id = ?1",
          params: [sub],
        },
        {
          sql:
            "INSERT INTO zelto_cuentas_banco (id, nombre, tipo, moneda, cuenta_contable_id, activa) " +
            "VALUES ('inactiva', 'Vieja', 'banco', 'CRC', 'cc-inactiva', 0)",
          params: [],
        },
      ]);
    }
    const antes = await huella();
    await expect(registrarMovimiento(mov(datos()))).rejects.toEqual(new ErrorTesoreria(codigo as never));
    expect(await huella()).toEqual(antes);
    await ejecutarLote([{ sql: "DELETE FROM zelto_cuentas_banco WHERE id = 'inactiva'" }]);
  });
});

describirTesoreria("traslados entre cuentas", () => {
  let a = "";
  let b = "";
  let usd = "";
  beforeAll(async () => {
    a = await cuenta("Cuenta A");
    b = await cuenta("Cuenta B", { tipo: "efectivo", saldo_inicial_c: 0 });
    usd = await cuenta("Cuenta USD", { moneda: "USD" });
  });
  const traslado = (extra: Partial<TrasladoNuevo> = {}): TrasladoNuevo => ({
    desde: a,
    hacia: b,
    monto_c: 5_000,
    fecha: "2025-03-06",
    ...extra,
  });

  test("₡50 de A a B: un asiento (debe B, haber A) y dos patas con el mismo traslado", async () => {
    const antes = await huella();
    const t = await registrarTraslado(traslado({ descripcion: "  " }));
    const patas = await consultar<{ asiento_id: string }>(
      "SELECT cuenta_banco_id, tipo, monto_c, descripcion, referencia, categoria_id, origen, origen_id, traslado_id, asiento_id " +
        "FROM zelto_movimientos WHERE traslado_id = ?1 ORDER BY tipo",
      [t],
    );
    const comun = {
      monto_c: 5_000,
      descripcion: "Traslado de Cuenta A a Cuenta B",
      referencia: null,
      categoria_id: null,
      origen: "traslado",
      origen_id: t,
      traslado_id: t,
    };
    expect(patas).toEqual([
      { ...comun, cuenta_banco_id: a, tipo: "egreso", asiento_id: expect.any(String) },
      { ...comun, cuenta_banco_id: b, tipo: "ingreso", asiento_id: patas[0]!.asiento_id },
    ]);
    expect(await asientoDe(patas[0]!.asiento_id)).toEqual({
      cabecera: {
        fecha: "2025-03-06",
        descripcion: "Traslado de Cuenta A a Cuenta B",
        estado: "mayorizado",
        origen: "traslado",
        origen_id: t,
        moneda: "CRC",
      },
      lineas: [
        { cuenta_id: await subcuentaDe(b), debe_c: 5_000, haber_c: 0 },
        { cuenta_id: await subcuentaDe(a), debe_c: 0, haber_c: 5_000 },
      ],
    });
    expect(await huella()).toMatchObject({
      asiento: antes.asiento! + 1,
      zelto_movimientos: antes.zelto_movimientos! + 2,
    });
    expect(await saldos()).toMatchObject({ "Cuenta A": 10_000_000 - 5_000, "Cuenta B": 5_000 });

    const conDescripcion = await registrarTraslado(traslado({ monto_c: 1, descripcion: " Fondo de caja " }));
    expect(
      await consultar("SELECT DISTINCT descripcion FROM zelto_movimientos WHERE traslado_id = ?1", [conDescripcion]),
    ).toEqual([{ descripcion: "Fondo de caja" }]);
  });

  test.each<[string, string, () => Partial<TrasladoNuevo>]>([
    ["a la misma cuenta, antes de mirar el monto", "misma_cuenta", () => ({ hacia: a, monto_c: 0 })],
    ["monto cero", "monto_invalido", () => ({ monto_c: 0 })],
    ["monto con fracción", "monto_invalido", () => ({ monto_c: 0.5 })],
    ["origen que no existe", "cuenta_requerida", () => ({ desde: "no-existe" })],
    ["destino que no existe", "cuenta_requerida", () => ({ hacia: "no-existe" })],
    ["de colones a dólares", "moneda_distinta", () => ({ hacia: usd })],
  ])("%s: %s y no se escribe nada", async (_, codigo, datos) => {
    const antes = await huella();
    await expect(registrarTraslado(traslado(datos()))).rejects.toEqual(new ErrorTesoreria(codigo as never));
    expect(await huella()).toEqual(antes);
  });
});

describirTesoreria("lista de movimientos", () => {
  let a = "";
  let b = "";
  beforeAll(async () => {
    a = await cuenta("Cuenta A", { fecha_inicial: "2025-01-01" });
    b = await cuenta("Cuenta B", { saldo_inicial_c: 0 });
    await registrarMovimiento({
      cuenta_banco_id: a,
      tipo: "egreso",
      monto_c: 100,
      fecha: "2025-02-10",
      categoria_id: "cat-seguros",
      descripcion: "primero",
    });
    await registrarMovimiento({
      cuenta_banco_id: a,
      tipo: "egreso",
      monto_c: 200,
      fecha: "2025-02-10",
      categoria_id: "cat-seguros",
      descripcion: "segundo",
    });
    await registrarMovimiento({
      cuenta_banco_id: b,
      tipo: "ingreso",
      monto_c: 300,
      fecha: "2025-03-01",
      categoria_id: "cat-otros-ingresos",
      descripcion: "ingreso B",
    });
    await registrarTraslado({ desde: a, hacia: b, monto_c: 400, fecha: "2025-02-20", descripcion: "traslado" });
  });

  // Each filter → the descriptions it lists, in the list's order.
  test.each<[string, () => FiltroMovimientos, string[]]>([
    ["sin filtro", () => ({}), ["ingreso B", "traslado", "traslado", "segundo", "primero", "Saldo inicial"]],
    ["una cuenta", () => ({ cuenta: b }), ["ingreso B", "traslado"]],
    ["traslados entre mis cuentas", () => ({ tipo: "traslado" }), ["traslado", "traslado"]],
    ["ingresos, sin traslados", () => ({ tipo: "ingreso" }), ["ingreso B", "Saldo inicial"]],
    ["gastos, sin traslados", () => ({ tipo: "egreso" }), ["segundo", "primero"]],
    ["desde", () => ({ desde: "2025-02-20" }), ["ingreso B", "traslado", "traslado"]],
    ["hasta", () => ({ hasta: "2025-02-10" }), ["segundo", "primero", "Saldo inicial"]],
    [
      "todo junto",
      () => ({ cuenta: a, tipo: "egreso", desde: "2025-02-10", hasta: "2025-02-10" }),
      ["segundo", "primero"],
    ],
    [
      "valores vacíos no filtran",
      () => ({ cuenta: "", tipo: null, desde: "", hasta: null }),
      ["ingreso B", "traslado", "traslado", "segundo", "primero", "Saldo inicial"],
    ],
  ])("%s", async (_, filtro, descripciones) => {
    expect((await listarMovimientos(filtro())).map((m) => m.descripcion)).toEqual(descripciones);
  });

  test("cada fila lleva el nombre y la moneda de su cuenta y el nombre de su categoría", async () => {
    const [ingreso, destino, origen] = await listarMovimientos();
    expect(ingreso).toMatchObject({
      cuenta: "Cuenta B",
      moneda: "CRC",
      categoria: "Otros ingresos",
      tipo: "ingreso",
      monto_c: 300,
    });
    // Both legs of one batch: the one written later comes first.
    expect(destino).toMatchObject({ cuenta: "Cuenta B", categoria: null, tipo: "ingreso" });
    expect(origen).toMatchObject({ cuenta: "Cuenta A", categoria: null, tipo: "egreso" });
  });

  test("nunca más de 1.000 filas, las más nuevas primero", async () => {
    const armados = await Promise.all(
      Array.from({ length: 1_000 }, (_, i) =>
        armarMovimiento({
          cuenta_banco_id: b,
          tipo: "ingreso",
          monto_c: 1,
          fecha: "2025-04-01",
          categoria_id: "cat-intereses",
          descripcion: `n${i}`,
        }),
      ),
    );
    const lote = armados.flatMap((m) => m.sentencias);
    await ejecutarLote(lote);
    const lista = await listarMovimientos();
    expect(lista).toHaveLength(1_000);
    expect(lista[0]!.descripcion).toBe("n999");
    expect(lista.at(-1)!.descripcion).toBe("n0");
  }, 60_000);
});
