// How a form takes an amount: keep integer cents (or null) in the form's state and
// give them here with their setter,
//   <CampoMonto etiqueta={t("comun.monto")} valor={monto} alCambiar={ponerMonto} />
// The person types the Costa Rican way ("1.234,56", "1,234.56", "1 000"); the field is
// the kit's number field for amounts: on leaving it writes the amount back with the
// marks of the figures beside it ("2 500 000,00" in Costa Rica, "2,500,000.00" in
// English), says under itself what it refuses (and, with `sinNegativos` or
// `mayorQueCero`, an amount below what the form takes), and a text whose one mark has
// three digits after it ("12,345") is said as read, written as the figures write
// `moneda`: "Se lee ₡12 345,00", so a person who meant decimals sees it.
import { MONTO, MONTO_POSITIVO, MONTO_SIN_NEGATIVOS } from "../../capaDatos/lectorDeNumeros";
import { CampoNumero, type PropsCampoNumero } from "./CampoNumero";

export function CampoMonto({
  sinNegativos,
  mayorQueCero,
  moneda = "CRC",
  ...props
}: PropsCampoNumero & {
  sinNegativos?: boolean;
  mayorQueCero?: boolean;
  moneda?: string;
}) {
  const forma = mayorQueCero ? MONTO_POSITIVO : sinNegativos ? MONTO_SIN_NEGATIVOS : MONTO;
  return <CampoNumero {...props} forma={forma} moneda={moneda} />;
}
