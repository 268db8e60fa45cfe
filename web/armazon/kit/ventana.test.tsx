// A long list draws only the rows in and near the view: which rows for a scroll
// position, the whole list's height kept by the stand-ins, the last row after a jump to
// the end, a list that shrinks and grows, and a drawn row's actions doing what they say.
import { act, fireEvent, render, screen, within } from "@testing-library/preact";
import { afterEach, describe, expect, test, vi } from "vitest";

import { Tabla } from "./Tabla";
import { MARGEN, PASO, PRIMERAS, ventanaDeFilas, type Medidas } from "./ventana";

const m = (desplazamiento: number, altoVista = 300, altoFila = 30): Medidas => ({
  altoFila,
  desplazamiento,
  altoVista,
});

describe("la ventana de filas", () => {
  test.each([
    // total, medidas, desde, hasta
    ["la lista empieza bajo la cabecera", 1000, m(-40), 0, 40],
    ["a media lista, el margen a cada lado", 1000, m(14960), 460, 540],
    ["el fin de la lista", 1000, m(29700), 960, 1000],
    ["una lista más corta que la vista", 5, m(-40), 0, 5],
    ["una lista lejos bajo la vista dibuja una fila para medirla", 1000, m(-5000), 0, 10],
    ["la vista quedó más allá del fin (la lista se achicó)", 100, m(14960), 60, 100],
    ["sin disposición, las primeras", 1000, m(0, 0, 0), 0, PRIMERAS],
    ["sin disposición, una lista corta entera", 7, m(0, 0, 0), 0, 7],
    ["vacía", 0, m(0), 0, 0],
  ] as const)("%s", (_, total, medidas, desde, hasta) => {
    const v = ventanaDeFilas(total, medidas);
    expect([v.desde, v.hasta]).toEqual([desde, hasta]);
  });

  test.each([0, 1, 29, 31, 777, 14960, 29000, 29700, 40000])(
    "en la posición %i las filas y sus rellenos miden lo que la lista entera",
    (posicion) => {
      const v = ventanaDeFilas(1000, m(posicion));
      expect(v.arriba + (v.hasta - v.desde) * 30 + v.abajo).toBe(1000 * 30);
      expect(v.arriba).toBe(v.desde * 30);
      // The rows in sight are all drawn.
      const primera = Math.max(0, Math.floor(posicion / 30));
      if (primera < 1000) expect(v.desde).toBeLessThanOrEqual(Math.max(0, primera - MARGEN));
      expect(v.hasta).toBeGreaterThanOrEqual(Math.min(1000, Math.ceil((posicion + 300) / 30)));
    },
  );
});

// A page laid out as the program's: a view 300 px high that scrolls, a header 40 px
// high above the rows, every row 30 px.
const CABECERA = 40;
let posicion = 0;

function disponer() {
  posicion = 0;
  const vista = () => document.querySelector<HTMLElement>("[data-vista]");
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockImplementation(function (this: HTMLElement) {
    return this === vista() ? 300 : 0;
  });
  vi.spyOn(HTMLElement.prototype, "scrollHeight", "get").mockImplementation(function (this: HTMLElement) {
    return this === vista() ? 100_000 : 0;
  });
  vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (this: HTMLElement) {
    const caja = (top: number, height: number) => ({ top, height }) as DOMRect;
    if (this.tagName === "TBODY") return caja(CABECERA - posicion, 30_000);
    if (this.tagName === "TR") return caja(0, 30);
    return caja(0, 0);
  });
}

function desplazar(a: number) {
  posicion = a;
  act(() => {
    document.querySelector("[data-vista]")!.dispatchEvent(new Event("scroll"));
  });
}

interface Fila {
  id: string;
  n: number;
}
const filas = (cuantas: number): Fila[] => Array.from({ length: cuantas }, (_, n) => ({ id: `f${n}`, n }));

