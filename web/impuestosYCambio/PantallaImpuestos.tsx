// The section "Impuestos": its head and its six tabs. The tab is part of the navigation,
// so other screens (the income-tax card's "Elegir tipo", the panorama) can open it on
// any of them.
import { usarMarco } from "../armazon/contexto";
import { Encabezado } from "../armazon/kit/Encabezado";
import { Pestanas } from "../armazon/kit/Pestanas";
import type { PropsSeccion } from "../armazon/modulos";
import { usarTextos } from "../tablasDeTexto/textos";
import { vistaDeImpuestos, VISTAS_IMPUESTOS, type VistaImpuestos } from "./formularios";
import { PantallaCambio } from "./PantallaCambio";
import { PantallaDeclaraciones } from "./PantallaDeclaraciones";
import { PantallaIva } from "./PantallaIva";
import { PantallaPerfil } from "./PantallaPerfil";
import { PantallaRenta } from "./PantallaRenta";
import { PantallaTarifas } from "./PantallaTarifas";

export default function PantallaImpuestos({ vista }: PropsSeccion) {
  const { irA } = usarMarco();
  const { t } = usarTextos();
  const actual = vistaDeImpuestos(vista);
  return (
    <>
      <Encabezado titulo={t("secciones.impuestos")} texto={t("impuestos.texto")} />
      <Pestanas
        opciones={VISTAS_IMPUESTOS.map((v) => ({ valor: v, texto: t(`impuestos.pestanas.${v}`) }))}
        actual={actual}
        alCambiar={(v) => irA("impuestos", v as VistaImpuestos)}
      />
      {actual === "iva" && <PantallaIva />}
      {actual === "renta" && <PantallaRenta />}
      {actual === "perfil" && <PantallaPerfil />}
      {actual === "tarifas" && <PantallaTarifas />}
      {actual === "cambio" && <PantallaCambio />}
      {actual === "declaraciones" && <PantallaDeclaraciones />}
    </>
  );
}
