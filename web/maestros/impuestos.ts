// Value-added-tax rates: at most one marked default, deactivated but never deleted, and
// edited without losing what the dialog does not show (the authority's code, the
// active flag); and the rate a new product or line starts with.
import { nuevoId } from "../capaDatos/ids";
import { consultar, ejecutarLote, type Preparado, type Sentencia, type ValorJson } from "../capaDatos/sql";
import { ErrorVentas } from "./errorVentas";

export interface Impuesto {
  id: string;
  nombre: string;
  tasa: number;
  codigo: string | null;
  por_defecto: number;
  activo: number;
  creado: string;
}

export interface CamposImpuesto {
  id?: string | null;
  nombre: string;
  tasa: number;
  por_defecto?: boolean | number | null;
  // Absent on an edit: the stored value stays.
  codigo?: string | null;
  activo?: boolean | number | null;
}

// The seeded general rate, the one new products and lines start with.
export const IMPUESTO_GENERAL = "imp-13";

export function listarImpuestos(soloActivos = true): Promise<Impuesto[]> {
  return consultar<Impuesto>(
    "SELECT * FROM zelto_impuestos WHERE ?1 = 0 OR activo = 1 ORDER BY tasa DESC, nombre, id",
    [soloActivos ? 1 : 0],
  );
}

// The general rate while it is active, else the first active rate, so a deactivated
// rate is never preselected; null when no rate is active.
export function impuestoInicial(tasas: readonly Pick<Impuesto, "id" | "activo">[]): string | null {
  const activas = tasas.filter((t) => t.activo === 1);
  return (activas.find((t) => t.id === IMPUESTO_GENERAL) ?? activas[0])?.id ?? null;
}

const esUno = (v: boolean | number | null | undefined) => v === true || v === 1;
const esCero = (v: boolean | number | null | undefined) => v === false || v === 0;

export function armarImpuesto(campos: CamposImpuesto): Preparado {
  const nombre = (campos.nombre ?? "").trim();
  if (nombre === "") throw new ErrorVentas("nombre_requerido");
  const { tasa } = campos;
  if (typeof tasa !== "number" || !Number.isFinite(tasa) || tasa < 0 || tasa > 100)
    throw new ErrorVentas("tasa_invalida");
  const porDefecto = esUno(campos.por_defecto) ? 1 : 0;
  const sentencias: Sentencia[] = [];
  // One default at most: the mark moves in the same batch.
  if (porDefecto === 1) sentencias.push({ sql: "UPDATE zelto_impuestos SET por_defecto = 0 WHERE por_defecto <> 0" });
  if (campos.id) {
    const cambios = ["nombre = ?1", "tasa = ?2", "por_defecto = ?3"];
    const params: ValorJson[] = [nombre, tasa, porDefecto];
    const poner = (columna: string, valor: ValorJson) => {
      params.push(valor);
      cambios.push(`${columna} = ?${params.length}`);
    };
    if (campos.codigo !== undefined) poner("codigo", campos.codigo === null ? null : campos.codigo.trim() || null);
    if (campos.activo !== undefined && campos.activo !== null) poner("activo", esCero(campos.activo) ? 0 : 1);
    params.push(campos.id);
    sentencias.push({ sql: `UPDATE zelto_impuestos SET ${cambios.join(", ")} WHERE id = ?${params.length}`, params });
    return { id: campos.id, sentencias };
  }
  const id = nuevoId();
  sentencias.push({
    sql: "INSERT INTO zelto_impuestos (id, nombre, tasa, codigo, por_defecto, activo) VALUES (?1, ?2, ?3, ?4, ?5, 1)",
    params: [id, nombre, tasa, (campos.codigo ?? "").trim() || null, porDefecto],
  });
  return { id, sentencias };
}

export async function guardarImpuesto(campos: CamposImpuesto): Promise<string> {
  const { id, sentencias } = armarImpuesto(campos);
  await ejecutarLote(sentencias);
  return id;
}
