// How one language's text table is made from the files of its folder (one file per
// module, a JSON object of top-level groups): merged in the order of the file names.

export type Arbol = { [clave: string]: string | Arbol };

export interface Union {
  tabla: Arbol;
  // Keys that two files define (or that one file makes a group and another a text).
  repetidas: string[];
}

function unirEn(
  destino: Arbol,
  origen: Arbol,
  archivo: string,
  duenos: Map<string, string>,
  repetidas: string[],
  antes = "",
) {
  for (const [clave, valor] of Object.entries(origen)) {
    const ruta = antes + clave;
    const previo = destino[clave];
    if (typeof valor === "object" && (previo === undefined || typeof previo === "object")) {
      const grupo = (previo as Arbol | undefined) ?? {};
      if (previo === undefined) duenos.set(ruta, archivo);
      destino[clave] = grupo;
      unirEn(grupo, valor, archivo, duenos, repetidas, `${ruta}.`);
      continue;
    }
    if (previo !== undefined) {
      repetidas.push(`${ruta} (${duenos.get(ruta)} y ${archivo})`);
      continue;
    }
    destino[clave] = valor;
    duenos.set(ruta, archivo);
  }
}

// Merges a language's files, given by name: the first definition of a key stands.
export function unirArchivos(archivos: Record<string, Arbol>): Union {
  const tabla: Arbol = {};
  const repetidas: string[] = [];
  const duenos = new Map<string, string>();
  for (const nombre of Object.keys(archivos).sort()) unirEn(tabla, archivos[nombre]!, nombre, duenos, repetidas);
  return { tabla, repetidas };
}
