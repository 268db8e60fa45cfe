// The section "Presupuesto y proyección": its head and its three tabs, which are part of
// the navigation, so the panorama's "Ver todo" opens the alerts.
import { usarMarco } from "../armazon/contexto";
import { Encabezado } from "../armazon/kit/Encabezado";
import { Pestanas } from "../armazon/kit/Pestanas";
import type { PropsSeccion } from "../armazon/modulos";
import { usarTextos } from "../tablasDeTexto/textos";
import { ListaPresupuestos } from "./ListaPresupuestos";
import { PantallaAlertas } from "./PantallaAlertas";
import { PrevisionCaja } from "./PrevisionCaja";
import { VISTAS_PRESUPUESTO, vistaDePresupuesto, type VistaPresupuesto } from "./presupuestos";
import "./tablero.css";

export default function SeccionPresupuesto({ vista }: PropsSeccion) {
  const { irA } = usarMarco();
  const { t } = usarTextos();
  const actual = vistaDePresupuesto(vista);
  return (
    <>
      <Encabezado titulo={t("secciones.presupuesto")} texto={t("presupuesto.texto")} />
      <Pestanas
        opciones={VISTAS_PRESUPUESTO.map((v) => ({ valor: v, texto: t(`presupuesto.vistas.${v}`) }))}
        actual={actual}
        alCambiar={(v) => irA("presupuesto", v as VistaPresupuesto)}
      />
      {actual === "presupuestos" && <ListaPresupuestos />}
      {actual === "prevision" && <PrevisionCaja />}
      {actual === "alertas" && <PantallaAlertas />}
    </>
  );
}
