// A modal dialog over a dimmed backdrop: focus moves in and stays inside while it is
// open, Escape, a press on the backdrop, the × or the footer's "Cancelar" or "Cerrar"
// closes it, and focus goes back afterwards. A dialog whose fields no longer hold what
// they held when they appeared asks before throwing that away; Enter in a one-line
// field presses its main button; a failure of its action is shown inside it, above
// the buttons, until the next change. A dialog opened over another (a confirmation
// over a form) is the only one that answers the keys until it closes.
import { createContext, type ComponentChildren } from "preact";
import { useContext, useId, useLayoutEffect, useRef, useState } from "preact/hooks";

import { usarTextos } from "../../tablasDeTexto/textos";
import { Aviso } from "./Aviso";
import { Boton } from "./Boton";

const ENFOCABLES =
  'button:not([disabled]), a[href], input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

const CONTROLES = "input, select, textarea";

// Inputs that hold one line a person types; Enter there means "done".
const NO_DE_UNA_LINEA = new Set(["checkbox", "radio", "button", "submit", "reset", "file", "range", "color", "image"]);

export interface PropsDialogo {
  titulo: ComponentChildren;
  tamano?: "normal" | "angosto" | "ancho";
  alCerrar: () => void;
  children?: ComponentChildren;
  pie?: ComponentChildren;
}

// The open dialogs, the last one on top. An action remembers the dialog on top when it
// starts, so its failure goes back to that dialog if it is still open.
interface DialogoAbierto {
  mostrarFallo: (texto: string | null) => void;
}
const abiertos: DialogoAbierto[] = [];

export interface DestinoDeFallo {
  mostrar: (texto: string | null) => void;
  abierto: () => boolean;
}

export function dialogoDeArriba(): DestinoDeFallo | null {
  const arriba = abiertos[abiertos.length - 1];
  if (!arriba) return null;
  return { mostrar: arriba.mostrarFallo, abierto: () => abiertos.includes(arriba) };
}

const valorDe = (el: Element) =>
  el instanceof HTMLInputElement && (el.type === "checkbox" || el.type === "radio")
    ? String(el.checked)
    : (el as HTMLInputElement).value;

const esDeUnaLinea = (el: EventTarget | null): el is HTMLInputElement =>
  el instanceof HTMLInputElement && !NO_DE_UNA_LINEA.has(el.type);

// How a dialog's own buttons ask it to close: a footer's "Cancelar" or "Cerrar" goes
// through the same question as Escape and the ×. A footer button that called the
// screen's close itself would throw typed work away without asking, so every footer
// close is one of these two.
const PedirCierre = createContext<(() => void) | null>(null);

function BotonDeCierre({ texto }: { texto: "comun.cancelar" | "comun.cerrar" }) {
  const pedir = useContext(PedirCierre);
  const { t } = usarTextos();
  return <Boton onClick={() => pedir?.()}>{t(texto)}</Boton>;
}

export const BotonCancelar = () => <BotonDeCierre texto="comun.cancelar" />;

export const BotonCerrar = () => <BotonDeCierre texto="comun.cerrar" />;

