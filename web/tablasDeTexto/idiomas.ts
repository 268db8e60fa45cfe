// The six interface languages, how one is chosen when the page loads, and where the
// choice is kept between starts.

export const idiomas = ["es", "es-ES", "en", "it", "fr", "zh"] as const;
export type Idioma = (typeof idiomas)[number];

export const nombresIdioma: Record<Idioma, string> = {
  es: "Español (vos)",
  "es-ES": "Español (tú)",
  en: "English",
  it: "Italiano",
  fr: "Français",
  zh: "中文",
};

export const localeDeIdioma: Record<Idioma, string> = {
  es: "es-CR",
  "es-ES": "es-ES",
  en: "en-US",
  it: "it-IT",
  fr: "fr-FR",
  zh: "zh-CN",
};

// How the assistant is told which language to answer in.
export const idiomaDeRespuesta: Record<Idioma, string> = {
  es: "español de Costa Rica, con voseo",
  "es-ES": "español de España, con tuteo",
  en: "English",
  it: "italiano",
  fr: "français",
  zh: "简体中文",
};

export const CLAVE_IDIOMA = "velmar_zelto_idioma";

export function esIdioma(valor: unknown): valor is Idioma {
  return typeof valor === "string" && (idiomas as readonly string[]).includes(valor);
}

export function localeDe(idioma: string): string {
  return esIdioma(idioma) ? localeDeIdioma[idioma] : "es-CR";
}

// The stored choice wins when it is one of ours; otherwise the first preferred
// language we speak; otherwise Costa Rican Spanish.
export function elegirIdioma(guardado: string | null, preferidos: readonly string[]): Idioma {
  if (esIdioma(guardado)) return guardado;
  for (const preferido of preferidos) {
    const p = preferido.toLowerCase();
    if (p === "es-es") return "es-ES";
    if (p.startsWith("es")) return "es";
    for (const clave of ["en", "it", "fr", "zh"] as const) {
      if (p.startsWith(clave)) return clave;
    }
  }
  return "es";
}

function leerGuardado(clave: string): string | null {
  try {
    return window.localStorage.getItem(clave);
  } catch {
    return null;
  }
}

export function idiomaInicial(): Idioma {
  const lista = navigator.languages?.length ? navigator.languages : [navigator.language ?? ""];
  return elegirIdioma(leerGuardado(CLAVE_IDIOMA), lista);
}

export function guardarIdioma(idioma: Idioma): void {
  try {
    window.localStorage.setItem(CLAVE_IDIOMA, idioma);
  } catch {
    // A full or disabled storage only means the choice is not remembered.
  }
}
