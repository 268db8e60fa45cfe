// Backup, restore and erasure through the native commands: the native side asks for
// the file, and after a restore or an erase the whole page starts again on the new
// books, with every cache empty.
import { invocar } from "../capaDatos/puente";
import { nombreDeCopia } from "./reglas";

// True when the copy was written, false when the person cancelled the dialog.
export function guardarCopia(contrasena: string, fecha: string): Promise<boolean> {
  return invocar<boolean>("zelto_copia_guardar", { contrasena, nombre: nombreDeCopia(fecha) }).then((r) => r === true);
}

// True when the books were replaced, false when the dialog was cancelled.
export function restaurarCopia(contrasena: string): Promise<boolean> {
  return invocar<boolean>("zelto_copia_restaurar", { contrasena }).then((r) => r === true);
}

export async function borrarTodo(confirmacion: string): Promise<void> {
  await invocar("zelto_borrar_todo", { confirmacion });
}

// Long enough for the person to read that the restore worked.
export const ESPERA_ANTES_DE_RECARGAR = 800;

// The start sequence runs again on the reloaded page. Tests put their own in its place.
export const pagina = {
  recargar: (): void => window.location.reload(),
};
