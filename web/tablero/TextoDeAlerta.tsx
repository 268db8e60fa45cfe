// One alert's sentence: its class's text filled with its values, its amount in the
// currency the alert names, and dates as year-month-day text.
import { usarMarco } from "../armazon/contexto";
import { formatearNumero } from "../capaDatos/cifras";
import { usarTextos } from "../tablasDeTexto/textos";
import { montoDeAlerta, type Alerta } from "./alertas";

export function TextoDeAlerta({ alerta }: { alerta: Alerta }) {
  const { dinero, locale } = usarMarco();
  const { t } = usarTextos();
  const valores: Record<string, string | number> = { ...alerta.datos, monto: montoDeAlerta(alerta.datos, dinero) };
  if (typeof alerta.datos.veces === "number") {
    valores.veces = formatearNumero(alerta.datos.veces, locale, { maximoDecimales: 1 });
  }
  return <>{t(`alertas.${alerta.clase}`, valores)}</>;
}
