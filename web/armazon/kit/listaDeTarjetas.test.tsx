// The column of cards that draws only those in and near the view: which cards for a
// position, the stand-ins' heights, and a page laid out with cards of different heights.
import { act, cleanup, render, screen } from "@testing-library/preact";
import { afterEach, describe, expect, test, vi } from "vitest";

import { ListaDeTarjetas, tramoDeTarjetas } from "./ListaDeTarjetas";
import { PRIMERAS } from "./ventana";

describe("el tramo de tarjetas dibujado", () => {
  // Twenty cards of 100 px with their 8 px gap each; a view of 300 px.
  const pasos = Array.from({ length: 20 }, () => 108);
  test.each<[string, number[], number, number, { desde: number; hasta: number; arriba: number; abajo: number }]>([
    ["arriba", pasos, 0, 300, { desde: 0, hasta: 6, arriba: 0, abajo: 14 * 108 - 8 }],
    ["a media lista", pasos, 1080, 300, { desde: 7, hasta: 16, arriba: 7 * 108 - 8, abajo: 4 * 108 - 8 }],
    ["al fin", pasos, 20 * 108 - 300, 300, { desde: 14, hasta: 20, arriba: 14 * 108 - 8, abajo: 0 }],
    ["sin disposición", pasos, 0, 0, { desde: 0, hasta: 20, arriba: 0, abajo: 0 }],
    ["una lista vacía", [], 0, 300, { desde: 0, hasta: 0, arriba: 0, abajo: 0 }],
    ["más allá del fin", pasos, 99_999, 300, { desde: 19, hasta: 20, arriba: 19 * 108 - 8, abajo: 0 }],
  ])("%s", (_caso, p, desplazamiento, vista, esperado) => {
    expect(tramoDeTarjetas(p, desplazamiento, vista, 8)).toEqual(esperado);
  });

  test("sin disposición se dibujan las primeras", () => {
    expect(
      tramoDeTarjetas(
        Array.from({ length: 500 }, () => 0),
        0,
        0,
        8,
      ).hasta,
    ).toBe(PRIMERAS);
  });
});

// A page as the program lays it out: a view of 300 px that scrolls, the column's top 40
// px below the view's, cards of 60 px and every seventh, opened, of 200 px, an 8 px gap;
// each element's place worked out from the elements before it in the column.
const HUECO = 8;
let posicion = 0;
const altoDeTarjeta = (n: number) => (n % 7 === 0 ? 200 : 60);

function disponer() {
  posicion = 0;
  const vista = () => document.querySelector<HTMLElement>("[data-vista]");
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockImplementation(function (this: HTMLElement) {
    return this === vista() ? 300 : 0;
  });
  vi.spyOn(HTMLElement.prototype, "scrollHeight", "get").mockImplementation(function (this: HTMLElement) {
    return this === vista() ? 1_000_000 : 0;
  });
  vi.spyOn(window, "getComputedStyle").mockImplementation(
    (el) =>
      ({
        rowGap: (el as HTMLElement).classList.contains("lineas") ? `${HUECO}px` : "0px",
        overflowY: (el as HTMLElement).hasAttribute("data-vista") ? "auto" : "visible",
      }) as CSSStyleDeclaration,
  );
  vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (this: HTMLElement) {
    const caja = (top: number, height: number) => ({ top, height }) as DOMRect;
    if (this === vista()) return caja(0, 300);
    const columna = this.closest<HTMLElement>(".lineas");
    if (this === columna) return caja(40 - posicion, altoDeLaColumna());
    if (this.parentElement === columna) {
      const alto = (e: Element) =>
        (e as HTMLElement).dataset.clave !== undefined
          ? altoDeTarjeta(Number((e as HTMLElement).dataset.clave))
          : parseFloat((e as HTMLElement).style.height);
      let top = 40 - posicion;
      for (let e = columna!.firstElementChild; e && e !== this; e = e.nextElementSibling) top += alto(e) + HUECO;
      return caja(top, alto(this));
    }
    return caja(0, 0);
  });
}

