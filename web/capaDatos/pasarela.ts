// A client of the test host build/zelto-pasarela: starts it on a fresh data folder
// (or one given) with the in-memory keyring, speaks its one-line JSON protocol and
// opens the books. No test framework here, so benchmarks can use it too.
import { spawn, type ChildProcessWithoutNullStreams } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import type { Puente } from "./puente";

const CARPETA_WEB = resolve(dirname(fileURLToPath(import.meta.url)), "..");

export const RUTA_PASARELA = resolve(CARPETA_WEB, process.env.ZELTO_PASARELA ?? "../build/zelto-pasarela");
export const hayPasarela = existsSync(RUTA_PASARELA);

const NUEVA_LINEA = 0x0a;
// The header of a piece of a long reply, which the piece's bytes follow: of its JSON text
// {"id":N,"bytes":L}, of a text sent as it is {"id":N,"latin1":L} or {"id":N,"utf8":L}.
const CABEZA_DE_PIEZA = /^\{"id":(\d+),"(bytes|latin1|utf8)":(\d+)\}$/;

type Clase = "bytes" | "latin1" | "utf8";

// Which reply a line heads a piece of, of which kind, and how many bytes the piece has;
// nothing for any other line.
function cabezaDePieza(linea: Buffer): { id: number; clase: Clase; bytes: number } | null {
  if (linea.length > 48 || linea[linea.length - 1] !== 0x7d) return null;
  const m = CABEZA_DE_PIEZA.exec(linea.toString("latin1"));
  return m ? { id: Number(m[1]), clase: m[2] as Clase, bytes: Number(m[3]) } : null;
}

// A long reply's bytes, copied as they come into one area, in runs of one kind: bytes that
// are a character each (its JSON text's pieces, a text's latin1 ones) or UTF-8, each run
// from where the one before it ended.
interface Larga {
  area: Buffer;
  lleno: number;
  tramos: { utf8: boolean; hasta: number }[];
  texto: boolean;
}

// A long reply's value from its bytes: a text sent as it is, or its JSON text read. A JSON
// string without a backslash (a receipt's base64, say) is its inside as it came. Each run is
// decoded once, whole: a string for each of the pipe's blocks cost more than its bytes.
function valorDePiezas({ area, tramos, texto }: Larga): unknown {
  let desde = 0;
  const junto = tramos
    .map((t) => {
      const parte = area.toString(t.utf8 ? "utf8" : "latin1", desde, t.hasta);
      desde = t.hasta;
      return parte;
    })
    .join("");
  if (texto) return junto;
  if (junto.startsWith('"') && !junto.includes("\\")) return junto.slice(1, -1);
  return JSON.parse(junto);
}

// Room for the first long reply; an area grows to twice its size when a reply outgrows it.
const AREA_INICIAL = 1 << 20;

export interface Pasarela {
  puente: Puente;
  invocar: (comando: string, args?: Record<string, unknown>) => Promise<unknown>;
  // Queues the answer of the next native file dialog: a path, or null for a cancel.
  dialogo: (ruta: string | null) => Promise<void>;
  carpeta: string;
  // The test host's process id, for benchmarks that read its memory.
  pid: number | undefined;
  cerrar: () => Promise<void>;
}

export interface OpcionesPasarela {
  // False leaves the books closed, for a test whose own code makes the first open.
  abrir?: boolean;
  // The host's environment in place of this process's (where it looks for programs).
  entorno?: NodeJS.ProcessEnv;
  // More options for the host (short read limits, say).
  argumentos?: string[];
}

