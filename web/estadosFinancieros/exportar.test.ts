// The exports: each tab's report as text with its headers in the current language, the
// journal with its fixed header, and the file written through the native save dialog
// with its byte-order mark (or not written at all when the person cancels).
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { afterAll, beforeAll, expect, test } from "vitest";

import { ejecutarLote } from "../capaDatos/sql";
import { describirCompras } from "../cuentasPorPagar/comprasDePrueba";
import { armarAsiento } from "../motorContable";
import { aplicarIdioma } from "../tablasDeTexto/textos";
import {
  csvDeReporte,
  etiquetaDeOrigen,
  exportarLibroDiario,
  exportarReporte,
  nombreDeExportacion,
  nombreDelLibroDiario,
} from "./exportar";
import type { FiltrosReporte } from "./filtros";
import { libroDiarioCsv } from "./libroDiario";
import { armarLibrosDeMarzo, type LibrosDeMarzo } from "./librosDeMarzo";
import { cargarReporte } from "./pestanas";

// Where the person saves the exports: never the books' own folder, which the save refuses.
const lugar = mkdtempSync(join(tmpdir(), "zelto-exportar-"));
afterAll(() => rmSync(lugar, { recursive: true, force: true }));

const MARZO: FiltrosReporte = { desde: "2025-03-01", hasta: "2025-03-31", moneda: "CRC", agrupacion: "cliente" };

