// Sending a document by e-mail: the app never sends mail itself; it opens the person's
// mail program through the link command with the message ready, and a link the command
// refuses rejects with its code.
import { invocar } from "../capaDatos/puente";
import { enlaceCorreo } from "../cuentasPorCobrar/recordatorios";

export async function enviarPorCorreo(correo: string | null, asunto: string, cuerpo: string): Promise<void> {
  await invocar("zelto_abrir_enlace", { url: enlaceCorreo(correo, asunto, cuerpo) });
}
