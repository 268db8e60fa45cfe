// "Ingresos y gastos de los últimos seis meses": a pair of bars per month, each as tall
// as its share of the largest income or expense of the six.
import { usarMarco } from "../armazon/contexto";
import { usarTextos } from "../tablasDeTexto/textos";
import { GraficoBarras } from "./GraficoBarras";
import { alturaDeBarra, rotuloDeMes, type MesDeSerie } from "./panorama";

export function GraficoSeisMeses({ serie }: { serie: MesDeSerie[] }) {
  const { dinero } = usarMarco();
  const { t } = usarTextos();
  const titulo = t("panorama.grafico.titulo");
  return (
    <section class="tarjeta tarjeta-panorama">
      <div class="cabeza-tarjeta">
        <h2>{titulo}</h2>
        <div class="leyenda-grafico">
          <span>
            <span class="muestra ingreso" aria-hidden="true" />
            {t("panorama.grafico.ingresos")}
          </span>
          <span>
            <span class="muestra gasto" aria-hidden="true" />
            {t("panorama.grafico.gastos")}
          </span>
        </div>
      </div>
      <GraficoBarras
        etiqueta={titulo}
        grupos={serie.map((s) => ({
          clave: s.mes,
          rotulo: rotuloDeMes(s.mes),
          titulo: `${s.mes}: ${dinero(s.ingresos)} / ${dinero(s.gastos)}`,
          barras: [
            { altura: alturaDeBarra(s.ingresos, serie), clase: "ingreso" },
            { altura: alturaDeBarra(s.gastos, serie), clase: "gasto" },
          ],
        }))}
      />
    </section>
  );
}
