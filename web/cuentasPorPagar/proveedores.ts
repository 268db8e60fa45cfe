// Suppliers: the people and businesses the person buys from, no two with the same name,
// archived instead of deleted because their expenses keep pointing at them.
import { nuevoId } from "../capaDatos/ids";
import { consultar, ejecutarLote, type Preparado } from "../capaDatos/sql";
import { limpiarContacto, nombreRepetido } from "../maestros";
import { ErrorCompras } from "./errorCompras";

export interface Proveedor {
  id: string;
  nombre: string;
  tipo_identificacion: string | null;
  identificacion: string | null;
  correo: string | null;
  telefono: string | null;
  direccion: string | null;
  contacto: string | null;
  dias_credito: number;
  notas: string | null;
  archivado: number;
  creado: string;
}

export interface DatosProveedor {
  // Present to update that supplier; absent (or null) for a new one.
  id?: string | null;
  nombre: string;
  tipo_identificacion?: string | null;
  identificacion?: string | null;
  correo?: string | null;
  telefono?: string | null;
  direccion?: string | null;
  contacto?: string | null;
  dias_credito?: number | string | null;
  notas?: string | null;
  // Absent keeps what is stored: the contact dialog does not show it, and saving an
  // archived supplier from there must not bring it back.
  archivado?: boolean;
}

export function listarProveedores(conArchivados = false): Promise<Proveedor[]> {
  return consultar<Proveedor>(
    `SELECT * FROM zelto_proveedores ${conArchivados ? "" : "WHERE archivado = 0 "}ORDER BY lower(nombre), nombre, id`,
  );
}

export async function armarProveedor(datos: DatosProveedor): Promise<Preparado> {
  const nombre = (datos.nombre ?? "").trim();
  if (nombre === "") throw new ErrorCompras("nombre_requerido");
  const propio = datos.id ?? null;
  // Archived suppliers count: they come back with the same name.
  if (await nombreRepetido("proveedor", nombre, propio)) throw new ErrorCompras("proveedor_repetido");
  // The rules every contact shares: the e-mail's form, trimmed texts, whole days.
  const c = limpiarContacto({ ...datos, moneda: null });
  const campos = [
    c.nombre,
    c.tipo_identificacion,
    c.identificacion,
    c.correo,
    c.telefono,
    c.direccion,
    c.contacto,
    c.dias_credito,
    c.notas,
  ];
  if (propio === null) {
    const id = nuevoId();
    return {
      id,
      sentencias: [
        {
          sql:
            "INSERT INTO zelto_proveedores (id, nombre, tipo_identificacion, identificacion, correo, telefono, " +
            "direccion, contacto, dias_credito, notas, archivado) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
          params: [id, ...campos, datos.archivado === true ? 1 : 0],
        },
      ],
    };
  }
  return {
    id: propio,
    sentencias: [
      {
        sql:
          "UPDATE zelto_proveedores SET nombre = ?2, tipo_identificacion = ?3, identificacion = ?4, correo = ?5, " +
          "telefono = ?6, direccion = ?7, contacto = ?8, dias_credito = ?9, notas = ?10, archivado = coalesce(?11, archivado) " +
          "WHERE id = ?1",
        params: [propio, ...campos, datos.archivado === undefined ? null : datos.archivado ? 1 : 0],
      },
    ],
  };
}

export async function guardarProveedor(datos: DatosProveedor): Promise<string> {
  const { id, sentencias } = await armarProveedor(datos);
  await ejecutarLote(sentencias);
  return id;
}

export async function archivarProveedor(id: string, archivado: boolean): Promise<void> {
  await ejecutarLote([
    { sql: "UPDATE zelto_proveedores SET archivado = ?2 WHERE id = ?1", params: [id, archivado ? 1 : 0] },
  ]);
}
