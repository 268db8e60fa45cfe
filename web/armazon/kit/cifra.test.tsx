// The figure tile holds its whole amount: the type shrinks to the tile's width, stays
// at full size when there is room, and breaks at spaces only below the smallest size.
import { render, screen } from "@testing-library/preact";
import { afterEach, describe, expect, test, vi } from "vitest";

import { Cifra, tamanoQueCabe, TIPO_CIFRA } from "./Cifra";

// A page whose text is 0.6 em wide per character, in tiles `lugar` pixels wide.
function medir(lugar: number) {
  const ancho = (el: HTMLElement) => (el.textContent ?? "").length * 0.6 * parseFloat(el.style.fontSize || "20");
  vi.spyOn(HTMLElement.prototype, "scrollWidth", "get").mockImplementation(function (this: HTMLElement) {
    return this.classList.contains("valor-cifra") ? Math.max(lugar, ancho(this)) : 0;
  });
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockImplementation(function (this: HTMLElement) {
    return this.classList.contains("valor-cifra") ? lugar : 0;
  });
}

afterEach(() => vi.restoreAllMocks());

describe("tamanoQueCabe", () => {
  test.each([
    [200, 150, 20, 20],
    [150, 300, 20, 10],
    [150, 200, 20, 15],
    [100, 199, 20, 10],
    [10, 400, 20, TIPO_CIFRA.menor],
  ])("lugar %d, texto %d a %d px → %d px", (lugar, ancho, tamano, esperado) => {
    expect(tamanoQueCabe(lugar, ancho, tamano)).toBe(esperado);
  });
});

describe("Cifra", () => {
  test.each([
    ["₡1 065 300,00", 240, false],
    ["₡1 065 300,00", 130, true],
    ["CRC 1,000,000.00", 150, true],
    ["₡123 456 794,00", 110, true],
  ])("«%s» en %d px cabe entera (se achica: %s)", (valor, lugar, achica) => {
    medir(lugar);
    render(<Cifra etiqueta="Entradas" valor={valor} />);
    const el = screen.getByText(valor);
    expect(el.scrollWidth).toBeLessThanOrEqual(el.clientWidth);
    expect(el.style.fontSize !== "").toBe(achica);
    if (achica) expect(parseFloat(el.style.fontSize)).toBeGreaterThanOrEqual(TIPO_CIFRA.menor);
    expect(el.style.whiteSpace).toBe("");
  });

  test("sin lugar ni para la letra más chica, la cifra se parte en sus espacios en vez de cortarse", () => {
    medir(40);
    render(<Cifra etiqueta="Saldo" valor="₡123 456 794,00" />);
    const el = screen.getByText("₡123 456 794,00");
    expect(el.style.fontSize).toBe(`${TIPO_CIFRA.menor}px`);
    expect(el.style.whiteSpace).toBe("normal");
  });
});
