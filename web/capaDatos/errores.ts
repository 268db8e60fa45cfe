// From a failure to the text the person sees: a code of the interface's own logic, a
// native error text or an engine message, mapped to the current language's sentence;
// the real code always goes to the log.
import { esClaveTexto, t } from "../tablasDeTexto/textos";
import { anotarError } from "./bitacora";

// An error of the interface's logic whose message is its snake_case code.
export class ErrorCodificado extends Error {
  readonly codigo: string;
  constructor(codigo: string) {
    super(codigo);
    this.name = "ErrorCodificado";
    this.codigo = codigo;
  }
}

// The words the database's guard triggers put into their messages; inside a batch's
// error text ("sentencia 3: asiento_descuadrado") they name the failure.
const PALABRAS_DISPARADOR = [
  "asiento_descuadrado",
  "asiento_mayorizado",
  "documento_emitido",
  "fecha_invalida",
  "monto_invalido",
  "registro_cambiado",
  "valor_invalido",
] as const;

export function codigoDeFalla(falla: unknown): string {
  if (typeof falla === "object" && falla !== null && "codigo" in falla) {
    const codigo = (falla as { codigo: unknown }).codigo;
    if (typeof codigo === "string" && codigo !== "") return codigo;
  }
  if (falla instanceof Error) return falla.message;
  return String(falla);
}

export function claveDeError(codigo: string): string {
  let mejor: { palabra: string; donde: number } | null = null;
  for (const palabra of PALABRAS_DISPARADOR) {
    const donde = codigo.indexOf(palabra);
    if (donde >= 0 && (mejor === null || donde < mejor.donde)) mejor = { palabra, donde };
  }
  return mejor ? mejor.palabra : codigo;
}

// Logs the code under the area and answers the text to show.
export function textoDeError(falla: unknown, area: string): string {
  const codigo = codigoDeFalla(falla);
  anotarError(area, codigo);
  const clave = `errores.${claveDeError(codigo)}`;
  return t(esClaveTexto(clave) ? clave : "errores.inesperado");
}
