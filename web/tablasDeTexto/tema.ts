// The light and dark themes: the choice at start, its place on the document root and
// in local storage.

export type Tema = "light" | "dark";
export const CLAVE_TEMA = "velmar_zelto_tema";

export function temaInicial(): Tema {
  let guardado: string | null;
  try {
    guardado = window.localStorage.getItem(CLAVE_TEMA);
  } catch {
    guardado = null;
  }
  if (guardado === "light" || guardado === "dark") return guardado;
  const oscuro = typeof window.matchMedia === "function" && window.matchMedia("(prefers-color-scheme: dark)").matches;
  return oscuro ? "dark" : "light";
}

export function aplicarTema(tema: Tema): void {
  document.documentElement.setAttribute("data-theme", tema);
}

export function temaAplicado(): Tema {
  return document.documentElement.getAttribute("data-theme") === "dark" ? "dark" : "light";
}

export function guardarTema(tema: Tema): void {
  try {
    window.localStorage.setItem(CLAVE_TEMA, tema);
  } catch {
    // A full or disabled storage only means the choice is not remembered.
  }
}
