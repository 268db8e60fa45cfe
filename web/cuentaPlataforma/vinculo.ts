// The two remote procedures that link this installation to the account and remove the
// link again, called with the session's access token.
import { ID_APLICACION } from "./ajustesDeServicio";
import { ErrorCuenta } from "./errorCuenta";
import { pedirServicioCuenta } from "./pedido";
import type { SesionCuenta } from "./sesion";

export interface DatosCuenta {
  nombre: string;
  correo: string;
  empresa: string | null;
}

const RUTA_VINCULAR = "/rest/v1/rpc/sw_desktop_app_link_velmar";
const RUTA_DESVINCULAR = "/rest/v1/rpc/sw_desktop_app_unlink_velmar";

const textoODe = <T>(valor: unknown, otro: T): string | T => (typeof valor === "string" ? valor : otro);

// Linked only on a 2xx whose body says `linked` true; a reply of any other status or
// shape is a failure, so a garbled answer never passes for a link or for a refusal.
export async function vincularInstalacion(sesion: SesionCuenta, instalacionId: string): Promise<DatosCuenta> {
  const { estado, datos } = await pedirServicioCuenta(
    RUTA_VINCULAR,
    { p_app: ID_APLICACION, p_installation_id: instalacionId },
    sesion.access_token,
  );
  if (estado === 401 || estado === 403) throw new ErrorCuenta("credenciales");
  if (estado >= 500 || estado === 429) throw new ErrorCuenta("servidor");
  if (estado < 200 || estado > 299) throw new ErrorCuenta("rechazado");
  if (typeof datos !== "object" || datos === null || Array.isArray(datos)) throw new ErrorCuenta("rechazado");
  const cuerpo = datos as Record<string, unknown>;
  if (cuerpo.linked === false) {
    throw new ErrorCuenta(cuerpo.reason === "disabled" ? "no_habilitada" : "sin_cuenta_velmar");
  }
  if (cuerpo.linked !== true) throw new ErrorCuenta("rechazado");
  return {
    nombre: textoODe(cuerpo.name, ""),
    correo: textoODe(cuerpo.email, ""),
    empresa: textoODe(cuerpo.institution, null),
  };
}

// Resolves only when the service confirmed that the link is gone.
export async function desvincularInstalacion(sesion: SesionCuenta, instalacionId: string): Promise<void> {
  const { estado } = await pedirServicioCuenta(
    RUTA_DESVINCULAR,
    { p_app: ID_APLICACION, p_installation_id: instalacionId },
    sesion.access_token,
  );
  if (estado === 401 || estado === 403) throw new ErrorCuenta("credenciales");
  if (estado >= 500 || estado === 429) throw new ErrorCuenta("servidor");
  if (estado < 200 || estado > 299) throw new ErrorCuenta("rechazado");
}
