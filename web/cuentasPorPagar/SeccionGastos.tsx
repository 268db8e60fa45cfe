// The section "Gastos y pagos": its head and its three tabs. The tab is part of the
// navigation, so other screens can open the section on any of them.
import type { PropsSeccion } from "../armazon/modulos";
import { usarMarco } from "../armazon/contexto";
import { Encabezado } from "../armazon/kit/Encabezado";
import { Pestanas } from "../armazon/kit/Pestanas";
import { usarTextos } from "../tablasDeTexto/textos";
import { PantallaGastos } from "./PantallaGastos";
import { PantallaPorPagar } from "./PantallaPorPagar";
import { PantallaProveedores } from "./PantallaProveedores";
import { vistaDeGastos, VISTAS_GASTOS } from "./vistas";

export default function SeccionGastos({ vista }: PropsSeccion) {
  const { irA } = usarMarco();
  const { t } = usarTextos();
  const actual = vistaDeGastos(vista);
  return (
    <>
      <Encabezado titulo={t("secciones.gastosYPagos")} texto={t("gastos.texto")} />
      <Pestanas
        opciones={VISTAS_GASTOS.map((v) => ({ valor: v, texto: t(`gastos.pestanas.${v}`) }))}
        actual={actual}
        alCambiar={(v) => irA("gastosYPagos", vistaDeGastos(v))}
      />
      {actual === "gastos" && <PantallaGastos />}
      {actual === "proveedores" && <PantallaProveedores />}
      {actual === "porPagar" && <PantallaPorPagar />}
    </>
  );
}
