// The journal's export reads what its period needs: a small part of books of several years
// through the date index, the whole (or most of it) in one pass over the lines; and for
// every period it gives the rows the plain join gives, in the same order.
import { beforeAll, describe, expect, test } from "vitest";

import { ponerPuente } from "../capaDatos/puente";
import { consultar, ejecutarLote, type Fila, type Sentencia, type ValorJson } from "../capaDatos/sql";
import { armarAsiento, armarReversa } from "../motorContable";
import { describirLibros } from "../motorContable/librosDePrueba";
import { armarCsv, montoCsv } from "./csv";
import {
  ENCABEZADO_LIBRO_DIARIO,
  leerPorFechas,
  libroDiarioCsv,
  SQL_LIBRO_DIARIO,
  SQL_LIBRO_DIARIO_POR_FECHAS,
} from "./libroDiario";

// The journal's rows as a plain join reads them.
const DIARIO_POR_JOIN =
  "SELECT a.numero, a.fecha, a.estado, a.origen, a.descripcion, l.orden, c.codigo, c.nombre AS cuenta, " +
  "l.detalle, a.moneda, l.debe_c, l.haber_c FROM zelto_asientos a JOIN zelto_asiento_lineas l ON l.asiento_id = a.id " +
  "JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id WHERE a.estado IN ('mayorizado','revertido') " +
  "AND a.moneda = ?1 AND a.fecha BETWEEN ?2 AND ?3 ORDER BY a.fecha, a.numero, l.orden";

describe("cuándo el libro diario va por las fechas", () => {
  test.each([
    ["libros sin asientos", "2025-03-01", "2025-03-31", null, null, true],
    ["un mes de tres años", "2024-06-01", "2024-06-30", "2023-01-01", "2025-12-31", true],
    ["un período fuera de los libros", "2030-01-01", "2030-12-31", "2023-01-01", "2025-12-31", true],
    ["un octavo de los días", "2023-01-01", "2023-03-31", "2023-01-01", "2025-12-31", true],
    ["un trimestre de un año", "2023-01-01", "2023-03-31", "2023-01-01", "2023-12-31", false],
    ["un año de tres", "2024-01-01", "2024-12-31", "2023-01-01", "2025-12-31", false],
    ["todos los libros", "2023-01-01", "2025-12-31", "2023-01-01", "2025-12-31", false],
    ["más que los libros", "0000-01-01", "9999-12-31", "2023-01-01", "2025-12-31", false],
    ["un mes que es todo lo de su moneda", "2025-03-01", "2025-03-31", "2025-03-04", "2025-03-20", false],
  ])("%s: %s a %s sobre %s a %s → %s", (_caso, desde, hasta, primera, ultima, porFechas) => {
    expect(leerPorFechas(desde, hasta, primera, ultima)).toBe(porFechas);
  });
});

// Texts the CSV writes in each of its ways: plain, quoted, behind an apostrophe, both.
const RAROS = [
  "asiento",
  "=Pago, con coma",
  'recibo "A-1"',
  "uno;dos",
  "uno\ndos",
  "\tcon tabulador",
  "\rcon retorno",
  "-5 de descuento",
  "+506 8333",
  "@nota",
  "Ñandú ünï 日本",
  "a-b+c=d",
];

// The export of those rows as the page wrote it before the engine did: the same cells.
function csvDeFilas(filas: Fila[]): string {
  return armarCsv(
    ENCABEZADO_LIBRO_DIARIO,
    filas.map((l) => [
      l.numero as number,
      l.fecha as string,
      l.estado as string,
      l.origen as string,
      l.descripcion as string,
      (l.orden as number) + 1,
      l.codigo as string,
      l.cuenta as string,
      l.detalle as string | null,
      l.moneda as string,
      montoCsv(l.debe_c as number),
      montoCsv(l.haber_c as number),
    ]),
  );
}

interface Lectura {
  sql: string;
  params: ValorJson[];
  filas: Fila[];
}

