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
const COMILLA = Buffer.from('"');
// A piece of a long reply as the host writes it: {"id":N,"texto":"…"} or {"id":N,"trozo":"…"}.
const CABEZA_DE_PIEZA = /^\{"id":(\d+),"(texto|trozo)":"/;

// Which reply a line is a piece of, of which kind, and where its quoted inside begins;
// nothing for any other line.
function cabezaDePieza(linea: Buffer): { id: number; json: boolean; desde: number } | null {
  if (linea.length < 2 || linea[linea.length - 2] !== 0x22 || linea[linea.length - 1] !== 0x7d) return null;
  const m = CABEZA_DE_PIEZA.exec(linea.toString("latin1", 0, Math.min(linea.length, 40)));
  if (!m) return null;
  return { id: Number(m[1]), json: m[2] === "trozo", desde: m[0].length };
}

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
  // A long reply comes in pieces, with other replies between them. The pieces are kept as
  // the bytes they came in, text parts and the insides of the JSON text's quoted parts
  // alike, and read once, when the last line says how the reply ended: a text value is
  // those bytes, any other value the JSON text they spell. Splitting, decoding and parsing
  // each piece of a long reply on its own cost several times the host's time to write it.
  const enTrozos = new Map<number, { partes: Buffer[]; json: boolean }>();
  const alResponder = (r: { id: number; ok?: unknown; error?: string; fin?: string }) => {
    const p = pendientes.get(r.id);
    if (r.fin !== undefined) {
      const partes = enTrozos.get(r.id);
      enTrozos.delete(r.id);
      if (!p) return;
      pendientes.delete(r.id);
      let valor: unknown = "";
      try {
        if (partes?.json)
          valor = JSON.parse(JSON.parse(Buffer.concat([COMILLA, ...partes.partes, COMILLA]).toString()));
        else if (partes) valor = Buffer.concat(partes.partes).toString();
      } catch (e) {
        return p.no(e instanceof Error ? e.message : String(e));
      }
      if (r.fin === "ok") p.si(valor ?? null);
      else p.no(valor);
      return;
    }
    if (!p) return;
    pendientes.delete(r.id);
    if ("error" in r) p.no(r.error);
    else p.si(r.ok ?? null);
  };
  const alLeerLinea = (linea: Buffer) => {
    const pieza = cabezaDePieza(linea);
    if (pieza) {
      const partes = enTrozos.get(pieza.id) ?? { partes: [], json: pieza.json };
      partes.partes.push(linea.subarray(pieza.desde, linea.length - 2));
      enTrozos.set(pieza.id, partes);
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
    for (let fin = bloque.indexOf(NUEVA_LINEA); fin >= 0; fin = bloque.indexOf(NUEVA_LINEA, desde)) {
      const cola = bloque.subarray(desde, fin);
      alLeerLinea(empezada.length > 0 ? Buffer.concat([...empezada, cola]) : cola);
      empezada = [];
      desde = fin + 1;
    }
    if (desde < bloque.length) empezada.push(bloque.subarray(desde));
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
