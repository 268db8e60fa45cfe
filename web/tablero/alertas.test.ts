// Today's alerts over real books: each class fires at its threshold and not a step
// before, in the fixed class order, with the person's thresholds (a stored object that
// lacks members keeps their defaults, and each rule's floor holds), and the amount each
// alert's text shows.
import { beforeAll, describe, expect, test } from "vitest";

import { leerAjustes, olvidarAjustes } from "../capaDatos/ajustes";
import { formatearDinero } from "../capaDatos/montos";
import { ponerPuente } from "../capaDatos/puente";
import { consultar, ejecutarLote } from "../capaDatos/sql";
import { registrarCobro } from "../cuentasPorCobrar";
import { anularGasto } from "../cuentasPorPagar";
import { monedasDeAsientos } from "../motorContable";
import {
  calcularAlertas,
  formaDeUmbrales,
  montoDeAlerta,
  umbralesDeForma,
  type Alerta,
  type ClaseAlerta,
} from "./alertas";
import { ajustesCon, cuenta, describirTablero, entrada, factura, gastoDe, salida } from "./librosDeTablero";
import { cargarPanorama } from "./panorama";
import { guardarPresupuesto } from "./presupuestos";

// A Friday: last month's VAT falls due on Monday 16 June, three days on.
const HOY = "2025-06-13";

const deClase = (alertas: Alerta[], ...clases: ClaseAlerta[]) => alertas.filter((a) => clases.includes(a.clase));

