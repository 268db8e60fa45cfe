// The feedback form's sending: the app's diagnostic first when the person includes it
// (a diagnostic that cannot be read is left out), then the message to the maker.
import { enviarComentario } from "../cuentaPlataforma/comentarios";
import { codigoDeCuenta, type CodigoCuenta } from "../cuentaPlataforma/errorCuenta";
import { invocar } from "../capaDatos/puente";

export const LARGO_ASUNTO = 200;
export const LARGO_DETALLE = 6000;

export type EstadoComentario = "listo" | "enviando" | "ok" | CodigoCuenta;

export async function leerDiagnostico(): Promise<string | null> {
  try {
    const texto = await invocar<unknown>("zelto_diagnostico");
    return typeof texto === "string" ? texto : null;
  } catch {
    return null;
  }
}

export async function mandarComentario(asunto: string, detalle: string, conDiagnostico: boolean): Promise<void> {
  const diagnostico = conDiagnostico ? await leerDiagnostico() : null;
  await enviarComentario(asunto, detalle, diagnostico);
}

// A failure that is not the service's counts as the service not answering.
export function codigoDeEnvio(falla: unknown): CodigoCuenta {
  return codigoDeCuenta(falla) ?? "servidor";
}
