// What the printed document says about who issues it and to whom, beside its lines.
import type { Empresa } from "../capaDatos/ajustes";
import type { FilaDocumento } from "./consultas";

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