export function Dialogo({ titulo, tamano = "normal", alCerrar, children, pie }: PropsDialogo) {
  const caja = useRef<HTMLDivElement>(null);
  const cerrar = useRef(alCerrar);
  cerrar.current = alCerrar;
  const idTitulo = useId();
  const { t } = usarTextos();
  const [falla, ponerFalla] = useState<string | null>(null);
  const [preguntando, ponerPreguntando] = useState(false);
  // What each field held before the person first changed it, the fields they changed,
  // and whether one that was there went away (a line taken out).
  const iniciales = useRef(new Map<Element, string>());
  const tocados = useRef(new Set<Element>());
  const quitado = useRef(false);

  const propios = () =>
    Array.from(caja.current?.querySelectorAll(CONTROLES) ?? []).filter((el) => el.closest(".dialogo") === caja.current);

  const cambiado = () => {
    if (quitado.current) return true;
    return propios().some((el) => {
      const inicial = iniciales.current.get(el);
      return tocados.current.has(el) && inicial !== undefined && inicial !== valorDe(el);
    });
  };

  const pedirCierre = useRef(() => {});
  pedirCierre.current = () => {
    if (cambiado()) ponerPreguntando(true);
    else cerrar.current();
  };

  // Placed as the dialog is drawn: a plain effect waits for the next paint, and by then
  // someone quick (or a script) may already be typing in a field it would take the
  // focus from.
  useLayoutEffect(() => {
    const anterior = document.activeElement as HTMLElement | null;
    const box = caja.current;
    const candidatos = box?.querySelectorAll<HTMLElement>(
      "input:not([disabled]), select:not([disabled]), textarea:not([disabled]), button:not([disabled])",
    );
    const primero = Array.from(candidatos ?? []).find((el) => !el.closest(".cabeza-dialogo"));
    primero?.focus();

    // A field the person has not changed yet follows what the screen puts in it (the
    // form once its data arrive, a choice filled in from another), so only their own
    // changes count.
    const anotar = () => {
      for (const el of propios()) if (!tocados.current.has(el)) iniciales.current.set(el, valorDe(el));
    };
    anotar();
    const tocar = (e: Event) => {
      const el = e.target as Element;
      if (el.closest?.(".dialogo") === box && iniciales.current.has(el)) tocados.current.add(el);
    };
    box?.addEventListener("keydown", anotar, true);
    box?.addEventListener("mousedown", anotar, true);
    box?.addEventListener("input", tocar, true);
    box?.addEventListener("change", tocar, true);
    const observador = new MutationObserver((registros) => {
      for (const r of registros) {
        for (const nodo of Array.from(r.removedNodes)) {
          if (!(nodo instanceof Element)) continue;
          const fuera = [nodo, ...Array.from(nodo.querySelectorAll(CONTROLES))];
          for (const el of fuera) {
            if (!iniciales.current.has(el)) continue;
            iniciales.current.delete(el);
            tocados.current.delete(el);
            quitado.current = true;
          }
        }
      }
      anotar();
    });
    if (box) observador.observe(box, { childList: true, subtree: true });

    const entrada = { mostrarFallo: ponerFalla };
    abiertos.push(entrada);

    const teclas = (e: KeyboardEvent) => {
      // The one on top is the last in the document: a dialog opened from another one
      // comes after it, inside it or beside it.
      const todos = document.querySelectorAll(".dialogo");
      if (todos[todos.length - 1] !== box || !box) return;
      if (e.key === "Escape") {
        e.preventDefault();
        pedirCierre.current();
        return;
      }
      if (e.key === "Enter") {
        // A field that took the key for itself (a list of suggestions) keeps it.
        if (e.defaultPrevented || e.isComposing || e.shiftKey || e.ctrlKey || e.altKey || e.metaKey) return;
        if (!esDeUnaLinea(e.target) || e.target.closest(".dialogo") !== box) return;
        const principales = Array.from(
          box.querySelectorAll<HTMLButtonElement>(".pie-dialogo .boton.primario, .pie-dialogo .boton.peligro"),
        ).filter((b) => b.closest(".dialogo") === box);
        const principal = principales[principales.length - 1];
        e.preventDefault();
        if (principal && !principal.disabled) principal.click();
        return;
      }
      if (e.key !== "Tab") return;
      const lista = Array.from(box.querySelectorAll<HTMLElement>(ENFOCABLES));
      if (lista.length === 0) return;
      const inicio = lista[0]!;
      const fin = lista[lista.length - 1]!;
      const activo = document.activeElement;
      if (e.shiftKey && (activo === inicio || !box.contains(activo))) {
        e.preventDefault();
        fin.focus();
      } else if (!e.shiftKey && (activo === fin || !box.contains(activo))) {
        e.preventDefault();
        inicio.focus();
      }
    };
    // Focus that leaves the box (a click on the backdrop's edge, a script) comes back.
    const foco = (e: FocusEvent) => {
      const todos = document.querySelectorAll(".dialogo");
      if (!box || todos[todos.length - 1] !== box) return;
      const destino = e.target as Node | null;
      if (destino && destino !== document && !box.contains(destino) && !destino.contains(box)) {
        const lista = box.querySelectorAll<HTMLElement>(ENFOCABLES);
        (Array.from(lista).find((el) => !el.closest(".cabeza-dialogo")) ?? lista[0])?.focus();
      }
    };
    document.addEventListener("keydown", teclas);
    document.addEventListener("focusin", foco);
    return () => {
      document.removeEventListener("keydown", teclas);
      document.removeEventListener("focusin", foco);
      observador.disconnect();
      box?.removeEventListener("keydown", anotar, true);
      box?.removeEventListener("mousedown", anotar, true);
      box?.removeEventListener("input", tocar, true);
      box?.removeEventListener("change", tocar, true);
      abiertos.splice(abiertos.indexOf(entrada), 1);
      if (anterior && document.contains(anterior)) anterior.focus();
    };
  }, []);

  return (
    <div
      class="velo"
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) pedirCierre.current();
      }}
    >
      <div
        ref={caja}
        class={`dialogo ${tamano}`}
        role="dialog"
        aria-modal="true"
        aria-labelledby={idTitulo}
        // The failure was about what the fields held; a change makes it old news.
        onInput={() => falla !== null && ponerFalla(null)}
        onChange={() => falla !== null && ponerFalla(null)}
      >
        <PedirCierre.Provider value={() => pedirCierre.current()}>
          <header class="cabeza-dialogo">
            <h2 id={idTitulo}>{titulo}</h2>
            <Boton tipo="fantasma" icono="x-lg" etiqueta={t("comun.cerrar")} onClick={() => pedirCierre.current()} />
          </header>
          <div class="cuerpo-dialogo">{children}</div>
          {falla !== null && (
            <div class="fallo-dialogo">
              <Aviso titulo={falla} />
            </div>
          )}
          {pie && <footer class="pie-dialogo">{pie}</footer>}
        </PedirCierre.Provider>
      </div>
      {preguntando && (
        <Dialogo
          titulo={t("comun.descartarCambios.titulo")}
          tamano="angosto"
          alCerrar={() => ponerPreguntando(false)}
          pie={
            <>
              <Boton onClick={() => ponerPreguntando(false)}>{t("comun.descartarCambios.seguir")}</Boton>
              <Boton tipo="peligro" onClick={() => cerrar.current()}>
                {t("comun.descartarCambios.descartar")}
              </Boton>
            </>
          }
        >
          <p>{t("comun.descartarCambios.texto")}</p>
        </Dialogo>
      )}
    </div>
  );
}