const desplazar = (a: number) => {
  posicion = a;
  act(() => {
    document.querySelector("[data-vista]")!.dispatchEvent(new Event("scroll"));
  });
};
const dibujadas = () => Array.from(document.querySelectorAll(".tarjeta"), (t) => t.textContent);
// The column's whole height as laid out: what is drawn and the stand-ins, with the gaps.
const altoDeLaColumna = () => {
  const hijos = Array.from(document.querySelector(".lineas")!.children) as HTMLElement[];
  const alto = hijos.reduce(
    (s, e) => s + (e.dataset.clave !== undefined ? altoDeTarjeta(Number(e.dataset.clave)) : parseFloat(e.style.height)),
    0,
  );
  return alto + HUECO * (hijos.length - 1);
};
const entero = (cuantas: number) =>
  Array.from({ length: cuantas }, (_, n) => altoDeTarjeta(n)).reduce((s, h) => s + h, 0) + HUECO * (cuantas - 1);

function dibujar(cuantas: number) {
  const filas = Array.from({ length: cuantas }, (_, n) => n);
  const lista = (l: number[]) => (
    <div data-vista style={{ overflowY: "auto" }}>
      <ListaDeTarjetas
        clase="lineas"
        filas={l}
        clave={(n) => String(n)}
        tarjeta={(n) => <div class="tarjeta">{`Línea ${n}`}</div>}
      />
    </div>
  );
  const r = render(lista(filas));
  return (otra: number) => r.rerender(lista(Array.from({ length: otra }, (_, n) => n)));
}

afterEach(() => vi.restoreAllMocks());

describe("una columna larga de tarjetas", () => {
  test("arriba dibuja las que se ven y un margen, y un relleno guarda el alto de las demás", () => {
    disponer();
    dibujar(1000);
    const vistas = dibujadas();
    expect(vistas[0]).toBe("Línea 0");
    expect(vistas.length).toBeLessThan(30);
    expect(screen.queryByText("Línea 999")).toBeNull();
    // The stand-in counts the cards never drawn as the mean of the drawn ones.
    expect(Math.abs(altoDeLaColumna() - entero(1000)) / entero(1000)).toBeLessThan(0.05);
  });

  test("a media columna y al fin, las tarjetas a la vista; la última se alcanza", () => {
    disponer();
    dibujar(1000);
    desplazar(20_000);
    expect(dibujadas()[0]).not.toBe("Línea 0");
    const medio = dibujadas().map((t) => Number(t!.split(" ")[1]));
    expect(medio.length).toBeLessThan(40);
    // Each step to the end draws cards past the last one drawn, until the last card.
    for (let i = 0; i < 50 && !dibujadas().includes("Línea 999"); i++) desplazar(altoDeLaColumna() + 40 - 300);
    expect(dibujadas().at(-1)).toBe("Línea 999");
    expect(document.querySelector(".lineas")!.lastElementChild!.hasAttribute("data-relleno")).toBe(false);
    // Once reached, the end holds still.
    const alto = altoDeLaColumna();
    desplazar(alto + 40 - 300);
    expect(dibujadas().at(-1)).toBe("Línea 999");
    expect(altoDeLaColumna()).toBe(alto);
  });

  test("una columna que se achica y crece, y sin disposición que medir las primeras", () => {
    disponer();
    const otra = dibujar(1000);
    desplazar(20_000);
    act(() => otra(3));
    // The view, now higher than the column, goes back to its top.
    desplazar(0);
    expect(dibujadas()).toEqual(["Línea 0", "Línea 1", "Línea 2"]);
    vi.restoreAllMocks();
    cleanup();
    dibujar(500);
    expect(dibujadas()).toHaveLength(PRIMERAS);
  });
});
