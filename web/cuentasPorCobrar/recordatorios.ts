// Payment reminders: the app never sends mail itself; it opens the person's mail
// program with the text ready, and remembers the day of the latest reminder.
import { fechaDeHoy } from "../capaDatos/fechas";
import { invocar } from "../capaDatos/puente";
import { ejecutarLote } from "../capaDatos/sql";

// A lone surrogate cannot be written as UTF-8: it becomes U+FFFD, so the link is
// always built.
function bienFormado(texto: string): string {
  let r = "";
  for (let i = 0; i < texto.length; i++) {
    const c = texto.charCodeAt(i);
    if (c >= 0xd800 && c <= 0xdbff) {
      const d = texto.charCodeAt(i + 1);
      if (d >= 0xdc00 && d <= 0xdfff) {
        r += texto[i]! + texto[i + 1]!;
        i++;
      } else r += "\uFFFD";
    } else r += c >= 0xdc00 && c <= 0xdfff ? "\uFFFD" : texto[i]!;
  }
  return r;
}

function codificar(texto: string): string {
  return encodeURIComponent(bienFormado(texto));
}

export function enlaceCorreo(direccion: string | null | undefined, asunto: string, cuerpo: string): string {
  return `mailto:${codificar(direccion ?? "")}?subject=${codificar(asunto)}&body=${codificar(cuerpo)}`;
}

// The day only moves forward.
export async function marcarRecordatorio(facturaId: string, hoy: string = fechaDeHoy()): Promise<void> {
  await ejecutarLote([
    {
      sql: "UPDATE zelto_documentos SET recordatorio = ?2 WHERE id = ?1 AND (recordatorio IS NULL OR recordatorio < ?2)",
      params: [facturaId, hoy],
    },
  ]);
}

// The reminder counts as sent only once the mail program opened: a refused link (one
// too long for the link command, say) rejects with its code and marks nothing.
export async function abrirRecordatorio(
  facturaId: string,
  correo: string | null,
  asunto: string,
  cuerpo: string,
  hoy: string = fechaDeHoy(),
): Promise<void> {
  await invocar("zelto_abrir_enlace", { url: enlaceCorreo(correo, asunto, cuerpo) });
  await marcarRecordatorio(facturaId, hoy);
}
