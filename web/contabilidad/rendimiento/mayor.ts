// Benchmark of the ledger and the panorama on large books, through the real gateway:
// the ledger of one busy bank account grown to 25,000 and then 120,000 lines (MAYOR=…
// for other sizes), timed for its first lines (what the screen shows at once) and for
// the whole ledger with its running balance, then the first lines of another account
// right after; then the books grown with the trial balance's seeded entries to
// 1,000,000 journal lines (PANORAMA=… for another size, PANORAMA=0 to skip), with one
// invoice and one expense for every 50 of those lines added as the reports' benchmark
// adds them (so the open invoices, the month's VAT and the alerts have documents to
// read), and the panorama's whole load timed with its any-row checks. It prints medians and checks
// the last balance; it asserts nothing about the times.
//
//   cd web && npm run rendimiento:mayor
// What the page adds on top (laying out the rows) is timed by the ledger's journey in
// the real program: LINEAS_MAYOR=120000 e2e/correr.sh build e2e/mayor.test.mjs
import { rmSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { performance } from "node:perf_hooks";

import { ajustesIniciales } from "../../capaDatos/ajustes";
import { abrirPasarela } from "../../capaDatos/pasarela";
import { ponerPuente } from "../../capaDatos/puente";
import { consultarUno } from "../../capaDatos/sql";
import { armarDocumentos } from "../../estadosFinancieros/rendimiento/documentos";
import { armarCatalogo, Libros } from "../../motorContable/rendimiento/balanza";
import { cuentaDeRol } from "../../motorContable/roles";
import { cargarPanorama, revisarEtapas } from "../../tablero/panorama";
import { libroMayor, PRIMERAS_DEL_MAYOR } from "../mayor";
import { armarCuentaConcurrida } from "./cuentaConcurrida";

const CORRIDAS = 5;
const tamanos = (process.env.MAYOR ?? "25000,120000").split(",").map(Number);
const panorama = Number(process.env.PANORAMA ?? 1_000_000);

function mediana(ms: number[]): number {
  const o = [...ms].sort((a, b) => a - b);
  const m = Math.floor(o.length / 2);
  return o.length % 2 ? o[m]! : (o[m - 1]! + o[m]!) / 2;
}

async function medir(accion: () => Promise<unknown>): Promise<number> {
  await accion();
  const veces: number[] = [];
  for (let i = 0; i < CORRIDAS; i++) {
    const t0 = performance.now();
    await accion();
    veces.push(performance.now() - t0);
  }
  return mediana(veces);
}

const ms = (x: number) => `${x.toFixed(1)} ms`;
const miles = (n: number) => n.toLocaleString("en-US");

async function principal(): Promise<void> {
  const carpeta = mkdtempSync(join(tmpdir(), "zelto-mayor-"));
  const pasarela = await abrirPasarela(carpeta);
  ponerPuente({ invocar: pasarela.invocar, alEvento: () => () => {} });
  try {
    console.log(`Libro mayor por la pasarela, mediana de ${CORRIDAS} corridas tras una de calentamiento:`);
    console.log("");
    console.log("| líneas de la cuenta | primeras líneas | el mayor entero | otra cuenta después | saldo final |");
    console.log("|---|---|---|---|---|");
    for (const lineas of tamanos) {
      const t0 = performance.now();
      const cuenta = await armarCuentaConcurrida(lineas);
      const escritura = performance.now() - t0;
      const primeras = await medir(() => libroMayor(cuenta.id, "CRC", PRIMERAS_DEL_MAYOR));
      const entero = await medir(() => libroMayor(cuenta.id, "CRC"));
      const todo = await libroMayor(cuenta.id, "CRC");
      const saldo = todo.at(-1)?.saldo_c;
      if (todo.length !== lineas || saldo !== cuenta.saldo_c)
        throw new Error(
          `el mayor dio ${todo.length} líneas y saldo ${saldo}; se esperaban ${lineas} y ${cuenta.saldo_c}`,
        );
      // Another busy account just after: the revenue account every deposit credited.
      const ventas = await cuentaDeRol("ventas_servicios");
      const otra = await medir(() => libroMayor(ventas, "CRC", PRIMERAS_DEL_MAYOR));
      console.log(
        `| ${miles(lineas)} (escrita en ${(escritura / 1000).toFixed(1)} s) | ${ms(primeras)} | ${ms(entero)} | ` +
          `${ms(otra)} | ${saldo === cuenta.saldo_c ? "exacto" : "distinto"} |`,
      );
    }
    if (panorama > 0) {
      const libros = new Libros(await armarCatalogo());
      const t0 = performance.now();
      const { n } = (await consultarUno<{ n: number }>("SELECT count(*) AS n FROM zelto_asiento_lineas")) ?? { n: 0 };
      await libros.crecerHasta(Math.max(0, panorama - n));
      const documentos = Math.round(panorama / 50);
      await armarDocumentos(documentos);
      const total = (await consultarUno<{ n: number }>("SELECT count(*) AS n FROM zelto_asiento_lineas"))?.n ?? 0;
      console.log("");
      console.log(
        `Libros de ${miles(total)} líneas, con ${miles(documentos)} facturas y ${miles(documentos)} gastos ` +
          `(escritos en ${((performance.now() - t0) / 1000).toFixed(0)} s):`,
      );
      const ajustes = { ...ajustesIniciales(), perfil: "empresa" as const, moneda: "CRC" };
      console.log(`  las cinco etapas del panorama: ${ms(await medir(() => revisarEtapas(ajustes, "2025-12-31")))}`);
      console.log(`  el panorama entero: ${ms(await medir(() => cargarPanorama(ajustes, "2025-12-31")))}`);
    }
  } finally {
    await pasarela.cerrar();
    rmSync(carpeta, { recursive: true, force: true });
  }
}

principal().catch((falla: unknown) => {
  console.error(falla instanceof Error ? falla.message : String(falla));
  process.exitCode = 1;
});
