// Reading a whole statement file: its header line found among the title lines a bank
// writes above it, the columns recognised by name or chosen by the person, and every
// data line read into a date, a signed amount, its texts and its fingerprint, with the
// lines that cannot be read named by the line number the person sees in the file.
import { invocar } from "../capaDatos/puente";
import { consultar } from "../capaDatos/sql";
import { ErrorConciliacion } from "./errorConciliacion";
import {
  contarCampos,
  detectarSeparador,
  esTipoDeSalida,
  huellaLinea,
  leerCeldaMonto,
  leerFechaBanco,
  normalizarEncabezado,
  partirLinea,
  SEPARADORES,
  type Separador,
} from "./lecturaBanco";

export const CAMPOS = ["fecha", "monto", "debito", "credito", "descripcion", "referencia", "tipo"] as const;
export type Campo = (typeof CAMPOS)[number];

// Field → column index of the header, for the fields that have a column.
export type Mapa = Partial<Record<Campo, number>>;
// What the person chose in the review: field → column index, −1 for no column.
export type Mapeo = Partial<Record<Campo, number>>;

export type Motivo = "fecha" | "monto" | "columnas";

export interface LineaLeida {
  // The line's number in the file, blank lines counted, as an editor numbers it.
  fila: number;
  // Its number among the file's non-blank lines, which the fingerprint of a line kept
  // beside one it repeats has always carried; absent, `fila` stands for it.
  posicion?: number;
  fecha: string;
  monto_c: number;
  descripcion: string;
  referencia: string;
  huella: string;
  duplicada: boolean;
  // Set on a repeated line that only an earlier line of this same file has: it was not
  // stored before, and the review says so.
  enElArchivo?: true;
}

export interface ErrorDeFila {
  fila: number;
  motivo: Motivo;
}

export interface EstadoLeido {
  columnas: string[];
  mapa: Mapa;
  lineas: LineaLeida[];
  errores: ErrorDeFila[];
}

// Header names of each field, normalised, in the order the fields take their columns.
const NOMBRES: Record<Campo, readonly string[]> = {
  fecha: [
    "fecha",
    "fechavalor",
    "fechaoperacion",
    "fechatransaccion",
    "fechacontable",
    "date",
    "transactiondate",
    "postingdate",
    "valuedate",
  ],
  monto: ["monto", "importe", "valor", "amount", "montotransaccion"],
  debito: ["debito", "debitos", "cargo", "cargos", "retiro", "retiros", "debit", "withdrawal", "salida"],
  credito: ["credito", "creditos", "abono", "abonos", "deposito", "depositos", "credit", "deposit", "entrada"],
  descripcion: ["descripcion", "detalle", "concepto", "description", "memo", "narrativa", "movimiento"],
  referencia: ["referencia", "documento", "numerodocumento", "comprobante", "reference", "ref", "numero"],
  tipo: ["tipo", "direccion", "type", "naturaleza"],
};

export const MAXIMO_CARACTERES = 2_097_152;
export const MAXIMO_LINEAS = 500;
// No bank writes more fields than this in a statement; a header with more is some
// other file, and each of its columns would be offered in every selector of the review.
export const MAXIMO_COLUMNAS = 200;
const LARGO_DESCRIPCION = 300;
const LARGO_REFERENCIA = 120;
// How far down the file the header is looked for, past a bank's title lines.
const LINEAS_PARA_ENCABEZADO = 30;

// Left to right, each column goes to the first field in table order that names it and
// has no column yet.
export function reconocerColumnas(columnas: readonly string[]): Mapa {
  const mapa: Mapa = {};
  columnas.forEach((columna, indice) => {
    const normal = normalizarEncabezado(columna);
    for (const campo of CAMPOS) {
      if (mapa[campo] === undefined && NOMBRES[campo].includes(normal)) {
        mapa[campo] = indice;
        break;
      }
    }
  });
  return mapa;
}

function tieneColumnas(mapa: Mapa): boolean {
  return (
    mapa.fecha !== undefined && (mapa.monto !== undefined || mapa.debito !== undefined || mapa.credito !== undefined)
  );
}

function aplicarMapeo(reconocido: Mapa, mapeo: Mapeo | undefined): Mapa {
  const mapa: Mapa = { ...reconocido };
  for (const campo of CAMPOS) {
    const indice = mapeo?.[campo];
    if (indice !== undefined) mapa[campo] = indice;
    if (!Number.isInteger(mapa[campo]) || mapa[campo]! < 0) delete mapa[campo];
  }
  return mapa;
}

