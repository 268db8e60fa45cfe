// Test helper: starts the real native gateway (the test host zelto-pasarela) on a fresh
// data folder and routes `invocar` to it, so the interface's SQL runs through the real
// policy, triggers and value mapping. One JSON object per line each way; replies may
// come out of order and are matched by id.
import { spawn, type ChildProcessWithoutNullStreams } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

import { afterAll, beforeAll, beforeEach, describe } from "vitest";

import { ponerPuente, type Puente } from "./puente";

const CARPETA_WEB = resolve(dirname(fileURLToPath(import.meta.url)), "..");

export const RUTA_PASARELA = resolve(CARPETA_WEB, process.env.ZELTO_PASARELA ?? "../build/zelto-pasarela");
export const hayPasarela = existsSync(RUTA_PASARELA);

export interface Pasarela {
  puente: Puente;
  invocar: (comando: string, args?: Record<string, unknown>) => Promise<unknown>;
  carpeta: string;
  cerrar: () => Promise<void>;
}

export async function abrirPasarela(): Promise<Pasarela> {
  const carpeta = mkdtempSync(join(tmpdir(), "zelto-web-"));
  const hijo: ChildProcessWithoutNullStreams = spawn(RUTA_PASARELA, ["--carpeta", carpeta, "--llavero", "memoria"], {
    stdio: ["pipe", "pipe", "pipe"],
  });
  const pendientes = new Map<number, { si: (v: unknown) => void; no: (e: unknown) => void }>();
  let siguiente = 1;
  let errores = "";
  let terminada: string | null = null;

  hijo.stderr.setEncoding("utf8");
  hijo.stderr.on("data", (trozo: string) => {
    errores = (errores + trozo).slice(-4000);
  });
  createInterface({ input: hijo.stdout }).on("line", (linea) => {
    if (linea.trim() === "") return;
    const r = JSON.parse(linea) as { id: number; ok?: unknown; error?: string };
    const p = pendientes.get(r.id);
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

  const invocar = (comando: string, args: Record<string, unknown> = {}) =>
    new Promise<unknown>((si, no) => {
      if (terminada) return no(terminada);
      const id = siguiente++;
      pendientes.set(id, { si, no });
      hijo.stdin.write(`${JSON.stringify({ id, cmd: comando, args })}\n`);
    });

  const apertura = (await invocar("zelto_abrir_base")) as { ok?: boolean; error?: string };
  if (!apertura?.ok) throw new Error(`la pasarela no abrió la base: ${JSON.stringify(apertura)} ${errores}`);

  return {
    puente: { invocar, alEvento: () => () => {} },
    invocar,
    carpeta,
    cerrar: async () => {
      hijo.stdin.end();
      const reloj = setTimeout(() => hijo.kill(), 5000);
      await fin;
      clearTimeout(reloj);
      rmSync(carpeta, { recursive: true, force: true });
    },
  };
}

// A group of tests against the real gateway, each file on a fresh data folder. Without
// the binary the group is skipped, and its name says why.
export function describirConPasarela(nombre: string, cuerpo: (pasarela: () => Pasarela) => void): void {
  const motivo = `no existe ${RUTA_PASARELA}; construí el programa o fijá ZELTO_PASARELA`;
  if (!hayPasarela) console.warn(`Se omite «${nombre}»: ${motivo}`);
  const titulo = hayPasarela ? nombre : `${nombre} (omitido: ${motivo})`;
  describe.skipIf(!hayPasarela)(titulo, () => {
    let pasarela: Pasarela | null = null;
    beforeAll(async () => {
      pasarela = await abrirPasarela();
    }, 30_000);
    afterAll(async () => {
      await pasarela?.cerrar();
    });
    beforeEach(() => {
      ponerPuente(pasarela!.puente);
    });
    cuerpo(() => pasarela!);
  });
}
