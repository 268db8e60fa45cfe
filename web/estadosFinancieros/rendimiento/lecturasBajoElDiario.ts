// How long a small read and a small batch take while the whole journal's text is being
// read and written (on several of the read connections at once),
// through the real test host, on the ledger benchmark's synthetic books grown to 1,000,000
// journal lines (LINEAS=… for another size, VUELTAS=… for another number of rounds). It
// prints the times; run it with ZELTO_PASARELA=… against another build to compare.
//
//   cd web && npm run rendimiento:lecturas
import { performance } from "node:perf_hooks";

import { abrirPasarela } from "../../capaDatos/pasarela";
import { ponerPuente } from "../../capaDatos/puente";
import { armarCatalogo, Libros } from "../../motorContable/rendimiento/balanza";

const LINEAS = Number(process.env.LINEAS ?? 1_000_000);
const VUELTAS = Number(process.env.VUELTAS ?? 5);
const PEQUENA = "SELECT count(*) AS n FROM zelto_cuentas_contables";
const ESCRITURA =
  "INSERT INTO zelto_ajustes (clave, valor) VALUES ('rendimiento_lecturas', ?1) " +
  "ON CONFLICT(clave) DO UPDATE SET valor = excluded.valor";

const mediana = (t: number[]) => [...t].sort((a, b) => a - b)[Math.floor(t.length / 2)] ?? 0;
const ms = (x: number) => `${x.toFixed(1)} ms`;
const esperar = (n: number) => new Promise((listo) => setTimeout(listo, n));

const pasarela = await abrirPasarela();
ponerPuente(pasarela.puente);
try {
  const inicio = performance.now();
  const libros = new Libros(await armarCatalogo());
  await libros.crecerHasta(LINEAS);
  console.log(`Libros de ${libros.lineas} líneas escritos en ${((performance.now() - inicio) / 1000).toFixed(0)} s`);

  const medir = async (paso: () => Promise<unknown>) => {
    const t = performance.now();
    await paso();
    return performance.now() - t;
  };
  const leer = () => pasarela.invocar("zelto_consultar", { sql: PEQUENA, params: [] });
  const escribir = (n: number) =>
    pasarela.invocar("zelto_ejecutar", { lote: [{ sql: ESCRITURA, params: [String(n)] }] });

  const solas: number[] = [];
  for (let i = 0; i < 20; i++) solas.push(await medir(leer));
  const diarios: number[] = [];
  const lecturas: number[] = [];
  const escrituras: number[] = [];
  let filas = 0;
  let antesDelDiario = 0;
  for (let v = 0; v < VUELTAS; v++) {
    let listo = false;
    const t = performance.now();
    const diario = pasarela
      .invocar("zelto_libro_diario", { moneda: "CRC", desde: "0000-01-01", hasta: "9999-12-31" })
      .then((r) => {
        listo = true;
        diarios.push(performance.now() - t);
        filas = (r as string).split("\n").length - 1;
      });
    // The journal's read is under way before the small read and batch are sent, together.
    await esperar(200);
    const [lectura, escritura] = await Promise.all([medir(leer), medir(() => escribir(v))]);
    lecturas.push(lectura);
    escrituras.push(escritura);
    if (!listo) antesDelDiario++;
    await diario;
  }
  console.log(`Diario entero (${filas} líneas): mediana ${ms(mediana(diarios))}`);
  console.log(`Lectura pequeña sola: mediana ${ms(mediana(solas))}`);
  console.log(
    `Lectura pequeña durante el diario: mediana ${ms(mediana(lecturas))}, máximo ${ms(Math.max(...lecturas))}`,
  );
  console.log(
    `Lote pequeño durante el diario: mediana ${ms(mediana(escrituras))}, máximo ${ms(Math.max(...escrituras))}`,
  );
  console.log(`Ambas respondieron antes que el diario en ${antesDelDiario} de ${VUELTAS} vueltas`);
} finally {
  await pasarela.cerrar();
}
