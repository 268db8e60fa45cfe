// The list piece of every screen: a table whose figures (amounts, dates, numbers) never
// wrap and whose amounts sit at the right; a long text takes the room left (several share
// it by what they hold), cut with an ellipsis and whole on hover; a row's actions fold
// beyond the first into one "Más" menu, drawn over the page, when the row is short of
// room, and grey out while one of them runs and until the row shows what it did; a list
// that must still scroll sideways shows it at its edges; a double click on a row (not on
// its buttons) opens it; an action that cannot be taken back asks first.
import type { ComponentChildren } from "preact";
import { useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";

import { usarTextos } from "../../tablasDeTexto/textos";
import { Boton } from "./Boton";
import { Capa } from "./Capa";
import { Confirmar } from "./Confirmar";
import { alCambiarEnCurso, estaEnCurso, type RegistroEnCurso } from "./enCurso";
import { Icono, type NombreIcono } from "./Icono";
import { lugarDelMenu } from "./lugarDelMenu";
import { RECUERDOS } from "./recuerdoDePliegues";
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
  // What cannot be taken back (a delete): the list asks first, in words that name the
  // record, with the action's text on the button, and acts only when told to.
  pregunta?: { titulo: string; texto: string };
  deshabilitado?: boolean;
  // Why a disabled action cannot be done now.
  motivo?: string;
}

const INTERACTIVOS = "button, a, input, select, textarea, label, .menu-mas";

// A long text's share of the room goes by the longest one of its column, up to this
// many characters: past it a text is cut anyway.
const LARGO_TOPE = 60;

function ponerTitulos(el: HTMLElement) {
  for (const td of Array.from(el.querySelectorAll<HTMLElement>("td.larga"))) td.title = td.textContent ?? "";
}

// Stands in for the rows out of sight, with their height.
function Relleno({ alto, columnas }: { alto: number; columnas: number }) {
  return (
    <tr data-relleno aria-hidden="true" style={{ height: `${alto}px` }}>
      <td colSpan={columnas} class="relleno" />
    </tr>
  );
}

// Several long texts share the room left in proportion to what they hold (each at least
// its readable minimum, from the style sheet); one alone takes it all.
function repartirLargas(tabla: HTMLTableElement) {
  const cabeza = tabla.tHead?.rows[0];
  if (!cabeza) return;
  const largas = Array.from(cabeza.cells).filter(
    (th) => th.classList.contains("larga") && !th.style.width.endsWith("px"),
  );
  const filas = Array.from(tabla.tBodies[0]?.rows ?? []);
  const pesos = largas.map((th) => {
    let mas = (th.textContent ?? "").length;
    for (const tr of filas) mas = Math.max(mas, Math.min(LARGO_TOPE, tr.cells[th.cellIndex]?.textContent?.length ?? 0));
    return Math.max(12, Math.min(LARGO_TOPE, mas));
  });
  const total = pesos.reduce((x, y) => x + y, 0);
  largas.forEach((th, i) => (th.style.width = largas.length > 1 ? `${((pesos[i]! / total) * 100).toFixed(2)}%` : ""));
}

export interface Pliegue {
  // The fold the list takes: 0 all in sight, 1 the first action and "Más", 2 "Más" alone.
  pliegue: 0 | 1 | 2;
  // The list's least width at each fold from the one it has now on.
  necesarios: number[];
  desbordada: boolean;
}

const medida = (estilo: CSSStyleDeclaration, propiedad: "minWidth" | "paddingLeft" | "paddingRight") =>
  parseFloat(estilo[propiedad]) || 0;

