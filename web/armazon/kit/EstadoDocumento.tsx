// How a list shows a record's stored state: <EstadoDocumento estado={fila.estado} />.
// The label is the state's text under `estados` and its colour comes from the map
// below; a state with no colour here shows grey, and one with no text shows as stored.
import { esClaveTexto, usarTextos } from "../../tablasDeTexto/textos";
import { Etiqueta, type ColorEtiqueta } from "./Etiqueta";

export const coloresEstado: Record<string, ColorEtiqueta> = {
  // Sales documents.
  borrador: "gris",
  emitida: "azul",
  pagada: "verde",
  parcial: "ambar",
  vencida: "rojo",
  anulada: "gris",
  enviada: "azul",
  aceptada: "verde",
  rechazada: "rojo",
  facturada: "verde",
  // Journal entries.
  mayorizado: "verde",
  revertido: "ambar",
  // Expenses and collections.
  pendiente: "ambar",
  pagado: "verde",
  anulado: "gris",
  vencido: "rojo",
  recibido: "verde",
};

export function colorDeEstado(estado: string): ColorEtiqueta {
  return Object.hasOwn(coloresEstado, estado) ? coloresEstado[estado]! : "gris";
}

export function EstadoDocumento({ estado }: { estado: string }) {
  const { t } = usarTextos();
  const clave = `estados.${estado}`;
  return <Etiqueta color={colorDeEstado(estado)}>{esClaveTexto(clave) ? t(clave) : estado}</Etiqueta>;
}
