// What the panorama reads, over real books: the first steps and the circuits as records
// appear (a draft is no invoice, a voided one starts no circuit), a circuit whose check
// fails, and the figures of the day and the six months, which agree with the reports for
// the same days and currency and never count what is dated after today.
import { describe, expect, test } from "vitest";

import { guardarAjuste, olvidarAjustes } from "../capaDatos/ajustes";
import { ponerPuente } from "../capaDatos/puente";
import { diasEntre, finMes, inicioMes, sumarDias } from "../capaDatos/fechas";
import { consultar, consultarUno, ejecutarLote } from "../capaDatos/sql";
import { conciliarConMovimiento } from "../conciliacionBancaria";
import { lineaDePrueba, movimientoDePrueba } from "../conciliacionBancaria/conciliacionDePrueba";
import { registrarCobro } from "../cuentasPorCobrar";
import { anularGasto, guardarProveedor } from "../cuentasPorPagar";
import { anularFactura, emitirNotaCredito, guardarDocumento } from "../documentosVenta";
import { crearCliente, documento, linea } from "../documentosVenta/ventasDePrueba";
import { estadoResultados } from "../estadosFinancieros";
import { conversorAColones, guardarTipoCambio, ivaDelMes, liquidacionIva, tiposDeCambio } from "../impuestosYCambio";
import { listarCuentasBanco } from "../tesoreria";
import { calcularAlertas, MAXIMO_POR_CLASE } from "./alertas";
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

// Every open invoice and every VAT document as rows, summed here one by one: what the
// database's sums must give to the cent.
interface Abierta {
  numero: number | null;
  cliente: string;
  fecha: string;
  vence: string | null;
  moneda: string;
  total_c: number;
  aplicado_c: number;
}

const abiertas = () =>
  consultar<Abierta>(
    "SELECT d.numero, c.nombre AS cliente, d.fecha, d.vence, d.moneda, d.total_c, d.aplicado_c " +
      "FROM zelto_documentos d JOIN zelto_clientes c ON c.id = d.cliente_id " +
      "WHERE d.tipo = 'factura' AND d.estado = 'emitida' AND d.total_c > d.aplicado_c ORDER BY d.vence, d.fecha",
  );

async function ivaFilaPorFila(mes: string) {
  const desde = inicioMes(mes);
  const hasta = finMes(desde);
  const documentos = await consultar<{
    tipo: string;
    fecha: string;
    moneda: string;
    impuesto_c: number;
    subtotal_c: number;
  }>(
    "SELECT tipo, fecha, moneda, impuesto_c, subtotal_c FROM zelto_documentos " +
      "WHERE tipo IN ('factura','nota_credito') AND fecha BETWEEN ?1 AND ?2 AND estado IN ('emitida','pagada')",
    [desde, hasta],
  );
  const gastos = await consultar<{ fecha: string; moneda: string; impuesto_c: number }>(
    "SELECT fecha, moneda, impuesto_c FROM zelto_gastos WHERE fecha BETWEEN ?1 AND ?2 AND estado <> 'anulado' " +
      "AND iva_acreditable = 1",
    [desde, hasta],
  );
  const { enColones, faltan } = conversorAColones(await tiposDeCambio());
  const r = { debito_c: 0, notas_c: 0, credito_c: 0, ventasGravadas_c: 0, ventasExentas_c: 0, documentos: 0 };
  for (const d of documentos) {
    r.documentos += 1;
    const impuesto = enColones(d.impuesto_c, d.moneda, d.fecha);
    if (d.tipo === "nota_credito") r.notas_c += impuesto;
    else {
      r.debito_c += impuesto;
      if (d.impuesto_c > 0) r.ventasGravadas_c += enColones(d.subtotal_c, d.moneda, d.fecha);
      else r.ventasExentas_c += enColones(d.subtotal_c, d.moneda, d.fecha);
    }
  }
  for (const g of gastos) {
    r.documentos += 1;
    r.credito_c += enColones(g.impuesto_c, g.moneda, g.fecha);
  }
  return { ...r, faltan };
}

