// The head of a page: its title, an optional line of text and its actions.
import type { ComponentChildren } from "preact";

export function Encabezado({
  titulo,
  texto,
  acciones,
}: {
  titulo: ComponentChildren;
  texto?: ComponentChildren;
  acciones?: ComponentChildren;
}) {
  return (
    <header class="encabezado">
      <div>
        <h1>{titulo}</h1>
        {texto && <p>{texto}</p>}
      </div>
      {acciones && <div class="acciones no-imprimir">{acciones}</div>}
    </header>
  );
}
