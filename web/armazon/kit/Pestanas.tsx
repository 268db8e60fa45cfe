// A tab strip; the selected tab is marked for assistive technology.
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
          onClick={() => alCambiar(o.valor)}
        >
          {o.texto}
        </button>
      ))}
    </div>
  );
}
