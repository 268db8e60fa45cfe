// The section "Bancos y movimientos": its head and its four tabs. The tab is part of
// the navigation, so other screens can open the section on any of them.
import type { PropsSeccion } from "../armazon/modulos";
import { usarMarco } from "../armazon/contexto";
import { Encabezado } from "../armazon/kit/Encabezado";
import { Pestanas } from "../armazon/kit/Pestanas";
import { PantallaConciliacion } from "../conciliacionBancaria/PantallaConciliacion";
import { usarTextos } from "../tablasDeTexto/textos";
import { vistaDeBancos, VISTAS_BANCOS, type VistaBancos } from "./formularios";
import { PantallaCategorias } from "./PantallaCategorias";
import { PantallaCuentas } from "./PantallaCuentas";
import { PantallaMovimientos } from "./PantallaMovimientos";

export default function PantallaBancos({ vista }: PropsSeccion) {
  const { irA } = usarMarco();
  const { t } = usarTextos();
  const actual = vistaDeBancos(vista);
  return (
    <>
      <Encabezado titulo={t("secciones.bancos")} texto={t("bancos.texto")} />
      <Pestanas
        opciones={VISTAS_BANCOS.map((v) => ({ valor: v, texto: t(`bancos.pestanas.${v}`) }))}
        actual={actual}
        alCambiar={(v) => irA("bancos", v as VistaBancos)}
      />
      {actual === "cuentas" && <PantallaCuentas />}
      {actual === "movimientos" && <PantallaMovimientos />}
      {actual === "categorias" && <PantallaCategorias />}
      {actual === "conciliacion" && <PantallaConciliacion />}
    </>
  );
}