describirLibros("la lectura del libro diario", (pasarela) => {
  beforeAll(async () => {
    ponerPuente(pasarela().puente);
    const cuentas = ["cc-1.1.01", "cc-1.1.02", "cc-4.1.02", "cc-5.2.03", "cc-3.1"];
    // Three years of colones, written out of date order (as entries typed late are), and
    // dollars in May 2023 only.
    const lote: Sentencia[] = [];
    const ids: string[] = [];
    for (let i = 0; i < 360; i++) {
      const dolares = i % 40 === 0;
      const mes = dolares ? 4 : (i * 17) % 36;
      const dia = String(1 + ((i * 13) % 28)).padStart(2, "0");
      const fecha = `${2023 + Math.floor(mes / 12)}-${String(1 + (mes % 12)).padStart(2, "0")}-${dia}`;
      const monto = 100 + ((i * 7919) % 50_000);
      const { id, sentencias } = armarAsiento({
        fecha,
        descripcion: RAROS[i % RAROS.length]!,
        origen: "manual",
        moneda: dolares ? "USD" : "CRC",
        lineas: [
          { cuenta_id: cuentas[i % 5]!, debe_c: monto, haber_c: 0, detalle: RAROS[(i + 3) % RAROS.length]! },
          { cuenta_id: cuentas[(i + 1) % 5]!, debe_c: 0, haber_c: monto - (i % 3) },
          ...(i % 3 === 0 ? [] : [{ cuenta_id: cuentas[(i + 2) % 5]!, debe_c: 0, haber_c: i % 3 }]),
        ],
      });
      lote.push(...sentencias);
      ids.push(id);
    }
    await ejecutarLote(lote);
    for (const id of ids.filter((_, i) => i % 11 === 4)) {
      await ejecutarLote((await armarReversa(id, "2024-12-31", "reversa", "reversa")).sentencias);
    }
  }, 60_000);

  // The journal's own read as the export sends it, and what it answered.
  async function leer(moneda: string, desde: string, hasta: string): Promise<{ csv: string; lectura: Lectura }> {
    const real = pasarela().puente;
    let lectura: Lectura | null = null;
    ponerPuente({
      alEvento: real.alEvento,
      invocar: async (comando, args) => {
        const respuesta = await real.invocar(comando, args);
        const { sql, params } = args as { sql: string; params: ValorJson[] };
        if (comando === "zelto_consultar" && sql.includes("zelto_asiento_lineas")) {
          lectura = { sql, params, filas: respuesta as Fila[] };
        }
        return respuesta;
      },
    });
    try {
      const csv = await libroDiarioCsv(moneda, desde, hasta);
      if (lectura === null) throw new Error("el libro diario no leyó sus líneas");
      return { csv, lectura };
    } finally {
      ponerPuente(real);
    }
  }

  async function plan({ sql, params }: Lectura): Promise<string[]> {
    const filas = await consultar<{ detail: string }>(`EXPLAIN QUERY PLAN ${sql}`, params);
    return filas.map((f) => f.detail);
  }

  test.each([
    ["un mes", "2024-06-01", "2024-06-30"],
    ["dos meses entre dos años", "2024-12-01", "2025-01-31"],
    ["un día", "2025-03-14", "2025-03-14"],
  ])("%s de tres años va por el índice de fechas y solo a las líneas de sus asientos", async (_caso, desde, hasta) => {
    const pasos = await plan((await leer("CRC", desde, hasta)).lectura);
    expect(
      pasos.filter((p) =>
        /^SEARCH a USING (COVERING )?INDEX zelto_asientos_moneda_fecha \(moneda=\? AND fecha>\? AND fecha<\?\)/.test(p),
      ),
      pasos.join("\n"),
    ).toHaveLength(1);
    expect(
      pasos.filter((p) => /^(SCAN|SEARCH) l\b/.test(p)),
      pasos.join("\n"),
    ).toEqual(["SEARCH l USING INDEX zelto_asiento_lineas_asiento (asiento_id=?)"]);
    expect(
      pasos.filter((p) => /^SCAN (a|zelto_asientos)\b/.test(p)),
      pasos.join("\n"),
    ).toEqual([]);
  });

  test.each([
    ["los libros enteros", "CRC", "2023-01-01", "2025-12-31"],
    ["más que los libros", "CRC", "0000-01-01", "9999-12-31"],
    ["un mes que es todo lo de su moneda", "USD", "2023-05-01", "2023-05-31"],
  ])("%s se leen en una pasada por las líneas, sin índice", async (_caso, moneda, desde, hasta) => {
    const pasos = await plan((await leer(moneda, desde, hasta)).lectura);
    expect(
      pasos.filter((p) => /^(SCAN|SEARCH) l\b/.test(p)),
      pasos.join("\n"),
    ).toEqual(["SCAN l"]);
    expect(
      pasos.filter((p) => /^(SCAN|SEARCH) [al] USING (?!AUTOMATIC)/.test(p)),
      pasos.join("\n"),
    ).toEqual([]);
  });

  test.each([
    ["un mes", "CRC", "2024-06-01", "2024-06-30"],
    ["un año", "CRC", "2024-01-01", "2024-12-31"],
    ["los libros enteros", "CRC", "0000-01-01", "9999-12-31"],
    ["un período sin asientos", "CRC", "2030-01-01", "2030-01-31"],
    ["un período antes de los libros", "CRC", "2020-01-01", "2022-12-31"],
    ["dos meses entre dos años", "CRC", "2024-12-01", "2025-01-31"],
    ["el día de las reversiones", "CRC", "2024-12-31", "2024-12-31"],
    ["los dólares", "USD", "0000-01-01", "9999-12-31"],
    ["el mes de los dólares", "USD", "2023-05-01", "2023-05-31"],
    ["un mes sin dólares", "USD", "2024-06-01", "2024-06-30"],
  ])("%s da las filas de la unión de siempre, en su orden, y su texto", async (_caso, moneda, desde, hasta) => {
    const filas = await consultar(DIARIO_POR_JOIN, [moneda, desde, hasta]);
    for (const sql of [SQL_LIBRO_DIARIO_POR_FECHAS, SQL_LIBRO_DIARIO]) {
      expect(await consultar(sql, [moneda, desde, hasta])).toEqual(filas);
    }
    const { csv } = await leer(moneda, desde, hasta);
    expect(csv).toBe(csvDeFilas(filas));
  });
});
