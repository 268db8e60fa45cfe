// The help line of a number field whose text could be read two ways: one point or comma
// with three digits after it ("1.000", "12,345") reads as thousands in an amount and as
// decimals in a quantity, so the field says under itself how it read the text ("Se lee
// ₡12 345,00", "Se lee 1"), written as the field writes its numbers, after the form's
// own help. `lectura` is that written value, or null when nothing is to be said.
import type { ComponentChildren } from "preact";

import { usarTextos } from "../../tablasDeTexto/textos";

// The text a person could have meant as thousands: an optional minus, digits, one mark
// and exactly three digits.
export const pareceDeMiles = (texto: string) => /^-?[0-9]+[.,][0-9]{3}$/.test(texto.trim());

export function usarAyudaConLectura(ayuda: ComponentChildren, lectura: string | null): ComponentChildren {
  const { t } = usarTextos();
  if (lectura === null) return ayuda;
  const comoSeLee = t("comun.seLee", { monto: lectura });
  return ayuda ? (
    <>
      {ayuda} {comoSeLee}
    </>
  ) : (
    comoSeLee
  );
}
