// Voiding movements through the real gateway: one reversal for a movement or for both
// legs of a transfer, a void that happens once however often it is asked for, and the
// movements that are voided elsewhere or are reconciled, which stay as they are.
import { beforeAll, expect, test } from "vitest";

import { fechaDeHoy } from "../capaDatos/fechas";
import { ponerPuente } from "../capaDatos/puente";
import { consultar, consultarUno, ejecutarLote } from "../capaDatos/sql";
import { armarAsiento, armarReversa } from "../motorContable";
import { crearCuentaBanco, listarCuentasBanco } from "./cuentas";
import { ErrorTesoreria } from "./errorTesoreria";
import { conciliarDePrueba, describirTesoreria, huella } from "./librosDeTesoreria";
import { anularMovimiento, armarAnulacion, registrarMovimiento, registrarTraslado } from "./movimientos";
import { anularMovimientos, insertarMovimiento } from "./movimientosEnCuenta";

const saldos = async () => Object.fromEntries((await listarCuentasBanco()).map((c) => [c.nombre, c.saldo_c]));

const fila = (id: string) =>
  consultarUno<{
    anulado: string | null;
    asiento_id: string;
    asiento_anulacion_id: string | null;
    traslado_id: string | null;
  }>("SELECT * FROM zelto_movimientos WHERE id = ?1", [id]);

const patas = (traslado: string) =>
  consultar<{ id: string; anulado: string | null; asiento_anulacion_id: string | null; asiento_id: string }>(
    "SELECT * FROM zelto_movimientos WHERE traslado_id = ?1 ORDER BY tipo",
    [traslado],
  );

const conciliar = (id: string, valor = 1) => conciliarDePrueba(id, valor === 1);

