// How long a typed text may be: the field says so under itself and holds the form's
// save, and the builder refuses a longer one, so nothing reaches the books cut short.
import { ErrorCodificado } from "./errores";

// Counted in characters, not UTF-16 units: an emoji is one.
export function pasaDelLargo(texto: string | null | undefined, largo: number | undefined): boolean {
  return largo !== undefined && typeof texto === "string" && [...texto].length > largo;
}

// Every text that fits its limit: [text, limit] pairs, as a form's save checks them.
export function cabenTodos(...textos: readonly (readonly [string | null | undefined, number])[]): boolean {
  return textos.every(([texto, largo]) => !pasaDelLargo(texto, largo));
}

// The builders' guard: a text past its limit stops the action before anything is sent.
export function exigirLargo(...textos: readonly (readonly [string | null | undefined, number])[]): void {
  if (!cabenTodos(...textos)) throw new ErrorCodificado("texto_fuera_de_largo");
}
