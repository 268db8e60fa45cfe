// A bar chart drawn as SVG from its figures: groups of bars side by side, each bar as
// tall as its share of the chart, a label under each group and its figures as the
// group's tooltip. The colours are the theme's chart colours, so it reads in both
// themes and in print.
export interface BarraGrafico {
  // Percent of the chart's height, 0 to 100.
  altura: number;
  clase: "ingreso" | "gasto";
}

export interface GrupoGrafico {
  clave: string;
  rotulo: string;
  titulo: string;
  barras: BarraGrafico[];
}

const ALTO = 160;
const PIE = 22;
// About the width of a card, so labels show near their own size.
const ANCHO_MINIMO = 900;

export function GraficoBarras({
  grupos,
  etiqueta,
  anchoGrupo = 64,
  anchoBarras = 0.6,
}: {
  grupos: readonly GrupoGrafico[];
  etiqueta: string;
  anchoGrupo?: number;
  // The share of a group's width its bars take together.
  anchoBarras?: number;
}) {
  const ancho = Math.max(ANCHO_MINIMO, grupos.length * anchoGrupo);
  const paso = ancho / Math.max(grupos.length, 1);
  return (
    <div class="envoltura-grafico">
      <svg
        class="grafico-barras"
        role="img"
        aria-label={etiqueta}
        viewBox={`0 0 ${ancho} ${ALTO + PIE}`}
        // Many groups keep their width and the chart scrolls, so no label shrinks away.
        style={ancho > ANCHO_MINIMO ? { minWidth: `${ancho}px` } : undefined}
      >
        <line class="eje" x1={0} x2={ancho} y1={ALTO + 0.5} y2={ALTO + 0.5} />
        {grupos.map((g, i) => {
          const barra = (paso * anchoBarras) / Math.max(g.barras.length, 1);
          const inicio = i * paso + (paso - barra * g.barras.length) / 2;
          return (
            <g key={g.clave} class="grupo-grafico">
              <title>{g.titulo}</title>
              {g.barras.map((b, j) => {
                const alto = (ALTO * Math.min(Math.max(b.altura, 0), 100)) / 100;
                return (
                  <rect
                    key={j}
                    class={`barra-grafico ${b.clase}`}
                    x={inicio + j * barra}
                    y={ALTO - alto}
                    width={barra}
                    height={alto}
                    data-altura={b.altura.toFixed(2)}
                  />
                );
              })}
              <text class="rotulo-grafico" x={i * paso + paso / 2} y={ALTO + 15} text-anchor="middle">
                {g.rotulo}
              </text>
            </g>
          );
        })}
      </svg>
    </div>
  );
}
