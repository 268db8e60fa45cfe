// The link of this installation to the platform account as the screens use it: link
// with e-mail and password, the state check at every start, and unlinking.
import type { EstadoCuenta } from "../armazon/modulos";
import { anotarError } from "../capaDatos/bitacora";
import { codigoDeFalla } from "../capaDatos/errores";
import { idAlAzar } from "../capaDatos/ids";
import { ejecutarLote } from "../capaDatos/sql";
import { codigoDeCuenta } from "./errorCuenta";
import {
  armarAlta,
  armarCuentaAlDia,
  armarDesvinculo,
  armarSesionRenovada,
  armarSesionVencida,
  armarVinculo,
  leerRegistro,
} from "./registro";
import { entrarConClave, leerSesion, renovarSesion, textoDeSesion } from "./sesion";
import { desvincularInstalacion, vincularInstalacion, type DatosCuenta } from "./vinculo";

export const AREA_BITACORA = "velmar";

// Only the failure's code reaches the log: no message here may carry a token.
function anotar(que: string, falla: unknown): void {
  anotarError(AREA_BITACORA, `${que}: ${codigoDeCuenta(falla) ?? codigoDeFalla(falla)}`);
}

// The password serves the grant only and is never stored. A failure after the first
// batch leaves the row without a link.
export async function conectarCuenta(correo: string, clave: string): Promise<DatosCuenta> {
  const fila = await leerRegistro();
  const instalacionId = fila?.instalacion_id ?? idAlAzar();
  const sesion = await entrarConClave(correo, clave);
  await ejecutarLote(armarAlta(instalacionId, correo).sentencias);
  const cuenta = await vincularInstalacion(sesion, instalacionId);
  await ejecutarLote(armarVinculo(instalacionId, cuenta, sesion, fila === null, correo).sentencias);
  return cuenta;
}

const FIN_DE_SESION = new Set(["credenciales", "no_habilitada", "sin_cuenta_velmar"]);

// Never fails and never blocks the shell. Only the account service refusing the session
// or the link ends the session; an outage, no network or anything else unclear keeps
// it for the next start.
export async function revisarCuenta(): Promise<EstadoCuenta> {
  let fila;
  try {
    fila = await leerRegistro();
  } catch (falla) {
    anotar("revisar", falla);
    return "sin_red";
  }
  if (fila === null || fila.velmar_sesion === null) return "sin_conectar";
  const instalacionId = fila.instalacion_id;
  let guardada = fila.velmar_sesion;
  const sesion = leerSesion(guardada);
  if (!sesion) {
    anotar("revisar", "sesion_ilegible");
    return "sin_red";
  }
  try {
    const vigente = await renovarSesion(sesion);
    if (vigente !== sesion) {
      // Stored at once: the service may have retired the old refresh token, so losing
      // the new one to a later failure would end the session at the next start.
      await ejecutarLote(armarSesionRenovada(instalacionId, guardada, vigente).sentencias);
      guardada = textoDeSesion(vigente);
    }
    const cuenta = await vincularInstalacion(vigente, instalacionId);
    await ejecutarLote(armarCuentaAlDia(instalacionId, guardada, vigente, cuenta).sentencias);
    return "conectado";
  } catch (falla) {
    anotar("revisar", falla);
    const codigo = codigoDeCuenta(falla);
    if (codigo === null || !FIN_DE_SESION.has(codigo)) return "sin_red";
    try {
      await ejecutarLote(armarSesionVencida(instalacionId, guardada).sentencias);
    } catch (otra) {
      anotar("revisar", otra);
      return "sin_red";
    }
    return "vencida";
  }
}

// Clears the local link in every case. Resolves true when the account service removed
// its side too (or there was no session to remove it with), false when it could not be
// told, so the person can remove it from the account.
export async function desconectarCuenta(): Promise<boolean> {
  const fila = await leerRegistro();
  let confirmado = true;
  if (fila !== null && fila.velmar_sesion !== null) {
    confirmado = false;
    const sesion = leerSesion(fila.velmar_sesion);
    if (sesion) {
      try {
        // An expired access token would be refused and leave the remote link in place.
        const vigente = await renovarSesion(sesion);
        await desvincularInstalacion(vigente, fila.instalacion_id);
        confirmado = true;
      } catch (falla) {
        anotar("desconectar", falla);
      }
    } else {
      anotar("desconectar", "sesion_ilegible");
    }
  }
  await ejecutarLote(armarDesvinculo(fila?.instalacion_id ?? "").sentencias);
  return confirmado;
}
