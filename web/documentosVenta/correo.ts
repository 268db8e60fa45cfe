// Sending a document by e-mail: the app never sends mail itself; it opens the person's
// mail program through the link command with the message ready. A link the command
// refuses rejects with its code; any other failure (no opener, or no program that took
// the mail) says that no mail program opened, and the real reason goes to the log.
import { anotarError } from "../capaDatos/bitacora";
import { codigoDeFalla } from "../capaDatos/errores";
import { invocar } from "../capaDatos/puente";
import { enlaceCorreo } from "../cuentasPorCobrar/recordatorios";
import { ErrorVentas } from "./errorVentas";

export async function enviarPorCorreo(correo: string | null, asunto: string, cuerpo: string): Promise<void> {
  try {
    await invocar("zelto_abrir_enlace", { url: enlaceCorreo(correo, asunto, cuerpo) });
  } catch (falla) {
    if (codigoDeFalla(falla) === "enlace_no_permitido") throw falla;
    anotarError("enlace", falla);
    throw new ErrorVentas("sin_programa_correo");
  }
}
