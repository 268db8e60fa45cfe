// The journal as comma-separated text: every line of the counted entries of one currency
// in the period, in date, number and line order. The native side reads and writes it in
// one pass (zelto_libro_diario), and writes its file itself (zelto_exportar_libro_diario),
// so a long journal's text never has to cross to the page and back. Its header is not
// translated, so a file reads the same whatever the language.
import { invocar } from "../capaDatos/puente";
import { revisarPeriodo } from "./saldos";

export const ENCABEZADO_LIBRO_DIARIO = [
  "asiento",
  "fecha",
  "estado",
  "origen",
  "descripcion",
  "linea",
  "codigo",
  "cuenta",
  "detalle",
  "moneda",
  "debe",
  "haber",
] as const;

export async function libroDiarioCsv(moneda: string, desde: string, hasta: string): Promise<string> {
  revisarPeriodo(desde, hasta);
  return invocar<string>("zelto_libro_diario", { moneda, desde, hasta });
}