describirTesoreria("anular movimientos", (pasarela) => {
  let a = "";
  let b = "";
  beforeAll(async () => {
    a = await crearCuentaBanco({
      nombre: "A",
      tipo: "banco",
      moneda: "CRC",
      saldo_inicial_c: 1_000_000,
      fecha_inicial: "2025-01-01",
    });
    b = await crearCuentaBanco({
      nombre: "B",
      tipo: "ahorro",
      moneda: "CRC",
      saldo_inicial_c: 0,
      fecha_inicial: "2025-01-01",
    });
  });
  const traslado = (monto_c = 5_000) => registrarTraslado({ desde: a, hacia: b, monto_c, fecha: "2025-03-01" });
  const gasto = (monto_c = 2_000) =>
    registrarMovimiento({
      cuenta_banco_id: a,
      tipo: "egreso",
      monto_c,
      fecha: "2025-03-01",
      categoria_id: "cat-seguros",
    });

  test("un gasto manual se anula con una reversión y el saldo vuelve", async () => {
    const id = await gasto();
    const antes = await huella();
    expect(await saldos()).toMatchObject({ A: 1_000_000 - 2_000 });
    await anularMovimiento(id, "2025-03-09");
    const anulado = await fila(id);
    expect(anulado!.anulado).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect(
      await consultarUno(
        "SELECT fecha, descripcion, origen, origen_id, revierte_id, estado FROM zelto_asientos WHERE id = ?1",
        [anulado!.asiento_anulacion_id],
      ),
    ).toEqual({
      fecha: "2025-03-09",
      descripcion: "Movimiento anulado",
      origen: "movimiento_anulado",
      origen_id: id,
      revierte_id: anulado!.asiento_id,
      estado: "mayorizado",
    });
    expect(await huella()).toEqual({
      ...antes,
      asiento: antes.asiento! + 1,
      anulados: antes.anulados! + 1,
      zelto_asientos: antes.zelto_asientos! + 1,
      zelto_asiento_lineas: antes.zelto_asiento_lineas! + 2,
    });
    expect(await saldos()).toMatchObject({ A: 1_000_000 });
  });

  test.each([["el origen"], ["el destino"]])(
    "anular la pata de %s anula las dos con una sola reversión",
    async (cual) => {
      const t = await traslado();
      const [egreso, ingreso] = await patas(t);
      const antes = await huella();
      await anularMovimiento(cual === "el origen" ? egreso!.id : ingreso!.id);
      const despues = await patas(t);
      expect(despues.map((p) => p.anulado)).toEqual([expect.any(String), expect.any(String)]);
      expect(new Set(despues.map((p) => p.asiento_anulacion_id)).size).toBe(1);
      expect(await huella()).toMatchObject({ asiento: antes.asiento! + 1, anulados: antes.anulados! + 2 });
      expect(
        await consultarUno("SELECT fecha FROM zelto_asientos WHERE id = ?1", [despues[0]!.asiento_anulacion_id]),
      ).toEqual({ fecha: fechaDeHoy() });
      expect(await saldos()).toMatchObject({ A: 1_000_000, B: 0 });
    },
  );

  test("una segunda anulación no cambia nada, no falla y no gasta número", async () => {
    const id = await gasto();
    const t = await traslado();
    await anularMovimiento(id);
    await anularMovimiento((await patas(t))[0]!.id);
    const antes = await huella();
    await anularMovimiento(id);
    for (const p of await patas(t)) await anularMovimiento(p.id);
    await anularMovimiento("no-existe");
    expect(await armarAnulacion(id)).toEqual({ id, sentencias: [] });
    expect(await huella()).toEqual(antes);
  });

  test("dos anulaciones a la vez (doble clic) dejan una sola reversión", async () => {
    const t = await traslado();
    const [egreso, ingreso] = await patas(t);
    const antes = await huella();
    await Promise.all([anularMovimiento(egreso!.id), anularMovimiento(ingreso!.id), anularMovimiento(egreso!.id)]);
    expect(await huella()).toMatchObject({ asiento: antes.asiento! + 1, anulados: antes.anulados! + 2 });
    expect(await consultar("SELECT id FROM zelto_asientos WHERE revierte_id = ?1", [egreso!.asiento_id])).toHaveLength(
      1,
    );
  });

  test("el lote de una anulación vieja, enviado después de otra, se rechaza entero", async () => {
    const id = await gasto();
    const vieja = await armarAnulacion(id);
    await anularMovimiento(id);
    const antes = await huella();
    await expect(ejecutarLote(vieja.sentencias)).rejects.toMatch(/^sentencia \d+: /);
    expect(await huella()).toEqual(antes);
  });

  test("con una pata conciliada se rechaza con movimiento_conciliado y nada cambia", async () => {
    const t = await traslado();
    const [egreso, ingreso] = await patas(t);
    await conciliar(ingreso!.id);
    const antes = await huella();
    for (const p of [egreso!, ingreso!]) {
      await expect(anularMovimiento(p.id)).rejects.toEqual(new ErrorTesoreria("movimiento_conciliado"));
    }
    const manual = await gasto();
    await conciliar(manual);
    await expect(anularMovimiento(manual)).rejects.toEqual(new ErrorTesoreria("movimiento_conciliado"));
    expect(await huella()).toEqual({
      ...antes,
      zelto_asientos: antes.zelto_asientos! + 1,
      zelto_asiento_lineas: antes.zelto_asiento_lineas! + 2,
      zelto_movimientos: antes.zelto_movimientos! + 1,
      asiento: antes.asiento! + 1,
    });
    // Once the reconciliation is undone the void goes through.
    await conciliar(ingreso!.id, 0);
    await anularMovimiento(egreso!.id);
    expect((await patas(t)).every((p) => p.anulado !== null)).toBe(true);
  });

  test("una conciliación hecha entre armar y enviar la anulación la rechaza entera", async () => {
    const t = await traslado();
    const [egreso, ingreso] = await patas(t);
    // The reconciliation lands while the void's batch is on its way.
    ponerPuente({
      invocar: async (comando, args) => {
        if (comando === "zelto_ejecutar") {
          ponerPuente(pasarela().puente);
          await conciliar(ingreso!.id);
        }
        return pasarela().invocar(comando, args);
      },
      alEvento: () => () => {},
    });
    const antes = await huella();
    await expect(anularMovimiento(egreso!.id)).rejects.toEqual(new ErrorTesoreria("movimiento_conciliado"));
    expect(await huella()).toEqual(antes);
    expect((await patas(t)).map((p) => p.anulado)).toEqual([null, null]);
  });

  test("los movimientos de apertura, cobros y pagos se anulan desde su documento", async () => {
    const apertura = (await consultarUno<{ id: string }>(
      "SELECT id FROM zelto_movimientos WHERE origen = 'apertura' AND cuenta_banco_id = ?1",
      [a],
    ))!.id;
    const sub = (await consultarUno<{ cuenta_contable_id: string }>(
      "SELECT cuenta_contable_id FROM zelto_cuentas_banco WHERE id = ?1",
      [a],
    ))!.cuenta_contable_id;
    const ids: string[] = [apertura];
    for (const origen of ["cobro", "pago"] as const) {
      const entrada = origen === "cobro";
      const asiento = armarAsiento({
        fecha: "2025-03-02",
        descripcion: origen,
        origen,
        origen_id: `${origen}-1`,
        moneda: "CRC",
        lineas: [
          { cuenta_id: entrada ? sub : "cc-2.1.01", debe_c: 900, haber_c: 0 },
          { cuenta_id: entrada ? "cc-1.1.03" : sub, debe_c: 0, haber_c: 900 },
        ],
      });
      const id = `${origen}-mov`;
      await ejecutarLote([
        ...asiento.sentencias,
        insertarMovimiento({
          id,
          cuenta_banco_id: a,
          fecha: "2025-03-02",
          tipo: entrada ? "ingreso" : "egreso",
          monto_c: 900,
          origen,
          origen_id: `${origen}-1`,
          asiento_id: asiento.id,
        }),
      ]);
      ids.push(id);
    }
    const antes = await huella();
    for (const id of ids)
      await expect(anularMovimiento(id)).rejects.toEqual(new ErrorTesoreria("anular_desde_documento"));
    expect(await huella()).toEqual(antes);
  });
});

