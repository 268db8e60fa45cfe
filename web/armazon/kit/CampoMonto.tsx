// How a form takes an amount: keep integer cents (or null) in the form's state and
// give them here with their setter,
//   <CampoMonto etiqueta={t("comun.monto")} valor={monto} alCambiar={ponerMonto} />
// The person types the Costa Rican way ("1.234,56", "1,234.56", "1 000"); the field
// reads each keystroke with `leerMonto` (null while the text is no amount) and, on
// leaving it, writes the amount back with `montoParaEditar`. Text it cannot read, or a
// negative amount where the form wants none (`sinNegativos`), is said under the field
// at once; the form's own `error` stands before either.
import type { ComponentChildren } from "preact";
import { useEffect, useState } from "preact/hooks";

import { leerMonto, montoParaEditar } from "../../capaDatos/montos";
import { usarTextos } from "../../tablasDeTexto/textos";
import { Campo } from "./Campo";

export function CampoMonto({
  etiqueta,
  valor,
  alCambiar,
  ayuda,
  error,
  deshabilitado,
  sinNegativos,
}: {
  etiqueta: ComponentChildren;
  valor: number | null;
  alCambiar: (centimos: number | null) => void;
  ayuda?: ComponentChildren;
  error?: ComponentChildren;
  deshabilitado?: boolean;
  sinNegativos?: boolean;
}) {
  const { t } = usarTextos();
  const [texto, ponerTexto] = useState(() => montoParaEditar(valor));

  // A value set from outside (a default, a reset) replaces the text; the person's own
  // typing, which already reads as that value, stays as typed.
  useEffect(() => {
    if (leerMonto(texto) !== valor) ponerTexto(montoParaEditar(valor));
    // Only a new value from outside matters here, not each keystroke.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [valor]);

  const leido = leerMonto(texto);
  const propio =
    texto.trim() !== "" && leido === null
      ? t("errores.monto_ilegible")
      : sinNegativos && leido !== null && leido < 0
        ? t("errores.monto_negativo")
        : undefined;

  return (
    <Campo etiqueta={etiqueta} ayuda={ayuda} error={error || propio}>
      <input
        type="text"
        inputMode="decimal"
        autoComplete="off"
        value={texto}
        disabled={deshabilitado}
        onInput={(e) => {
          const escrito = (e.currentTarget as HTMLInputElement).value;
          ponerTexto(escrito);
          alCambiar(leerMonto(escrito));
        }}
        onBlur={() => {
          const centimos = leerMonto(texto);
          if (centimos !== null) ponerTexto(montoParaEditar(centimos));
        }}
      />
    </Campo>
  );
}
