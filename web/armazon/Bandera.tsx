// The round flag of each language, drawn on a 24-unit square and clipped to a circle.
import type { JSX } from "preact";

import type { Idioma } from "../tablasDeTexto/idiomas";

function estrella(cx: number, cy: number, r: number, giro = 0): string {
  const puntos: string[] = [];
  for (let i = 0; i < 10; i++) {
    const radio = i % 2 === 0 ? r : r * 0.382;
    const angulo = -Math.PI / 2 + giro + (i * Math.PI) / 5;
    puntos.push(`${(cx + radio * Math.cos(angulo)).toFixed(2)},${(cy + radio * Math.sin(angulo)).toFixed(2)}`);
  }
  return puntos.join(" ");
}

function franjas(colores: string[], vertical: boolean, pesos?: number[]): JSX.Element[] {
  const total = (pesos ?? colores.map(() => 1)).reduce((a, b) => a + b, 0);
  let desde = 0;
  return colores.map((color, i) => {
    const tramo = (24 * (pesos?.[i] ?? 1)) / total;
    const r = vertical ? (
      <rect key={i} x={desde} y={0} width={tramo} height={24} fill={`var(${color})`} />
    ) : (
      <rect key={i} x={0} y={desde} width={24} height={tramo} fill={`var(${color})`} />
    );
    desde += tramo;
    return r;
  });
}

function dibujo(idioma: Idioma): JSX.Element | JSX.Element[] {
  switch (idioma) {
    case "es":
      return franjas(
        ["--bandera-azul", "--bandera-blanco", "--bandera-rojo", "--bandera-blanco", "--bandera-azul"],
        false,
        [1, 1, 2, 1, 1],
      );
    case "es-ES":
      return franjas(["--bandera-rojo", "--bandera-amarillo", "--bandera-rojo"], false, [1, 2, 1]);
    case "en":
      return (
        <g>
          <rect width={24} height={24} fill="var(--bandera-azul-uk)" />
          <path d="M0 0 24 24M24 0 0 24" stroke="var(--bandera-blanco)" stroke-width={5} />
          <path d="M0 0 24 24M24 0 0 24" stroke="var(--bandera-rojo)" stroke-width={1.6} />
          <path d="M12 0v24M0 12h24" stroke="var(--bandera-blanco)" stroke-width={7} />
          <path d="M12 0v24M0 12h24" stroke="var(--bandera-rojo)" stroke-width={4} />
        </g>
      );
    case "it":
      return franjas(["--bandera-verde", "--bandera-blanco", "--bandera-rojo"], true);
    case "fr":
      return franjas(["--bandera-azul-fr", "--bandera-blanco", "--bandera-rojo"], true);
    case "zh":
      return (
        <g>
          <rect width={24} height={24} fill="var(--bandera-rojo-cn)" />
          <polygon points={estrella(7, 8, 3.6)} fill="var(--bandera-amarillo)" />
          <polygon points={estrella(12, 4.2, 1.1, 0.6)} fill="var(--bandera-amarillo)" />
          <polygon points={estrella(14, 6.6, 1.1, 0.9)} fill="var(--bandera-amarillo)" />
          <polygon points={estrella(14, 9.6, 1.1, 0)} fill="var(--bandera-amarillo)" />
          <polygon points={estrella(12, 12, 1.1, 0.4)} fill="var(--bandera-amarillo)" />
        </g>
      );
  }
}

export function Bandera({ idioma, tamano = 18 }: { idioma: Idioma; tamano?: number }) {
  return (
    <svg class="bandera" width={tamano} height={tamano} viewBox="0 0 24 24" aria-hidden="true">
      {dibujo(idioma)}
    </svg>
  );
}
