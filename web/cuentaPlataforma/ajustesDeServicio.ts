// What the build fixes about the two outside services: their origins (the content
// policy allows exactly these), the account service's publishable client key, the
// application id, the request time limit and the version sent with feedback.
export const ID_APLICACION = "velmar-zelto";
export const LIMITE_PEDIDO_MS = 15_000;
export const VERSION_APP = "0.1.6";

// Read at each call, not at load: the build writes the values in, and tests point them
// at a loopback stand-in.
export function origenCuentas(): string {
  return import.meta.env.VITE_ORIGEN_CUENTAS ?? "";
}

export function origenApi(): string {
  return import.meta.env.VITE_ORIGEN_API ?? "";
}

export function clavePublica(): string {
  return import.meta.env.VITE_CLAVE_CUENTAS ?? "";
}
