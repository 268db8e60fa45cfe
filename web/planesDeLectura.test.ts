// How the engine reads what the screens show first, through the real gateway: the
// journal's newest entries, the ledger's first lines and each long list's first rows come
// in order from an index, never from a scan of a table that grows with the years nor
// from a sort of all its rows; and the sums the screens make on every visit (what is
// owed, the month's VAT) read indexes alone, never the rows of the documents, their lines
// or the expenses.
import { expect, test } from "vitest";

import { conLimite, PRIMERAS_FILAS } from "./capaDatos/porPartes";
import { consultar, type ValorJson } from "./capaDatos/sql";
import { SQL_DIARIO } from "./contabilidad/diario";
import { SQL_MONEDAS_DE_CUENTA, SQL_PRIMERAS_DEL_MAYOR } from "./contabilidad/mayor";
import { SQL_POR_COBRAR, SQL_POR_PAGAR } from "./cuentasPorCobrar/antiguedad";
import { SQL_COBROS } from "./cuentasPorCobrar/cobros";
import { SQL_GASTOS } from "./cuentasPorPagar/gastos";
import { SQL_DOCUMENTOS } from "./documentosVenta/consultas";
import { describirLibros, L, mayorizar } from "./motorContable/librosDePrueba";
import { SQL_MONEDAS_DE_ASIENTOS } from "./motorContable/lectura";
import { SQL_IVA_DOCUMENTOS, SQL_IVA_GASTOS } from "./impuestosYCambio/iva";
import { SQL_DEUDAS_DE_CLIENTES } from "./maestros/clientes";
import { SQL_FACTURAS_ATRASADAS, SQL_POR_COBRAR_EN } from "./tablero/alertas";
import { SQL_POR_PAGAR_EN } from "./tablero/panorama";

interface Caso {
  que: string;
  sql: string;
  params: ValorJson[];
  // The ordered read the plan starts with: the only scan it may hold.
  primerPaso: string;
}

const primeras = (sql: string, params: ValorJson[] = []) => {
  const [conTope, todos] = conLimite(sql, params, PRIMERAS_FILAS);
  return { sql: conTope, params: todos };
};

const CASOS: Caso[] = [
  {
    que: "el diario, sus asientos más nuevos",
    sql: SQL_DIARIO,
    params: ["CRC", 300],
    primerPaso: "SEARCH a USING INDEX zelto_asientos_moneda_fecha (moneda=?)",
  },
  {
    que: "el mayor, sus primeras líneas",
    sql: SQL_PRIMERAS_DEL_MAYOR,
    params: ["cc-1.1.01", "CRC", 200],
    primerPaso: "SEARCH s USING PRIMARY KEY (moneda=? AND cuenta_id=?)",
  },
  ...(["factura", "cotizacion", "nota_credito"] as const).map((tipo) => ({
    que: `los documentos (${tipo}), sus primeras filas`,
    ...primeras(SQL_DOCUMENTOS, [tipo]),
    primerPaso: "SEARCH d USING INDEX zelto_documentos_lista (tipo=?)",
  })),
  {
    que: "los cobros, sus primeras filas",
    ...primeras(SQL_COBROS),
    primerPaso: "SCAN co USING INDEX zelto_cobros_fecha",
  },
  {
    que: "las cuentas por cobrar, sus primeras filas",
    ...primeras(SQL_POR_COBRAR),
    primerPaso: "SEARCH d USING INDEX zelto_documentos_abiertos (tipo=? AND estado=?)",
  },
  {
    que: "los gastos, sus primeras filas",
    ...primeras(SQL_GASTOS),
    primerPaso: "SCAN g USING INDEX zelto_gastos_fecha",
  },
  {
    que: "las cuentas por pagar, sus primeras filas",
    ...primeras(SQL_POR_PAGAR),
    primerPaso: "SEARCH g USING INDEX zelto_gastos_por_pagar (estado=?)",
  },
  {
    que: "las facturas atrasadas del panorama, las primeras",
    sql: SQL_FACTURAS_ATRASADAS,
    params: ["2025-09-01", 20],
    primerPaso: "SEARCH d USING INDEX zelto_documentos_abiertos (tipo=? AND estado=? AND <expr><?)",
  },
];

interface Suma {
  que: string;
  sql: string;
  params: ValorJson[];
  // Each table it reads, as the plan names it, and the index that must hold all it
  // reads of that table.
  lecturas: Record<string, string>;
  // It groups by a value worked out from each row (the month of a date), which no index
  // orders: the groups are sorted apart, never the rows of the result.
  agrupaPorCalculo?: true;
}

