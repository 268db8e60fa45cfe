// A card's heading with the period its figures belong to, named from what was read (a
// month, a year, a span of days or a cut-off day) and, for figures of one currency, that
// currency: "IVA del mes · noviembre de 2026". Without figures in sight it names none.
import type { ComponentChildren } from "preact";

import { formatearMes } from "../../capaDatos/fechas";
import { localeDe } from "../../tablasDeTexto/idiomas";
import { usarTextos } from "../../tablasDeTexto/textos";
import { usarMarco } from "../contexto";

export type PeriodoDeTarjeta = { mes: string } | { anio: number } | { desde: string; hasta: string } | { al: string };

export function textoDePeriodo(periodo: PeriodoDeTarjeta, fecha: (f: string) => string, locale: string): string {
  if ("mes" in periodo) return formatearMes(periodo.mes, locale);
  if ("anio" in periodo) return String(periodo.anio);
  if ("al" in periodo) return fecha(periodo.al);
  return `${fecha(periodo.desde)} – ${fecha(periodo.hasta)}`;
}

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