// What the long texts give up before they reach their least (eight letters, or their
// header whole): the room a list that fits has to spare.
function holguraDeLargas(envoltura: HTMLElement): number {
  const tabla = envoltura.querySelector("table");
  // Every long text's cell has the same least width: any one of them tells it.
  const td = tabla?.querySelector<HTMLElement>("tbody td.larga");
  const deTd = td ? getComputedStyle(td) : null;
  const minimoTd = deTd ? medida(deTd, "minWidth") + medida(deTd, "paddingLeft") + medida(deTd, "paddingRight") : 0;
  let holgura = 0;
  for (const th of Array.from(tabla?.tHead?.rows[0]?.cells ?? [])) {
    if (!th.classList.contains("larga")) continue;
    const rango = document.createRange();
    rango.selectNodeContents(th);
    const deTh = getComputedStyle(th);
    const titulo = typeof rango.getBoundingClientRect === "function" ? rango.getBoundingClientRect().width : 0;
    const minimoTh = titulo + medida(deTh, "paddingLeft") + medida(deTh, "paddingRight");
    holgura += Math.max(0, th.getBoundingClientRect().width - Math.max(minimoTd, minimoTh));
  }
  return holgura;
}

// Which fold the list needs, from one look at it as drawn: how far it runs past its box
// (or, fitting, how much its long texts could still give up), and how much narrower its
// actions' column gets at each further fold, worked out from the buttons in sight and the
// unseen sample of "Más" and of the three dots in the header. No fold is drawn to find out.
export function decidirPliegue(envoltura: HTMLElement, actual: 0 | 1 | 2): Pliegue {
  const ancho = envoltura.clientWidth;
  const ocupa = envoltura.scrollWidth;
  const cabe = ocupa <= ancho + 1;
  if (actual === 2) return { pliegue: 2, necesarios: [], desbordada: !cabe };
  const muestra = envoltura.querySelector<HTMLElement>("thead .muestra-pliegue");
  const mas = (muestra?.children[0] as HTMLElement | undefined)?.offsetWidth ?? 0;
  const puntos = (muestra?.children[1] as HTMLElement | undefined)?.offsetWidth ?? 0;
  // The column is as wide as its widest row: what each row's actions take at each fold.
  const columna = [0, 0, 0];
  const celdas = Array.from(envoltura.querySelectorAll<HTMLElement>("tbody td.acciones > .acciones-fila"));
  const hueco = celdas[0] ? parseFloat(getComputedStyle(celdas[0]).columnGap) || 0 : 0;
  for (const celda of celdas) {
    const hijos = Array.from(celda.children) as HTMLElement[];
    if (hijos.length === 0) continue;
    const vista = hijos.reduce((x, h) => x + h.offsetWidth, 0) + hueco * (hijos.length - 1);
    const plegable = hijos.length > 1;
    const primera = hijos[0]!.offsetWidth;
    const uno = actual === 0 && plegable ? primera + hueco + mas : vista;
    // Folded to the end, a lone action with its text in sight keeps its icon alone (or
    // goes into the three dots): as narrow as they are.
    const dos = plegable || !hijos[0]!.classList.contains("solo-icono") ? puntos : vista;
    columna[actual] = Math.max(columna[actual]!, vista);
    columna[1] = Math.max(columna[1]!, uno);
    columna[2] = Math.max(columna[2]!, dos);
  }
  const base = cabe ? ocupa - holguraDeLargas(envoltura) : ocupa;
  const necesarios: number[] = [];
  let pliegue: 0 | 1 | 2 | null = null;
  for (let p = actual; p <= 2; p++) {
    necesarios[p] = base - (columna[actual]! - columna[p]!);
    if (pliegue === null && (p === actual ? cabe : necesarios[p]! <= ancho + 1)) pliegue = p as 0 | 1 | 2;
  }
  return { pliegue: pliegue ?? 2, necesarios, desbordada: pliegue === null };
}

// The width of an edge's shade where no figure lies under it.
const SOMBRA = 32;

