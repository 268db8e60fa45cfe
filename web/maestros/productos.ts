// The catalogue of products and services with their price without tax, currency and
// rate: edits keep what the dialog does not show (the recurrence, the active flag), and
// a product used on a document line is deactivated instead of deleted.
import { leerMonto } from "../capaDatos/lectorDeNumeros";
import { ErrorCodificado } from "../capaDatos/errores";
import { nuevoId } from "../capaDatos/ids";
import { cabenTodos } from "../capaDatos/largos";
import { consultar, consultarUno, ejecutarLote, type Preparado, type ValorJson } from "../capaDatos/sql";
import { textoONulo } from "./contactos";
import { ErrorVentas } from "./errorVentas";

export type TipoProducto = "producto" | "servicio";
export type Recurrencia = "mensual" | "trimestral" | "anual";

export interface Producto {
  id: string;
  tipo: TipoProducto;
  nombre: string;
  descripcion: string | null;
  codigo: string | null;
  unidad: string | null;
  precio_c: number;
  moneda: string;
  impuesto_id: string | null;
  recurrente: Recurrencia | null;
  activo: number;
  creado: string;
}

export interface CamposProducto {
  id?: string | null;
  tipo: TipoProducto;
  nombre: string;
  descripcion?: string | null;
  codigo?: string | null;
  unidad?: string | null;
  precio_c: number;
  moneda: string;
  impuesto_id?: string | null;
  // Absent on an edit: the stored value stays.
  recurrente?: Recurrencia | null;
  activo?: boolean | number | null;
}

export function listarProductos(conInactivos = false): Promise<Producto[]> {
  return consultar<Producto>(
    "SELECT * FROM zelto_productos WHERE ?1 OR activo = 1 ORDER BY nombre COLLATE NOCASE, id",
    [conInactivos ? 1 : 0],
  );
}

// How long each of a product's texts may be.
export const LARGOS_PRODUCTO = { nombre: 160, codigo: 40, unidad: 20, descripcion: 1000 } as const;

export function productoCabe(campos: Partial<Record<keyof typeof LARGOS_PRODUCTO, string | null>>): boolean {
  return cabenTodos(
    [campos.nombre, LARGOS_PRODUCTO.nombre],
    [campos.codigo, LARGOS_PRODUCTO.codigo],
    [campos.unidad, LARGOS_PRODUCTO.unidad],
    [campos.descripcion, LARGOS_PRODUCTO.descripcion],
  );
}

export function armarProducto(campos: CamposProducto): Preparado {
  const nombre = textoONulo(campos.nombre);
  if (nombre === null) throw new ErrorVentas("nombre_requerido");
  if (!productoCabe(campos)) throw new ErrorCodificado("texto_fuera_de_largo");
  if (!Number.isSafeInteger(campos.precio_c) || campos.precio_c < 0) throw new ErrorVentas("monto_invalido");
  const valores: [string, ValorJson][] = [
    ["tipo", campos.tipo],
    ["nombre", nombre],
    ["descripcion", textoONulo(campos.descripcion)],
    ["codigo", textoONulo(campos.codigo)],
    ["unidad", textoONulo(campos.unidad)],
    ["precio_c", campos.precio_c],
    ["moneda", campos.moneda],
    ["impuesto_id", campos.impuesto_id ?? null],
  ];
  const activo = campos.activo === false || campos.activo === 0 ? 0 : 1;
  if (campos.id) {
    if (campos.recurrente !== undefined) valores.push(["recurrente", campos.recurrente]);
    if (campos.activo !== undefined && campos.activo !== null) valores.push(["activo", activo]);
    return {
      id: campos.id,
      sentencias: [
        {
          sql: `UPDATE zelto_productos SET ${valores.map(([c], i) => `${c} = ?${i + 1}`).join(", ")} WHERE id = ?${valores.length + 1}`,
          params: [...valores.map(([, v]) => v), campos.id],
        },
      ],
    };
  }
  const id = nuevoId();
  valores.push(["recurrente", campos.recurrente ?? null], ["activo", activo], ["id", id]);
  return {
    id,
    sentencias: [
      {
        sql: `INSERT INTO zelto_productos (${valores.map(([c]) => c).join(", ")}) VALUES (${valores.map((_, i) => `?${i + 1}`).join(", ")})`,
        params: valores.map(([, v]) => v),
      },
    ],
  };
}

export async function guardarProducto(campos: CamposProducto): Promise<string> {
  const { id, sentencias } = armarProducto(campos);
  await ejecutarLote(sentencias);
  return id;
}

// Its document lines keep their own copies of description, price and rate, so a used
// product only leaves the catalogue and the pickers.
export async function borrarProducto(id: string): Promise<"borrado" | "desactivado"> {
  const usado = await consultarUno("SELECT 1 AS hay FROM zelto_documento_lineas WHERE producto_id = ?1 LIMIT 1", [id]);
  if (usado !== null) {
    await ejecutarLote([{ sql: "UPDATE zelto_productos SET activo = 0 WHERE id = ?1", params: [id] }]);
    return "desactivado";
  }
  await ejecutarLote([{ sql: "DELETE FROM zelto_productos WHERE id = ?1", params: [id] }]);
  return "borrado";
}

// The price field: read as an amount, refused when it cannot be read or is below zero.
export function leerPrecio(texto: string): number | null {
  const c = leerMonto(texto);
  return c === null || c < 0 ? null : c;
}

// The text keys the product dialog shows under its fields after "Guardar"; while there
// are any it sends nothing.
export function revisarProducto(formulario: { nombre: string; precio: string }): { nombre?: string; precio?: string } {
  const errores: { nombre?: string; precio?: string } = {};
  if (formulario.nombre.trim() === "") errores.nombre = "errores.nombre_requerido";
  if (leerPrecio(formulario.precio) === null) errores.precio = "errores.monto_invalido";
  return errores;
}
