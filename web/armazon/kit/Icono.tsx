// One icon of the built-in set, drawn in the current text colour.
import { iconos, type NombreIcono } from "./iconos";

export type { NombreIcono };

export function Icono({ nombre, tamano = 16, titulo }: { nombre: NombreIcono; tamano?: number; titulo?: string }) {
  return (
    <svg
      class="icono"
      width={tamano}
      height={tamano}
      viewBox="0 0 16 16"
      fill="currentColor"
      role={titulo ? "img" : undefined}
      aria-label={titulo}
      aria-hidden={titulo ? undefined : "true"}
      // The drawings come from the icon package at build time, never from outside input.
      dangerouslySetInnerHTML={{ __html: iconos[nombre] }}
    />
  );
}
