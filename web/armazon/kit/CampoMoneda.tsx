// The currency of a record: the currencies of the settings, and the record's own when
// it is no longer among them, so an old record never shows another currency.
import type { ComponentChildren } from "preact";

import { usarMarco } from "../contexto";
import { CampoOpciones } from "./CampoOpciones";

export function monedasOfrecidas(monedas: readonly string[], actual: string | null): string[] {
  return actual && !monedas.includes(actual) ? [...monedas, actual] : [...monedas];
}

export function CampoMoneda({
  etiqueta,
  valor,
  alCambiar,
  deshabilitado,
}: {
  etiqueta: ComponentChildren;
  valor: string;
  alCambiar: (moneda: string) => void;
  deshabilitado?: boolean;
}) {
  const { ajustes } = usarMarco();
  return (
    <CampoOpciones
      etiqueta={etiqueta}
      valor={valor}
      opciones={monedasOfrecidas(ajustes.monedas, valor).map((m) => ({ valor: m, texto: m }))}
      alCambiar={(m) => m !== null && alCambiar(m)}
      deshabilitado={deshabilitado}
    />
  );
}