// The first code points of a text, so a cut never splits a character in two; only the
// part kept is walked.
export function primeros(texto: string, largo: number): string {
  if (texto.length <= largo) return texto;
  let fin = 0;
  for (let n = 0; n < largo && fin < texto.length; n++) fin += texto.codePointAt(fin)! > 0xffff ? 2 : 1;
  return texto.slice(0, fin);
}

interface Encabezado {
  posicion: number; // among the non-blank lines, from 0
  separador: Separador;
  columnas: string[];
  reconocido: Mapa;
}

// Whether any field of a line reads as a date: a line of values, not of names.
function tieneFecha(linea: string, separador: Separador): boolean {
  return partirLinea(linea, separador).some((campo) => leerFechaBanco(campo) !== null);
}

// The statement's own header found by the shape of its data, for a file whose header
// names no date and amount this reader knows. The data lines share one number of
// fields: the longest run of consecutive lines that share one, two or more fields under
// one separator, is the data (the one of more fields between runs as long); its header is the run's first line when that line holds
// no date (names, not values), else the line just above the run (a header without the
// separator its data lines end in). Title lines have other widths, so one that holds a
// date and amounts is never taken for the header nor read as data. Null when there is
// no such run or its header lies below the leading lines.
function posicionPorLaForma(lineas: readonly string[]): { posicion: number; separador: Separador } | null {
  let mejor: { inicio: number; largo: number; ancho: number; separador: Separador } | null = null;
  for (const separador of SEPARADORES) {
    let inicio = 0;
    let ancho = -1;
    for (let i = 0; i <= lineas.length; i++) {
      const campos = i < lineas.length ? contarCampos(lineas[i]!, separador) : -1;
      if (campos === ancho) continue;
      const largo = i - inicio;
      // A decimal comma splits a line in two under the comma too: between runs as long,
      // the separator that gives more fields is the one the file uses.
      const mayor = mejor === null || largo > mejor.largo || (largo === mejor.largo && ancho > mejor.ancho);
      if (ancho >= 2 && largo >= 2 && mayor) mejor = { inicio, largo, ancho, separador };
      inicio = i;
      ancho = campos;
    }
  }
  if (mejor === null) return null;
  const posicion = tieneFecha(lineas[mejor.inicio]!, mejor.separador) ? mejor.inicio - 1 : mejor.inicio;
  return posicion >= 0 && posicion < LINEAS_PARA_ENCABEZADO ? { posicion, separador: mejor.separador } : null;
}

// The first of the leading lines on which a date and an amount column are recognised;
// when none is, the line the data's shape points to, else the first line, so that the
// person can still choose the columns by the statement's own names. A line looked at
// with more fields than any statement has refuses the file before its fields are made.
function buscarEncabezado(lineas: readonly string[]): Encabezado {
  const leer = (posicion: number, separador = detectarSeparador(lineas[posicion]!)): Encabezado => {
    const linea = lineas[posicion]!;
    if (contarCampos(linea, separador) > MAXIMO_COLUMNAS) throw new ErrorConciliacion("demasiadas_columnas");
    const columnas = partirLinea(linea, separador);
    return { posicion, separador, columnas, reconocido: reconocerColumnas(columnas) };
  };
  for (let i = 0; i < Math.min(lineas.length, LINEAS_PARA_ENCABEZADO); i++) {
    const encabezado = leer(i);
    if (tieneColumnas(encabezado.reconocido)) return encabezado;
  }
  const porLaForma = posicionPorLaForma(lineas);
  return porLaForma === null ? leer(0) : leer(porLaForma.posicion, porLaForma.separador);
}

// Marks each line that repeats a stored fingerprint or one of an earlier line of the file.
export function marcarDuplicadas(lineas: readonly LineaLeida[], guardadas: ReadonlySet<string>): LineaLeida[] {
  const vistas = new Set<string>();
  return lineas.map((linea) => {
    const guardada = guardadas.has(linea.huella);
    const duplicada = guardada || vistas.has(linea.huella);
    vistas.add(linea.huella);
    return duplicada && !guardada ? { ...linea, duplicada, enElArchivo: true } : { ...linea, duplicada };
  });
}

