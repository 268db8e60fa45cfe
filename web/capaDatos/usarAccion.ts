// The action hook: run one change, tell the person how it went, and make every open
// screen reload after a success.
import { useCallback } from "preact/hooks";

import { usarContexto } from "../armazon/contexto";
import { avisarCambio } from "./cambio";

export type Accion = (accion: () => Promise<unknown>, textoExito?: string, area?: string) => Promise<boolean>;

export function usarAccion(): Accion {
  const { avisar, error } = usarContexto();
  return useCallback(
    async (accion, textoExito, area = "accion") => {
      try {
        await accion();
      } catch (falla) {
        avisar(error(falla, area), "error");
        return false;
      }
      if (textoExito) avisar(textoExito, "ok");
      avisarCambio();
      return true;
    },
    [avisar, error],
  );
}
