// Income and expense categories: each new one owns a new ledger account under "Otros
// ingresos" or "Otros gastos"; renaming leaves that account's name, archiving hides
// the category for good, and the rows the program relies on are never archived.
import { nuevoId } from "../capaDatos/ids";
import { exigirLargo } from "../capaDatos/largos";
import { consultar, consultarUno, ejecutarLote, type Preparado } from "../capaDatos/sql";
import { armarSubcuenta } from "../motorContable";
import { ErrorTesoreria } from "./errorTesoreria";
import type { TipoMovimiento } from "./movimientosEnCuenta";

export interface Categoria {
  id: string;
  nombre: string;
  tipo: TipoMovimiento;
  cuenta_contable_id: string;
  sistema: number;
  activa: number;
  creado: string;
  // The ledger account as "code · name".
  cuenta: string;
}

// The chart's code of the parent of each type's own accounts.
const PADRE_DE_TIPO: Record<TipoMovimiento, string> = { egreso: "5.4", ingreso: "4.2" };

export const LARGO_NOMBRE_CATEGORIA = 60;

function nombreRequerido(nombre: string | null | undefined): string {
  const limpio = (nombre ?? "").trim();
  if (limpio === "") throw new ErrorTesoreria("nombre_requerido");
  exigirLargo([limpio, LARGO_NOMBRE_CATEGORIA]);
  return limpio;
}

// Active categories, of one type when given: outgo before income, then by name.
export function listarCategorias(tipo?: TipoMovimiento | null): Promise<Categoria[]> {
  return consultar<Categoria>(
    "SELECT c.*, cc.codigo || ' · ' || cc.nombre AS cuenta FROM zelto_categorias c " +
      "JOIN zelto_cuentas_contables cc ON cc.id = c.cuenta_contable_id " +
      "WHERE c.activa = 1 AND (?1 IS NULL OR c.tipo = ?1) ORDER BY c.tipo, c.nombre COLLATE NOCASE, c.id",
    [tipo ?? null],
  );
}

export async function armarCategoria(nombre: string, tipo: TipoMovimiento): Promise<Preparado> {
  const limpio = nombreRequerido(nombre);
  const codigoPadre = PADRE_DE_TIPO[tipo];
  if (codigoPadre === undefined) throw new Error(`tipo de categoría desconocido: ${String(tipo)}`);
  const padre = await consultarUno<{ id: string }>("SELECT id FROM zelto_cuentas_contables WHERE codigo = ?1", [
    codigoPadre,
  ]);
  if (padre === null) throw new Error("padre");
  const cuenta = await armarSubcuenta(padre.id, limpio);
  const id = nuevoId();
  return {
    id,
    sentencias: [
      ...cuenta.sentencias,
      {
        sql: "INSERT INTO zelto_categorias (id, nombre, tipo, cuenta_contable_id) VALUES (?1, ?2, ?3, ?4)",
        params: [id, limpio, tipo, cuenta.id],
      },
    ],
  };
}

export async function crearCategoria(nombre: string, tipo: TipoMovimiento): Promise<string> {
  const { id, sentencias } = await armarCategoria(nombre, tipo);
  await ejecutarLote(sentencias);
  return id;
}

export async function renombrarCategoria(id: string, nombre: string): Promise<void> {
  const limpio = nombreRequerido(nombre);
  await ejecutarLote([{ sql: "UPDATE zelto_categorias SET nombre = ?1 WHERE id = ?2", params: [limpio, id] }]);
}

// A system category stays as it is, without an error.
export async function archivarCategoria(id: string): Promise<void> {
  await ejecutarLote([{ sql: "UPDATE zelto_categorias SET activa = 0 WHERE id = ?1 AND sistema = 0", params: [id] }]);
}
