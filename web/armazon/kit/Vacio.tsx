// The empty state of a list, or of a section that has nothing to show yet.
import type { ComponentChildren } from "preact";

import { Icono, type NombreIcono } from "./Icono";

export function Vacio({
  icono,
  titulo,
  texto,
  accion,
}: {
  icono: NombreIcono;
  titulo: ComponentChildren;
  texto?: ComponentChildren;
  accion?: ComponentChildren;
}) {
  return (
    <div class="vacio">
      <Icono nombre={icono} tamano={32} />
      <h3>{titulo}</h3>
      {texto && <p>{texto}</p>}
      {accion}
    </div>
  );
}
