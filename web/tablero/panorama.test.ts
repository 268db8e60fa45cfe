// What the panorama reads, over real books: the first steps and the circuits as records
// appear (a draft is no invoice, a voided one starts no circuit), a circuit whose check
// fails, and the figures of the day and the six months, which agree with the reports for
// the same days and currency and never count what is dated after today.
import { describe, expect, test } from "vitest";

import { guardarAjuste, olvidarAjustes } from "../capaDatos/ajustes";
import { ponerPuente } from "../capaDatos/puente";
import { finMes } from "../capaDatos/fechas";
import { ejecutarLote } from "../capaDatos/sql";
import { conciliarConMovimiento } from "../conciliacionBancaria";
import { lineaDePrueba, movimientoDePrueba } from "../conciliacionBancaria/conciliacionDePrueba";
import { registrarCobro } from "../cuentasPorCobrar";
import { guardarProveedor } from "../cuentasPorPagar";
import { anularFactura, guardarDocumento } from "../documentosVenta";
import { crearCliente, documento, linea } from "../documentosVenta/ventasDePrueba";
import { estadoResultados } from "../estadosFinancieros";
import { guardarTipoCambio } from "../impuestosYCambio";
import { listarCuentasBanco } from "../tesoreria";
import { ajustesCon, cuenta, describirTablero, entrada, factura, gastoDe, pagar, salida } from "./librosDeTablero";
import {
  cifrasPanorama,
  faseDeEtapas,
  pasosDelPerfil,
  revisarEtapas,
  revisarPrimerosPasos,
  serieSeisMeses,
  type EstadosEtapas,
} from "./panorama";

const HOY = "2025-06-13";

describirTablero("primeros pasos y etapas a medida que aparecen los registros", (pasarela) => {
  const ajustes = ajustesCon({ perfil: "empresa" });

  test("unos libros nuevos: nada hecho, todo pendiente, sin serie", async () => {
    olvidarAjustes();
    expect(await revisarPrimerosPasos()).toEqual({
      perfil: false,
      cuenta: false,
      cliente: false,
      factura: false,
      gasto: false,
      ia: false,
    });
    const etapas = await revisarEtapas(ajustes, HOY);
    expect(etapas).toEqual({
      cxc: "pendiente",
      cxp: "pendiente",
      conciliacion: "pendiente",
      estados: "pendiente",
      obligaciones: "pendiente",
    });
    expect(faseDeEtapas(etapas)).toEqual({ clave: "puntoPartida" });
    expect(await serieSeisMeses("CRC", HOY)).toEqual([]);
  });

  test("un borrador hace un cliente pero no una factura; una factura anulada cuenta como paso, no como etapa", async () => {
    await guardarAjuste("perfil", "individual");
    const cliente = await crearCliente("Aurora");
    await guardarDocumento(documento("factura", cliente, [linea("Servicio", 1, 10_000)]));
    expect(await revisarPrimerosPasos()).toMatchObject({ perfil: true, cliente: true, factura: false });
    expect((await revisarEtapas(ajustes, HOY)).cxc).toBe("pendiente");

    const anulada = await factura(10_000, { fecha: "2025-04-10" });
    await anularFactura(anulada, "emitida por error", "2025-04-11");
    expect((await revisarPrimerosPasos()).factura).toBe(true);
    // The void's entries are posted and reversed: they count as books.
    expect(await revisarEtapas(ajustes, HOY)).toMatchObject({ cxc: "pendiente", estados: "en_marcha" });

    await factura(10_000, { fecha: "2025-04-12" });
    expect((await revisarEtapas(ajustes, HOY)).cxc).toBe("en_marcha");
  });

  test("un proveedor basta para cuentas por pagar; un movimiento a mano es un primer gasto", async () => {
    await guardarProveedor({ nombre: "Ferretería" });
    expect((await revisarEtapas(ajustes, HOY)).cxp).toBe("en_marcha");
    expect((await revisarPrimerosPasos()).gasto).toBe(false);
    const banco = await cuenta({ nombre: "Banco", saldo_c: 100_000 });
    expect((await revisarPrimerosPasos()).cuenta).toBe(true);
    await salida(banco.id, "2025-05-02", 1_000);
    expect((await revisarPrimerosPasos()).gasto).toBe(true);
    await guardarAjuste("ia", "claude");
    expect((await revisarPrimerosPasos()).ia).toBe(true);
  });

  test("la conciliación empieza con la primera línea conciliada", async () => {
    const [banco] = (await listarCuentasBanco()).filter((c) => c.nombre === "Banco");
    expect((await revisarEtapas(ajustes, HOY)).conciliacion).toBe("pendiente");
    const movimiento = await movimientoDePrueba(banco!.id, "egreso", 2_500, "2025-05-03");
    const linea = await lineaDePrueba(banco!.id, "03/05/2025", -2_500, "Compra");
    expect((await revisarEtapas(ajustes, HOY)).conciliacion).toBe("pendiente");
    await conciliarConMovimiento(linea.id, movimiento);
    expect((await revisarEtapas(ajustes, HOY)).conciliacion).toBe("en_marcha");
  });

  test("las obligaciones esperan a que el mes anterior tenga documentos y sus tipos de cambio", async () => {
    // May has nothing yet.
    expect((await revisarEtapas(ajustes, HOY)).obligaciones).toBe("pendiente");
    await factura(50_000, { fecha: "2025-05-20", moneda: "USD" });
    expect((await revisarEtapas(ajustes, HOY)).obligaciones).toBe("pendiente");
    await guardarTipoCambio({ de: "USD", a: "CRC", tasa: 510.5, fecha: "2025-05-01" });
    expect((await revisarEtapas(ajustes, HOY)).obligaciones).toBe("en_marcha");
  });

  test("una etapa cuya consulta falla queda sin respuesta y las demás contestan", async () => {
    ponerPuente({
      ...pasarela().puente,
      invocar: async (comando, args) => {
        if (comando === "zelto_consultar" && String(args.sql).includes("zelto_lineas_banco")) throw "disco lleno";
        return pasarela().puente.invocar(comando, args);
      },
    });
    const etapas = await revisarEtapas(ajustes, HOY);
    ponerPuente(pasarela().puente);
    expect(etapas).toEqual({
      cxc: "en_marcha",
      cxp: "en_marcha",
      conciliacion: "sin_respuesta",
      estados: "en_marcha",
      obligaciones: "en_marcha",
    });
    expect(faseDeEtapas(etapas)).toEqual({ clave: "historiaCompleta" });
  });
});