describirTablero("las sumas del panorama en la base, contra las mismas filas sumadas una por una", () => {
  test("muchas facturas en tres monedas, cobradas a medias, pagadas, anuladas y con notas de crédito", async () => {
    const banco = await cuenta({ nombre: "Banco", saldo_c: 10_000_000, fecha: "2025-01-01" });
    // Two dollar rates (each amount converts and rounds with its own day's); no rate for euros.
    await guardarTipoCambio({ de: "USD", a: "CRC", tasa: 510.55, fecha: "2025-01-01" });
    await guardarTipoCambio({ de: "USD", a: "CRC", tasa: 520.37, fecha: "2025-04-20" });
    const ids: string[] = [];
    for (let i = 0; i < 36; i++) {
      const fecha = sumarDias("2025-04-01", i * 2);
      const moneda = i % 3 === 0 ? "USD" : i % 7 === 1 ? "EUR" : "CRC";
      ids.push(
        await factura(1_001 + i * 337, {
          fecha,
          moneda,
          tasa: [13, 4, 0, 13][i % 4],
          cliente: `Cliente ${i % 5}`,
          // A few without a due date take their term at issue.
          vence: i % 4 === 3 ? null : sumarDias(fecha, (i % 5) * 3),
        }),
      );
    }
    const cobrar = (id: string, monto_c: number) =>
      registrarCobro({
        documento_id: id,
        fecha: "2025-05-30",
        monto_c,
        cuenta_banco_id: banco.id,
        metodo: "Transferencia",
        confirmado: true,
      });
    await cobrar(ids[2]!, 700);
    await cobrar(ids[4]!, 1_001 + 4 * 337);
    await anularFactura(ids[5]!, "emitida por error", "2025-05-02");
    await anularFactura(ids[6]!, "emitida por error", "2025-05-02");
    for (const [i, monto] of [
      [8, 500],
      [10, 1_000_000],
      [9, 250],
    ] as const) {
      const { cliente_id, moneda } = (await consultarUno<{ cliente_id: string; moneda: string }>(
        "SELECT cliente_id, moneda FROM zelto_documentos WHERE id = ?1",
        [ids[i]!],
      ))!;
      const nota = await guardarDocumento(
        documento("nota_credito", cliente_id, [linea("Devolución", 1, monto, 13)], {
          referencia_id: ids[i]!,
          fecha: "2025-05-20",
          moneda,
        }),
      );
      await emitirNotaCredito(nota);
    }
    // Due today: open, not yet overdue.
    await factura(4_321, { fecha: "2025-06-01", vence: HOY, cliente: "Cliente 1" });
    await factura(5_432, { fecha: "2025-06-01", vence: HOY, moneda: "USD", cliente: "Cliente 2" });
    const cliente = await crearCliente("Borrador");
    await guardarDocumento(documento("factura", cliente, [linea("Servicio", 1, 99_999)], { fecha: "2025-05-03" }));
    for (let i = 0; i < 12; i++) {
      const moneda = i % 3 === 0 ? "USD" : i % 5 === 1 ? "EUR" : "CRC";
      await gastoDe(2_003 + i * 411, {
        fecha: sumarDias("2025-04-25", i * 3),
        moneda,
        tasa: 13,
        iva_acreditable: i % 4 !== 2,
      });
    }
    const anulado = await gastoDe(77_777, { fecha: "2025-05-05", tasa: 13 });
    await anularGasto(anulado, "registrado por error", "2025-05-06");

    const filas = await abiertas();
    expect(filas.filter((f) => f.vence !== null && diasEntre(f.vence, HOY) > 0).length).toBeGreaterThan(
      MAXIMO_POR_CLASE,
    );
    for (const moneda of ["CRC", "USD", "EUR", "JPY"]) {
      const deMoneda = filas.filter((f) => f.moneda === moneda);
      const saldo = (f: Abierta) => f.total_c - f.aplicado_c;
      expect(await cifrasPanorama(moneda, HOY), moneda).toMatchObject({
        porCobrar_c: deMoneda.reduce((s, f) => s + saldo(f), 0),
        vencido_c: deMoneda.filter((f) => f.vence !== null && f.vence < HOY).reduce((s, f) => s + saldo(f), 0),
      });
    }

    // The overdue invoices the alerts name, for whole and fractional thresholds.
    for (const atrasoDias of [0, 1.5, 12, 400]) {
      const alertas = await calcularAlertas(ajustesCon({ perfil: "empresa", alertas: { atrasoDias } }), HOY);
      const esperadas = filas
        .filter((f) => f.vence !== null && diasEntre(f.vence, HOY) >= atrasoDias)
        .slice(0, MAXIMO_POR_CLASE)
        .map((f) => ({
          numero: f.numero,
          cliente: f.cliente,
          dias: diasEntre(f.vence!, HOY),
          saldo_c: f.total_c - f.aplicado_c,
          moneda: f.moneda,
        }));
      expect(
        alertas.filter((a) => a.clase === "factura_atrasada").map((a) => a.datos),
        String(atrasoDias),
      ).toEqual(esperadas);
    }

    // VAT month by month: April, and May with the carried credit walked from the year before.
    const tasas = await tiposDeCambio();
    for (const mes of ["2025-04-01", "2025-05-01", "2025-06-01"]) {
      expect(await ivaDelMes(mes, tasas), mes).toMatchObject(await ivaFilaPorFila(mes));
    }
    const mayo = await liquidacionIva("2025-05-01", { diaVenceIva: 15 });
    expect(mayo).toMatchObject(await ivaFilaPorFila("2025-05-01"));
    expect(mayo.faltan.length).toBeGreaterThan(0);
    expect(mayo.documentos).toBeGreaterThan(20);
  });
});