// A list that still runs past its box, folded and with its long texts at their least,
// shows it at each edge it has more beyond: what runs on fades into a shadow there (at
// the right, beside the actions held in sight). Where a column other than a long text
// reaches under the shade, the shade widens to that column's boundary and hides it
// whole: a figure is in sight whole or not at all, never some of its digits, which
// would read as a smaller figure. Nothing else tells it where scroll bars hide until the
// pointer comes.
function marcarBordes(el: HTMLElement) {
  const marco = el.parentElement;
  if (!marco) return;
  const resto = el.scrollWidth - el.clientWidth;
  const desborda = resto > 1;
  const aLaIzquierda = desborda && el.scrollLeft > 1;
  const aLaDerecha = desborda && el.scrollLeft < resto - 1;
  marco.classList.toggle("mas-a-la-izquierda", aLaIzquierda);
  marco.classList.toggle("mas-a-la-derecha", aLaDerecha);
  const fijas = desborda ? el.querySelector<HTMLElement>("thead th.acciones") : null;
  const acciones = fijas?.offsetWidth ?? 0;
  let izquierda = SOMBRA;
  let derecha = SOMBRA;
  if (aLaIzquierda || aLaDerecha) {
    // In the list's box: where the rows can be seen, between its left edge and the actions.
    const caja = el.getBoundingClientRect();
    const fin = el.clientWidth - acciones;
    for (const th of Array.from(el.querySelector("table")?.tHead?.rows[0]?.cells ?? [])) {
      if (th.classList.contains("larga") || th.classList.contains("acciones")) continue;
      const r = th.getBoundingClientRect();
      const desde = r.left - caja.left;
      const hasta = r.right - caja.left;
      if (aLaDerecha && desde < fin && hasta > fin - SOMBRA) derecha = Math.max(derecha, fin - desde);
      if (aLaIzquierda && hasta > 0 && desde < SOMBRA) izquierda = Math.max(izquierda, hasta);
    }
    derecha = Math.min(derecha, fin);
    izquierda = Math.min(izquierda, fin);
  }
  // Written only when they change: the list's scroll calls this at every step.
  const poner = (nombre: string, valor: string) => {
    if (marco.style.getPropertyValue(nombre) !== valor) marco.style.setProperty(nombre, valor);
  };
  poner("--ancho-acciones", `${acciones}px`);
  poner("--sombra-izquierda", `${Math.round(izquierda)}px`);
  poner("--sombra-derecha", `${Math.round(derecha)}px`);
  marco.classList.toggle("tapa-izquierda", izquierda > SOMBRA);
  marco.classList.toggle("tapa-derecha", derecha > SOMBRA);
}

function adivinarPliegue(firma: string): 0 | 1 | 2 {
  const r = RECUERDOS.get(firma);
  if (r?.necesarios[0] === undefined || typeof window === "undefined") return 0;
  const ancho = window.innerWidth - r.margen;
  for (const p of [0, 1] as const) if (r.necesarios[p]! <= ancho + 1) return p;
  return 2;
}

type Nivel = 0 | 1 | 2;

// The fold a list's rows take, held apart from the list: a change redraws the rows'
// action cells alone, never the rows.
class Pliegues {
  valor: Nivel;
  conAcciones = false;
  // The list's least width at each fold, as measured or foreseen: to unfold when the
  // room is back.
  private necesarios: number[];
  private readonly oyentes = new Set<(p: Nivel) => void>();
  private envoltura: HTMLElement | null = null;
  private porMirar = false;

  constructor(public firma: string) {
    // Opened again, straight at the fold it took then; checked as soon as it is drawn.
    this.valor = adivinarPliegue(firma);
    this.necesarios = [...(RECUERDOS.get(firma)?.necesarios ?? [])];
  }

  oir(oyente: (p: Nivel) => void): () => void {
    this.oyentes.add(oyente);
    return () => this.oyentes.delete(oyente);
  }

  private fijar(p: Nivel) {
    if (p === this.valor) return;
    this.valor = p;
    for (const o of this.oyentes) o(p);
  }