describirTablero("las alertas de un día", (pasarela) => {
  beforeAll(async () => {
    // Balances against their minimum.
    await cuenta({ nombre: "Ahorros", saldo_c: 4_000_000, minimo_c: 5_000_000 });
    await cuenta({ nombre: "Justa", saldo_c: 4_000_000, minimo_c: 4_000_000 });
    await cuenta({ nombre: "Sin mínimo", saldo_c: 100 });
    await cuenta({ nombre: "Dólares", moneda: "USD", saldo_c: 50_000, minimo_c: 100_000 });
    const cerrada = await cuenta({ nombre: "Cerrada", saldo_c: 0, minimo_c: 100 });
    await ejecutarLote([{ sql: "UPDATE zelto_cuentas_banco SET activa = 0 WHERE id = ?1", params: [cerrada.id] }]);

    // Invoices due 30 and 29 days ago and one paid in full; the one of May with its tax
    // is last month's VAT.
    await factura(100_000, { cliente: "Aurora", fecha: "2025-04-14", vence: "2025-05-14" });
    await factura(70_000, { cliente: "Brisa", fecha: "2025-04-15", vence: "2025-05-15" });
    const banco = await cuenta({ nombre: "Grande", saldo_c: 100_000_000 });
    const pagada = await factura(20_000, { cliente: "Duna", fecha: "2025-04-01", vence: "2025-04-10" });
    await registrarCobro({
      documento_id: pagada,
      fecha: "2025-04-05",
      monto_c: 20_000,
      cuenta_banco_id: banco.id,
      metodo: "Transferencia",
      confirmado: true,
    });
    await factura(1_000_000, { cliente: "Estrella", fecha: "2025-05-05", vence: "2025-07-05", tasa: 13 });

    // Expenses falling due: today, in 7 days, in 8 days, yesterday, and one paid.
    const viejo = { fecha: "2025-05-01" };
    await gastoDe(11_000, { ...viejo, descripcion: "Luz", vence: HOY });
    await gastoDe(12_000, { ...viejo, descripcion: "Agua", vence: "2025-06-20" });
    await gastoDe(13_000, { ...viejo, descripcion: "Internet", vence: "2025-06-21" });
    await gastoDe(14_000, { ...viejo, descripcion: "Teléfono", vence: "2025-06-12" });
    await gastoDe(15_000, { ...viejo, descripcion: "Pagado", vence: HOY, pagadoDesde: banco.id });

    // Budgets at 90, 100 and 89 % of this month, and one full that already ended.
    const mes = {
      periodo: "mensual" as const,
      desde: "2025-06-01",
      hasta: "2025-06-30",
      monto_c: 100_000,
      moneda: "CRC",
    };
    await guardarPresupuesto({ ...mes, nombre: "Publicidad", categoria_id: "cat-publicidad" });
    await guardarPresupuesto({ ...mes, nombre: "Mantenimiento", categoria_id: "cat-mantenimiento" });
    await guardarPresupuesto({ ...mes, nombre: "Honorarios", categoria_id: "cat-honorarios" });
    await guardarPresupuesto({
      ...mes,
      nombre: "Mayo",
      desde: "2025-05-01",
      hasta: "2025-05-31",
      categoria_id: "cat-comisiones",
    });
    await salida(banco.id, "2025-06-02", 90_000, "cat-publicidad");
    await salida(banco.id, "2025-06-03", 100_000, "cat-mantenimiento");
    await salida(banco.id, "2025-06-04", 89_400, "cat-honorarios");
    await salida(banco.id, "2025-05-20", 100_000, "cat-comisiones");

    // Unusual expenses: exactly 3 times the average of its category, just under it, 1.2
    // times, one older than 14 days, one dated later than today, and a voided one.
    const categorias = ["cat-servicios", "cat-salarios", "cat-seguros", "cat-comisiones", "cat-cargas"];
    for (const fecha of ["2025-02-01", "2025-03-01", "2025-04-01"]) {
      for (const categoria_id of categorias) await gastoDe(10_000, { fecha, categoria_id, descripcion: "Habitual" });
    }
    await gastoDe(30_000, { fecha: "2025-06-10", categoria_id: "cat-servicios", descripcion: "Servicio grande" });
    await gastoDe(29_999, { fecha: "2025-06-12", categoria_id: "cat-salarios", descripcion: "Salario alto" });
    await gastoDe(12_000, { fecha: HOY, categoria_id: "cat-seguros", descripcion: "Seguro alto" });
    await gastoDe(90_000, { fecha: "2025-05-29", categoria_id: "cat-comisiones", descripcion: "Hace quince días" });
    await gastoDe(90_000, { fecha: "2025-06-14", categoria_id: "cat-cargas", descripcion: "Mañana" });
    const anulado = await gastoDe(90_000, { fecha: "2025-06-11", categoria_id: "cat-seguros", descripcion: "Anulado" });
    await anularGasto(anulado, "registrado por error", "2025-06-11");
  });

  test("el panorama lee de las facturas abiertas solo las atrasadas que nombra y, de los gastos, solo los que una alerta puede mirar", async () => {
    // Too old for any average and due long ago: no alert can look at it.
    await gastoDe(10_000, { fecha: "2024-06-01", categoria_id: "cat-servicios", descripcion: "Antiguo" });
    const [gastos] = await consultar<{ n: number }>("SELECT count(*) AS n FROM zelto_gastos");
    const ajustes = ajustesCon({ perfil: "empresa" });
    const esperadas = await calcularAlertas(ajustes, HOY);

    const leidas: { sql: string; filas: number }[] = [];
    const real = pasarela().puente;
    ponerPuente({
      alEvento: (nombre, fn) => real.alEvento(nombre, fn),
      invocar: async (comando, args) => {
        const r = await real.invocar(comando, args);
        if (comando === "zelto_consultar") leidas.push({ sql: String(args.sql), filas: (r as unknown[]).length });
        return r;
      },
    });
    const datos = await cargarPanorama(ajustes, HOY);
    expect(datos.alertas).toEqual(esperadas);
    // The figures' sums come as one row for each currency of the books; the invoices as
    // only those the alerts name.
    const atrasadas = datos.alertas.filter((a) => a.clase === "factura_atrasada").length;
    const monedas = new Set([ajustes.moneda, ...(await monedasDeAsientos())]).size;
    const deFacturas = leidas.filter((l) => /FROM zelto_documentos d\b/.test(l.sql) && l.sql.includes("'emitida'"));
    expect(deFacturas.map((l) => l.filas).sort()).toEqual([...Array<number>(monedas).fill(1), atrasadas].sort());
    const deGastos = leidas.filter((l) => /FROM zelto_gastos g/.test(l.sql));
    expect(deGastos.length).toBeGreaterThan(0);
    for (const l of deGastos) expect(l.filas, l.sql).toBeLessThan(gastos!.n - 1);
  });

  test("con los umbrales de siempre salen en el orden de sus clases", async () => {
    const alertas = await calcularAlertas(ajustesCon({ perfil: "empresa" }), HOY);
    expect(alertas).toEqual([
      {
        clase: "saldo_minimo",
        nivel: "atencion",
        datos: { cuenta: "Ahorros", saldo_c: 4_000_000, minimo_c: 5_000_000, moneda: "CRC" },
      },
      {
        clase: "saldo_minimo",
        nivel: "atencion",
        datos: { cuenta: "Dólares", saldo_c: 50_000, minimo_c: 100_000, moneda: "USD" },
      },
      {
        clase: "factura_atrasada",
        nivel: "atencion",
        datos: { numero: "FAC-00001", cliente: "Aurora", dias: 30, saldo_c: 100_000, moneda: "CRC" },
      },
      {
        clase: "gasto_por_vencer",
        nivel: "aviso",
        datos: { descripcion: "Luz", dias: 0, saldo_c: 11_000, moneda: "CRC" },
      },
      {
        clase: "gasto_por_vencer",
        nivel: "aviso",
        datos: { descripcion: "Agua", dias: 7, saldo_c: 12_000, moneda: "CRC" },
      },
      { clase: "presupuesto", nivel: "atencion", datos: { nombre: "Mantenimiento", pct: 100 } },
      { clase: "presupuesto", nivel: "aviso", datos: { nombre: "Publicidad", pct: 90 } },
      { clase: "impuesto", nivel: "atencion", datos: { dias: 3, vence: "2025-06-16", monto_c: 130_000 } },
      {
        clase: "gasto_raro",
        nivel: "aviso",
        datos: { descripcion: "Servicio grande", veces: 3, total_c: 30_000, moneda: "CRC" },
      },
    ]);
  });

  test("un ajuste guardado a medias cambia solo lo que trae", async () => {
    // Stored as an older version of the form would have left it: one member only.
    await ejecutarLote([
      { sql: "INSERT INTO zelto_ajustes (clave, valor) VALUES ('alertas', ?1)", params: ['{"atrasoDias":29}'] },
      { sql: "INSERT INTO zelto_ajustes (clave, valor) VALUES ('perfil', ?1)", params: ['"empresa"'] },
    ]);
    olvidarAjustes();
    const ajustes = await leerAjustes();
    await ejecutarLote([{ sql: "DELETE FROM zelto_ajustes WHERE clave IN ('alertas', 'perfil')" }]);
    expect(ajustes.alertas).toEqual({
      saldoMinimo: true,
      atrasoDias: 29,
      presupuestoPct: 90,
      diasAntesImpuesto: 3,
      gastoRaroVeces: 3,
    });
    const alertas = await calcularAlertas(ajustes, HOY);
    expect(deClase(alertas, "factura_atrasada").map((a) => [a.datos.cliente, a.datos.dias])).toEqual([
      ["Aurora", 30],
      ["Brisa", 29],
    ]);
    // Everything else as with the defaults.
    expect(deClase(alertas, "saldo_minimo", "presupuesto", "impuesto", "gasto_raro")).toHaveLength(6);
  });

  test.each([
    ["sin aviso de saldo", { saldoMinimo: false }, "saldo_minimo", []],
    ["presupuesto desde 100 %", { presupuestoPct: 100 }, "presupuesto", ["Mantenimiento"]],
    ["presupuesto desde 89 %", { presupuestoPct: 89 }, "presupuesto", ["Honorarios", "Mantenimiento", "Publicidad"]],
    ["el IVA con 2 días de aviso", { diasAntesImpuesto: 2 }, "impuesto", []],
    ["el IVA con un umbral bajo cero, que cuenta como 0", { diasAntesImpuesto: -4 }, "impuesto", []],
    ["gasto raro desde 2,5 veces", { gastoRaroVeces: 2.5 }, "gasto_raro", ["Salario alto", "Servicio grande"]],
    // Below 1.5 the rule still asks for 1.5: the expense at 1.2 times stays out.
    ["gasto raro con 1 vez", { gastoRaroVeces: 1 }, "gasto_raro", ["Salario alto", "Servicio grande"]],
    [
      "facturas con un atraso bajo cero, que cuenta como 0",
      { atrasoDias: -10 },
      "factura_atrasada",
      ["Aurora", "Brisa"],
    ],
  ] as const)("%s", async (_, umbral, clase, esperadas) => {
    const alertas = await calcularAlertas(ajustesCon({ perfil: "individual", alertas: umbral }), HOY);
    const nombres = deClase(alertas, clase).map(
      (a) => a.datos.cuenta ?? a.datos.nombre ?? a.datos.descripcion ?? a.datos.cliente,
    );
    expect(nombres).toEqual(esperadas);
  });

  test("bajo el perfil personal no hay alerta de IVA", async () => {
    const alertas = await calcularAlertas(ajustesCon({ perfil: "personal" }), HOY);
    expect(deClase(alertas, "impuesto")).toEqual([]);
    expect(deClase(alertas, "saldo_minimo")).toHaveLength(2);
  });

  test("sin documentos el mes anterior tampoco hay alerta de IVA", async () => {
    // January's VAT would fall due on Monday 17 February, three days on, but January
    // has nothing to settle.
    const alertas = await calcularAlertas(ajustesCon({ perfil: "empresa" }), "2025-02-14");
    expect(deClase(alertas, "impuesto")).toEqual([]);
  });
});

