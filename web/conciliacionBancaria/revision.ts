// What the review of a read statement shows before anything is stored: a selector per
// field with the column it has, the notice of the lines that could not be read, the
// lines the person ticks to keep although they repeat stored ones, and the panel's
// words for a candidate.
import type { ClaveTexto } from "../tablasDeTexto/claves";
import { t } from "../tablasDeTexto/textos";
import type { ClaseCandidato } from "./coincidencias";
import {
  CAMPOS,
  primeros,
  type Campo,
  type ErrorDeFila,
  type EstadoLeido,
  type Mapa,
  type Mapeo,
} from "./estadoDeCuenta";

// The six selectors, in the order the review shows them, with their captions.
export const CAMPOS_REVISION = [
  { campo: "fecha", titulo: "conciliacion.campos.fecha" },
  { campo: "descripcion", titulo: "conciliacion.campos.descripcion" },
  { campo: "monto", titulo: "conciliacion.campos.monto" },
  { campo: "debito", titulo: "conciliacion.campos.debito" },
  { campo: "credito", titulo: "conciliacion.campos.credito" },
  { campo: "referencia", titulo: "conciliacion.campos.referencia" },
] as const satisfies readonly { campo: Campo; titulo: ClaveTexto }[];

export const SIN_COLUMNA = -1;

export interface OpcionColumna {
  valor: number;
  texto: string;
}

export interface Selector {
  campo: Campo;
  titulo: string;
  valor: number;
  opciones: OpcionColumna[];
}

// A header name as an option shows its start: the six selectors offer every column,
// and names thousands of characters long would be drawn six times over.
const LARGO_OPCION = 60;

function nombreDeOpcion(columna: string): string {
  const inicio = primeros(columna, LARGO_OPCION);
  return inicio === columna ? columna : `${inicio}…`;
}

// "Omitir esta columna" first, then every header field by position.
export function selectoresDeRevision(leido: Pick<EstadoLeido, "columnas" | "mapa">): Selector[] {
  const opciones: OpcionColumna[] = [
    { valor: SIN_COLUMNA, texto: t("conciliacion.omitirColumna") },
    ...leido.columnas.map((columna, valor) => ({ valor, texto: nombreDeOpcion(columna) })),
  ];
  return CAMPOS_REVISION.map(({ campo, titulo }) => ({
    campo,
    titulo: t(titulo),
    valor: leido.mapa[campo] ?? SIN_COLUMNA,
    opciones,
  }));
}

// The mapping to read the same text again with after one selector changed: every field
// as it stands, a field without a column as −1, so a column the person left out stays
// out instead of being recognised again.
export function mapeoConCambio(mapa: Mapa, campo: Campo, indice: number): Mapeo {
  const mapeo: Mapeo = {};
  for (const c of CAMPOS) mapeo[c] = mapa[c] ?? SIN_COLUMNA;
  mapeo[campo] = indice;
  return mapeo;
}

const ERRORES_EN_AVISO = 8;

export function textoDeErrorDeFila(error: ErrorDeFila): string {
  return t("conciliacion.filaConError", { fila: error.fila, motivo: t(`conciliacion.motivos.${error.motivo}`) });
}

// "3 filas no se pudieron leer" and the first eight of them, or nothing when all read.
export function avisoDeErrores(errores: readonly ErrorDeFila[]): { titulo: string; texto: string } | null {
  if (errores.length === 0) return null;
  return {
    titulo: t("conciliacion.filasConError", { n: errores.length }),
    texto: errores.slice(0, ERRORES_EN_AVISO).map(textoDeErrorDeFila).join(" · "),
  };
}

// Ticking "Ya estaba: guardarla igual" adds the line's number; unticking removes it.
export function alternarElegida(elegidas: ReadonlySet<number>, fila: number): Set<number> {
  const nuevas = new Set(elegidas);
  if (!nuevas.delete(fila)) nuevas.add(fila);
  return nuevas;
}

// The candidate's class as its label says it, and the button that reconciles with it.
export const CLASES_CANDIDATO: Record<ClaseCandidato, { etiqueta: ClaveTexto; accion: ClaveTexto }> = {
  movimiento: { etiqueta: "conciliacion.clases.movimiento", accion: "conciliacion.acciones.movimiento" },
  cobros: { etiqueta: "conciliacion.clases.cobros", accion: "conciliacion.acciones.cobros" },
  pagos: { etiqueta: "conciliacion.clases.pagos", accion: "conciliacion.acciones.pagos" },
  factura: { etiqueta: "conciliacion.clases.factura", accion: "conciliacion.acciones.factura" },
  gasto: { etiqueta: "conciliacion.clases.gasto", accion: "conciliacion.acciones.gasto" },
};
