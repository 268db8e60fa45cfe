// Benchmark of the trial balance: synthetic books of 100,000 journal lines written through
// the engine's own builders and the real gateway, the trial balance query timed through
// that gateway, and the same books exported to hledger and ledger, whose balance reports
// are timed in the same run; it prints the times and their ratios, and asserts nothing
// about them. The reports' benchmark (estadosFinancieros/banco/reportes.ts) runs it with
// its own records added to the books and its own timings after these.
//
//   cd web && npm run banco            (ZELTO_PASARELA=… to use another test host,
//                                       LINEAS=… for another size)
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { performance } from "node:perf_hooks";

import { abrirPasarela } from "../../capaDatos/pasarela";
import { ponerPuente } from "../../capaDatos/puente";
import { consultar, ejecutarLote, type Sentencia } from "../../capaDatos/sql";
import { armarAsiento, type LineaAsiento } from "../asientos";
import { sumasPorCuenta } from "../lectura";
import { armarReversa } from "../reversa";
import { cuentaDeRol } from "../roles";
import { armarSubcuenta } from "../subcuentas";

const LINEAS = Number(process.env.LINEAS ?? 100_000);
const ASIENTOS_POR_LOTE = 250;
const CORRIDAS = 5;
const MONEDA = "CRC";
const HASTA = "2025-12-31";

// --- the two command-line ledgers, installed from Debian when missing ---------------

function hay(programa: string): boolean {
  return spawnSync("sh", ["-c", `command -v ${programa}`], { stdio: "ignore" }).status === 0;
}

function instalarLibrosDeTexto(): void {
  if (hay("hledger") && hay("ledger")) return;
  const raiz = typeof process.getuid === "function" && process.getuid() === 0;
  const apt = (...args: string[]) =>
    spawnSync(raiz ? "apt-get" : "sudo", raiz ? args : ["apt-get", ...args], {
      stdio: "inherit",
      env: { ...process.env, DEBIAN_FRONTEND: "noninteractive" },
    }).status === 0;
  console.log("Instalando hledger y ledger (Debian)…");
  if (!apt("install", "-y", "hledger", "ledger") && !(apt("update") && apt("install", "-y", "hledger", "ledger"))) {
    throw new Error("no se pudieron instalar hledger y ledger");
  }
}

// --- synthetic books ----------------------------------------------------------------

