// The button of every screen: four kinds, a small size, an optional icon, and the
// icon-only form whose label is also its tooltip.
import type { ComponentChildren } from "preact";

import { Icono, type NombreIcono } from "./Icono";

export type TipoBoton = "normal" | "primario" | "peligro" | "fantasma";

export interface PropsBoton {
  tipo?: TipoBoton;
  chico?: boolean;
  icono?: NombreIcono;
  children?: ComponentChildren;
  onClick?: (e: MouseEvent) => void;
  deshabilitado?: boolean;
  enviar?: boolean;
  etiqueta?: string;
  titulo?: string;
}

export function Boton({
  tipo = "normal",
  chico,
  icono,
  children,
  onClick,
  deshabilitado,
  enviar,
  etiqueta,
  titulo,
}: PropsBoton) {
  const soloIcono = icono !== undefined && (children === undefined || children === null || children === false);
  const clases = ["boton", tipo, chico ? "chico" : "", soloIcono ? "solo-icono" : ""].filter(Boolean).join(" ");
  return (
    <button
      type={enviar ? "submit" : "button"}
      class={clases}
      onClick={onClick}
      disabled={deshabilitado}
      aria-label={etiqueta}
      title={titulo ?? etiqueta}
    >
      {icono && <Icono nombre={icono} tamano={chico ? 14 : 16} />}
      {!soloIcono && children}
    </button>
  );
}
