// What the printed document says about who issues it and to whom, beside its lines,
// and what the print view reads.
import type { Empresa } from "../capaDatos/ajustes";
import { consultarUno } from "../capaDatos/sql";
import { leerDocumento, leerLineas, type FilaDocumento, type FilaLinea } from "./consultas";

export interface Registro {
  nombre: string | null;
  correo: string | null;
}

export interface ClienteImpreso {
  identificacion: string | null;
  correo: string | null;
  telefono: string | null;
  direccion: string | null;
}

const SEPARADOR = " · ";

function unir(partes: readonly (string | null | undefined)[]): string {
  return partes
    .map((p) => (p ?? "").trim())
    .filter((p) => p !== "")
    .join(SEPARADOR);
}

// The company settings first; the installation record fills the name and the e-mail
// they leave empty.
export function emisorDeImpresion(empresa: Empresa, registro: Registro | null): { nombre: string; detalle: string } {
  const nombre = empresa.nombre.trim() || (registro?.nombre ?? "").trim();
  const correo = empresa.correo.trim() || registro?.correo;
  return { nombre, detalle: unir([empresa.identificacion, empresa.direccion, empresa.telefono, correo]) };
}

export function detalleDeCliente(cliente: ClienteImpreso): string {
  return unir([cliente.identificacion, cliente.correo, cliente.telefono, cliente.direccion]);
}

// Only an invoice with something settled prints its balance under the total.
export function saldoImpreso(doc: Pick<FilaDocumento, "tipo" | "total_c" | "aplicado_c">): number | null {
  return doc.tipo === "factura" && doc.aplicado_c > 0 ? doc.total_c - doc.aplicado_c : null;
}

export interface DatosImpresion {
  doc: FilaDocumento;
  lineas: FilaLinea[];
  registro: Registro | null;
  cliente: (ClienteImpreso & { nombre: string }) | null;
}

// What the print view reads: the document with its lines, the installation's name and
// e-mail, and the client even when it was archived since. Null when the document is gone.
export async function leerImpresion(id: string): Promise<DatosImpresion | null> {
  const doc = await leerDocumento(id);
  if (doc === null) return null;
  const [lineas, registro, cliente] = await Promise.all([
    leerLineas(id),
    consultarUno<Registro>("SELECT nombre, correo FROM zelto_registro WHERE id = 1"),
    consultarUno<ClienteImpreso & { nombre: string }>(
      "SELECT nombre, identificacion, correo, telefono, direccion FROM zelto_clientes WHERE id = ?1",
      [doc.cliente_id],
    ),
  ]);
  return { doc, lineas, registro, cliente };
}
