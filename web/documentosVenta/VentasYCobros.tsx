// The section "Ventas y cobros": its head and its six tabs. The tab is part of the
// navigation, so other screens can open the section on any of them.
import type { PropsSeccion } from "../armazon/modulos";
import { usarMarco } from "../armazon/contexto";
import { Encabezado } from "../armazon/kit/Encabezado";
import { Pestanas } from "../armazon/kit/Pestanas";
import { ListaCobros } from "../cuentasPorCobrar/ListaCobros";
import { PantallaPorCobrar } from "../cuentasPorCobrar/PantallaPorCobrar";
import { PantallaImpuestos } from "../maestros/PantallaImpuestos";
import { usarTextos } from "../tablasDeTexto/textos";
import { ListaDocumentos } from "./ListaDocumentos";
import { vistaDeVentas, VISTAS_VENTAS } from "./seccion";
import "./ventas.css";

export default function VentasYCobros({ vista }: PropsSeccion) {
  const { irA } = usarMarco();
  const { t } = usarTextos();
  const actual = vistaDeVentas(vista);
  return (
    <>
      <Encabezado titulo={t("secciones.ventasYCobros")} texto={t("ventas.texto")} />
      <Pestanas
        opciones={VISTAS_VENTAS.map((v) => ({ valor: v, texto: t(`ventas.pestanas.${v}`) }))}
        actual={actual}
        alCambiar={(v) => irA("ventasYCobros", v as (typeof VISTAS_VENTAS)[number])}
      />
      {/* Keyed by type, so a list's filter and search start afresh on another tab. */}
      {actual === "facturas" && <ListaDocumentos key="factura" tipo="factura" />}
      {actual === "cotizaciones" && <ListaDocumentos key="cotizacion" tipo="cotizacion" />}
      {actual === "notas" && <ListaDocumentos key="nota_credito" tipo="nota_credito" />}
      {actual === "cobros" && <ListaCobros />}
      {actual === "porCobrar" && <PantallaPorCobrar />}
      {actual === "impuestos" && <PantallaImpuestos />}
    </>
  );
}