describirTablero("listas largas y una caja que se vacía", () => {
  test("a lo sumo 20 facturas atrasadas, las más viejas primero", async () => {
    for (let i = 0; i < 22; i++) {
      const dia = String(i + 1).padStart(2, "0");
      await factura(1_000 + i, { cliente: `Cliente ${dia}`, fecha: "2025-01-01", vence: `2025-03-${dia}` });
    }
    const atrasadas = deClase(await calcularAlertas(ajustesCon(), HOY), "factura_atrasada");
    expect(atrasadas).toHaveLength(20);
    expect(atrasadas.map((a) => a.datos.cliente)).toEqual(
      Array.from({ length: 20 }, (_, i) => `Cliente ${String(i + 1).padStart(2, "0")}`),
    );
  });

  test("con −1.000 por día desde 50.000, la caja queda en negativo el día 56", async () => {
    const caja = await cuenta({ tipo: "efectivo", saldo_c: 110_000, fecha: "2025-01-01" });
    // 60,000 out over the 60 days from the first movement to today.
    const hoy = "2025-06-30";
    for (const fecha of ["2025-05-02", "2025-05-21", "2025-06-10", "2025-06-29"]) await salida(caja.id, fecha, 15_000);
    const [alerta] = deClase(await calcularAlertas(ajustesCon(), hoy), "prevision_negativa");
    expect(alerta).toEqual({
      clase: "prevision_negativa",
      nivel: "atencion",
      datos: { fecha: "2025-08-25", moneda: "CRC" },
    });
    // In another main currency that account is not counted.
    expect(deClase(await calcularAlertas(ajustesCon({ moneda: "USD" }), hoy), "prevision_negativa")).toEqual([]);
    await entrada(caja.id, "2025-06-30", 60_000);
    expect(deClase(await calcularAlertas(ajustesCon(), hoy), "prevision_negativa")).toEqual([]);
  });
});

