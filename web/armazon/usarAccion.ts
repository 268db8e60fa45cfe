// The action hook: run one change, tell the person how it went, and make every open
// screen reload after a success. Every action goes through the in-flight guard, keyed
// by the record it moves, or by its area for one that creates a record (so a double
// submit of the same form runs once); a refused second action answers false and shows
// nothing. An action started from a dialog tells its failure inside that dialog, where
// the person is looking, and a toast only once the dialog is gone.
import { useCallback } from "preact/hooks";

import { avisarCambio } from "../capaDatos/cambio";
import { usarMarco } from "./contexto";
import { dialogoDeArriba } from "./kit/Dialogo";
import { correrUnaVez, type RegistroEnCurso } from "./kit/enCurso";

export type Accion = (
  accion: () => Promise<unknown>,
  textoExito?: string,
  area?: string,
  registro?: RegistroEnCurso,
) => Promise<boolean>;

export function usarAccion(): Accion {
  const { avisar, error } = usarMarco();
  return useCallback(
    async (accion, textoExito, area = "accion", registro = { tipo: area, id: "" }) => {
      const corrida = correrUnaVez(registro, accion);
      if (corrida === null) return false;
      const dialogo = dialogoDeArriba();
      dialogo?.mostrar(null);
      try {
        await corrida;
      } catch (falla) {
        const texto = error(falla, area);
        if (dialogo?.abierto()) dialogo.mostrar(texto);
        else avisar(texto, "error");
        return false;
      }
      if (textoExito) avisar(textoExito, "ok");
      avisarCambio();
      return true;
    },
    [avisar, error],
  );
}