function leerLinea(
  texto: string,
  fila: number,
  posicion: number,
  separador: Separador,
  mapa: Mapa,
): LineaLeida | Motivo {
  const campos = partirLinea(texto, separador);
  const celda = (campo: Campo) => {
    const indice = mapa[campo];
    return indice === undefined ? "" : (campos[indice] ?? "");
  };
  const fecha = leerFechaBanco(celda("fecha"));
  if (fecha === null) return "fecha";

  let monto: number;
  if (mapa.monto !== undefined) {
    const leida = leerCeldaMonto(celda("monto"));
    if (leida.tipo !== "monto") return "monto";
    monto = leida.centimos;
    if (monto > 0 && mapa.tipo !== undefined && esTipoDeSalida(celda("tipo"))) monto = -monto;
  } else {
    const debito = mapa.debito === undefined ? ({ tipo: "vacia" } as const) : leerCeldaMonto(celda("debito"));
    const credito = mapa.credito === undefined ? ({ tipo: "vacia" } as const) : leerCeldaMonto(celda("credito"));
    if (debito.tipo === "ilegible" || credito.tipo === "ilegible") return "monto";
    const d = debito.tipo === "monto" ? Math.abs(debito.centimos) : 0;
    const c = credito.tipo === "monto" ? Math.abs(credito.centimos) : 0;
    monto = c - d;
  }
  if (monto === 0 || !Number.isSafeInteger(monto)) return "monto";

  const descripcion = primeros(celda("descripcion"), LARGO_DESCRIPCION);
  const referencia = primeros(celda("referencia"), LARGO_REFERENCIA);
  return {
    fila,
    posicion,
    fecha,
    monto_c: monto,
    descripcion,
    referencia,
    huella: huellaLinea(fecha, monto, descripcion, referencia),
    duplicada: false,
  };
}

// The whole file as text, read without the books: a line is a duplicate here only when
// it repeats an earlier line of the same file or one of the fingerprints given.
export function leerTextoDeEstado(
  texto: string,
  mapeo?: Mapeo,
  guardadas: ReadonlySet<string> = new Set(),
): EstadoLeido {
  if (texto.length > MAXIMO_CARACTERES) throw new ErrorConciliacion("archivo_grande");
  // A NUL is no character of any bank's text (a program that wrote one meant nothing by
  // it): kept, it would reach the descriptions and fingerprints stored in the books.
  texto = texto.replaceAll("\0", "");
  // A line ends at a line feed, at a carriage return and line feed together, and at a
  // carriage return alone (what older spreadsheet programs write); blank lines are
  // dropped wherever they stand, and each line keeps its number in the file, so the
  // review names it as the person finds it there.
  const numeradas: { texto: string; numero: number }[] = [];
  texto.split(/\r\n|\r|\n/).forEach((linea, i) => {
    if (linea.trim() !== "") numeradas.push({ texto: linea, numero: i + 1 });
  });
  const lineas = numeradas.map((l) => l.texto);
  if (lineas.length < 2) throw new ErrorConciliacion("archivo_vacio");

  const encabezado = buscarEncabezado(lineas);
  const mapa = aplicarMapeo(encabezado.reconocido, mapeo);
  const filaDe = (posicion: number) => numeradas[posicion]!.numero;
  if (!tieneColumnas(mapa)) {
    return {
      columnas: encabezado.columnas,
      mapa,
      lineas: [],
      errores: [{ fila: filaDe(encabezado.posicion), motivo: "columnas" }],
    };
  }
  const datos = lineas.length - encabezado.posicion - 1;
  if (datos === 0) throw new ErrorConciliacion("archivo_vacio");
  if (datos > MAXIMO_LINEAS) throw new ErrorConciliacion("demasiadas_lineas");

  const leidas: LineaLeida[] = [];
  const errores: ErrorDeFila[] = [];
  for (let posicion = encabezado.posicion + 1; posicion < lineas.length; posicion++) {
    const leida = leerLinea(lineas[posicion]!, filaDe(posicion), posicion + 1, encabezado.separador, mapa);
    if (typeof leida === "string") errores.push({ fila: filaDe(posicion), motivo: leida });
    else leidas.push(leida);
  }
  return { columnas: encabezado.columnas, mapa, lineas: marcarDuplicadas(leidas, guardadas), errores };
}

// The statement of one account: as above, with the fingerprints already stored for the
// account, whatever their state, read once the file itself has been read.
export async function leerEstadoCuenta(cuentaId: string, texto: string, mapeo?: Mapeo): Promise<EstadoLeido> {
  const leido = leerTextoDeEstado(texto, mapeo);
  if (leido.lineas.length === 0) return leido;
  const filas = await consultar<{ huella: string }>(
    "SELECT huella FROM zelto_lineas_banco WHERE cuenta_banco_id = ?1",
    [cuentaId],
  );
  return { ...leido, lineas: marcarDuplicadas(leido.lineas, new Set(filas.map((f) => f.huella))) };
}

// The file the person picks in the native dialog, decoded there (by its byte-order
// mark, else as UTF-8, reading a few stray bytes as Latin-1, else as Latin-1):
// its name and its text, or null when the dialog was cancelled.
export async function elegirArchivoDeEstado(): Promise<{ archivo: string; texto: string } | null> {
  const respuesta = await invocar<[string, string] | null>("zelto_leer_texto");
  if (respuesta === null) return null;
  const [archivo, texto] = respuesta;
  return { archivo, texto };
}
