// The list piece of every screen: a table whose figures (amounts, dates, numbers) never
// wrap and whose amounts sit at the right; a long text takes the room left, cut with an
// ellipsis and whole on hover; a row's actions fold beyond the first into one "Más" menu
// when the row is short of room, and grey out while one of them runs and until the row
// shows what it did; a double click on a row (not on its buttons) opens it.
import type { ComponentChildren } from "preact";
import { useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";

import { usarTextos } from "../../tablasDeTexto/textos";
import { Boton } from "./Boton";
import { alCambiarEnCurso, estaEnCurso, type RegistroEnCurso } from "./enCurso";
import { Icono, type NombreIcono } from "./Icono";
import { usarVentana } from "./ventana";

export interface Columna<F> {
  titulo: ComponentChildren;
  // An amount: right-aligned in tabular figures.
  numerica?: boolean;
  // A name or a description: takes the room left and is cut with an ellipsis.
  larga?: boolean;
  // A text meant to be read whole (a printed document's line): wraps.
  envuelve?: boolean;
  ancho?: string;
  celda: (fila: F) => ComponentChildren;
}

export interface AccionFila {
  clave: string;
  texto: string;
  icono?: NombreIcono;
  // In sight only its icon, named by the text (for assistive technology and on hover);
  // in the "Más" menu the icon and the text.
  soloIcono?: boolean;
  peligro?: boolean;
  // An action that changes the record answers its promise (false when it did not
  // happen); the row keeps its actions grey until the list shows the record anew.
  alHacer: () => unknown;
  deshabilitado?: boolean;
  // Why a disabled action cannot be done now.
  motivo?: string;
}

// Below this a long text says too little: the row folds its actions to give it room.
const ANCHO_MINIMO_TEXTO = 140;

const INTERACTIVOS = "button, a, input, select, textarea, label, .menu-mas";

function ponerTitulos(el: HTMLElement) {
  for (const td of Array.from(el.querySelectorAll<HTMLElement>("td.larga"))) td.title = td.textContent ?? "";
}

function desborda(envoltura: HTMLElement): boolean {
  if (envoltura.scrollWidth > envoltura.clientWidth + 1) return true;
  return Array.from(envoltura.querySelectorAll<HTMLElement>("td.larga")).some(
    (r) => r.scrollWidth > r.clientWidth + 1 && r.clientWidth < ANCHO_MINIMO_TEXTO,
  );
}

// The width the row needs to take one fold back: the list's whole width when it runs
// sideways, or, when it fits but a long text is squeezed, what that text lacks beside it.
function anchoNecesario(envoltura: HTMLElement): number {
  const faltan = Array.from(envoltura.querySelectorAll<HTMLElement>("td.larga")).map((r) =>
    r.scrollWidth > r.clientWidth + 1 ? ANCHO_MINIMO_TEXTO - r.clientWidth : 0,
  );
  return Math.max(envoltura.scrollWidth, envoltura.clientWidth + Math.max(0, ...faltan) + 1);
}

function MenuMas({
  acciones,
  apagado,
  hacer,
  soloIcono,
}: {
  acciones: AccionFila[];
  apagado: boolean;
  hacer: (a: AccionFila) => void;
  // Only the three dots, named for assistive technology and on hover.
  soloIcono?: boolean;
}) {
  const { t } = usarTextos();
  const boton = useRef<HTMLSpanElement>(null);
  const [lugar, ponerLugar] = useState<{ top: number; right: number } | null>(null);

  useEffect(() => {
    if (lugar === null) return;
    const cerrar = () => ponerLugar(null);
    const fuera = (e: MouseEvent) => {
      if (!(e.target instanceof Node) || !boton.current?.parentElement?.contains(e.target)) cerrar();
    };
    const tecla = (e: KeyboardEvent) => {
      if (e.key !== "Escape") return;
      // The menu closes; a dialog below it stays.
      e.stopPropagation();
      e.preventDefault();
      cerrar();
    };
    document.addEventListener("mousedown", fuera);
    document.addEventListener("keydown", tecla, true);
    window.addEventListener("resize", cerrar);
    document.addEventListener("scroll", cerrar, true);
    return () => {
      document.removeEventListener("mousedown", fuera);
      document.removeEventListener("keydown", tecla, true);
      window.removeEventListener("resize", cerrar);
      document.removeEventListener("scroll", cerrar, true);
    };
  }, [lugar]);

  const abrir = () => {
    if (lugar !== null) return ponerLugar(null);
    const r = boton.current?.getBoundingClientRect();
    ponerLugar({ top: (r?.bottom ?? 0) + 4, right: Math.max(8, window.innerWidth - (r?.right ?? 0)) });
  };

  return (
    <span class="mas-acciones">
      <span ref={boton}>
        <Boton
          chico
          tipo="fantasma"
          icono="three-dots"
          etiqueta={soloIcono ? t("comun.masAcciones") : undefined}
          deshabilitado={apagado}
          onClick={abrir}
        >
          {soloIcono ? undefined : t("comun.masAcciones")}
        </Boton>
      </span>
      {lugar !== null && (
        // Fixed to the window: the table's box scrolls sideways and would cut a menu
        // drawn inside it.
        <div class="menu-mas" role="menu" style={{ top: `${lugar.top}px`, right: `${lugar.right}px` }}>
          {acciones.map((a) => (
            <button
              key={a.clave}
              type="button"
              role="menuitem"
              class={a.peligro ? "peligro" : undefined}
              disabled={apagado || a.deshabilitado}
              title={a.motivo}
              onClick={() => {
                ponerLugar(null);
                hacer(a);
              }}
            >
              {a.icono && <Icono nombre={a.icono} tamano={14} />}
              <span>
                {a.texto}
                {a.deshabilitado && a.motivo && <span class="motivo-accion">{a.motivo}</span>}
              </span>
            </button>
          ))}
        </div>
      )}
    </span>
  );
}

// Stands in for the rows out of sight, with their height.
function Relleno({ alto, columnas }: { alto: number; columnas: number }) {
  return (
    <tr data-relleno aria-hidden="true" style={{ height: `${alto}px` }}>
      <td colSpan={columnas} class="relleno" />
    </tr>
  );
}

export function Tabla<F>({
  columnas,
  filas,
  clave,
  pie,
  alAbrir,
  acciones,
  registro,
  entera,
}: {
  columnas: Columna<F>[];
  filas: F[];
  clave: (fila: F) => string | number;
  pie?: ComponentChildren;
  alAbrir?: (fila: F) => void;
  acciones?: (fila: F) => AccionFila[];
  // The record a row's actions move: while one runs, the row's other actions wait.
  registro?: (fila: F) => RegistroEnCurso;
  // Every row drawn, in sight or not: a printed document, lines being written.
  entera?: boolean;
}) {
  const envoltura = useRef<HTMLDivElement>(null);
  const cuerpo = useRef<HTMLTableSectionElement>(null);
  const ventana = usarVentana(cuerpo, filas.length, !entera);
  // How far the row's actions fold: 0 all in sight, 1 the first and "Más", 2 "Más" alone.
  const [pliegue, ponerPliegue] = useState<0 | 1 | 2>(0);
  // The width each fold needed before the next one was taken, to unfold when it is back.
  const necesarios = useRef<number[]>([]);
  const [desbordada, ponerDesbordada] = useState(false);
  // The rows whose action did something, as they were drawn before it.
  const [retenidas, ponerRetenidas] = useState<ReadonlyMap<string | number, F>>(new Map());
  const [, redibujar] = useState(0);

  const conRegistro = registro !== undefined;
  const conAcciones = acciones !== undefined;
  useEffect(() => (conRegistro ? alCambiarEnCurso(() => redibujar((n) => n + 1)) : undefined), [conRegistro]);

  // A long text shows its whole self on hover, whatever the cell draws it with; a row
  // short of room folds its actions one step more, and the step it took is remembered.
  useLayoutEffect(() => {
    const el = envoltura.current;
    if (!el) return;
    ponerTitulos(el);
    if (conAcciones && pliegue < 2 && desborda(el)) {
      necesarios.current[pliegue] = anchoNecesario(el);
      ponerPliegue((pliegue + 1) as 1 | 2);
      return;
    }
    ponerDesbordada(el.scrollWidth > el.clientWidth + 1);
  }, [filas, columnas, pliegue, conAcciones]);

  // Rows that come into sight as the list scrolls.
  useLayoutEffect(() => {
    if (envoltura.current) ponerTitulos(envoltura.current);
  }, [ventana.desde, ventana.hasta]);

  useEffect(() => {
    const el = envoltura.current;
    if (!el || typeof ResizeObserver === "undefined") return;
    // Read and changed on the next frame: a change made inside the observer's own
    // delivery would be reported by the page as an error.
    let cuadro = 0;
    const mirar = () => {
      const previo = pliegue - 1;
      if (conAcciones && previo >= 0 && el.clientWidth >= (necesarios.current[previo] ?? Infinity)) {
        ponerPliegue(previo as 0 | 1);
      } else if (conAcciones && pliegue < 2 && desborda(el)) {
        necesarios.current[pliegue] = anchoNecesario(el);
        ponerPliegue((pliegue + 1) as 1 | 2);
      } else ponerDesbordada(el.scrollWidth > el.clientWidth + 1);
    };
    const observador = new ResizeObserver(() => {
      cancelAnimationFrame(cuadro);
      cuadro = requestAnimationFrame(mirar);
    });
    observador.observe(el);
    return () => {
      cancelAnimationFrame(cuadro);
      observador.disconnect();
    };
  }, [pliegue, conAcciones]);

  const retenida = (f: F) => retenidas.get(clave(f)) === f;
  const ocupada = (f: F) => retenida(f) || (registro !== undefined && estaEnCurso(registro(f)));

  const soltar = (k: string | number, f: F) =>
    ponerRetenidas((m) => {
      if (m.get(k) !== f) return m;
      const otro = new Map(m);
      otro.delete(k);
      return otro;
    });

  const hacer = (f: F, a: AccionFila) => {
    if (ocupada(f) || a.deshabilitado) return;
    const respuesta = a.alHacer();
    if (!(respuesta instanceof Promise)) return;
    const k = clave(f);
    ponerRetenidas((m) => new Map(m).set(k, f));
    respuesta.then(
      (hecho) => {
        if (hecho === false) soltar(k, f);
      },
      () => soltar(k, f),
    );
  };

  const celdaAcciones = (f: F) => {
    const lista = acciones?.(f) ?? [];
    const apagado = ocupada(f);
    const boton = (a: AccionFila) => (
      <Boton
        key={a.clave}
        chico
        tipo={a.peligro ? "peligro" : "fantasma"}
        icono={a.icono}
        etiqueta={a.soloIcono && a.icono ? a.texto : undefined}
        deshabilitado={apagado || a.deshabilitado}
        titulo={a.deshabilitado ? a.motivo : undefined}
        onClick={() => hacer(f, a)}
      >
        {a.soloIcono && a.icono ? undefined : a.texto}
      </Boton>
    );
    const [primera, ...resto] = lista;
    return (
      <td class="acciones">
        <div class="acciones-fila no-imprimir" aria-busy={apagado || undefined}>
          {pliegue === 2 && lista.length > 1 ? (
            <MenuMas acciones={lista} apagado={apagado} hacer={(a) => hacer(f, a)} soloIcono />
          ) : pliegue >= 1 && resto.length > 0 ? (
            <>
              {primera && boton(primera)}
              <MenuMas acciones={resto} apagado={apagado} hacer={(a) => hacer(f, a)} />
            </>
          ) : (
            lista.map(boton)
          )}
        </div>
      </td>
    );
  };

  const clases = (c: Columna<F>) =>
    [c.numerica ? "numerica" : "", c.larga ? "larga" : ""].filter(Boolean).join(" ") || undefined;

  return (
    <div ref={envoltura} class={desbordada ? "envoltura-tabla desbordada" : "envoltura-tabla"}>
      {/* Assistive technology counts every row, drawn or not (the header is the first). */}
      <table class="tabla" aria-rowcount={filas.length + 1}>
        <thead>
          <tr>
            {columnas.map((c, i) => (
              <th key={i} class={clases(c)} style={c.ancho ? { width: c.ancho } : undefined}>
                {c.titulo}
              </th>
            ))}
            {acciones && <th class="acciones" />}
          </tr>
        </thead>
        <tbody ref={cuerpo}>
          {ventana.arriba > 0 && <Relleno alto={ventana.arriba} columnas={columnas.length + (acciones ? 1 : 0)} />}
          {filas.slice(ventana.desde, ventana.hasta).map((f, i) => (
            <tr
              key={clave(f)}
              aria-rowindex={ventana.desde + i + 2}
              class={alAbrir ? "abrible" : undefined}
              // A row that draws its own buttons cannot grey them one by one: while its
              // record moves, the whole row takes no presses.
              inert={!conAcciones && conRegistro && ocupada(f) ? true : undefined}
              aria-busy={conRegistro && ocupada(f) ? true : undefined}
              onDblClick={
                alAbrir
                  ? (e) => {
                      // A quick second press on a row's button is not a request to open
                      // the row, least of all as it was before that button acted.
                      if ((e.target as Element).closest?.(INTERACTIVOS) || ocupada(f)) return;
                      alAbrir(f);
                    }
                  : undefined
              }
            >
              {columnas.map((c, i) => (
                <td key={i} class={clases(c)}>
                  {c.celda(f)}
                </td>
              ))}
              {acciones && celdaAcciones(f)}
            </tr>
          ))}
          {ventana.abajo > 0 && <Relleno alto={ventana.abajo} columnas={columnas.length + (acciones ? 1 : 0)} />}
        </tbody>
        {pie && <tfoot>{pie}</tfoot>}
      </table>
    </div>
  );
}