describirCompras("exportación de los reportes", (pasarela) => {
  let libros: LibrosDeMarzo;
  beforeAll(async () => {
    libros = await armarLibrosDeMarzo();
  }, 60_000);

  test("cada pestaña da su texto, con los montos en unidades con dos decimales y punto", async () => {
    const csv = async (pestana: Parameters<typeof cargarReporte>[0], f: FiltrosReporte = MARZO) =>
      csvDeReporte(await cargarReporte(pestana, f));
    expect(await csv("resultados")).toBe(
      [
        "Cuenta,Monto",
        "4.1.02 Prestación de servicios,20000.00",
        "Total de ingresos,20000.00",
        "5.2.03 Alquileres,10000.00",
        "5.2.08 Suministros de oficina,5650.00",
        "Total de gastos,15650.00",
        "Resultado,4350.00",
      ].join("\n"),
    );
    expect(await csv("balance")).toBe(
      [
        "Cuenta,Monto",
        `${libros.caja.codigo} Caja,3000.00`,
        `${libros.banco.codigo} Banco,53700.00`,
        "1.1.07 IVA soportado (crédito fiscal),1300.00",
        "2.1.01 Cuentas por pagar comerciales,7650.00",
        "3.1 Capital social,48000.00",
        "Resultado acumulado,2350.00",
      ].join("\n"),
    );
    expect(await csv("flujo")).toBe(
      [
        "Concepto,Entradas,Salidas",
        "Saldo inicial,50000.00,",
        "Otros movimientos,21500.00,1500.00",
        "Pagos,0.00,11300.00",
        "Saldo final,56700.00,",
      ].join("\n"),
    );
    const comprobacion = (await csv("comprobacion")).split("\n");
    expect(comprobacion[0]).toBe("Cuenta,Debe,Haber,Saldo");
    expect(comprobacion).toContain("2.1.01 Cuentas por pagar comerciales,12000.00,17650.00,-5650.00");
    expect(comprobacion).toContain("5.4.01 Impuestos y patentes,800.00,800.00,0.00");
    expect(await csv("rentabilidad")).toBe(
      [
        "Cliente,Moneda,Ingresos,Gastos,Resultado",
        "Sin asignar,CRC,0.00,5000.00,-5000.00",
        "Aurora,CRC,0.00,10000.00,-10000.00",
      ].join("\n"),
    );
    expect(await csv("rentabilidad", { ...MARZO, agrupacion: "proyecto" })).toBe(
      ["Proyecto,Moneda,Ingresos,Gastos,Resultado", "Obra,CRC,0.00,15000.00,-15000.00"].join("\n"),
    );
    expect(csvDeReporte(null)).toBe("");
  });

  test("los encabezados y las etiquetas siguen el idioma; las palabras sin texto salen tal cual", async () => {
    aplicarIdioma("en");
    const flujo = csvDeReporte(await cargarReporte("flujo", MARZO));
    expect(flujo.split("\n")[0]).toBe("Item,Inflows,Outflows");
    expect(flujo).toContain("Payments,0.00,11300.00");
    expect(etiquetaDeOrigen("cobro_anulado")).toBe("Voided collections");
    aplicarIdioma("es");
    expect(etiquetaDeOrigen("cobro_anulado")).toBe("Cobros anulados");
    expect(etiquetaDeOrigen("algo_nuevo")).toBe("algo_nuevo");
  });

  test("el libro diario: encabezado fijo, comas y comillas protegidas, un texto que parece fórmula con apóstrofo", async () => {
    const { sentencias } = armarAsiento({
      fecha: "2025-04-02",
      descripcion: "=Pago, con coma",
      origen: "manual",
      moneda: "CRC",
      lineas: [
        { cuenta_id: "cc-5.2.04", debe_c: 150_000, haber_c: 0, detalle: 'recibo "A-1"' },
        { cuenta_id: "cc-1.1.01", debe_c: 0, haber_c: 150_000 },
      ],
    });
    await ejecutarLote(sentencias);
    const texto = await libroDiarioCsv("CRC", "2025-04-01", "2025-04-30");
    const [encabezado, primera, segunda, ...resto] = texto.split("\n");
    expect(encabezado).toBe("asiento,fecha,estado,origen,descripcion,linea,codigo,cuenta,detalle,moneda,debe,haber");
    expect(primera).toMatch(
      /^[0-9]+,2025-04-02,mayorizado,manual,"'=Pago, con coma",1,5\.2\.04,Servicios públicos,"recibo ""A-1""",CRC,1500\.00,0\.00$/,
    );
    expect(segunda).toMatch(
      /^[0-9]+,2025-04-02,mayorizado,manual,"'=Pago, con coma",2,1\.1\.01,Efectivo y equivalentes de efectivo,,CRC,0\.00,1500\.00$/,
    );
    expect(resto).toEqual([]);

    // March, in date, number and line order: the reversed entry and its mirror both count.
    const marzo = (await libroDiarioCsv("CRC", "2025-03-01", "2025-03-31")).split("\n").slice(1);
    const fechas = marzo.map((l) => l.split(",")[1]!);
    expect(fechas).toEqual([...fechas].sort());
    expect(marzo.filter((l) => l.includes(",revertido,")).length).toBeGreaterThan(0);
    expect(marzo.some((l) => l.includes(",reversa,"))).toBe(true);
    expect(marzo.some((l) => l.includes(",USD,"))).toBe(false);
  });

  test("el archivo se escribe por el diálogo nativo con la marca de orden de bytes; cancelar no escribe nada", async () => {
    expect(nombreDeExportacion("balance", "2025-01-01", "2025-03-31")).toBe(
      "velmar-zelto-balance-2025-01-01-2025-03-31.csv",
    );
    expect(nombreDelLibroDiario("2025-03-01", "2025-03-31")).toBe(
      "velmar-zelto-libro-diario-2025-03-01-2025-03-31.csv",
    );

    const reporte = await cargarReporte("resultados", MARZO);
    const ruta = join(lugar, "resultados.csv");
    await pasarela().dialogo(ruta);
    expect(await exportarReporte("resultados", reporte, MARZO)).toBe(true);
    const bytes = readFileSync(ruta);
    expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    expect(bytes.subarray(3).toString("utf8")).toBe(csvDeReporte(reporte));

    // A report still loaded from another tab is not written under this one's name.
    const vacio = join(lugar, "flujo.csv");
    await pasarela().dialogo(vacio);
    expect(await exportarReporte("flujo", reporte, MARZO)).toBe(true);
    expect(readFileSync(vacio).length).toBe(3);

    const diario = join(lugar, "diario.csv");
    await pasarela().dialogo(diario);
    expect(await exportarLibroDiario(MARZO)).toBe(true);
    expect(readFileSync(diario).subarray(3).toString("utf8")).toBe(
      await libroDiarioCsv("CRC", "2025-03-01", "2025-03-31"),
    );

    const antes = readdirSync(lugar).sort();
    await pasarela().dialogo(null);
    expect(await exportarReporte("resultados", reporte, MARZO)).toBe(false);
    expect(readdirSync(lugar).sort()).toEqual(antes);
  });
});
