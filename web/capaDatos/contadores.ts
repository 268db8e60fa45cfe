// Document numbers taken inside the batch that uses them, so a failed action takes no
// number and two actions never share one; and the settings' view of the counters.
import { exigirLargo } from "./largos";
import { consultar, ejecutarLote, type Sentencia } from "./sql";

export type ClaveNumeracion = "factura" | "nota_credito" | "cotizacion";
const CLAVES: readonly string[] = ["factura", "nota_credito", "cotizacion"];

export interface Contador {
  clave: string;
  prefijo: string;
  siguiente: number;
  ancho: number;
}

// `valor` is SQL text to write where the number goes; `avanzar` follows that statement.
export function tomarNumero(clave: ClaveNumeracion): { valor: string; avanzar: Sentencia } {
  // The key is written into the SQL text, so only the fixed keys may ever get there.
  if (!CLAVES.includes(clave)) throw new Error(`contador desconocido: ${String(clave)}`);
  return {
    valor: `(SELECT prefijo || printf('%0*d', ancho, siguiente) FROM zelto_contadores WHERE clave = '${clave}')`,
    avanzar: { sql: "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = ?", params: [clave] },
  };
}

export function leerContadores(): Promise<Contador[]> {
  return consultar<Contador>(
    "SELECT clave, prefijo, siguiente, ancho FROM zelto_contadores WHERE clave <> 'asiento' ORDER BY clave",
  );
}

export const LARGO_PREFIJO = 12;

// The next number only ever goes up; the journal counter is never touched here. A
// prefix longer than fits is refused, never cut.
export async function guardarContador(clave: string, prefijo: string, siguiente: number): Promise<void> {
  if (clave === "asiento") return;
  const corto = prefijo.trim();
  exigirLargo([corto, LARGO_PREFIJO]);
  const piso = Number.isFinite(siguiente) ? Math.max(1, Math.trunc(siguiente)) : 1;
  await ejecutarLote([
    {
      sql: "UPDATE zelto_contadores SET prefijo = ?1, siguiente = MAX(siguiente, ?2) WHERE clave = ?3 AND clave <> 'asiento'",
      params: [corto, piso, clave],
    },
  ]);
}
