// Clients: saved through the shared contact rules, archived instead of deleted once
// anything in the books refers to them, restored on request, and found by a search
// over their name, e-mail and identification.
import { nuevoId } from "../capaDatos/ids";
import { consultar, consultarUno, ejecutarLote, type Preparado } from "../capaDatos/sql";
import { limpiarContacto, type CamposContacto } from "./contactos";

export interface Cliente {
  id: string;
  nombre: string;
  tipo_identificacion: string | null;
  identificacion: string | null;
  correo: string | null;
  telefono: string | null;
  direccion: string | null;
  contacto: string | null;
  moneda: string | null;
  dias_credito: number;
  notas: string | null;
  archivado: number;
  creado: string;
}

// What a client owes in one currency: the open part of its issued invoices.
export interface DeudaDeCliente {
  cliente_id: string;
  moneda: string;
  saldo_c: number;
}

export function listarClientes(conArchivados = false): Promise<Cliente[]> {
  return consultar<Cliente>(
    "SELECT * FROM zelto_clientes WHERE ?1 OR archivado = 0 ORDER BY nombre COLLATE NOCASE, id",
    [conArchivados ? 1 : 0],
  );
}

export function armarCliente(campos: CamposContacto): Preparado {
  const c = limpiarContacto(campos);
  const valores = [
    c.nombre,
    c.tipo_identificacion,
    c.identificacion,
    c.correo,
    c.telefono,
    c.direccion,
    c.contacto,
    c.moneda,
    c.dias_credito,
    c.notas,
  ];
  if (campos.id) {
    return {
      id: campos.id,
      sentencias: [
        {
          sql:
            "UPDATE zelto_clientes SET nombre = ?1, tipo_identificacion = ?2, identificacion = ?3, correo = ?4, telefono = ?5, " +
            "direccion = ?6, contacto = ?7, moneda = ?8, dias_credito = ?9, notas = ?10 WHERE id = ?11",
          params: [...valores, campos.id],
        },
      ],
    };
  }
  const id = nuevoId();
  return {
    id,
    sentencias: [
      {
        sql:
          "INSERT INTO zelto_clientes (id, nombre, tipo_identificacion, identificacion, correo, telefono, direccion, contacto, " +
          "moneda, dias_credito, notas, archivado) VALUES (?11, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, 0)",
        params: [...valores, id],
      },
    ],
  };
}

export async function guardarCliente(campos: CamposContacto): Promise<string> {
  const { id, sentencias } = armarCliente(campos);
  await ejecutarLote(sentencias);
  return id;
}

// Everything that refers to a client and keeps it in the books: its documents (quotes
// included), collections, applications and the expenses charged to it.
const REFERENCIAS =
  "EXISTS (SELECT 1 FROM zelto_documentos WHERE cliente_id = ?1) OR EXISTS (SELECT 1 FROM zelto_cobros WHERE cliente_id = ?1) " +
  "OR EXISTS (SELECT 1 FROM zelto_aplicaciones WHERE cliente_id = ?1) OR EXISTS (SELECT 1 FROM zelto_gastos WHERE cliente_id = ?1)";

// "archivado" when anything refers to the client, else "borrado" (its projects stay,
// without a client).
export async function borrarCliente(id: string): Promise<"borrado" | "archivado"> {
  const fila = await consultarUno<{ hay: number }>(`SELECT ${REFERENCIAS} AS hay`, [id]);
  if (fila?.hay === 1) {
    await ejecutarLote([{ sql: "UPDATE zelto_clientes SET archivado = 1 WHERE id = ?1", params: [id] }]);
    return "archivado";
  }
  await ejecutarLote([
    { sql: "UPDATE zelto_proyectos SET cliente_id = NULL WHERE cliente_id = ?1", params: [id] },
    { sql: "DELETE FROM zelto_clientes WHERE id = ?1", params: [id] },
  ]);
  return "borrado";
}

export async function restaurarCliente(id: string): Promise<void> {
  await ejecutarLote([{ sql: "UPDATE zelto_clientes SET archivado = 0 WHERE id = ?1", params: [id] }]);
}

// What each client owes, per currency: total minus applied of its issued invoices, summed
// from the index that holds both, in its order.
export const SQL_DEUDAS_DE_CLIENTES =
  "SELECT cliente_id, moneda, sum(total_c - aplicado_c) AS saldo_c FROM zelto_documentos " +
  "WHERE tipo = 'factura' AND estado = 'emitida' GROUP BY cliente_id, moneda ORDER BY cliente_id, moneda";

export function deudasDeClientes(): Promise<DeudaDeCliente[]> {
  return consultar<DeudaDeCliente>(SQL_DEUDAS_DE_CLIENTES);
}

// The clients whose name, e-mail and identification, joined by blanks, hold the typed
// text, without regard to case.
export function filtrarClientes<T extends Pick<Cliente, "nombre" | "correo" | "identificacion">>(
  clientes: readonly T[],
  texto: string,
): T[] {
  const buscado = texto.trim().toLocaleLowerCase();
  if (buscado === "") return [...clientes];
  return clientes.filter((c) =>
    [c.nombre, c.correo ?? "", c.identificacion ?? ""].join(" ").toLocaleLowerCase().includes(buscado),
  );
}

// The "Te debe" of one client: each currency's amount as the caller formats it, joined
// by " · ", or a dash when nothing is owed.
export function textoDeDeuda(
  deudas: readonly Pick<DeudaDeCliente, "moneda" | "saldo_c">[],
  formatear: (centimos: number, moneda: string) => string,
): string {
  return deudas.length === 0 ? "—" : deudas.map((d) => formatear(d.saldo_c, d.moneda)).join(" · ");
}
