// What screen tests use to meet a list as the page lays it out: a list short of room
// (the page's own measure, which the test DOM does not take) and a row's action by its
// text, in sight or inside the row's "Más" menu.
import { fireEvent, screen, within } from "@testing-library/preact";
import { vi } from "vitest";

// Each button of a row (and the sample of "Más" the list measures) 240 px wide.
export const ANCHO_BOTON = 240;

// A list 944 px wide whose rows need 440 px beside their buttons: 1400 px with four, 920
// with two (or, with `nada`, 1200 px beside them, so every action ends in the three dots
// and the list still runs sideways).
export function sinLugar(nada = false) {
  vi.spyOn(HTMLElement.prototype, "offsetWidth", "get").mockImplementation(function (this: HTMLElement) {
    return this.classList.contains("boton") || this.classList.contains("mas-acciones") ? ANCHO_BOTON : 0;
  });
  vi.spyOn(HTMLElement.prototype, "scrollWidth", "get").mockImplementation(function (this: HTMLElement) {
    if (!this.classList.contains("envoltura-tabla")) return 0;
    const botones = Math.max(
      ...Array.from(this.querySelectorAll("tbody tr"), (tr) => tr.querySelectorAll("button").length),
    );
    return (nada ? 1200 : 440) + botones * ANCHO_BOTON;
  });
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockImplementation(function (this: HTMLElement) {
    return this.classList.contains("envoltura-tabla") ? 944 : 0;
  });
}

// Presses a row's action: its own button when in sight, else the menu's item.
export function pulsarAccion(fila: HTMLElement, texto: string) {
  const directo = within(fila).queryByRole("button", { name: texto });
  if (directo) return fireEvent.click(directo);
  fireEvent.click(within(fila).getByRole("button", { name: "Más" }));
  fireEvent.click(screen.getByRole("menuitem", { name: texto }));
}

// The actions a row offers, in sight or folded into its menu (which is left closed).
export function accionesDe(fila: HTMLElement): string[] {
  const mas = within(fila).queryByRole("button", { name: "Más" });
  const vistas = within(fila)
    .queryAllByRole("button")
    .filter((b) => b !== mas)
    .map((b) => b.getAttribute("aria-label") ?? (b.textContent ?? "").trim());
  if (!mas) return vistas;
  fireEvent.click(mas);
  const plegadas = screen.getAllByRole("menuitem").map((b) => (b.textContent ?? "").trim());
  fireEvent.click(mas);
  return [...vistas, ...plegadas];
}

// Answers yes to the question a row's action asks before it acts: the question must say
// `texto` (the record named), and its button `boton` is pressed.
export function confirmarPregunta(texto: string | RegExp, boton = "Eliminar") {
  const pregunta = within(screen.getAllByRole("dialog").at(-1)!);
  pregunta.getByText(texto);
  fireEvent.click(pregunta.getByRole("button", { name: boton }));
}