const SUMAS: Suma[] = [
  {
    que: "las monedas de los libros, una por paso del índice",
    sql: SQL_MONEDAS_DE_ASIENTOS,
    params: [],
    lecturas: { zelto_asientos: "zelto_asientos_moneda_fecha", a: "zelto_asientos_moneda_fecha" },
  },
  {
    que: "el saldo de una cuenta en cada moneda, en el mayor",
    sql: SQL_MONEDAS_DE_CUENTA,
    params: ["cc-1.1.01"],
    // The daily totals are read down their own key, as the ledger's first lines are.
    lecturas: { zelto_asientos: "zelto_asientos_moneda_fecha", a: "zelto_asientos_moneda_fecha" },
  },
  {
    que: "lo que debe cada cliente",
    sql: SQL_DEUDAS_DE_CLIENTES,
    params: [],
    lecturas: { zelto_documentos: "zelto_documentos_saldos" },
  },
  {
    que: "lo que te deben y lo vencido, en el panorama",
    sql: SQL_POR_COBRAR_EN,
    params: ["CRC", "2025-09-01"],
    lecturas: { d: "zelto_documentos_saldos" },
  },
  {
    que: "lo que debés, en el panorama",
    sql: SQL_POR_PAGAR_EN,
    params: ["CRC"],
    lecturas: { zelto_gastos: "zelto_gastos_saldos" },
  },
  {
    que: "el IVA de las ventas de unos meses, línea por línea",
    sql: SQL_IVA_DOCUMENTOS,
    params: ["2024-09-01", "2025-09-30"],
    lecturas: { zelto_documentos: "zelto_documentos_fecha", l: "zelto_documento_lineas_doc" },
    agrupaPorCalculo: true,
  },
  {
    que: "el IVA de los gastos de unos meses",
    sql: SQL_IVA_GASTOS,
    params: ["2024-09-01", "2025-09-30"],
    lecturas: { zelto_gastos: "zelto_gastos_iva" },
    agrupaPorCalculo: true,
  },
];

// A step that reads a whole table, or sorts what it read. A correlated lookup under the
// first step may search, never scan.
const PROHIBIDOS = [/^SCAN /, /USE TEMP B-TREE/];

async function plan(sql: string, params: ValorJson[]): Promise<string[]> {
  const filas = await consultar<{ detail: string }>(`EXPLAIN QUERY PLAN ${sql}`, params);
  return filas.map((f) => f.detail);
}

describirLibros("planes de lectura de las pantallas", () => {
  test.each(CASOS)("$que: lee en el orden de un índice, sin recorrer ni ordenar la tabla", async (caso) => {
    // A few entries on small books: the plan must hold before the engine has any
    // statistics of the books.
    await mayorizar([L(500, 0, "cc-1.1.01"), L(0, 500, "cc-4.1.02")], { fecha: "2025-09-01" });
    await mayorizar([L(300, 0, "cc-1.1.01"), L(0, 300, "cc-4.1.02")], { fecha: "2025-09-02" });
    const pasos = await plan(caso.sql, caso.params);
    expect(pasos[0], pasos.join("\n")).toBe(caso.primerPaso);
    const malos = pasos.slice(1).filter((p) => PROHIBIDOS.some((r) => r.test(p)));
    if (PROHIBIDOS[1]!.test(pasos[0]!)) malos.unshift(pasos[0]!);
    expect(malos, pasos.join("\n")).toEqual([]);
  });

  test.each(SUMAS)("$que: suma desde sus índices, sin leer las filas ni ordenarlas", async (suma) => {
    const pasos = await plan(suma.sql, suma.params);
    for (const [tabla, indice] of Object.entries(suma.lecturas)) {
      const deLaTabla = pasos.filter((p) => p.startsWith(`SCAN ${tabla} `) || p.startsWith(`SEARCH ${tabla} `));
      expect(deLaTabla.length, pasos.join("\n")).toBeGreaterThan(0);
      // The index named whole: followed by what it searches, or alone when it is read to
      // its first entry (a min()).
      for (const p of deLaTabla) expect(p, pasos.join("\n")).toMatch(new RegExp(`USING COVERING INDEX ${indice}( |$)`));
    }
    const ordenados = pasos.filter(
      (p) => /TEMP B-TREE FOR ORDER BY/.test(p) || (!suma.agrupaPorCalculo && /TEMP B-TREE/.test(p)),
    );
    expect(ordenados, pasos.join("\n")).toEqual([]);
  });
});