describe("la fase de las etapas", () => {
  const de = (...estados: EstadosEtapas[keyof EstadosEtapas][]): EstadosEtapas => ({
    cxc: estados[0]!,
    cxp: estados[1]!,
    conciliacion: estados[2]!,
    estados: estados[3]!,
    obligaciones: estados[4]!,
  });
  test.each([
    ["consultando", null, { clave: "consultando" }],
    [
      "nada en marcha",
      de("pendiente", "pendiente", "sin_respuesta", "pendiente", "pendiente"),
      { clave: "puntoPartida" },
    ],
    [
      "tres de cuatro que contestan",
      de("en_marcha", "en_marcha", "pendiente", "en_marcha", "sin_respuesta"),
      { clave: "enMarcha", hechas: 3, total: 4 },
    ],
    [
      "todas en marcha",
      de("en_marcha", "en_marcha", "en_marcha", "en_marcha", "en_marcha"),
      { clave: "historiaCompleta" },
    ],
  ])("%s", (_, estados, fase) => {
    expect(faseDeEtapas(estados)).toEqual(fase);
  });

  test("el perfil personal no factura ni tiene clientes", () => {
    expect(pasosDelPerfil("personal")).toEqual(["perfil", "cuenta", "gasto", "ia"]);
    expect(pasosDelPerfil("individual")).toHaveLength(6);
    expect(pasosDelPerfil(null)).toHaveLength(6);
  });
});

