// The six text tables, each merged from the files of its language's folder, all read at
// once: for the tests and tools that compare them. The page loads only the language in
// use (textos.ts).
import { idiomas, type Idioma } from "./idiomas";
import { unirArchivos, type Arbol, type Union } from "./union";

export { unirArchivos, type Arbol, type Union } from "./union";

const encontrados = import.meta.glob<Arbol>("./*/*.json", { eager: true, import: "default" });

// The files of each language by name ("./es/armazon.json" is file armazon of es).
export const archivosPorIdioma: Record<Idioma, Record<string, Arbol>> = Object.fromEntries(
  idiomas.map((idioma) => [idioma, {} as Record<string, Arbol>]),
) as Record<Idioma, Record<string, Arbol>>;
for (const [ruta, contenido] of Object.entries(encontrados)) {
  const [, idioma, nombre] = /^\.\/([^/]+)\/([^/]+)\.json$/.exec(ruta) ?? [];
  if (idioma && nombre && idioma in archivosPorIdioma) archivosPorIdioma[idioma as Idioma][nombre] = contenido;
}

export const uniones: Record<Idioma, Union> = Object.fromEntries(
  idiomas.map((idioma) => [idioma, unirArchivos(archivosPorIdioma[idioma])]),
) as Record<Idioma, Union>;

export const tablas: Record<Idioma, Arbol> = Object.fromEntries(
  idiomas.map((idioma) => [idioma, uniones[idioma].tabla]),
) as Record<Idioma, Arbol>;