// A fixed seed, so every run builds the same books.
function azarDesde(semilla: number): () => number {
  let a = semilla >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const azar = azarDesde(20250304);
const entre = (min: number, max: number) => min + Math.floor(azar() * (max - min + 1));
const uno = <T>(lista: readonly T[]): T => lista[Math.floor(azar() * lista.length)] as T;

function fechaAlAzar(): string {
  const dia = new Date(Date.UTC(2024, 0, 1) + entre(0, 730) * 86_400_000);
  return dia.toISOString().slice(0, 10);
}

interface Cuentas {
  bancos: string[];
  gastos: string[];
  ingresos: string[];
  cxc: string;
  cxp: string;
  ivaDebito: string;
  ivaCredito: string;
  capital: string;
}

async function armarCatalogo(): Promise<Cuentas> {
  const lote: Sentencia[] = [];
  const nuevas = async (padre: string, cuantas: number, nombre: string, subtipo: string | null) => {
    const ids: string[] = [];
    for (let i = 1; i <= cuantas; i++) {
      const { id, sentencias } = await armarSubcuenta(padre, `${nombre} ${i}`, subtipo);
      ids.push(id);
      lote.push(...sentencias);
    }
    return ids;
  };
  const bancos = [
    ...(await nuevas(await cuentaDeRol("bancos"), 5, "Banco", "bank")),
    ...(await nuevas(await cuentaDeRol("efectivo"), 2, "Caja", "cash")),
    ...(await nuevas(await cuentaDeRol("tarjetas"), 2, "Tarjeta", "credit_card")),
  ];
  const gastos = [...(await nuevas("cc-5.4", 10, "Gasto", null)), "cc-5.2.01", "cc-5.2.03", "cc-5.2.04", "cc-5.3.01"];
  const ingresos = [
    ...(await nuevas("cc-4.2", 3, "Ingreso", null)),
    await cuentaDeRol("ventas_bienes"),
    await cuentaDeRol("ventas_servicios"),
  ];
  await ejecutarLote(lote);
  return {
    bancos,
    gastos,
    ingresos,
    cxc: await cuentaDeRol("cxc"),
    cxp: await cuentaDeRol("cxp"),
    ivaDebito: await cuentaDeRol("iva_debito"),
    ivaCredito: await cuentaDeRol("iva_credito"),
    capital: await cuentaDeRol("capital"),
  };
}

const linea = (cuenta_id: string, debe_c: number, haber_c: number): LineaAsiento => ({ cuenta_id, debe_c, haber_c });

// One entry of the usual kinds of the program, with exactly `n` lines (2 to 8).
function lineasAlAzar(c: Cuentas, n: number): LineaAsiento[] {
  const monto = entre(100, 5_000_000);
  const iva = Math.round(monto * 0.13);
  if (n === 2) {
    return uno([
      () => [linea(uno(c.bancos), monto, 0), linea(c.cxc, 0, monto)],
      () => [linea(c.cxp, monto, 0), linea(uno(c.bancos), 0, monto)],
      () => [linea(uno(c.bancos), monto, 0), linea(uno(c.ingresos), 0, monto)],
      () => [linea(uno(c.gastos), monto, 0), linea(uno(c.bancos), 0, monto)],
    ])();
  }
  if (n === 3) {
    return uno([
      () => [linea(c.cxc, monto + iva, 0), linea(uno(c.ingresos), 0, monto), linea(c.ivaDebito, 0, iva)],
      () => [linea(uno(c.gastos), monto, 0), linea(c.ivaCredito, iva, 0), linea(c.cxp, 0, monto + iva)],
    ])();
  }
  // A manual entry spread over several accounts, balanced on its last line.
  const lineas: LineaAsiento[] = [];
  let saldo = 0;
  for (let i = 0; i < n - 1; i++) {
    const m = entre(100, 1_000_000);
    const debe = azar() < 0.5;
    lineas.push(linea(uno([...c.bancos, ...c.gastos, ...c.ingresos, c.capital]), debe ? m : 0, debe ? 0 : m));
    saldo += debe ? m : -m;
  }
  if (saldo === 0) {
    lineas[0] = { ...lineas[0]!, debe_c: lineas[0]!.debe_c + 1 };
    saldo = 1;
  }
  lineas.push(linea(c.capital, saldo < 0 ? -saldo : 0, saldo > 0 ? saldo : 0));
  return lineas;
}

async function armarLibros(c: Cuentas): Promise<{ asientos: number; reversiones: number }> {
  let lineas = 0;
  let asientos = 0;
  let reversiones = 0;
  let lote: Sentencia[] = [];
  let enLote = 0;
  const mayorizados: { id: string; lineas: number }[] = [];
  // Entries of the batch being assembled: reversible only once their batch is written.
  const pendientesDeLote: { id: string; lineas: number }[] = [];
  const enviar = async () => {
    await ejecutarLote(lote);
    lote = [];
    enLote = 0;
  };
  while (lineas < LINEAS) {
    const faltan = LINEAS - lineas;
    // Now and then a posted entry of an earlier batch is reversed, as voids do.
    const candidata =
      mayorizados.length > 0 && azar() < 0.02 ? mayorizados[Math.floor(azar() * mayorizados.length)] : undefined;
    if (candidata && candidata.lineas <= faltan && faltan - candidata.lineas !== 1) {
      mayorizados.splice(mayorizados.indexOf(candidata), 1);
      const r = await armarReversa(candidata.id, fechaAlAzar(), "Reversión", "reversa", candidata.id);
      lote.push(...r.sentencias);
      lineas += candidata.lineas;
      reversiones++;
    } else {
      let n = uno([2, 2, 2, 3, 3, 3, 4, 5, 6, 8]);
      if (n > faltan || faltan - n === 1) n = faltan <= 8 ? faltan : 2;
      const { id, sentencias } = armarAsiento({
        fecha: fechaAlAzar(),
        descripcion: `Asiento ${asientos + 1}`,
        origen: "manual",
        moneda: MONEDA,
        lineas: lineasAlAzar(c, n),
      });
      lote.push(...sentencias);
      pendientesDeLote.push({ id, lineas: n });
      lineas += n;
    }
    asientos++;
    if (++enLote >= ASIENTOS_POR_LOTE) {
      await enviar();
      mayorizados.push(...pendientesDeLote.splice(0));
    }
  }
  await enviar();
  return { asientos, reversiones };
}
// --- export to the plain-text journal that hledger and ledger both read --------------

function unidades(centimos: number): string {
  const a = Math.abs(centimos);
  return `${centimos < 0 ? "-" : ""}${Math.floor(a / 100)}.${String(a % 100).padStart(2, "0")}`;
}

// hledger's account directives: its statements choose their accounts by type, and its
// cash flow takes the bank and cash accounts (type Cash), not the cards.
async function directivasDeCuentas(): Promise<string> {
  const tipos: Record<string, string> = { activo: "A", pasivo: "L", patrimonio: "E", ingreso: "R", gasto: "X" };
  const cuentas = await consultar<{ codigo: string; tipo: string; subtipo: string | null }>(
    "SELECT codigo, tipo, subtipo FROM zelto_cuentas_contables ORDER BY codigo",
  );
  return cuentas
    .filter((c) => tipos[c.tipo])
    .map((c) => `account ${c.codigo}  ; type: ${c.subtipo === "cash" || c.subtipo === "bank" ? "C" : tipos[c.tipo]}`)
    .join("\n");
}

async function exportarDiario(ruta: string): Promise<void> {
  const filas = await consultar<{
    numero: number;
    fecha: string;
    descripcion: string;
    codigo: string;
    debe_c: number;
    haber_c: number;
    asiento_id: string;
  }>(
    "SELECT a.id AS asiento_id, a.numero, a.fecha, a.descripcion, c.codigo, l.debe_c, l.haber_c " +
      "FROM zelto_asiento_lineas l JOIN zelto_asientos a ON a.id = l.asiento_id " +
      "JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id " +
      "WHERE a.estado IN ('mayorizado','revertido') AND a.moneda = ?1 ORDER BY a.fecha, a.numero, l.orden",
    [MONEDA],
  );
  const partes: string[] = [];
  let actual = "";
  for (const f of filas) {
    if (f.asiento_id !== actual) {
      actual = f.asiento_id;
      partes.push(`\n${f.fecha} * (${f.numero}) ${f.descripcion}`);
    }
    partes.push(`    ${f.codigo}    ${unidades(f.debe_c - f.haber_c)} ${MONEDA}`);
  }
  writeFileSync(ruta, `${await directivasDeCuentas()}\n${partes.join("\n")}\n`);
}

// --- timing ---------------------------------------------------------------------------

function mediana(ms: number[]): number {
  const o = [...ms].sort((a, b) => a - b);
  const m = Math.floor(o.length / 2);
  return o.length % 2 ? o[m]! : (o[m - 1]! + o[m]!) / 2;
}

// One warm-up, then the median of the timed runs.
async function medir(accion: () => Promise<unknown> | unknown): Promise<number> {
  await accion();
  const ms: number[] = [];
  for (let i = 0; i < CORRIDAS; i++) {
    const t0 = performance.now();
    await accion();
    ms.push(performance.now() - t0);
  }
  return mediana(ms);
}

function correr(programa: string, args: string[]): string {
  const r = spawnSync(programa, args, { encoding: "utf8", maxBuffer: 64 * 1024 * 1024 });
  if (r.status !== 0) throw new Error(`${programa} falló: ${r.stderr}`);
  return r.stdout;
}

// Net balance per account code as hledger reports it, to check the export says the same.
function netosDeHledger(diario: string): Map<string, number> {
  const netos = new Map<string, number>();
  for (const renglon of correr("hledger", ["-f", diario, "balance", "--flat", "-N", "-O", "csv"])
    .split("\n")
    .slice(1)) {
    const m = /^"([^"]+)","(-?)([0-9]+)(?:\.([0-9]{1,2}))? CRC"$/.exec(renglon.trim());
    if (m) netos.set(m[1]!, (m[2] ? -1 : 1) * (Number(m[3]) * 100 + Number((m[4] ?? "").padEnd(2, "0"))));
  }
  return netos;
}

