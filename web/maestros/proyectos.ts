// Projects: only created, always active, optionally of one client; offered by the
// invoice editor and the expense form when the profile is a company.
import { nuevoId } from "../capaDatos/ids";
import { consultar, ejecutarLote } from "../capaDatos/sql";
import { textoONulo } from "./contactos";
import { ErrorVentas } from "./errorVentas";

export interface Proyecto {
  id: string;
  nombre: string;
  cliente_id: string | null;
  activo: number;
  creado: string;
}

export function listarProyectos(): Promise<Proyecto[]> {
  return consultar<Proyecto>("SELECT * FROM zelto_proyectos WHERE activo = 1 ORDER BY nombre COLLATE NOCASE, id");
}

export async function crearProyecto(nombre: string, clienteId: string | null = null): Promise<string> {
  const limpio = textoONulo(nombre);
  if (limpio === null) throw new ErrorVentas("nombre_requerido");
  const id = nuevoId();
  await ejecutarLote([
    {
      sql: "INSERT INTO zelto_proyectos (id, nombre, cliente_id) VALUES (?1, ?2, ?3)",
      params: [id, limpio, clienteId],
    },
  ]);
  return id;
}
