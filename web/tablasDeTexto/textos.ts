// The text lookup every screen uses: dotted keys into the six tables, the fallback
// chains, "[key]" for a key found nowhere, and values inserted as plain text.
import i18next from "i18next";
import { useEffect, useState } from "preact/hooks";

import type { ClaveTexto } from "./claves";
import { guardarIdioma, localeDe, type Idioma } from "./idiomas";
import { tablas, type Arbol } from "./tablas";

export type { ClaveTexto } from "./claves";

const instancia = i18next.createInstance();
void instancia.init({
  resources: Object.fromEntries(Object.entries(tablas).map(([clave, tabla]) => [clave, { translation: tabla }])),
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

// A count (`n`, or `dias` for a number of days) chooses the singular text where the
// table has one beside the key ("_one"); a name that ends in a full stop ("S.A.") is not
// followed by a second one from the text around it.
export function t(clave: ClaveTexto, valores?: Valores): string {
  if (!valores) return instancia.t(clave) as string;
  const cuenta =
    typeof valores.n === "number" ? valores.n : typeof valores.dias === "number" ? valores.dias : undefined;
  let texto = instancia.t(clave, cuenta === undefined ? valores : { ...valores, count: cuenta }) as string;
  for (const v of Object.values(valores)) {
    if (typeof v === "string" && v.endsWith(".")) texto = texto.split(`${v}.`).join(v);
  }
  return texto;
}

// For a key built at run time from a code: whether the base table (es, which holds
// every key) has a text there.
export function esClaveTexto(clave: string): clave is ClaveTexto {
  let nodo: string | Arbol | undefined = tablas.es;
  for (const parte of clave.split(".")) nodo = typeof nodo === "object" ? nodo[parte] : undefined;
  return typeof nodo === "string";
}

export function idiomaActual(): string {
  return instancia.language ?? "es";
}

// Switches the lookup and the document's language without storing the choice.
export function aplicarIdioma(idioma: string): void {
  void instancia.changeLanguage(idioma);
  document.documentElement.lang = localeDe(idioma);
}

// The selector's road: remember the choice, then switch.
export function cambiarIdioma(idioma: Idioma): void {
  guardarIdioma(idioma);
  aplicarIdioma(idioma);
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
}