function dibujar(lista: Fila[], extra: { alHacer?: (f: Fila) => void; alAbrir?: (f: Fila) => void } = {}) {
  const tabla = (l: Fila[]) => (
    <div data-vista style={{ overflowY: "auto" }}>
      <Tabla
        filas={l}
        clave={(f) => f.id}
        columnas={[
          { titulo: "Fila", celda: (f) => `Fila ${f.n}` },
          { titulo: "Monto", numerica: true, celda: (f) => String(f.n * 100) },
        ]}
        acciones={extra.alHacer ? (f) => [{ clave: "ver", texto: "Ver", alHacer: () => extra.alHacer!(f) }] : undefined}
        alAbrir={extra.alAbrir}
      />
    </div>
  );
  const r = render(tabla(lista));
  return { ...r, volverADibujar: (l: Fila[]) => r.rerender(tabla(l)) };
}

const dibujadas = () =>
  Array.from(document.querySelectorAll("tbody tr:not([data-relleno])"), (tr) => tr.querySelector("td")!.textContent);
const rellenos = () =>
  Array.from(document.querySelectorAll<HTMLElement>("tbody tr[data-relleno]"), (tr) => parseFloat(tr.style.height));
const alto = () => rellenos().reduce((s, h) => s + h, 0) + dibujadas().length * 30;

afterEach(() => vi.restoreAllMocks());

