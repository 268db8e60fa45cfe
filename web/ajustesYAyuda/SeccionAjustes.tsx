// The settings section: the list of its seven pages beside the current one.
import "./ajustesYAyuda.css";

import type { ComponentType } from "preact";

import { usarMarco } from "../armazon/contexto";
import { Encabezado } from "../armazon/kit/Encabezado";
import type { PropsSeccion } from "../armazon/modulos";
import { vistaDeSeccion, type VistaDe } from "../armazon/secciones";
import { PaginaCuenta } from "../cuentaPlataforma/PaginaCuenta";
import { usarTextos } from "../tablasDeTexto/textos";
import { PaginaAcerca } from "./PaginaAcerca";
import { PaginaApariencia } from "./PaginaApariencia";
import { PaginaCopia } from "./PaginaCopia";
import { PaginaEmpresa } from "./PaginaEmpresa";
import { PaginaIa } from "./PaginaIa";
import { PaginaMonedas } from "./PaginaMonedas";

type PaginaAjustes = VistaDe<"ajustes">;

const PAGINAS: Record<PaginaAjustes, ComponentType> = {
  empresa: PaginaEmpresa,
  monedas: PaginaMonedas,
  ia: PaginaIa,
  velmar: PaginaCuenta,
  copia: PaginaCopia,
  apariencia: PaginaApariencia,
  acerca: PaginaAcerca,
};

export const ORDEN_PAGINAS: readonly PaginaAjustes[] = [
  "empresa",
  "monedas",
  "ia",
  "velmar",
  "copia",
  "apariencia",
  "acerca",
];

export default function SeccionAjustes({ vista }: PropsSeccion) {
  const { irA } = usarMarco();
  const { t } = usarTextos();
  const actual = (vistaDeSeccion("ajustes", vista) ?? "empresa") as PaginaAjustes;
  const Pagina = PAGINAS[actual];
  return (
    <>
      <Encabezado titulo={t("ajustes.titulo")} />
      <div class="marco-ajustes">
        <nav class="lista-ajustes" aria-label={t("ajustes.titulo")}>
          {ORDEN_PAGINAS.map((p) => (
            <button
              key={p}
              type="button"
              class={p === actual ? "entrada-ajustes actual" : "entrada-ajustes"}
              aria-current={p === actual ? "page" : undefined}
              onClick={() => irA("ajustes", p)}
            >
              {t(`ajustes.secciones.${p}`)}
            </button>
          ))}
        </nav>
        <div class="pagina-ajustes">
          {/* A page's fields start from the settings each time it opens. */}
          <Pagina key={actual} />
        </div>
      </div>
    </>
  );
}