describe("el monto y el formulario", () => {
  const dinero = (c: number, m: string) => formatearDinero(c, m, "es-CR");
  test.each([
    ["un saldo en su moneda", { saldo_c: 50_000, minimo_c: 100_000, moneda: "USD" }, dinero(50_000, "USD")],
    ["el impuesto en colones", { dias: 3, vence: "2025-06-16", monto_c: 130_000 }, dinero(130_000, "CRC")],
    ["un gasto en su moneda", { descripcion: "x", veces: 3, total_c: 30_000, moneda: "EUR" }, dinero(30_000, "EUR")],
    ["nada que mostrar", { fecha: "2025-08-25", moneda: "CRC" }, ""],
  ])("%s", (_, datos, texto) => {
    expect(montoDeAlerta(datos, dinero)).toBe(texto);
  });

  test("el formulario guarda el objeto entero, con los valores de repuesto donde no hay número", () => {
    const forma = formaDeUmbrales(ajustesCon().alertas);
    expect(forma).toEqual({
      saldoMinimo: true,
      atrasoDias: 30,
      presupuestoPct: 90,
      diasAntesImpuesto: 3,
      gastoRaroVeces: 3,
    });
    expect(
      umbralesDeForma({ ...forma, saldoMinimo: false, atrasoDias: null, presupuestoPct: null, gastoRaroVeces: null }),
    ).toEqual({ saldoMinimo: false, atrasoDias: 0, presupuestoPct: 90, diasAntesImpuesto: 3, gastoRaroVeces: 3 });
  });
});
