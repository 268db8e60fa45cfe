// Feedback to the maker: the message built from the form (with the app's diagnostic
// when the person includes it) and its sending, with this installation as the sender.
import { idAlAzar } from "../capaDatos/ids";
import { origenApi, VERSION_APP } from "./ajustesDeServicio";
import { ErrorCuenta } from "./errorCuenta";
import { publicar } from "./pedido";
import { leerRegistro } from "./registro";

export const LARGO_MENSAJE = 8000;
export const ENCABEZADO_DIAGNOSTICO = "— Diagnóstico (sin datos personales) —";
export const APP_DE_ORIGEN = "Velmar Zelto (escritorio)";

// Cut by characters, not UTF-16 units, so the cut never splits a character in two.
export function armarMensaje(asunto: string, detalle: string, diagnostico: string | null): string {
  const partes = [asunto.trim(), detalle.trim()];
  if (diagnostico !== null) partes.push(`\n${ENCABEZADO_DIAGNOSTICO}\n${diagnostico}`);
  const texto = partes.filter((p) => p !== "").join("\n\n");
  return Array.from(texto).slice(0, LARGO_MENSAJE).join("");
}

export async function enviarComentario(asunto: string, detalle: string, diagnostico: string | null): Promise<void> {
  const fila = await leerRegistro();
  const cuerpo = {
    installation_id: fila?.instalacion_id ?? idAlAzar(),
    message: armarMensaje(asunto, detalle, diagnostico),
    wants_contact: true,
    name: fila?.nombre ?? null,
    email: fila?.correo ?? null,
    whatsapp: fila?.whatsapp ?? null,
    source_app: APP_DE_ORIGEN,
    app_version: VERSION_APP,
  };
  // Neither the account's key nor its session travel with feedback.
  const { estado } = await publicar(
    `${origenApi()}/personal/feedback`,
    { "Content-Type": "application/json" },
    cuerpo,
    {
      leerCuerpo: false,
    },
  );
  if (estado >= 500) throw new ErrorCuenta("servidor");
  if (estado < 200 || estado > 299) throw new ErrorCuenta("rechazado");
}
