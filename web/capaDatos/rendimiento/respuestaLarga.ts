// How long a long reply takes to cross from the test host to the page: a text of about
// 9 MB like a month's journal export (lines, commas, quoted cells with accents), and one
// of the same size without escapes, each beside what the engine alone takes to write it
// (the same text measured by its length inside the query), through the real test host:
// `cd web && npm run rendimiento:respuesta`. VECES=… for another number of rounds.
import { abrirPasarela } from "../pasarela";

const LINEAS = 80_000;
// A line of about 110 bytes as the export's cells come out of the engine: numbers, a date,
// quoted cells, one with an accent and doubled quotes. The engine repeats it, which costs it
// little, so the time is the reply's.
const LINEA =
  '1234,2025-06-05,contabilizado,manual,"Pago ""n.º 80000""",5,1.1.01.80,"Caja y bancos","cuota",CRC,60000.00,0.00';
const CON_ESCAPES = `SELECT substr(replace(printf('%.*c', ${LINEAS}, 'x'), 'x', ?1), 2) AS texto`;
// The same size with neither newlines nor quotes, so nothing in the text is escaped.
const SIN_ESCAPES = `SELECT replace(printf('%.*c', ${LINEAS}, 'x'), 'x', ?1) AS texto`;

const mediana = (t: number[]) => [...t].sort((a, b) => a - b)[Math.floor(t.length / 2)] ?? 0;

async function medir(): Promise<void> {
  const veces = Number(process.env.VECES ?? 5);
  const pasarela = await abrirPasarela();
  try {
    for (const [que, sql, linea] of [
      ["con escapes", CON_ESCAPES, `\n${LINEA}`],
      ["sin escapes", SIN_ESCAPES, `;${LINEA.replaceAll('"', "")}`],
    ] as const) {
      const cuenta = `SELECT length(CAST(texto AS BLOB)) AS n FROM (${sql})`;
      const motor: number[] = [];
      const viaje: number[] = [];
      let bytes = 0;
      for (let v = 0; v < veces; v++) {
        let t = performance.now();
        const [{ n }] = (await pasarela.invocar("zelto_consultar", { sql: cuenta, params: [linea] })) as [
          { n: number },
        ];
        motor.push(performance.now() - t);
        bytes = n;
        t = performance.now();
        const filas = (await pasarela.invocar("zelto_consultar", { sql, params: [linea] })) as [{ texto: string }];
        viaje.push(performance.now() - t);
        if (Buffer.byteLength(filas[0]?.texto ?? "") !== n) throw new Error("la respuesta llegó incompleta");
      }
      const mb = bytes / 1e6;
      const [m, r] = [mediana(motor), mediana(viaje)];
      console.log(
        `Respuesta ${que}, ${mb.toFixed(1)} MB: el motor ${m.toFixed(0)} ms, de punta a punta ${r.toFixed(0)} ms ` +
          `(${(r / m).toFixed(2)}×, ${((r - m) / mb).toFixed(1)} ms por MB de más)`,
      );
    }
  } finally {
    await pasarela.cerrar();
  }
}

await medir();
