// The one road to the native side: the bridge the program puts into the page before
// any script runs, fixed when this module loads; tests put the real gateway in its place.

export interface Puente {
  invocar(comando: string, args: Record<string, unknown>): Promise<unknown>;
  alEvento(nombre: string, fn: (datos: unknown) => void): () => void;
}

declare global {
  interface Window {
    __ZELTO__?: Puente;
  }
}

let puente: Puente | null = typeof window !== "undefined" && window.__ZELTO__ ? window.__ZELTO__ : null;

export function hayPuente(): boolean {
  return puente !== null;
}

// Only tests call this: the page keeps the bridge it found at load.
export function ponerPuente(otro: Puente | null): void {
  puente = otro;
}

// Calls one native command; the reply or the rejection (a plain text) passes unchanged.
export function invocar<T = unknown>(comando: string, args: Record<string, unknown> = {}): Promise<T> {
  if (!puente) return Promise.reject(new Error("sin_nativo"));
  return puente.invocar(comando, args) as Promise<T>;
}

// Asks of the native side what is already being asked share that request: a caller
// that comes while it runs gets its answer instead of starting another (a status check
// starts an agent program twice). Kept per bridge, so a new bridge starts afresh.
const enCurso = new WeakMap<Puente, Map<string, Promise<unknown>>>();

export function invocarCompartido<T = unknown>(comando: string, args: Record<string, unknown> = {}): Promise<T> {
  if (!puente) return Promise.reject(new Error("sin_nativo"));
  let delPuente = enCurso.get(puente);
  if (!delPuente) {
    delPuente = new Map();
    enCurso.set(puente, delPuente);
  }
  const clave = `${comando} ${JSON.stringify(args)}`;
  const ya = delPuente.get(clave);
  if (ya) return ya as Promise<T>;
  const pedido = puente.invocar(comando, args);
  delPuente.set(clave, pedido);
  const soltar = () => {
    if (delPuente.get(clave) === pedido) delPuente.delete(clave);
  };
  pedido.then(soltar, soltar);
  return pedido as Promise<T>;
}

// Listens to an event the native side sends; without a bridge nothing ever arrives.
export function escucharNativo(nombre: string, fn: (datos: unknown) => void): () => void {
  if (!puente) return () => {};
  return puente.alEvento(nombre, fn);
}
