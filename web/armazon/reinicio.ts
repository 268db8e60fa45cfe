// The small module, loaded on demand, that restarts the program after an update.
import { invocar } from "../capaDatos/puente";

export function reiniciar(): Promise<unknown> {
  return invocar("plugin:process|restart", {});
}
