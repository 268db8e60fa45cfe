// What the printed document says about who issues it and to whom, beside its lines,
// the exchange rate of one in another currency, and what the print view reads.
import type { Empresa } from "../capaDatos/ajustes";
import { consultar, consultarUno } from "../capaDatos/sql";
import { COLONES, type TipoCambio } from "../impuestosYCambio/tiposCambio";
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

// One unit of `de` is `tasa` units of `a`.
export type TasaImpresa = Omit<TipoCambio, "fecha">;

// The rate a document in a currency other than the main one prints: its own rate to
// colones when it carries one, else the latest recorded on or before its date between
// its currency and the main one, then colones, a direct rate before an inverse one, as
// it was recorded. Null in the main currency, or when no rate serves.
export function tasaDeImpresion(
  doc: Pick<FilaDocumento, "moneda" | "tipo_cambio" | "fecha">,
  principal: string,
  tasas: readonly TipoCambio[],
): TasaImpresa | null {
  const moneda = doc.moneda.toUpperCase();
  const propia = principal.toUpperCase();
  if (moneda === propia) return null;
  if (moneda !== COLONES && doc.tipo_cambio !== 1) return { de: moneda, a: COLONES, tasa: doc.tipo_cambio };
  const recientes = tasas
    .filter((t) => t.fecha <= doc.fecha)
    .sort((x, y) => (x.fecha < y.fecha ? 1 : x.fecha > y.fecha ? -1 : 0));
  for (const otra of new Set([propia, COLONES])) {
    const hallada =
      recientes.find((t) => t.de === moneda && t.a === otra) ?? recientes.find((t) => t.de === otra && t.a === moneda);
    if (hallada) return { de: hallada.de, a: hallada.a, tasa: hallada.tasa };
  }
  return null;
}

export interface DatosImpresion {
  doc: FilaDocumento;
  lineas: FilaLinea[];
  registro: Registro | null;
  cliente: (ClienteImpreso & { nombre: string }) | null;
  tasa: TasaImpresa | null;
}

// What the print view reads: the document with its lines, the installation's name and
// e-mail, the client even when it was archived since, and the rate it prints beside the
// main currency `principal`. Null when the document is gone.
export async function leerImpresion(id: string, principal: string): Promise<DatosImpresion | null> {
  const doc = await leerDocumento(id);
  if (doc === null) return null;
  const [lineas, registro, cliente, tasas] = await Promise.all([
    leerLineas(id),
    consultarUno<Registro>("SELECT nombre, correo FROM zelto_registro WHERE id = 1"),
    consultarUno<ClienteImpreso & { nombre: string }>(
      "SELECT nombre, identificacion, correo, telefono, direccion FROM zelto_clientes WHERE id = ?1",
      [doc.cliente_id],
    ),
    doc.moneda.toUpperCase() === principal.toUpperCase()
      ? []
      : consultar<TipoCambio>(
          "SELECT de, a, tasa, fecha FROM zelto_tipos_cambio WHERE (de = ?1 OR a = ?1) AND fecha <= ?2 " +
            "ORDER BY fecha DESC, de, a",
          [doc.moneda.toUpperCase(), doc.fecha],
        ),
  ]);
  return { doc, lineas, registro, cliente, tasa: tasaDeImpresion(doc, principal, tasas) };
}
