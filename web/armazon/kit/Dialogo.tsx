// A modal dialog over a dimmed backdrop: focus moves in and stays inside while it is
// open, Escape or a press on the backdrop closes it, and focus goes back afterwards.
// A dialog opened over another (a confirmation over a form) is the only one that
// answers the keys until it closes.
import type { ComponentChildren } from "preact";
import { useId, useLayoutEffect, useRef } from "preact/hooks";

import { usarTextos } from "../../tablasDeTexto/textos";
import { Boton } from "./Boton";

const ENFOCABLES =
  'button:not([disabled]), a[href], input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

export interface PropsDialogo {
  titulo: ComponentChildren;
  tamano?: "normal" | "angosto" | "ancho";
  alCerrar: () => void;
  children?: ComponentChildren;
  pie?: ComponentChildren;
}

export function Dialogo({ titulo, tamano = "normal", alCerrar, children, pie }: PropsDialogo) {
  const caja = useRef<HTMLDivElement>(null);
  const cerrar = useRef(alCerrar);
  cerrar.current = alCerrar;
  const idTitulo = useId();
  const { t } = usarTextos();

  // Placed as the dialog is drawn: a plain effect waits for the next paint, and by then
  // someone quick (or a script) may already be typing in a field it would take the
  // focus from.
  useLayoutEffect(() => {
    const anterior = document.activeElement as HTMLElement | null;
    const candidatos = caja.current?.querySelectorAll<HTMLElement>(
      "input:not([disabled]), select:not([disabled]), textarea:not([disabled]), button:not([disabled])",
    );
    const primero = Array.from(candidatos ?? []).find((el) => !el.closest(".cabeza-dialogo"));
    primero?.focus();

    const teclas = (e: KeyboardEvent) => {
      // The one on top is the last in the document: a dialog opened from another one
      // comes after it, inside it or beside it.
      const abiertos = document.querySelectorAll(".dialogo");
      if (abiertos[abiertos.length - 1] !== caja.current) return;
      if (e.key === "Escape") {
        e.preventDefault();
        cerrar.current();
        return;
      }
      if (e.key !== "Tab" || !caja.current) return;
      const lista = Array.from(caja.current.querySelectorAll<HTMLElement>(ENFOCABLES));
      if (lista.length === 0) return;
      const inicio = lista[0]!;
      const fin = lista[lista.length - 1]!;
      const activo = document.activeElement;
      if (e.shiftKey && (activo === inicio || !caja.current.contains(activo))) {
        e.preventDefault();
        fin.focus();
      } else if (!e.shiftKey && (activo === fin || !caja.current.contains(activo))) {
        e.preventDefault();
        inicio.focus();
      }
    };
    document.addEventListener("keydown", teclas);
    return () => {
      document.removeEventListener("keydown", teclas);
      if (anterior && document.contains(anterior)) anterior.focus();
    };
  }, []);

  return (
    <div
      class="velo"
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) cerrar.current();
      }}
    >
      <div ref={caja} class={`dialogo ${tamano}`} role="dialog" aria-modal="true" aria-labelledby={idTitulo}>
        <header class="cabeza-dialogo">
          <h2 id={idTitulo}>{titulo}</h2>
          <Boton tipo="fantasma" icono="x-lg" etiqueta={t("comun.cerrar")} onClick={() => cerrar.current()} />
        </header>
        <div class="cuerpo-dialogo">{children}</div>
        {pie && <footer class="pie-dialogo">{pie}</footer>}
      </div>
    </div>
  );
}