  // Back to the least fold the width holds, without drawing the ones between; else
  // straight to the fold the list as drawn now needs.
  medir(el: HTMLElement) {
    this.envoltura = el;
    let p = this.valor;
    while (this.conAcciones && p > 0 && el.clientWidth + 1 >= (this.necesarios[p - 1] ?? Infinity)) p--;
    if (p !== this.valor) return this.fijar(p);
    const d = decidirPliegue(el, this.conAcciones ? this.valor : 2);
    d.necesarios.forEach((n, i) => n !== undefined && (this.necesarios[i] = n));
    el.classList.toggle("desbordada", d.desbordada);
    marcarBordes(el);
    if (this.conAcciones) {
      RECUERDOS.set(this.firma, { necesarios: [...this.necesarios], margen: window.innerWidth - el.clientWidth });
      this.fijar(d.pliegue);
    }
  }

  // A row drew the new fold: once every row has (they are drawn in one go), one more
  // look before the page is painted, in case the fold foreseen falls short.
  dibujada() {
    if (this.porMirar) return;
    this.porMirar = true;
    queueMicrotask(() => {
      this.porMirar = false;
      if (this.envoltura?.isConnected) this.medir(this.envoltura);
    });
  }
}

function CeldaAcciones({
  pliegues,
  lista,
  apagado,
  hacer,
}: {
  pliegues: Pliegues;
  lista: AccionFila[];
  apagado: boolean;
  hacer: (a: AccionFila) => void;
}) {
  const [pliegue, ponerPliegue] = useState(pliegues.valor);
  const dibujado = useRef(pliegue);
  useLayoutEffect(() => {
    ponerPliegue(pliegues.valor);
    return pliegues.oir(ponerPliegue);
  }, [pliegues]);
  useLayoutEffect(() => {
    if (dibujado.current === pliegue) return;
    dibujado.current = pliegue;
    pliegues.dibujada();
  }, [pliegue, pliegues]);

  const boton = (a: AccionFila, soloIcono = a.soloIcono) => (
    <Boton
      key={a.clave}
      chico
      tipo={a.peligro ? "peligro" : "fantasma"}
      icono={a.icono}
      etiqueta={soloIcono && a.icono ? a.texto : undefined}
      deshabilitado={apagado || a.deshabilitado}
      titulo={a.deshabilitado ? a.motivo : undefined}
      onClick={() => hacer(a)}
    >
      {soloIcono && a.icono ? undefined : a.texto}
    </Boton>
  );
  const [primera, ...resto] = lista;
  // A lone action, folded to the end, keeps its icon alone where it has one.
  const sola = lista.length === 1 && primera !== undefined;
  return (
    <td class="acciones">
      <div class="acciones-fila no-imprimir" aria-busy={apagado || undefined}>
        {pliegue === 2 && sola && primera.icono ? (
          boton(primera, true)
        ) : pliegue === 2 && lista.length > 0 ? (
          <MenuMas acciones={lista} apagado={apagado} hacer={hacer} soloIcono />
        ) : pliegue >= 1 && resto.length > 0 ? (
          <>
            {primera && boton(primera)}
            <MenuMas acciones={resto} apagado={apagado} hacer={hacer} />
          </>
        ) : (
          lista.map((a) => boton(a))
        )}
      </div>
    </td>
  );
}

