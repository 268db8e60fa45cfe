// A notice inside a page: an error is announced as an alert, the others as a status.
import type { ComponentChildren } from "preact";

import { Icono } from "./Icono";

export type ClaseAviso = "error" | "ok" | "atencion" | "info";

const ICONOS = {
  error: "exclamation-triangle",
  atencion: "exclamation-triangle",
  ok: "check-circle",
  info: "info-circle",
} as const;

export function Aviso({
  clase = "error",
  titulo,
  texto,
  accion,
}: {
  clase?: ClaseAviso;
  titulo: ComponentChildren;
  texto?: ComponentChildren;
  accion?: ComponentChildren;
}) {
  return (
    <div class={`aviso ${clase}`} role={clase === "error" ? "alert" : "status"}>
      <Icono nombre={ICONOS[clase]} />
      <div class="cuerpo-aviso">
        <strong>{titulo}</strong>
        {texto && <div>{texto}</div>}
      </div>
      {accion && <div class="accion-aviso">{accion}</div>}
    </div>
  );
}
