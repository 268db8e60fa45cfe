// The text lookup every screen uses: dotted keys into the six tables, the fallback
// chains, "[key]" for a key found nowhere, and values inserted as plain text. Only the
// tables of a language someone chose are read: the page starts with the one in use, and
// another is fetched when the person switches to it (every table holds every key).
import i18next from "i18next";
import { useEffect, useState } from "preact/hooks";

import type { ClaveTexto } from "./claves";
import { esIdioma, guardarIdioma, localeDe, type Idioma } from "./idiomas";
import { unirArchivos, type Arbol } from "./union";

export type { ClaveTexto } from "./claves";

// One loader per file; the build puts each language's files in a chunk of its own.
const archivos = import.meta.glob<Arbol>("./*/*.json", { import: "default" });

const cargadas = new Map<Idioma, Arbol>();
const enCamino = new Map<Idioma, Promise<void>>();

const instancia = i18next.createInstance();
void instancia.init({
  resources: {},
  lng: "es",
  fallbackLng: { "es-ES": ["es", "en"], default: ["en"] },
  initAsync: false,
  showSupportNotice: false,
  nsSeparator: false,
  returnObjects: false,
  interpolation: { escapeValue: false },
  parseMissingKeyHandler: (clave: string) => `[${clave}]`,
});

export type Valores = Record<string, string | number>;

// The texts without values already looked up, in the language they were looked up in: a
// list asks for the same few texts on every row it draws, and each lookup through the
// library costs some tens of microseconds in the web view. Forgotten whenever a table
// is added.
const buscados = new Map<string, string>();
let idiomaDeBuscados: string | undefined;

// A count (`n`, or `dias` for a number of days) chooses the singular text where the
// table has one beside the key ("_one"); a name that ends in a full stop ("S.A.") is not
// followed by a second one from the text around it.
export function t(clave: ClaveTexto, valores?: Valores): string {
  if (!valores) {
    if (idiomaDeBuscados !== instancia.language) {
      buscados.clear();
      idiomaDeBuscados = instancia.language;
    }
    let texto = buscados.get(clave);
    if (texto === undefined) {
      texto = instancia.t(clave) as string;
      buscados.set(clave, texto);
    }
    return texto;
  }
  const cuenta =
    typeof valores.n === "number" ? valores.n : typeof valores.dias === "number" ? valores.dias : undefined;
  let texto = instancia.t(clave, cuenta === undefined ? valores : { ...valores, count: cuenta }) as string;
  for (const v of Object.values(valores)) {
    if (typeof v === "string" && v.endsWith(".")) texto = texto.split(`${v}.`).join(v);
  }
  return texto;
}

// The languages whose tables this page has read.
export function idiomasCargados(): Idioma[] {
  return [...cargadas.keys()];
}

// Reads a language's table once; a second call while it is on its way waits for the same.
export function cargarIdioma(idioma: Idioma): Promise<void> {
  if (cargadas.has(idioma)) return Promise.resolve();
  let camino = enCamino.get(idioma);
  if (!camino) {
    const prefijo = `./${idioma}/`;
    const propios = Object.entries(archivos).filter(([ruta]) => ruta.startsWith(prefijo));
    camino = Promise.all(
      propios.map(async ([ruta, cargar]) => [ruta.slice(prefijo.length, -".json".length), await cargar()] as const),
    ).then(
      (leidos) => {
        const { tabla } = unirArchivos(Object.fromEntries(leidos));
        instancia.addResourceBundle(idioma, "translation", tabla, true, false);
        buscados.clear();
        cargadas.set(idioma, tabla);
        enCamino.delete(idioma);
      },
      (falla: unknown) => {
        enCamino.delete(idioma);
        throw falla;
      },
    );
    enCamino.set(idioma, camino);
  }
  return camino;
}

// For a key built at run time from a code: whether the table in use (every table holds
// the same keys) has a text there.
export function esClaveTexto(clave: string): clave is ClaveTexto {
  const actual = idiomaActual();
  let nodo: string | Arbol | undefined = esIdioma(actual) ? cargadas.get(actual) : undefined;
  for (const parte of clave.split(".")) nodo = typeof nodo === "object" ? nodo[parte] : undefined;
  return typeof nodo === "string";
}

export function idiomaActual(): string {
  return instancia.language ?? "es";
}

// Switches the lookup and the document's language without storing the choice; the
// language's table must have been read (cargarIdioma).
export function aplicarIdioma(idioma: string): void {
  void instancia.changeLanguage(idioma);
  document.documentElement.lang = localeDe(idioma);
}

// The selector's road: remember the choice, read the table if it is not here yet, then
// switch (at once when it is).
export function cambiarIdioma(idioma: Idioma): Promise<void> {
  guardarIdioma(idioma);
  if (cargadas.has(idioma)) {
    aplicarIdioma(idioma);
    return Promise.resolve();
  }
  return cargarIdioma(idioma).then(() => aplicarIdioma(idioma));
}

export function alCambiarIdioma(fn: (idioma: string) => void): () => void {
  instancia.on("languageChanged", fn);
  return () => instancia.off("languageChanged", fn);
}

// Redraws the calling component whenever the language changes.
export function usarTextos(): { t: typeof t; idioma: string } {
  const [idioma, ponerIdioma] = useState(idiomaActual());
  useEffect(() => alCambiarIdioma(ponerIdioma), []);
  return { t, idioma: idioma || "es" };
}

// Only tests add texts here, to see the fallback chains work on keys a table lacks.
export function agregarTexto(idioma: string, clave: string, texto: string): void {
  instancia.addResource(idioma, "translation", clave, texto);
  buscados.clear();
}
