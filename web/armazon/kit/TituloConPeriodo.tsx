// A card's heading with the period its figures belong to, named from what was read (a
// month, a year, a span of days or a cut-off day) and, for figures of one currency, that
// currency: "IVA del mes · noviembre de 2026". Without figures in sight it names none.
import type { ComponentChildren } from "preact";

import { localeDe } from "../../tablasDeTexto/idiomas";
import { usarTextos } from "../../tablasDeTexto/textos";
import { usarMarco } from "../contexto";
import { textoDePeriodo, type PeriodoDeTarjeta } from "./periodo";

export function TituloConPeriodo({
  titulo,
  periodo,
  moneda,
}: {
  titulo: ComponentChildren;
  periodo: PeriodoDeTarjeta | null;
  moneda?: string;
}) {
  const { fecha } = usarMarco();
  const { idioma } = usarTextos();
  return (
    <h2>
      {titulo}
      {periodo && <span class="periodo-de-tarjeta">{` · ${textoDePeriodo(periodo, fecha, localeDe(idioma))}`}</span>}
      {periodo && moneda && ` · ${moneda}`}
    </h2>
  );
}
