// What a report, panel or ledger shown in one currency leaves out: amounts are never
// converted from one currency to another, so a figure in colones says that the books hold
// dollars too, with their sum and a way to see them, rather than leaving them out with
// nothing said. Each screen words the sums (they are income, a balance, what is owed)
// and names the way (the same report in that currency, the list that holds them).
//   <OtrasMonedas moneda="CRC" otras={[{ moneda: "USD", texto: …, ver: () => filtrar({ moneda: "USD" }) }]} />
// In a figure's tile, `enCifra` says it in one short line per currency.
import type { ComponentChildren } from "preact";

import { usarTextos } from "../../tablasDeTexto/textos";
import { Aviso } from "./Aviso";
import { Boton } from "./Boton";

export interface EnOtraMoneda {
  moneda: string;
  // The sums in that currency, in the screen's words.
  texto: ComponentChildren;
  // How to see them; the button reads "Ver en {{moneda}}" unless `textoVer` says otherwise.
  ver?: () => void;
  textoVer?: string;
}

export function OtrasMonedas({
  moneda,
  otras,
  enCifra,
}: {
  // The currency the screen shows.
  moneda: string;
  otras: readonly EnOtraMoneda[];
  enCifra?: boolean;
}) {
  const { t } = usarTextos();
  if (otras.length === 0) return null;
  // On paper the sums stay and the way to them goes.
  const boton = (o: EnOtraMoneda) =>
    o.ver && (
      <span class="no-imprimir">
        <Boton chico tipo="fantasma" onClick={o.ver}>
          {o.textoVer ?? t("comun.otrasMonedas.ver", { moneda: o.moneda })}
        </Boton>
      </span>
    );
  if (enCifra)
    return (
      <span class="otras-monedas en-cifra" role="note">
        {otras.map((o) => (
          <span key={o.moneda} class="otra-moneda">
            {o.texto} {boton(o)}
          </span>
        ))}
      </span>
    );
  return (
    <div class="otras-monedas" role="note">
      <Aviso
        clase="info"
        titulo={t("comun.otrasMonedas.titulo", { moneda })}
        texto={
          <ul class="lista-otras-monedas">
            {otras.map((o) => (
              <li key={o.moneda} class="otra-moneda">
                <span>{o.texto}</span> {boton(o)}
              </li>
            ))}
          </ul>
        }
      />
    </div>
  );
}
