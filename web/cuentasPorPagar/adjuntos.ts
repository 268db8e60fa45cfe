// Receipts attached to an expense: the native side chooses, encrypts and keeps the file;
// here its row is written, listed and removed, and a file whose row could not be written
// is removed again so that no receipt is left without a record.
import { invocar } from "../capaDatos/puente";
import { consultar, ejecutarLote } from "../capaDatos/sql";
import { ErrorCompras } from "./errorCompras";

export type Entidad = "gasto" | "documento" | "movimiento";

export interface Adjunto {
  id: string;
  entidad: Entidad;
  entidad_id: string;
  nombre: string;
  tipo: string;
  tamano: number;
  creado: string;
}

interface Elegido {
  id: string;
  nombre: string;
  tipo: string;
  tamano: number;
}

export function listarAdjuntos(entidad: Entidad, entidadId: string): Promise<Adjunto[]> {
  return consultar<Adjunto>(
    "SELECT * FROM zelto_adjuntos WHERE entidad = ?1 AND entidad_id = ?2 ORDER BY creado, rowid",
    [entidad, entidadId],
  );
}

function borrarArchivo(id: string): Promise<void> {
  return invocar("zelto_adjunto_borrar", { id }).then(
    () => undefined,
    () => undefined,
  );
}

// True when a file was added; false when the person cancelled the file dialog.
export async function agregarAdjunto(entidad: Entidad, entidadId: string): Promise<boolean> {
  const elegido = await invocar<Elegido | null>("zelto_adjunto_elegir");
  if (elegido === null || elegido === undefined) return false;
  try {
    await ejecutarLote([
      {
        sql: "INSERT INTO zelto_adjuntos (id, entidad, entidad_id, nombre, tipo, tamano) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        params: [elegido.id, entidad, entidadId, elegido.nombre, elegido.tipo, elegido.tamano],
      },
    ]);
  } catch (falla) {
    // The file is already stored; without its row nothing would ever show or remove it.
    await borrarArchivo(elegido.id);
    throw falla;
  }
  return true;
}

// The row goes first: when its batch fails the receipt stays whole, row and file.
export async function quitarAdjunto(id: string): Promise<void> {
  await ejecutarLote([{ sql: "DELETE FROM zelto_adjuntos WHERE id = ?1", params: [id] }]);
  await borrarArchivo(id);
}

// The native side names a stored file that is gone or fails its authentication in its
// own sentences; the person gets a text of their own for each.
const FALLAS_DEL_ARCHIVO: { empieza: string; codigo: "adjunto_ausente" | "adjunto_danado" }[] = [
  { empieza: "el adjunto no está en esta computadora", codigo: "adjunto_ausente" },
  { empieza: "el adjunto está dañado", codigo: "adjunto_danado" },
];

function traducirFalla(falla: unknown): unknown {
  if (typeof falla !== "string") return falla;
  const conocida = FALLAS_DEL_ARCHIVO.find((f) => falla.startsWith(f.empieza));
  return conocida ? new ErrorCompras(conocida.codigo) : falla;
}

// The content as base64 text, to show in the viewer.
export async function verAdjunto(id: string): Promise<string> {
  try {
    return await invocar<string>("zelto_adjunto_ver", { id });
  } catch (falla) {
    throw traducirFalla(falla);
  }
}

// A plain copy where the person chooses; false when the save dialog was cancelled.
export async function guardarCopiaAdjunto(id: string, nombre: string): Promise<boolean> {
  try {
    return (await invocar<boolean>("zelto_adjunto_descargar", { id, nombre })) === true;
  } catch (falla) {
    throw traducirFalla(falla);
  }
}

// The size a card shows: whole kilobytes, rounded up, so a byte past a kilobyte is 2 KB.
export function kilobytes(tamano: number): number {
  return Math.ceil(tamano / 1024);
}