describe("una lista larga en la página", () => {
  test("arriba dibuja sus primeras filas y debajo un relleno del alto de las demás", () => {
    disponer();
    dibujar(filas(1000));
    expect(dibujadas()).toEqual(Array.from({ length: 40 }, (_, n) => `Fila ${n}`));
    expect(rellenos()).toEqual([960 * 30]);
    expect(alto()).toBe(30_000);
  });

  test("a media lista, las filas a la vista y un margen; los rellenos guardan el alto entero", () => {
    disponer();
    dibujar(filas(1000));
    desplazar(15_000);
    const vistas = dibujadas();
    expect(vistas[0]).toBe("Fila 460");
    expect(vistas.at(-1)).toBe("Fila 539");
    // What is in sight: rows 498 to 507 of the 300 px view.
    for (const n of [498, 503, 507]) expect(vistas).toContain(`Fila ${n}`);
    expect(screen.queryByText("Fila 0")).toBeNull();
    expect(rellenos()).toEqual([460 * 30, 460 * 30]);
    expect(alto()).toBe(30_000);
    // Assistive technology hears the row's place in the whole list.
    expect(document.querySelector("table")!.getAttribute("aria-rowcount")).toBe("1001");
    expect(screen.getByText("Fila 500").closest("tr")!.getAttribute("aria-rowindex")).toBe("502");
  });

  test("un salto al fin muestra la última fila, sin relleno debajo", () => {
    disponer();
    dibujar(filas(1000));
    desplazar(1000 * 30 + CABECERA - 300);
    expect(dibujadas().at(-1)).toBe("Fila 999");
    expect(document.querySelector("tbody")!.lastElementChild!.hasAttribute("data-relleno")).toBe(false);
    expect(alto()).toBe(30_000);
  });

  test("al fin de una lista de filas de 42 y 43 px, la vista se queda sobre la última", () => {
    // Rows laid out on whole pixels, as the web view draws a table: two in three 43 px,
    // one a pixel less (rows of 42⅔ px); the view scrolls no further than the list is high.
    const altoDe = (tr: HTMLElement) => {
      if (tr.hasAttribute("data-relleno")) return parseFloat(tr.style.height);
      const k = Number(tr.getAttribute("aria-rowindex")) - 2;
      return k % 3 === 0 ? 42 : 43;
    };
    const cuerpo = () =>
      Array.from(document.querySelectorAll<HTMLElement>("tbody tr"), altoDe).reduce((s, h) => s + h, 0);
    const vista = () => document.querySelector<HTMLElement>("[data-vista]");
    posicion = 0;
    vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockImplementation(function (this: HTMLElement) {
      return this === vista() ? 300 : 0;
    });
    vi.spyOn(HTMLElement.prototype, "scrollHeight", "get").mockImplementation(function (this: HTMLElement) {
      return this === vista() ? CABECERA + cuerpo() : 0;
    });
    vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (this: HTMLElement) {
      if (this.tagName === "TBODY") return { top: CABECERA - posicion, height: cuerpo() } as DOMRect;
      if (this.tagName === "TR") return { top: 0, height: altoDe(this) } as DOMRect;
      return { top: 0, height: 0 } as DOMRect;
    });
    dibujar(filas(300));
    // A person drags the scrollbar to the end, again and again: the list must hold still.
    const vistos: string[] = [];
    for (let i = 0; i < 6; i++) {
      desplazar(Math.max(0, CABECERA + cuerpo() - 300));
      vistos.push(`${dibujadas().at(-1)} ${cuerpo()}`);
    }
    expect(dibujadas().at(-1)).toBe("Fila 299");
    expect(new Set(vistos.slice(1)).size).toBe(1);
  });

  test("una lista que se achica bajo la vista muestra sus últimas filas, y al crecer las de la posición", () => {
    disponer();
    const { volverADibujar } = dibujar(filas(1000));
    desplazar(15_000);
    volverADibujar(filas(100));
    expect(dibujadas().at(-1)).toBe("Fila 99");
    expect(alto()).toBe(100 * 30);
    volverADibujar(filas(1000));
    expect(dibujadas()).toContain("Fila 500");
    expect(alto()).toBe(30_000);
    volverADibujar([]);
    expect(dibujadas()).toEqual([]);
    expect(rellenos()).toEqual([]);
  });

  test("la acción y el doble clic de una fila dibujada van a esa fila", () => {
    disponer();
    const alHacer = vi.fn();
    const alAbrir = vi.fn();
    dibujar(filas(1000), { alHacer, alAbrir });
    desplazar(15_000);
    const fila = screen.getByText("Fila 500").closest("tr")!;
    fireEvent.click(within(fila).getByRole("button", { name: "Ver" }));
    expect(alHacer).toHaveBeenCalledWith({ id: "f500", n: 500 });
    fireEvent.dblClick(screen.getByText("50000"));
    expect(alAbrir).toHaveBeenCalledWith({ id: "f500", n: 500 });
    // The stand-ins span every column, the actions' too.
    expect(document.querySelector<HTMLTableCellElement>("tr[data-relleno] td")!.colSpan).toBe(3);
  });

  test("sin disposición que medir se dibujan las primeras filas; una tabla entera, todas", () => {
    dibujar(filas(1000));
    expect(dibujadas()).toHaveLength(PRIMERAS);
    expect(rellenos()).toEqual([]);
    render(
      <Tabla
        filas={filas(300)}
        clave={(f) => f.id}
        columnas={[{ titulo: "Entera", celda: (f) => `Entera ${f.n}` }]}
        entera
      />,
    );
    expect(screen.getByText("Entera 299")).toBeTruthy();
  });

  test("una lista nueva, con otra ya medida, se dibuja de una vez con las filas de su ventana", () => {
    disponer();
    dibujar(filas(1000)).unmount();
    // Every row the new list ever draws, even in a drawing replaced before the paint.
    const dibujadasAlguna = new Set<number>();
    render(
      <div data-vista style={{ overflowY: "auto" }}>
        <Tabla
          filas={filas(1000)}
          clave={(f) => f.id}
          columnas={[
            {
              titulo: "Otra",
              celda: (f) => {
                dibujadasAlguna.add(f.n);
                return `Fila ${f.n}`;
              },
            },
          ]}
        />
      </div>,
    );
    expect(dibujadas()).toEqual(Array.from({ length: 40 }, (_, n) => `Fila ${n}`));
    // A view as high as the window, rows as high as the last list's and the margin
    // below: never the first hundred of a list not yet measured.
    expect(Math.max(...dibujadasAlguna)).toBeLessThan(Math.ceil(window.innerHeight / 30) + MARGEN + PASO);
  });
});