describirTablero("las cifras del día y los seis meses", () => {
  test("lo que te deben, lo que debés y lo que tenés, en la moneda principal", async () => {
    const banco = await cuenta({ nombre: "Banco", saldo_c: 1_000_000, fecha: "2025-01-01" });
    const tarjeta = await cuenta({ nombre: "Tarjeta", tipo: "tarjeta", saldo_c: 30_000 });
    const caja = await cuenta({ nombre: "Caja vieja", tipo: "efectivo", saldo_c: 5_000 });
    await ejecutarLote([{ sql: "UPDATE zelto_cuentas_banco SET activa = 0 WHERE id = ?1", params: [caja.id] }]);
    await cuenta({ nombre: "Dólares", moneda: "USD", saldo_c: 70_000 });

    await factura(50_000, { fecha: "2025-06-02", vence: "2025-06-10" }); // overdue
    await factura(20_000, { fecha: "2025-06-05", vence: HOY }); // due today: not overdue yet
    const parcial = await factura(30_000, { fecha: "2025-05-02", vence: "2025-07-02" });
    await registrarCobro({
      documento_id: parcial,
      fecha: "2025-06-03",
      monto_c: 10_000,
      cuenta_banco_id: banco.id,
      metodo: "Transferencia",
      confirmado: true,
    });
    await factura(99_000, { fecha: "2025-06-02", vence: "2025-06-03", moneda: "USD" });

    await gastoDe(15_000, { fecha: "2025-06-04" });
    const aMedias = await gastoDe(10_000, { fecha: "2025-06-05" });
    await pagar(aMedias, banco.id, "2025-06-06", 8_000);
    await gastoDe(4_000, { fecha: "2025-06-07", pagadoDesde: banco.id });
    await gastoDe(6_000, { fecha: "2025-06-20" }); // dated later this month
    await gastoDe(8_800, { fecha: "2025-06-08", moneda: "USD" });
    await salida(tarjeta.id, "2025-06-09", 3_000);

    const cifras = await cifrasPanorama("CRC", HOY);
    const mes = await estadoResultados("CRC", "2025-06-01", HOY);
    expect(cifras).toEqual({
      moneda: "CRC",
      porCobrar_c: 50_000 + 20_000 + 20_000,
      vencido_c: 50_000,
      porPagar_c: 15_000 + 2_000 + 6_000,
      // The bank and the closed cash box; the card is debt.
      enCuentas_c: 1_000_000 + 10_000 - 8_000 - 4_000 + 5_000,
      ingresosMes_c: 50_000 + 20_000,
      gastosMes_c: 15_000 + 10_000 + 4_000 + 3_000,
    });
    // What the income statement of the month up to today says.
    expect([cifras.ingresosMes_c, cifras.gastosMes_c]).toEqual([mes.totalIngresos_c, mes.totalGastos_c]);
    // The accounts screen agrees on the active ones.
    const activas = (await listarCuentasBanco()).filter((c) => c.moneda === "CRC" && c.tipo !== "tarjeta");
    expect(activas.reduce((s, c) => s + c.saldo_c, 0)).toBe(cifras.enCuentas_c - 5_000);

    const usd = await cifrasPanorama("USD", HOY);
    expect(usd).toMatchObject({ porCobrar_c: 99_000, vencido_c: 99_000, porPagar_c: 8_800, enCuentas_c: 70_000 });
  });

  test("los seis meses son el estado de resultados de cada mes, el de este hasta hoy", async () => {
    const [banco] = (await listarCuentasBanco()).filter((c) => c.nombre === "Banco");
    await entrada(banco!.id, "2024-12-31", 777_000); // before the six months
    await entrada(banco!.id, "2025-01-15", 40_000);
    await salida(banco!.id, "2025-03-10", 12_000);
    await entrada(banco!.id, "2025-06-25", 55_000); // later this month
    const serie = await serieSeisMeses("CRC", HOY);
    expect(serie.map((s) => s.mes)).toEqual(["2025-01", "2025-02", "2025-03", "2025-04", "2025-05", "2025-06"]);
    for (const s of serie) {
      const desde = `${s.mes}-01`;
      const hasta = s.mes === "2025-06" ? HOY : finMes(desde);
      const r = await estadoResultados("CRC", desde, hasta);
      expect([s.mes, s.ingresos, s.gastos]).toEqual([s.mes, r.totalIngresos_c, r.totalGastos_c]);
    }
    expect(serie[0]).toEqual({ mes: "2025-01", ingresos: 40_000, gastos: 0 });
    expect(serie[1]).toEqual({ mes: "2025-02", ingresos: 0, gastos: 0 });
    expect(serie[2]).toEqual({ mes: "2025-03", ingresos: 0, gastos: 12_000 });
    expect(serie[5]).toEqual({ mes: "2025-06", ingresos: 70_000, gastos: 32_000 });
  });
});