// The layer a menu is drawn in: the open dialog's box when the list is inside one (its
// focus stays there), else the page's body; either way above every row, cell and card.
function capaDelMenu(desde: Element | null): Element {
  return desde?.closest(".dialogo") ?? document.body;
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
  const menu = useRef<HTMLDivElement>(null);
  const [abierto, ponerAbierto] = useState(false);

  // Placed once drawn, before the page paints it: its size is known only then.
  useLayoutEffect(() => {
    const el = menu.current;
    const b = boton.current;
    if (!abierto || !el || !b) return;
    const r = el.getBoundingClientRect();
    const lugar = lugarDelMenu(
      b.getBoundingClientRect(),
      { ancho: r.width, alto: r.height },
      { ancho: document.documentElement.clientWidth, alto: document.documentElement.clientHeight },
    );
    el.style.top = `${lugar.top}px`;
    el.style.left = `${lugar.left}px`;
    el.style.visibility = "visible";
  }, [abierto]);

  useEffect(() => {
    if (!abierto) return;
    const cerrar = () => ponerAbierto(false);
    // The menu lives in its own layer: a press is inside when it is on the menu or on
    // the button that opened it (which toggles it itself).
    const fuera = (e: MouseEvent) => {
      const en = e.target instanceof Node ? e.target : null;
      if (!en || !(boton.current?.contains(en) || menu.current?.contains(en))) cerrar();
    };
    const tecla = (e: KeyboardEvent) => {
      if (e.key !== "Escape") return;
      // The menu closes; a dialog below it stays.
      e.stopPropagation();
      e.preventDefault();
      cerrar();
    };
    // A scroll inside the menu (a long one in a short window) is not the list moving.
    const desplazar = (e: Event) => {
      if (!(e.target instanceof Node) || !menu.current?.contains(e.target)) cerrar();
    };
    document.addEventListener("mousedown", fuera);
    document.addEventListener("keydown", tecla, true);
    window.addEventListener("resize", cerrar);
    document.addEventListener("scroll", desplazar, true);
    return () => {
      document.removeEventListener("mousedown", fuera);
      document.removeEventListener("keydown", tecla, true);
      window.removeEventListener("resize", cerrar);
      document.removeEventListener("scroll", desplazar, true);
    };
  }, [abierto]);

  return (
    <span class="mas-acciones">
      <span ref={boton}>
        <Boton
          chico
          tipo="fantasma"
          icono="three-dots"
          etiqueta={soloIcono ? t("comun.masAcciones") : undefined}
          deshabilitado={apagado}
          onClick={() => ponerAbierto((a) => !a)}
        >
          {soloIcono ? undefined : t("comun.masAcciones")}
        </Boton>
      </span>
      {abierto && (
        <Capa en={capaDelMenu(boton.current)}>
          {/* Drawn unseen at the corner, measured and placed before the first paint. */}
          <div ref={menu} class="menu-mas" role="menu" style={{ top: "0px", left: "0px", visibility: "hidden" }}>
            {acciones.map((a) => (
              <button
                key={a.clave}
                type="button"
                role="menuitem"
                class={a.peligro ? "peligro" : undefined}
                disabled={apagado || a.deshabilitado}
                title={a.motivo}
                onClick={() => {
                  ponerAbierto(false);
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
        </Capa>
      )}
    </span>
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
  const { t } = usarTextos();
  const envoltura = useRef<HTMLDivElement>(null);
  const cuerpo = useRef<HTMLTableSectionElement>(null);
  const ventana = usarVentana(cuerpo, filas.length, !entera);
  const firma = [t("comun.masAcciones"), ...columnas.map((c) => (typeof c.titulo === "string" ? c.titulo : "·"))].join(
    "|",
  );
  const [pliegues] = useState(() => new Pliegues(firma));
  pliegues.firma = firma;
  // The rows whose action did something, as they were drawn before it.
  const [retenidas, ponerRetenidas] = useState<ReadonlyMap<string | number, F>>(new Map());
  const [, redibujar] = useState(0);

  const conRegistro = registro !== undefined;
  const conAcciones = acciones !== undefined;
  pliegues.conAcciones = conAcciones;
  useEffect(() => (conRegistro ? alCambiarEnCurso(() => redibujar((n) => n + 1)) : undefined), [conRegistro]);

  // A long text shows its whole self on hover, whatever the cell draws it with; the long
  // texts share the room; a row short of room folds its actions as far as it needs.
  // Writes first, then one read of the drawn list.
  useLayoutEffect(() => {
    const el = envoltura.current;
    if (!el) return;
    const tabla = el.querySelector("table");
    if (tabla) {
      ponerTitulos(tabla);
      repartirLargas(tabla);
    }
    pliegues.medir(el);
  }, [filas, columnas, conAcciones, pliegues]);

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
    const mirar = () => pliegues.medir(el);
    const observador = new ResizeObserver(() => {
      cancelAnimationFrame(cuadro);
      cuadro = requestAnimationFrame(mirar);
    });
    observador.observe(el);
    // The table too: it grows past its box when what is drawn in it does (rows that come
    // into sight with longer figures, a font that arrives late), with the box as it was.
    const tabla = el.querySelector("table");
    if (tabla) observador.observe(tabla);
    return () => {
      cancelAnimationFrame(cuadro);
      observador.disconnect();
    };
  }, [pliegues]);

  const retenida = (f: F) => retenidas.get(clave(f)) === f;
  const ocupada = (f: F) => retenida(f) || (registro !== undefined && estaEnCurso(registro(f)));

  const soltar = (k: string | number, f: F) =>
    ponerRetenidas((m) => {
      if (m.get(k) !== f) return m;
      const otro = new Map(m);
      otro.delete(k);
      return otro;
    });

  const correr = (f: F, a: AccionFila) => {
    const respuesta = a.alHacer();
    if (!(respuesta instanceof Promise)) return respuesta;
    const k = clave(f);
    ponerRetenidas((m) => new Map(m).set(k, f));
    respuesta.then(
      (hecho) => {
        if (hecho === false) soltar(k, f);
      },
      () => soltar(k, f),
    );
    return respuesta;
  };

  // The action waiting for the person's answer to its question, with its row.
  const [preguntada, ponerPreguntada] = useState<{ fila: F; accion: AccionFila } | null>(null);
  const hacer = (f: F, a: AccionFila) => {
    if (ocupada(f) || a.deshabilitado) return;
    if (a.pregunta) ponerPreguntada({ fila: f, accion: a });
    else correr(f, a);
  };

  const celdaAcciones = (f: F) => (
    <CeldaAcciones pliegues={pliegues} lista={acciones?.(f) ?? []} apagado={ocupada(f)} hacer={(a) => hacer(f, a)} />
  );

  const clases = (c: Columna<F>) =>
    [c.numerica ? "numerica" : "", c.larga ? "larga" : ""].filter(Boolean).join(" ") || undefined;

  return (
    // "desbordada" is set by the fold's measure, on the element itself; the edges' signs
    // by the list's scroll.
    <div class="lista-tabla">
      <div ref={envoltura} class="envoltura-tabla" onScroll={(e) => marcarBordes(e.currentTarget)}>
        {/* Assistive technology counts every row, drawn or not (the header is the first). */}
        <table class="tabla" aria-rowcount={filas.length + 1}>
          <thead>
            <tr>
              {columnas.map((c, i) => (
                <th key={i} class={clases(c)} style={c.ancho ? { width: c.ancho } : undefined}>
                  {c.titulo}
                </th>
              ))}
              {acciones && (
                <th class="acciones">
                  {/* Unseen, the width "Más" and the three dots would take, to fold in one step. */}
                  <span class="muestra-pliegue" aria-hidden="true">
                    <span class="boton fantasma chico">
                      <Icono nombre="three-dots" tamano={14} />
                      {t("comun.masAcciones")}
                    </span>
                    <span class="boton fantasma chico solo-icono">
                      <Icono nombre="three-dots" tamano={14} />
                    </span>
                  </span>
                </th>
              )}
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
      <span class="borde-desborde izquierda no-imprimir" aria-hidden="true" />
      <span class="borde-desborde derecha no-imprimir" aria-hidden="true" />
      {preguntada?.accion.pregunta && (
        <Confirmar
          peligro
          titulo={preguntada.accion.pregunta.titulo}
          texto={preguntada.accion.pregunta.texto}
          textoBoton={preguntada.accion.texto}
          // Answered with the action's promise: the question waits, and stays on a failure.
          alConfirmar={() => correr(preguntada.fila, preguntada.accion)}
          alCerrar={() => ponerPreguntada(null)}
        />
      )}
    </div>
  );
}
