// The accounting section: the journal, the opening balances, the chart of accounts and
// one account's ledger, each a tab of the section's own sub-views.
import "./contabilidad.css";

import { Encabezado } from "../armazon/kit/Encabezado";
import { Pestanas } from "../armazon/kit/Pestanas";
import { usarMarco } from "../armazon/contexto";
import type { PropsSeccion } from "../armazon/modulos";
import { vistaDeSeccion, type VistaDe } from "../armazon/secciones";
import { usarTextos } from "../tablasDeTexto/textos";
import { PantallaAsientos } from "./PantallaAsientos";
import { PantallaMayor } from "./PantallaMayor";
import { PantallaPlan } from "./PantallaPlan";
import { PantallaSaldoInicial } from "./PantallaSaldoInicial";

type VistaContable = VistaDe<"contabilidad">;
const VISTAS: readonly VistaContable[] = ["asientos", "saldoInicial", "plan", "mayor"];

export default function SeccionContabilidad({ vista }: PropsSeccion) {
  const { irA } = usarMarco();
  const { t } = usarTextos();
  const actual = (vistaDeSeccion("contabilidad", vista) ?? "asientos") as VistaContable;
  return (
    <>
      <Encabezado titulo={t("contabilidad.titulo")} texto={t("contabilidad.texto")} />
      <Pestanas
        opciones={VISTAS.map((v) => ({ valor: v, texto: t(`contabilidad.vistas.${v}`) }))}
        actual={actual}
        alCambiar={(v) => irA("contabilidad", v as VistaContable)}
      />
      {actual === "asientos" && <PantallaAsientos />}
      {actual === "saldoInicial" && <PantallaSaldoInicial />}
      {actual === "plan" && <PantallaPlan />}
      {actual === "mayor" && <PantallaMayor />}
    </>
  );
}
