// Benchmark of the trial balance: the same synthetic books, grown to 20,000, 200,000 and
// 1,000,000 journal lines through the engine's own builders and the real gateway, their
// dates at random over two years or in order (FECHAS=azar, orden or azar,orden), read at
// each size through that gateway (by the reading rule, from the daily totals, and beside
// it the same sums worked out from every line) and, exported as a plain-text journal, by
// hledger and ledger; it prints the times, their ratios and the gateway's private memory,
// and asserts nothing about them beyond all of them giving the same balances.
//
//   cd web && npm run rendimiento      (ZELTO_PASARELA=… to use another test host,
//                                       LINEAS=20000,200000 for other sizes,
//                                       FECHAS=orden or azar,orden for other dates)
// The reports' benchmark (estadosFinancieros/rendimiento/reportes.ts) runs it with its own
// records added to the books and its own timings after these.
// hledger and ledger come from Debian: scripts/preparar.sh --rendimiento installs them.
import { spawnSync } from "node:child_process";
import { appendFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { performance } from "node:perf_hooks";

import { abrirPasarela } from "../../capaDatos/pasarela";
import { ponerPuente } from "../../capaDatos/puente";
import { consultar, ejecutarLote, type Sentencia } from "../../capaDatos/sql";
import { armarAsiento, type LineaAsiento } from "../asientos";
import { sumasPorCuenta, sumasPorCuentaDeLasLineas, type SumaDeCuenta } from "../lectura";
import { armarReversa } from "../reversa";
import { cuentaDeRol } from "../roles";
import { armarSubcuenta } from "../subcuentas";

const TAMANOS = "20000,200000,1000000";
const ASIENTOS_POR_LOTE = 250;
const ASIENTOS_POR_PAGINA = 5_000;
const CORRIDAS = 5;
const MONEDA = "CRC";
const HASTA = "2025-12-31";

function hay(programa: string): boolean {
  return spawnSync("sh", ["-c", 'command -v "$1"', "sh", programa], { stdio: "ignore" }).status === 0;
}

// --- synthetic books ----------------------------------------------------------------

// A fixed seed, so every run builds the same books.
export function azarDesde(semilla: number): () => number {
  let a = semilla >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
// Started again for each set of books, so each layout of dates gets the same entries.
let azar = azarDesde(20250304);
const entre = (min: number, max: number) => min + Math.floor(azar() * (max - min + 1));
const uno = <T>(lista: readonly T[]): T => lista[Math.floor(azar() * lista.length)] as T;

// How the entries' dates fall over the books' two years: at random (entries typed late,
// statements imported months after), or in order, each entry on the day of the one before
// or after it, as books kept day by day are. Where the lines of a month lie in the file
// differs between the two, and with it what reading a month costs.
export type Fechas = "azar" | "orden";
export const FECHAS: readonly Fechas[] = ["azar", "orden"];
export const NOMBRE_DE_FECHAS: Record<Fechas, string> = { azar: "fechas al azar", orden: "fechas en orden" };

const DIAS = 731;
const dia = (n: number) => new Date(Date.UTC(2024, 0, 1) + n * 86_400_000).toISOString().slice(0, 10);
const fechaAlAzar = () => dia(entre(0, DIAS - 1));

// The layouts FECHAS names (`porOmision` when it says none).
export function fechasPedidas(porOmision: string): Fechas[] {
  const pedidas = (process.env.FECHAS ?? porOmision).split(",").map((f) => f.trim());
  const malas = pedidas.filter((f) => !(FECHAS as readonly string[]).includes(f));
  if (malas.length > 0 || pedidas.length === 0) throw new Error(`FECHAS no válido: ${process.env.FECHAS}`);
  return pedidas as Fechas[];
}

export interface Cuentas {
  bancos: string[];
  gastos: string[];
  ingresos: string[];
  cxc: string;
  cxp: string;
  ivaDebito: string;
  ivaCredito: string;
  capital: string;
}

export async function armarCatalogo(): Promise<Cuentas> {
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

// The books grow in place: each size adds entries to those of the size before, and now and
// then reverses a posted entry of an earlier batch, as voids do.
export class Libros {
  lineas = 0;
  asientos = 0;
  reversiones = 0;
  private readonly mayorizados: { id: string; lineas: number }[] = [];

  // In order, the days run from the first to the last as the books grow to `hasta` lines.
  constructor(
    private readonly cuentas: Cuentas,
    private readonly fechas: Fechas = "azar",
    private readonly hasta = 0,
  ) {}

  // The random day is drawn in order too, so both layouts get the same entries.
  private fecha(): string {
    const alAzar = fechaAlAzar();
    if (this.fechas === "azar") return alAzar;
    return dia(Math.min(DIAS - 1, Math.floor((this.lineas * DIAS) / Math.max(1, this.hasta))));
  }

  async crecerHasta(meta: number): Promise<void> {
    let lote: Sentencia[] = [];
    let enLote = 0;
    // Entries of the batch being assembled: reversible only once their batch is written.
    const pendientes: { id: string; lineas: number }[] = [];
    const enviar = async () => {
      await ejecutarLote(lote);
      lote = [];
      enLote = 0;
      this.mayorizados.push(...pendientes.splice(0));
    };
    while (this.lineas < meta) {
      const faltan = meta - this.lineas;
      const m = this.mayorizados;
      const candidata = m.length > 0 && azar() < 0.02 ? m[Math.floor(azar() * m.length)] : undefined;
      if (candidata && candidata.lineas <= faltan && faltan - candidata.lineas !== 1) {
        m.splice(m.indexOf(candidata), 1);
        const r = await armarReversa(candidata.id, this.fecha(), "Reversión", "reversa", candidata.id);
        lote.push(...r.sentencias);
        this.lineas += candidata.lineas;
        this.reversiones++;
      } else {
        let n = uno([2, 2, 2, 3, 3, 3, 4, 5, 6, 8]);
        if (n > faltan || faltan - n === 1) n = faltan <= 8 ? faltan : 2;
        const { id, sentencias } = armarAsiento({
          fecha: this.fecha(),
          descripcion: `Asiento ${this.asientos + 1}`,
          origen: "manual",
          moneda: MONEDA,
          lineas: lineasAlAzar(this.cuentas, n),
        });
        lote.push(...sentencias);
        pendientes.push({ id, lineas: n });
        this.lineas += n;
      }
      this.asientos++;
      if (++enLote >= ASIENTOS_POR_LOTE) await enviar();
    }
    if (lote.length > 0) await enviar();
  }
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

// Appends the entries numbered after `desde`, a page at a time, so no reply holds the
// whole journal; answers the last number written. A reversal is a new entry with its own
// number, and both programs read the transactions in any order.
async function exportarDesde(ruta: string, desde: number): Promise<number> {
  let ultimo = desde;
  for (;;) {
    const filas = await consultar<{
      numero: number;
      fecha: string;
      descripcion: string;
      codigo: string;
      debe_c: number;
      haber_c: number;
    }>(
      "SELECT a.numero, a.fecha, a.descripcion, c.codigo, l.debe_c, l.haber_c " +
        "FROM zelto_asientos a JOIN zelto_asiento_lineas l ON l.asiento_id = a.id " +
        "JOIN zelto_cuentas_contables c ON c.id = l.cuenta_id " +
        "WHERE a.estado IN ('mayorizado','revertido') AND a.moneda = ?1 AND a.numero > ?2 AND a.numero <= ?3 " +
        "ORDER BY a.numero, l.orden",
      [MONEDA, ultimo, ultimo + ASIENTOS_POR_PAGINA],
    );
    if (filas.length === 0) return ultimo;
    const partes: string[] = [];
    let actual = -1;
    for (const f of filas) {
      if (f.numero !== actual) {
        actual = f.numero;
        partes.push(`\n${f.fecha} * (${f.numero}) ${f.descripcion}`);
      }
      partes.push(`    ${f.codigo}    ${unidades(f.debe_c - f.haber_c)} ${MONEDA}`);
    }
    appendFileSync(ruta, `${partes.join("\n")}\n`);
    ultimo = actual;
  }
}

// --- timing ---------------------------------------------------------------------------

// Wall time and CPU time of one action, in ms. The machine may be busy with other work,
// which stretches wall time but not the CPU time the programs themselves spend.
interface Tiempo {
  pared: number;
  cpu: number;
}

function mediana(ms: number[]): number {
  const o = [...ms].sort((a, b) => a - b);
  const m = Math.floor(o.length / 2);
  return o.length % 2 ? o[m]! : (o[m - 1]! + o[m]!) / 2;
}

// CPU time of a running process, all its threads summed (queries run on its workers).
function cpuDelProceso(pid: number): number {
  let ns = 0;
  for (const hilo of readdirSync(`/proc/${pid}/task`)) {
    try {
      ns += Number(readFileSync(`/proc/${pid}/task/${hilo}/schedstat`, "utf8").split(" ")[0]);
    } catch {
      // a thread that ended meanwhile
    }
  }
  return ns / 1e6;
}

// CPU time of this process's finished children (user and system clock ticks).
function cpuDeLosHijos(): number {
  const campos = readFileSync("/proc/self/stat", "utf8").split(")").pop()!.trim().split(" ");
  return ((Number(campos[13]) + Number(campos[14])) * 1000) / 100;
}

// One warm-up, then the median of the timed runs; `cpu` reads the CPU clock that the
// action advances.
async function medir(accion: () => Promise<unknown> | unknown, cpu: () => number): Promise<Tiempo> {
  await accion();
  const pared: number[] = [];
  const usada: number[] = [];
  for (let i = 0; i < CORRIDAS; i++) {
    const c0 = cpu();
    const t0 = performance.now();
    await accion();
    pared.push(performance.now() - t0);
    usada.push(cpu() - c0);
  }
  return { pared: mediana(pared), cpu: mediana(usada) };
}

// Room for a whole journal printed back (about 50 MiB at a million lines).
function correr(programa: string, args: string[]): string {
  const r = spawnSync(programa, args, { encoding: "utf8", maxBuffer: 512 * 1024 * 1024 });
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

// The test host's private memory (pages no other process shares), in MiB.
function memoriaPrivada(pid: number): number | null {
  try {
    const resumen = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
    let kib = 0;
    for (const m of resumen.matchAll(/^Private_(?:Clean|Dirty):\s+([0-9]+) kB$/gm)) kib += Number(m[1]);
    return kib / 1024;
  } catch {
    return null;
  }
}

function mib(m: number | null): string {
  return m === null ? "?" : `${m.toFixed(1)} MiB`;
}

// The program's name and version from the first line ("hledger 1.25, linux-x86_64").
function version(programa: string): string {
  const m = /^(\S+)\s+v?([0-9][^\s,]*)/.exec(correr(programa, ["--version"]));
  return m ? `${m[1]} ${m[2]}` : programa;
}

interface Medida {
  lineas: number;
  asientos: number;
  reversiones: number;
  cuentas: number;
  dias: number;
  zelto: Tiempo;
  sobreLineas: Tiempo;
  ledger: Tiempo;
  hledger: Tiempo;
  memoria: number | null;
  memoriaSobreLineas: number | null;
  // Writing the entries this size added: wall time in ms and how many.
  escritura: number;
  escritos: number;
}

async function medirTamano(
  libros: Libros,
  diario: string,
  pid: number,
  escritura: { ms: number; asientos: number },
): Promise<Medida> {
  let sumas: SumaDeCuenta[] = [];
  const zelto = await medir(
    async () => {
      sumas = await sumasPorCuenta(MONEDA, null, HASTA);
    },
    () => cpuDelProceso(pid),
  );
  // After the books were written and read as the program reads them (at the larger sizes
  // this may hold what the previous size's read of the lines left on the heap).
  const memoria = memoriaPrivada(pid);
  let deLasLineas: SumaDeCuenta[] = [];
  const sobreLineas = await medir(
    async () => {
      deLasLineas = await sumasPorCuentaDeLasLineas(MONEDA, null, HASTA);
    },
    () => cpuDelProceso(pid),
  );
  if (JSON.stringify(deLasLineas) !== JSON.stringify(sumas)) {
    throw new Error("las sumas diarias no dan lo mismo que las líneas");
  }
  // And once the lines' read, with its sorter, has run too.
  const memoriaSobreLineas = memoriaPrivada(pid);
  const debe = sumas.reduce((s, f) => s + f.debe_c, 0);
  const haber = sumas.reduce((s, f) => s + f.haber_c, 0);
  if (debe !== haber) throw new Error(`el balance de comprobación no cuadra: ${debe} contra ${haber}`);

  const netos = netosDeHledger(diario);
  const distintas = sumas.filter((f) => f.debe_c !== f.haber_c && netos.get(f.codigo) !== f.debe_c - f.haber_c);
  if (distintas.length > 0)
    throw new Error(`hledger no da los mismos saldos en ${distintas.map((f) => f.codigo).join(", ")}`);

  const hledger = await medir(() => correr("hledger", ["-f", diario, "balance"]), cpuDeLosHijos);
  const ledger = await medir(() => correr("ledger", ["-f", diario, "balance"]), cpuDeLosHijos);
  const [{ dias } = { dias: 0 }] = await consultar<{ dias: number }>(
    "SELECT count(DISTINCT fecha) AS dias FROM zelto_asientos WHERE moneda = ?1",
    [MONEDA],
  );
  return {
    lineas: libros.lineas,
    asientos: libros.asientos,
    reversiones: libros.reversiones,
    cuentas: sumas.length,
    dias,
    zelto,
    sobreLineas,
    ledger,
    hledger,
    memoria,
    memoriaSobreLineas,
    escritura: escritura.ms,
    escritos: escritura.asientos,
  };
}

function imprimir(medidas: Medida[]): void {
  const miles = (n: number) => n.toLocaleString("en-US");
  const ms = (n: number) => `${n < 100 ? n.toFixed(1) : miles(Math.round(n))} ms`;
  const veces = (a: number, b: number) => `${(a / b).toFixed(1)}×`;
  console.log("");
  console.log(
    `Balance de comprobación, mediana de ${CORRIDAS} corridas tras una de calentamiento (${version("ledger")}, ${version("hledger")}):`,
  );
  console.log("");
  console.log(
    "| líneas | asientos (reversiones) | cuentas × días | Velmar Zelto | sobre las líneas | ledger | hledger | ledger / Zelto | hledger / Zelto | ledger / sobre las líneas | memoria privada | tras leer las líneas |",
  );
  console.log("|---|---|---|---|---|---|---|---|---|---|---|---|");
  for (const m of medidas) {
    console.log(
      `| ${miles(m.lineas)} | ${miles(m.asientos)} (${miles(m.reversiones)}) | ${m.cuentas} × ${m.dias} | ` +
        `${ms(m.zelto.pared)} | ${ms(m.sobreLineas.pared)} | ${ms(m.ledger.pared)} | ${ms(m.hledger.pared)} | ` +
        `${veces(m.ledger.pared, m.zelto.pared)} | ${veces(m.hledger.pared, m.zelto.pared)} | ` +
        `${veces(m.ledger.pared, m.sobreLineas.pared)} | ${mib(m.memoria)} | ${mib(m.memoriaSobreLineas)} |`,
    );
  }
  console.log("");
  console.log(
    `Escritura de los libros por la pasarela, en lotes de ${ASIENTOS_POR_LOTE} asientos (cada tamaño suma a los del anterior):`,
  );
  console.log("");
  console.log("| hasta líneas | asientos escritos | tiempo | asientos por segundo | total hasta aquí |");
  console.log("|---|---|---|---|---|");
  let total = 0;
  for (const m of medidas) {
    total += m.escritura;
    console.log(
      `| ${miles(m.lineas)} | ${miles(m.escritos)} | ${(m.escritura / 1000).toFixed(1)} s | ` +
        `${miles(Math.round(m.escritos / (m.escritura / 1000)))} | ${(total / 1000).toFixed(1)} s |`,
    );
  }
  console.log("");
  console.log(
    "El mismo balance en tiempo de CPU (lo que cada programa gasta, sin la espera por otros procesos de la máquina):",
  );
  console.log("");
  console.log("| líneas | Velmar Zelto | sobre las líneas | ledger | hledger | ledger / Zelto | hledger / Zelto |");
  console.log("|---|---|---|---|---|---|---|");
  for (const m of medidas) {
    console.log(
      `| ${miles(m.lineas)} | ${ms(m.zelto.cpu)} | ${ms(m.sobreLineas.cpu)} | ${ms(m.ledger.cpu)} | ${ms(m.hledger.cpu)} | ` +
        `${veces(m.ledger.cpu, m.zelto.cpu)} | ${veces(m.hledger.cpu, m.zelto.cpu)} |`,
    );
  }
}

// What another benchmark adds to this one (the reports' one does): records written once
// the books reached their last size (answering how many journal lines they added), and
// timings run on those books after the trial balance.
export interface Herramientas {
  diario: string;
  moneda: string;
  fechas: Fechas;
  // A folder outside the books' own, for the files saved through the dialog, and the
  // answer to the next native file dialog.
  archivos: string;
  dialogo: (ruta: string | null) => Promise<void>;
  corridas: number;
  // One warm-up, then the median wall time of the timed runs, in ms.
  medir: (accion: () => Promise<unknown> | unknown) => Promise<number>;
  correr: (programa: string, args: string[]) => string;
  version: (programa: string) => string;
  // Net balance per account code over the whole journal, as hledger reports it.
  netos: Map<string, number>;
}

export interface Ampliacion {
  // The sizes of the books when LINEAS does not say, and their dates when FECHAS does not.
  tamanos: string;
  fechas?: string;
  escribir: () => Promise<number>;
  medir: (h: Herramientas) => Promise<void>;
}

async function principal(ampliacion?: Ampliacion): Promise<void> {
  const faltan = ["hledger", "ledger"].filter((p) => !hay(p));
  if (faltan.length > 0)
    throw new Error(`faltan ${faltan.join(" y ")}: instalalos con scripts/preparar.sh --rendimiento`);
  const tamanos = (process.env.LINEAS ?? ampliacion?.tamanos ?? TAMANOS).split(",").map((t) => Number(t.trim()));
  if (tamanos.some((t) => !Number.isInteger(t) || t < 2)) throw new Error(`LINEAS no válido: ${process.env.LINEAS}`);
  const fechas = fechasPedidas(ampliacion?.fechas ?? "azar");
  for (const f of fechas) {
    if (fechas.length > 1) console.log(`\n=== Libros con ${NOMBRE_DE_FECHAS[f]} ===`);
    await conFechas(f, tamanos, ampliacion);
  }
}

// One set of books, its dates laid out as `fechas`, on a test host of its own.
async function conFechas(fechas: Fechas, tamanos: number[], ampliacion?: Ampliacion): Promise<void> {
  azar = azarDesde(20250304);
  const carpeta = mkdtempSync(join(tmpdir(), "zelto-rendimiento-"));
  const archivos = mkdtempSync(join(tmpdir(), "zelto-rendimiento-archivos-"));
  const pasarela = await abrirPasarela(carpeta);
  ponerPuente({ invocar: pasarela.invocar, alEvento: () => () => {} });
  try {
    const pid = pasarela.pid;
    if (pid === undefined) throw new Error("la pasarela no tiene número de proceso");
    const ordenados = [...tamanos].sort((a, b) => a - b);
    const libros = new Libros(await armarCatalogo(), fechas, ordenados[ordenados.length - 1]);
    const diario = join(carpeta, "diario.journal");
    // The account types matter only to the statements the reports' benchmark times.
    writeFileSync(diario, ampliacion ? `${await directivasDeCuentas()}\n` : "");
    let exportado = 0;
    const medidas: Medida[] = [];
    for (const tamano of ordenados) {
      const t0 = performance.now();
      const antes = libros.asientos;
      await libros.crecerHasta(tamano);
      const escritura = { ms: performance.now() - t0, asientos: libros.asientos - antes };
      exportado = await exportarDesde(diario, exportado);
      console.log(
        `Libros de ${libros.lineas.toLocaleString("en-US")} líneas (${NOMBRE_DE_FECHAS[fechas]}): ` +
          `${escritura.asientos.toLocaleString("en-US")} asientos ` +
          `escritos en ${(escritura.ms / 1000).toFixed(1)} s ` +
          `(${Math.round(escritura.asientos / (escritura.ms / 1000)).toLocaleString("en-US")} por segundo); midiendo…`,
      );
      const m = await medirTamano(libros, diario, pid, escritura);
      medidas.push(m);
      console.log(
        `  Velmar Zelto ${m.zelto.pared.toFixed(1)} ms (CPU ${m.zelto.cpu.toFixed(1)}), ` +
          `sobre las líneas ${m.sobreLineas.pared.toFixed(0)} ms (CPU ${m.sobreLineas.cpu.toFixed(0)}), ledger ${m.ledger.pared.toFixed(0)} ms ` +
          `(CPU ${m.ledger.cpu.toFixed(0)}), hledger ${m.hledger.pared.toFixed(0)} ms (CPU ${m.hledger.cpu.toFixed(0)}), ` +
          `memoria privada ${mib(m.memoria)} (${mib(m.memoriaSobreLineas)} tras leer las líneas)`,
      );
    }
    imprimir(medidas);
    if (ampliacion) {
      const deOtros = await ampliacion.escribir();
      exportado = await exportarDesde(diario, exportado);
      console.log("");
      console.log(`Otros registros: ${deOtros.toLocaleString("en-US")} líneas más en los libros.`);
      await ampliacion.medir({
        diario,
        moneda: MONEDA,
        fechas,
        archivos,
        dialogo: (ruta) => pasarela.dialogo(ruta),
        corridas: CORRIDAS,
        medir: async (accion) => (await medir(accion, () => 0)).pared,
        correr,
        version,
        netos: netosDeHledger(diario),
      });
    }
  } finally {
    await pasarela.cerrar();
    rmSync(carpeta, { recursive: true, force: true });
    rmSync(archivos, { recursive: true, force: true });
  }
}

// Runs the benchmark, with another's records and timings when given.
export function correrRendimiento(ampliacion?: Ampliacion): void {
  principal(ampliacion).catch((falla: unknown) => {
    console.error(falla instanceof Error ? falla.message : String(falla));
    process.exitCode = 1;
  });
}
