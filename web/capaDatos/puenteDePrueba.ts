// A stand-in bridge for tests of screens and flows whose native side cannot run here
// (the updater, the self-test probe): it records every call and answers from a table.
import { vi } from "vitest";

import { ponerPuente, type Puente } from "./puente";

export type Respuesta = unknown | ((args: Record<string, unknown>) => unknown);

export interface PuenteDePrueba {
  llamadas: { comando: string; args: Record<string, unknown> }[];
  llamadasA: (comando: string) => Record<string, unknown>[];
  emitir: (nombre: string, datos: unknown) => void;
}

// Each answer is a value, a function of the arguments, or a thrown text (a rejection).
export function ponerPuenteDePrueba(respuestas: Record<string, Respuesta>): PuenteDePrueba {
  const llamadas: PuenteDePrueba["llamadas"] = [];
  const oyentes = new Map<string, Set<(d: unknown) => void>>();
  const puente: Puente = {
    invocar: vi.fn(async (comando: string, args: Record<string, unknown>) => {
      llamadas.push({ comando, args });
      if (!(comando in respuestas)) throw `Command ${comando} not found`;
      const r = respuestas[comando];
      return typeof r === "function" ? await (r as (a: Record<string, unknown>) => unknown)(args) : r;
    }),
    alEvento(nombre, fn) {
      const lista = oyentes.get(nombre) ?? new Set();
      lista.add(fn);
      oyentes.set(nombre, lista);
      return () => lista.delete(fn);
    },
  };
  ponerPuente(puente);
  return {
    llamadas,
    llamadasA: (comando) => llamadas.filter((l) => l.comando === comando).map((l) => l.args),
    emitir: (nombre, datos) => oyentes.get(nombre)?.forEach((fn) => fn(datos)),
  };
}

// Answers that hand the named commands on to another bridge, as a screen test does with
// the database commands and the real gateway: the SQL runs for real, and the calls are
// still recorded (and, through `antes`, can be held or refused) here.
export function reenviar(
  otro: Puente,
  comandos: readonly string[],
  antes?: (comando: string, args: Record<string, unknown>) => unknown,
): Record<string, Respuesta> {
  return Object.fromEntries(
    comandos.map((comando) => [
      comando,
      async (args: Record<string, unknown>) => {
        await antes?.(comando, args);
        return otro.invocar(comando, args);
      },
    ]),
  );
}