describirTesoreria("la marca de anulación que usan cobros y pagos", () => {
  test("marca lo de un cobro con su reversión, y un cobro conciliado rechaza el lote entero", async () => {
    const a = await crearCuentaBanco({
      nombre: "A",
      tipo: "banco",
      moneda: "CRC",
      saldo_inicial_c: 0,
      fecha_inicial: "2025-01-01",
    });
    const sub = (await consultarUno<{ cuenta_contable_id: string }>(
      "SELECT cuenta_contable_id FROM zelto_cuentas_banco WHERE id = ?1",
      [a],
    ))!.cuenta_contable_id;
    const cobro = async (n: string) => {
      const asiento = armarAsiento({
        fecha: "2025-03-02",
        descripcion: "Cobro",
        origen: "cobro",
        origen_id: n,
        moneda: "CRC",
        lineas: [
          { cuenta_id: sub, debe_c: 500, haber_c: 0 },
          { cuenta_id: "cc-1.1.03", debe_c: 0, haber_c: 500 },
        ],
      });
      await ejecutarLote([
        ...asiento.sentencias,
        insertarMovimiento({
          id: `mov-${n}`,
          cuenta_banco_id: a,
          fecha: "2025-03-02",
          tipo: "ingreso",
          monto_c: 500,
          origen: "cobro",
          origen_id: n,
          asiento_id: asiento.id,
        }),
      ]);
      return asiento.id;
    };
    const primero = await cobro("c1");
    const reversa = await armarReversa(primero, "2025-03-03", "Cobro anulado", "cobro_anulado", "c1");
    await ejecutarLote([...reversa.sentencias, anularMovimientos({ origen: "cobro", origen_id: "c1" }, reversa.id)]);
    expect(await fila("mov-c1")).toMatchObject({ anulado: expect.any(String), asiento_anulacion_id: reversa.id });

    const segundo = await cobro("c2");
    await conciliar("mov-c2");
    const antes = await huella();
    const otra = await armarReversa(segundo, "2025-03-03", "Cobro anulado", "cobro_anulado", "c2");
    await expect(
      ejecutarLote([...otra.sentencias, anularMovimientos({ origen: "cobro", origen_id: "c2" }, otra.id)]),
    ).rejects.toMatch(/CHECK constraint failed|registro_cambiado/);
    expect(await huella()).toEqual(antes);
  });
});
