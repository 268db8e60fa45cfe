// A form field: its caption and control inside one label, with an optional help line
// and an error line announced as an alert.
import type { ComponentChildren } from "preact";

export interface PropsCampo {
  etiqueta: ComponentChildren;
  children: ComponentChildren;
  ayuda?: ComponentChildren;
  error?: ComponentChildren;
  ancho?: boolean;
  casilla?: boolean;
  // Inside a table row: the caption is for screen readers alone, the column says it.
  enRenglon?: boolean;
}

export function Campo({ etiqueta, children, ayuda, error, ancho, casilla, enRenglon }: PropsCampo) {
  const clases = ["campo", ancho ? "ancho" : "", casilla ? "casilla" : "", enRenglon ? "en-renglon" : ""]
    .filter(Boolean)
    .join(" ");
  return (
    <div class={clases}>
      <label>
        {casilla ? (
          <>
            {children}
            <span class="rotulo">{etiqueta}</span>
          </>
        ) : (
          <>
            <span class="rotulo">{etiqueta}</span>
            {children}
          </>
        )}
      </label>
      {ayuda && <div class="ayuda">{ayuda}</div>}
      {error && (
        <div class="error-campo" role="alert">
          {error}
        </div>
      )}
    </div>
  );
}
