// A client of the test host build/zelto-pasarela: starts it on a fresh data folder
// (or one given) with the in-memory keyring, speaks its one-line JSON protocol and
// opens the books. No test framework here, so benchmarks can use it too.
import { spawn, type ChildProcessWithoutNullStreams } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

import type { Puente } from "./puente";

const CARPETA_WEB = resolve(dirname(fileURLToPath(import.meta.url)), "..");

export const RUTA_PASARELA = resolve(CARPETA_WEB, process.env.ZELTO_PASARELA ?? "../build/zelto-pasarela");
export const hayPasarela = existsSync(RUTA_PASARELA);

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
  // A long reply comes in pieces, with other replies between them: a text value as its
  // parts (joined as they come, which copies nothing), any other value as parts of its
  // JSON text, read once its last line says how it ended.
  const enTrozos = new Map<number, { texto: string; json: string[] }>();
  createInterface({ input: hijo.stdout }).on("line", (linea) => {
    if (linea.trim() === "") return;
    const r = JSON.parse(linea) as {
      id: number;
      ok?: unknown;
      error?: string;
      texto?: string;
      trozo?: string;
      fin?: string;
    };
    if (typeof r.texto === "string" || typeof r.trozo === "string") {
      const partes = enTrozos.get(r.id) ?? { texto: "", json: [] };
      if (typeof r.texto === "string") partes.texto += r.texto;
      else partes.json.push(r.trozo as string);
      enTrozos.set(r.id, partes);
      return;
    }
    const p = pendientes.get(r.id);
    if (r.fin !== undefined) {
      const partes = enTrozos.get(r.id) ?? { texto: "", json: [] };
      enTrozos.delete(r.id);
      if (!p) return;
      pendientes.delete(r.id);
      const valor: unknown = partes.json.length > 0 ? JSON.parse(partes.json.join("")) : partes.texto;
      if (r.fin === "ok") p.si(valor ?? null);
      else p.no(valor);
      return;
    }
    if (!p) return;
    pendientes.delete(r.id);
    if ("error" in r) p.no(r.error);
    else p.si(r.ok ?? null);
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
