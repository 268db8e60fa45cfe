// The pieces the VAT and income-tax cards share: the lines of a computation (a caption
// and an amount in colones each; a line taken off carries the minus sign and a blank
// before its amount, the result stands in bold) and the notice of missing rates.
import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { usarTextos } from "../tablasDeTexto/textos";
import { monedasQueFaltan } from "./formularios";
import { COLONES, type FaltaTasa } from "./tiposCambio";

export interface Renglon {
  texto: string;
  monto_c: number;
  resta?: boolean;
  negrita?: boolean;
}

export function Renglones({ filas }: { filas: readonly Renglon[] }) {
  const { dinero } = usarMarco();
  return (
    <div class="envoltura-tabla">
      <table class="tabla">
        <tbody>
          {filas.map((f) => {
            const monto = `${f.resta ? "\u2212 " : ""}${dinero(f.monto_c, COLONES)}`;
            return (
              <tr key={f.texto}>
                <td>{f.negrita ? <strong>{f.texto}</strong> : f.texto}</td>
                <td class="numerica">{f.negrita ? <strong>{monto}</strong> : monto}</td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}

// Amounts left out for want of a rate: the notice names each currency once.
export function AvisoFaltaTasa({ faltan }: { faltan: readonly FaltaTasa[] }) {
  const { t } = usarTextos();
  if (faltan.length === 0) return null;
  return (
    <Aviso
      clase="atencion"
      titulo={t("impuestos.faltaTasa.titulo", { monedas: monedasQueFaltan(faltan) })}
      texto={t("impuestos.faltaTasa.texto")}
    />
  );
}
