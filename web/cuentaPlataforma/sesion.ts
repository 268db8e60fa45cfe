// The account's sign-in: the password grant, the renewal of the token record and the
// record's stored form. The record is a secret: it is stored, sent to the account
// service and nothing else (never logged, never shown).
import { ErrorCuenta } from "./errorCuenta";
import { pedirServicioCuenta } from "./pedido";

export interface SesionCuenta {
  access_token: string;
  refresh_token: string;
  // Milliseconds since 1970-01-01 UTC at which the access token expires.
  expires_at: number;
}

export const DURACION_PREDETERMINADA_S = 3600;
// A token with less than this left is renewed before it is used.
export const MARGEN_RENOVACION_MS = 60_000;

const es2xx = (estado: number) => estado >= 200 && estado <= 299;

function textoNoVacio(valor: unknown): valor is string {
  return typeof valor === "string" && valor !== "";
}

// The token record of a grant's reply, or null when the reply lacks either token.
export function sesionDeRespuesta(datos: unknown, ahora = Date.now()): SesionCuenta | null {
  if (typeof datos !== "object" || datos === null) return null;
  const { access_token, refresh_token, expires_in } = datos as Record<string, unknown>;
  if (!textoNoVacio(access_token) || !textoNoVacio(refresh_token)) return null;
  const segundos =
    typeof expires_in === "number" && Number.isFinite(expires_in) && expires_in > 0
      ? expires_in
      : DURACION_PREDETERMINADA_S;
  return { access_token, refresh_token, expires_at: ahora + segundos * 1000 };
}

// The stored text back into a record; null when it is not one. It never throws: the
// engine's parse error quotes the text, and that text is a secret.
export function leerSesion(texto: unknown): SesionCuenta | null {
  if (typeof texto !== "string") return null;
  let valor: unknown;
  try {
    valor = JSON.parse(texto);
  } catch {
    return null;
  }
  if (typeof valor !== "object" || valor === null) return null;
  const { access_token, refresh_token, expires_at } = valor as Record<string, unknown>;
  if (!textoNoVacio(access_token) || !textoNoVacio(refresh_token)) return null;
  if (typeof expires_at !== "number" || !Number.isFinite(expires_at)) return null;
  return { access_token, refresh_token, expires_at };
}

export function textoDeSesion(sesion: SesionCuenta): string {
  return JSON.stringify({
    access_token: sesion.access_token,
    refresh_token: sesion.refresh_token,
    expires_at: sesion.expires_at,
  });
}

export async function entrarConClave(correo: string, clave: string): Promise<SesionCuenta> {
  const { estado, datos } = await pedirServicioCuenta("/auth/v1/token?grant_type=password", {
    email: correo.trim().toLowerCase(),
    password: clave,
  });
  if (estado === 400 || estado === 401 || estado === 422) throw new ErrorCuenta("credenciales");
  // A rate limit is the service asking to wait, like an outage.
  if (estado >= 500 || estado === 429) throw new ErrorCuenta("servidor");
  const sesion = es2xx(estado) ? sesionDeRespuesta(datos) : null;
  if (!sesion) throw new ErrorCuenta("rechazado");
  return sesion;
}

// Only a refusal of the session ("credenciales") means it is over; an outage, a rate
// limit or no network leave it as it is for the next try.
export async function renovarSesion(sesion: SesionCuenta): Promise<SesionCuenta> {
  if (sesion.expires_at - Date.now() > MARGEN_RENOVACION_MS) return sesion;
  const { estado, datos } = await pedirServicioCuenta("/auth/v1/token?grant_type=refresh_token", {
    refresh_token: sesion.refresh_token,
  });
  if (estado >= 500 || estado === 429) throw new ErrorCuenta("servidor");
  if (es2xx(estado)) {
    const nueva = sesionDeRespuesta(datos);
    if (nueva) return nueva;
    throw new ErrorCuenta("credenciales");
  }
  if (estado >= 400) throw new ErrorCuenta("credenciales");
  // Neither an answer nor a refusal (a redirect the fetch did not follow, say).
  throw new ErrorCuenta("servidor");
}