// What another benchmark adds to this one: records written after the journal entries
// (answering how many journal lines they added), and timings run on the same books once
// the trial balance is timed.
export interface Herramientas {
  diario: string;
  moneda: string;
  corridas: number;
  medir: (accion: () => Promise<unknown> | unknown) => Promise<number>;
  correr: (programa: string, args: string[]) => string;
  version: (programa: string) => string;
  // Net balance per account code over the whole journal, as hledger reports it.
  netos: Map<string, number>;
}

export interface Ampliacion {
  escribir: () => Promise<number>;
  medir: (h: Herramientas) => Promise<void>;
}

export async function principal(ampliacion?: Ampliacion): Promise<void> {
  instalarLibrosDeTexto();
  const carpeta = mkdtempSync(join(tmpdir(), "zelto-banco-"));
  const pasarela = await abrirPasarela(carpeta);
  ponerPuente({ invocar: pasarela.invocar, alEvento: () => () => {} });
  try {
    const t0 = performance.now();
    const cuentas = await armarCatalogo();
    const { asientos, reversiones } = await armarLibros(cuentas);
    const deOtros = (await ampliacion?.escribir()) ?? 0;
    const escritura = performance.now() - t0;
    const [{ lineas } = { lineas: 0 }] = await consultar<{ lineas: number }>(
      "SELECT count(*) AS lineas FROM zelto_asiento_lineas",
    );
    console.log(
      `Libros: ${lineas} líneas, ${asientos} asientos (${reversiones} reversiones) y ${deOtros} líneas de otros registros, ` +
        `escritos en ${(escritura / 1000).toFixed(1)} s.`,
    );

    let sumas = await sumasPorCuenta(MONEDA, null, HASTA);
    const msZelto = await medir(async () => {
      sumas = await sumasPorCuenta(MONEDA, null, HASTA);
    });
    const debe = sumas.reduce((s, f) => s + f.debe_c, 0);
    const haber = sumas.reduce((s, f) => s + f.haber_c, 0);
    if (debe !== haber) throw new Error(`el balance de comprobación no cuadra: ${debe} contra ${haber}`);

    const diario = join(carpeta, "diario.journal");
    await exportarDiario(diario);
    const netos = netosDeHledger(diario);
    const distintas = sumas.filter((f) => f.debe_c !== f.haber_c && netos.get(f.codigo) !== f.debe_c - f.haber_c);
    if (distintas.length > 0)
      throw new Error(`hledger no da los mismos saldos en ${distintas.map((f) => f.codigo).join(", ")}`);

    const msHledger = await medir(() => correr("hledger", ["-f", diario, "balance"]));
    const msLedger = await medir(() => correr("ledger", ["-f", diario, "balance"]));
    // The program's name and version from the first line ("hledger 1.25, linux-x86_64").
    const version = (p: string) => {
      const m = /^(\S+)\s+v?([0-9][^\s,]*)/.exec(correr(p, ["--version"]));
      return m ? `${m[1]} ${m[2]}` : p;
    };

    const fila = (que: string, ms: number) => `  ${que.padEnd(56)} ${ms.toFixed(1).padStart(9)} ms`;
    console.log(`Balance de comprobación, mediana de ${CORRIDAS} corridas tras una de calentamiento:`);
    console.log(fila(`Velmar Zelto (consulta por la pasarela, ${sumas.length} cuentas)`, msZelto));
    console.log(fila(`${version("hledger")} balance`, msHledger));
    console.log(fila(`${version("ledger")} balance`, msLedger));
    console.log(
      "Proporciones (cuántas veces el tiempo de Velmar Zelto; hledger y ledger leen el diario en cada corrida):",
    );
    console.log(`  hledger / Velmar Zelto = ${(msHledger / msZelto).toFixed(2)}`);
    console.log(`  ledger / Velmar Zelto  = ${(msLedger / msZelto).toFixed(2)}`);
    await ampliacion?.medir({ diario, moneda: MONEDA, corridas: CORRIDAS, medir, correr, version, netos });
  } finally {
    await pasarela.cerrar();
    rmSync(carpeta, { recursive: true, force: true });
  }
}

export function correrBanco(ampliacion?: Ampliacion): void {
  principal(ampliacion).catch((falla: unknown) => {
    console.error(falla instanceof Error ? falla.message : String(falla));
    process.exitCode = 1;
  });
}
