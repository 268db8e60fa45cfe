// The running program's bridge, reached from a script outside the page: each native call
// runs in the program's page through WebDriver, so what the interface's builders make goes
// through the real dispatcher, policy and triggers.
//   ZELTO_WEBDRIVER=… ZELTO_SESION=… vite-node e2e/<script>.ts
import { ponerPuente } from "../web/capaDatos/puente";

const GUION = `const [comando, args, listo] = arguments;
  window.__ZELTO__.invocar(comando, args).then((ok) => listo({ ok }), (error) => listo({ error: String(error) }));`;

// The program's own bridge call, for the session the environment names.
export function invocarEnElPrograma(): (comando: string, args?: Record<string, unknown>) => Promise<unknown> {
  const servidor = process.env.ZELTO_WEBDRIVER;
  const sesion = process.env.ZELTO_SESION;
  if (!servidor || !sesion) throw new Error("faltan ZELTO_WEBDRIVER o ZELTO_SESION");
  return async (comando, args = {}) => {
    const r = await fetch(`${servidor}/session/${sesion}/execute/async`, {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify({ script: GUION, args: [comando, args] }),
    });
    const { value } = (await r.json()) as { value: { ok?: unknown; error?: string } };
    if (!r.ok || value === null || typeof value !== "object") throw new Error(`${comando}: ${JSON.stringify(value)}`);
    if ("error" in value) throw value.error;
    return value.ok ?? null;
  };
}

// Points the interface's data layer at the program of the session the environment names.
export function usarPuenteDelPrograma(): void {
  const invocar = invocarEnElPrograma();
  ponerPuente({ invocar, alEvento: () => () => {} });
}
