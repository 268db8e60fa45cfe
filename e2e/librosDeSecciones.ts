// Writes into the running program's books those of a busy decade: FACTURAS invoices and
// GASTOS expenses (40,000 each unless told) over the ten years up to today, none of them
// collected or paid, and the trial-balance benchmark's seeded entries until the books hold
// ASIENTOS posted entries (120,000 unless told, the documents' own included). The
// builders run on the test host (build/zelto-pasarela) over books as fresh as the
// program's, which answers their reads at once; every batch they write there goes on to
// the program, many in one call, so both books end the same. Prints what it wrote as one
// JSON line. The sections' benchmark (e2e/secciones.mjs) uses it.
//   ZELTO_WEBDRIVER=… ZELTO_SESION=… ZELTO_PASARELA=… vite-node e2e/librosDeSecciones.ts
import { rmSync } from "node:fs";

import { diasEntre, fechaDeHoy, inicioMes, sumarDias } from "../web/capaDatos/fechas";
import { abrirPasarela } from "../web/capaDatos/pasarela";
import { ponerPuente } from "../web/capaDatos/puente";
import { consultarUno } from "../web/capaDatos/sql";
import { armarDocumentos } from "../web/estadosFinancieros/rendimiento/documentos";
import { armarCatalogo, Libros } from "../web/motorContable/rendimiento/balanza";
import { invocarEnElPrograma } from "./puenteRemoto";

const numero = (nombre: string, siNo: number) => {
  const n = Number(process.env[nombre] ?? siNo);
  if (!Number.isInteger(n) || n < 0) throw new Error(`${nombre} no válido: ${process.env[nombre]}`);
  return n;
};
const FACTURAS = numero("FACTURAS", 40_000);
const GASTOS = numero("GASTOS", 40_000);
const ASIENTOS = numero("ASIENTOS", 120_000);
// What one call to the program carries at most (its limit is far above).
const BYTES_POR_LLAMADA = 4 * 1024 * 1024;

const programa = invocarEnElPrograma();
const pasarela = await abrirPasarela();
let pendiente: unknown[] = [];
let bytes = 0;
let llamadas = 0;
// One call in flight while the test host goes on with the next batches.
let enCurso: Promise<void> = Promise.resolve();
const enviar = async () => {
  if (pendiente.length === 0) return;
  const lote = pendiente;
  pendiente = [];
  bytes = 0;
  await enCurso;
  enCurso = programa("zelto_ejecutar", { lote }).then(() => {
    llamadas++;
  });
};
ponerPuente({
  alEvento: () => () => {},
  invocar: async (comando, args) => {
    const r = await pasarela.invocar(comando, args);
    if (comando === "zelto_ejecutar") {
      const lote = (args as { lote: unknown[] }).lote;
      pendiente.push(...lote);
      bytes += JSON.stringify(lote).length;
      if (bytes >= BYTES_POR_LLAMADA) await enviar();
    }
    return r;
  },
});

const contar = async (sql: string) => (await consultarUno<{ n: number }>(sql))?.n ?? 0;
try {
  const t0 = Date.now();
  const hoy = fechaDeHoy();
  const desde = inicioMes(sumarDias(hoy, -3652));
  await armarDocumentos(FACTURAS, GASTOS, { desde, dias: diasEntre(desde, hoy) + 1 });
  const libros = new Libros(await armarCatalogo());
  const posteados = "SELECT count(*) AS n FROM zelto_asientos WHERE estado IN ('mayorizado','revertido')";
  for (let faltan = ASIENTOS - (await contar(posteados)); faltan > 0; faltan = ASIENTOS - (await contar(posteados))) {
    // About three lines an entry: grow by fewer lines than entries missing, then look again.
    await libros.crecerHasta(libros.lineas + Math.max(2, faltan * 2));
  }
  await enviar();
  await enCurso;
  const deLaPasarela = await contar(posteados);
  ponerPuente({ invocar: (c, a) => programa(c, a), alEvento: () => () => {} });
  const resumen = {
    facturas: await contar("SELECT count(*) AS n FROM zelto_documentos WHERE tipo = 'factura' AND estado = 'emitida'"),
    gastos: await contar("SELECT count(*) AS n FROM zelto_gastos"),
    asientos: await contar(posteados),
    lineas: await contar("SELECT count(*) AS n FROM zelto_asiento_lineas"),
    llamadas,
    segundos: Math.round((Date.now() - t0) / 1000),
  };
  if (resumen.asientos !== deLaPasarela)
    throw new Error(`el programa tiene ${resumen.asientos} asientos y la pasarela ${deLaPasarela}`);
  console.log(JSON.stringify(resumen));
} finally {
  await pasarela.cerrar();
  rmSync(pasarela.carpeta, { recursive: true, force: true });
}
