// The journal's export, read and written by the native side: for every period it gives the
// rows the plain join gives, in the same order, each cell as the page's CSV writer writes
// it; and the file saved through the native dialog holds the same text behind the
// byte-order mark of a CSV file.
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { afterAll, beforeAll, expect, test } from "vitest";

import { ponerPuente } from "../capaDatos/puente";
import { consultar, ejecutarLote, type Fila, type Sentencia } from "../capaDatos/sql";
import { armarAsiento, armarReversa } from "../motorContable";
import { describirLibros } from "../motorContable/librosDePrueba";
import { armarCsv, montoCsv } from "./csv";
import { exportarLibroDiario } from "./exportar";
import { ENCABEZADO_LIBRO_DIARIO, libroDiarioCsv } from "./libroDiario";

// The journal's rows as a plain join reads them.
const DIARIO_POR_JOIN =
  "SELECT a.numero, a.fecha, a.estado, a.origen, a.descripcion, l.orden, c.codigo, c.nombre AS cuenta, " +
  "l.detalle, a.moneda, l.debe_c, l.haber_c FROM zelto_asientos a JOIN zelto_asiento_lineas l ON l.asiento_id = a.id " +
  "JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id WHERE a.estado IN ('mayorizado','revertido') " +
  "AND a.moneda = ?1 AND a.fecha BETWEEN ?2 AND ?3 ORDER BY a.fecha, a.numero, l.orden";

// Where the person saves the files: never the books' own folder, which the save refuses.
const lugar = mkdtempSync(join(tmpdir(), "zelto-libro-diario-"));
afterAll(() => rmSync(lugar, { recursive: true, force: true }));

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

// The export of those rows as the page's CSV writer writes them.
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
  ])(
    "%s da las filas de la unión de siempre, en su orden, en su texto y en su archivo",
    async (_caso, moneda, desde, hasta) => {
      const esperado = csvDeFilas(await consultar(DIARIO_POR_JOIN, [moneda, desde, hasta]));
      expect(await libroDiarioCsv(moneda, desde, hasta)).toBe(esperado);
      const ruta = join(lugar, `${moneda}-${desde}-${hasta}.csv`);
      await pasarela().dialogo(ruta);
      expect(await exportarLibroDiario({ moneda, desde, hasta })).toBe(true);
      const bytes = readFileSync(ruta);
      expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
      expect(bytes.subarray(3).toString("utf8")).toBe(esperado);
    },
  );
});