// With `carpetaDada` the data folder is the caller's and is left in place on close.
export async function abrirPasarela(carpetaDada?: string, opciones: OpcionesPasarela = {}): Promise<Pasarela> {
  const carpeta = carpetaDada ?? mkdtempSync(join(tmpdir(), "zelto-web-"));
  const hijo: ChildProcessWithoutNullStreams = spawn(
    RUTA_PASARELA,
    ["--carpeta", carpeta, "--llavero", "memoria", ...(opciones.argumentos ?? [])],
    {
      stdio: ["pipe", "pipe", "pipe"],
      ...(opciones.entorno ? { env: opciones.entorno } : {}),
    },
  );
  const pendientes = new Map<number, { si: (v: unknown) => void; no: (e: unknown) => void }>();
  let siguiente = 1;
  let errores = "";
  let terminada: string | null = null;

  hijo.stderr.setEncoding("utf8");
  hijo.stderr.on("data", (trozo: string) => {
    errores = (errores + trozo).slice(-4000);
  });
  // A long reply comes in pieces, with other replies between them. The bytes of a piece of
  // JSON text are ASCII (the host escapes every other character), and those of a text's
  // piece are one character each but where a character past U+00FF made the host send
  // UTF-8: the bytes are copied into the reply's area as they come and, when the last line
  // says how the reply ended, each run taken a byte for a character (or decoded, for UTF-8)
  // and the JSON text they make read, once. An area is kept for the next long reply, one
  // for each reply under way: copied into pages already in use, 100 MB neither wait on the
  // system for fresh memory at every block nor keep every block the pipe gave alive.
  const enTrozos = new Map<number, Larga>();
  const libres: Buffer[] = [];
  const alResponder = (r: { id: number; ok?: unknown; error?: string; fin?: string }) => {
    const p = pendientes.get(r.id);
    if (r.fin !== undefined) {
      const larga = enTrozos.get(r.id);
      enTrozos.delete(r.id);
      let valor: unknown = "";
      let fallo: string | null = null;
      if (larga) {
        try {
          if (p) valor = valorDePiezas(larga);
        } catch (e) {
          fallo = e instanceof Error ? e.message : String(e);
        }
        libres.push(larga.area);
      }
      if (!p) return;
      pendientes.delete(r.id);
      if (fallo !== null) return p.no(fallo);
      if (r.fin === "ok") p.si(valor ?? null);
      else p.no(valor);
      return;
    }
    if (!p) return;
    pendientes.delete(r.id);
    if ("error" in r) p.no(r.error);
    else p.si(r.ok ?? null);
  };
  // The piece whose bytes are coming: the reply they go to, and how many it still has.
  let pieza: { larga: Larga; quedan: number } | null = null;
  const alLeerLinea = (linea: Buffer) => {
    const cabeza = cabezaDePieza(linea);
    if (cabeza) {
      let larga = enTrozos.get(cabeza.id);
      if (!larga) {
        const area = libres.pop() ?? Buffer.allocUnsafeSlow(AREA_INICIAL);
        larga = { area, lleno: 0, tramos: [], texto: cabeza.clase !== "bytes" };
        enTrozos.set(cabeza.id, larga);
      }
      if (larga.lleno + cabeza.bytes > larga.area.length) {
        const mayor = Buffer.allocUnsafeSlow(Math.max(larga.area.length * 2, larga.lleno + cabeza.bytes));
        larga.area.copy(mayor, 0, 0, larga.lleno);
        larga.area = mayor;
      }
      const utf8 = cabeza.clase === "utf8";
      const tramo = larga.tramos[larga.tramos.length - 1];
      if (tramo?.utf8 === utf8) tramo.hasta += cabeza.bytes;
      else larga.tramos.push({ utf8, hasta: larga.lleno + cabeza.bytes });
      pieza = { larga, quedan: cabeza.bytes };
      return;
    }
    const texto = linea.toString();
    if (texto.trim() === "") return;
    alResponder(JSON.parse(texto) as { id: number; ok?: unknown; error?: string; fin?: string });
  };
  // The start of a line the pipe has not finished yet.
  let empezada: Buffer[] = [];
  hijo.stdout.on("data", (bloque: Buffer) => {
    let desde = 0;
    while (desde < bloque.length) {
      if (pieza) {
        const hasta = Math.min(bloque.length, desde + pieza.quedan);
        const { larga } = pieza;
        larga.lleno += bloque.copy(larga.area, larga.lleno, desde, hasta);
        pieza.quedan -= hasta - desde;
        desde = hasta;
        // The line feed after a piece's bytes ends an empty line, which is skipped.
        if (pieza.quedan === 0) pieza = null;
        continue;
      }
      const fin = bloque.indexOf(NUEVA_LINEA, desde);
      if (fin < 0) {
        empezada.push(bloque.subarray(desde));
        break;
      }
      const cola = bloque.subarray(desde, fin);
      alLeerLinea(empezada.length > 0 ? Buffer.concat([...empezada, cola]) : cola);
      empezada = [];
      desde = fin + 1;
    }
  });
  const fin = new Promise<void>((listo) => {
    hijo.on("close", (codigo, senal) => {
      terminada = `la pasarela terminó (${codigo ?? senal}): ${errores}`;
      for (const p of pendientes.values()) p.no(terminada);
      pendientes.clear();
      listo();
    });
  });
  hijo.on("error", (e) => {
    terminada = `no se pudo iniciar la pasarela: ${e.message}`;
    for (const p of pendientes.values()) p.no(terminada);
    pendientes.clear();
  });

  const enviar = (linea: Record<string, unknown>) =>
    new Promise<unknown>((si, no) => {
      if (terminada) return no(terminada);
      const id = siguiente++;
      pendientes.set(id, { si, no });
      hijo.stdin.write(`${JSON.stringify({ id, ...linea })}\n`);
    });
  const invocar = (comando: string, args: Record<string, unknown> = {}) => enviar({ cmd: comando, args });

  if (opciones.abrir !== false) {
    const apertura = (await invocar("zelto_abrir_base")) as { ok?: boolean; error?: string };
    if (!apertura?.ok) throw new Error(`la pasarela no abrió la base: ${JSON.stringify(apertura)} ${errores}`);
  }

  return {
    puente: { invocar, alEvento: () => () => {} },
    invocar,
    dialogo: async (ruta) => {
      await enviar({ dialogo: ruta });
    },
    carpeta,
    pid: hijo.pid,
    cerrar: async () => {
      hijo.stdin.end();
      const reloj = setTimeout(() => hijo.kill(), 5000);
      await fin;
      clearTimeout(reloj);
      if (!carpetaDada) rmSync(carpeta, { recursive: true, force: true });
    },
  };
}
