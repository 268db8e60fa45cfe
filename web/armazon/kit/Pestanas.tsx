// A tab strip; the selected tab is marked for assistive technology. Each tab is as wide
// as its bold text, so choosing one does not push its neighbours.
export interface Opcion {
  valor: string;
  texto: string;
}

export function Pestanas({
  opciones,
  actual,
  alCambiar,
}: {
  opciones: Opcion[];
  actual: string;
  alCambiar: (valor: string) => void;
}) {
  return (
    <div class="pestanas no-imprimir" role="tablist">
      {opciones.map((o) => (
        <button
          key={o.valor}
          type="button"
          role="tab"
          aria-selected={o.valor === actual}
          class={o.valor === actual ? "pestana actual" : "pestana"}
          data-texto={o.texto}
          onClick={() => alCambiar(o.valor)}
        >
          {o.texto}
        </button>
      ))}
    </div>
  );
}
