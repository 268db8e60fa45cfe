// How a form takes a quantity (kilos, hours, units): keep the number (or null) in the
// form's state and give it here with its setter,
//   <CampoCantidad etiqueta={t("editor.columnas.cantidad")} valor={cantidad} alCambiar={ponerCantidad} />
// A quantity is never money: no currency, as many decimals as it has. It is read as
// every number is, in the interface's language ("2.500" is two thousand five hundred
// in Spanish, "1,125" one and one eighth, said under the field as read), must be above
// zero, and is written back with the language's decimal mark and no grouping.
import { CANTIDAD } from "../../capaDatos/lectorDeNumeros";
import { CampoNumero, type PropsCampoNumero } from "./CampoNumero";

export function CampoCantidad(props: PropsCampoNumero) {
  return <CampoNumero {...props} forma={CANTIDAD} />;
}
