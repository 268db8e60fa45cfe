// The one result a self-test step leaves for the harness: the record with the version
// and the time added, written by the native side into the test folder, which then ends
// the program.
import { invocar } from "../capaDatos/puente";
import { version } from "../package.json";

// The interface's version, as its package names it.
export const VERSION_INTERFAZ: string = version;

export type Registro = { ok: boolean } & Record<string, unknown>;

// Long enough for an engine message, short enough that a runaway text cannot fill the file.
const LARGO_ERROR = 400;

export async function escribirResultado(registro: Registro, limpiarLlavero = false): Promise<void> {
  const completo = { ...registro, version: VERSION_INTERFAZ, cuando: new Date().toISOString() };
  await invocar("zelto_prueba_resultado", {
    json: JSON.stringify(completo, null, 1),
    terminar: true,
    limpiarLlavero,
  });
}

// A failure's code: its `codigo`, else its message, else its text form; cut by
// characters, so a cut never splits one in two.
export function codigoDeFallo(falla: unknown): string {
  let texto: string;
  const objeto = typeof falla === "object" && falla !== null ? (falla as Record<string, unknown>) : null;
  if (objeto && typeof objeto.codigo === "string" && objeto.codigo !== "") texto = objeto.codigo;
  else if (objeto && typeof objeto.message === "string") texto = objeto.message;
  else texto = String(falla);
  return Array.from(texto).slice(0, LARGO_ERROR).join("");
}
