// One POST to an outside service with the time limit every outside request has. A
// network failure, an abort or the limit is "sin_red"; the status is the caller's to
// judge.
import { clavePublica, LIMITE_PEDIDO_MS, origenCuentas } from "./ajustesDeServicio";
import { ErrorCuenta } from "./errorCuenta";

export interface Contestacion {
  estado: number;
  datos: unknown;
}

// The second timer stands for a fetch that does not honour its abort: past it the
// caller is answered all the same.
const GRACIA_MS = 500;

function leerJson(texto: string): unknown {
  try {
    return JSON.parse(texto);
  } catch {
    return null;
  }
}

export async function publicar(
  url: string,
  cabeceras: Record<string, string>,
  cuerpo: unknown,
  { leerCuerpo = true, limiteMs = LIMITE_PEDIDO_MS }: { leerCuerpo?: boolean; limiteMs?: number } = {},
): Promise<Contestacion> {
  const corte = new AbortController();
  const relojCorte = setTimeout(() => corte.abort(), limiteMs);
  let relojFinal: ReturnType<typeof setTimeout> | undefined;
  const rendirse = new Promise<never>((_, no) => {
    relojFinal = setTimeout(() => no(new ErrorCuenta("sin_red")), limiteMs + GRACIA_MS);
  });
  const pedido = (async (): Promise<Contestacion> => {
    let respuesta: Response;
    try {
      respuesta = await fetch(url, {
        method: "POST",
        headers: cabeceras,
        body: JSON.stringify(cuerpo),
        signal: corte.signal,
        // No cookies or stored sign-ins travel with these calls.
        credentials: "omit",
        cache: "no-store",
      });
    } catch {
      throw new ErrorCuenta("sin_red");
    }
    if (!leerCuerpo) return { estado: respuesta.status, datos: null };
    let texto: string;
    try {
      texto = await respuesta.text();
    } catch {
      // Cut off or out of time while the body was still coming.
      throw new ErrorCuenta("sin_red");
    }
    return { estado: respuesta.status, datos: leerJson(texto) };
  })();
  try {
    return await Promise.race([pedido, rendirse]);
  } finally {
    clearTimeout(relojCorte);
    clearTimeout(relojFinal);
    corte.abort();
  }
}

// A call of the hosted account service: its key always, and the session's access token
// in place of the key when one is given.
export function pedirServicioCuenta(
  ruta: string,
  cuerpo: Record<string, unknown>,
  token?: string,
  limiteMs?: number,
): Promise<Contestacion> {
  const clave = clavePublica();
  return publicar(
    origenCuentas() + ruta,
    {
      apikey: clave,
      Authorization: `Bearer ${token ?? clave}`,
      "Content-Type": "application/json",
    },
    cuerpo,
    { limiteMs },
  );
}
