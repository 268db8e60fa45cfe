// A table of rows: numeric columns right-aligned, a double click opens a row.
import type { ComponentChildren } from "preact";

export interface Columna<F> {
  titulo: ComponentChildren;
  numerica?: boolean;
  ancho?: string;
  celda: (fila: F) => ComponentChildren;
}

export function Tabla<F>({
  columnas,
  filas,
  clave,
  pie,
  alAbrir,
}: {
  columnas: Columna<F>[];
  filas: F[];
  clave: (fila: F) => string | number;
  pie?: ComponentChildren;
  alAbrir?: (fila: F) => void;
}) {
  return (
    <div class="envoltura-tabla">
      <table class="tabla">
        <thead>
          <tr>
            {columnas.map((c, i) => (
              <th key={i} class={c.numerica ? "numerica" : undefined} style={c.ancho ? { width: c.ancho } : undefined}>
                {c.titulo}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {filas.map((f) => (
            <tr
              key={clave(f)}
              class={alAbrir ? "abrible" : undefined}
              onDblClick={alAbrir ? () => alAbrir(f) : undefined}
            >
              {columnas.map((c, i) => (
                <td key={i} class={c.numerica ? "numerica" : undefined}>
                  {c.celda(f)}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
        {pie && <tfoot>{pie}</tfoot>}
      </table>
    </div>
  );
}
