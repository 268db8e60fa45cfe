// The top bar's theme switch and language selector.
import { fireEvent, render, screen } from "@testing-library/preact";
import { describe, expect, test, vi } from "vitest";

import { CLAVE_IDIOMA } from "../tablasDeTexto/idiomas";
import { aplicarTema, CLAVE_TEMA } from "../tablasDeTexto/tema";
import { t, usarTextos } from "../tablasDeTexto/textos";
import { BotonTema } from "./BotonTema";
import { SelectorIdioma } from "./SelectorIdioma";

describe("BotonTema", () => {
  test("alterna el tema, lo aplica y lo guarda", () => {
    aplicarTema("light");
    render(<BotonTema />);
    fireEvent.click(screen.getByRole("button", { name: "Usar modo oscuro" }));
    expect(document.documentElement.getAttribute("data-theme")).toBe("dark");
    expect(window.localStorage.getItem(CLAVE_TEMA)).toBe("dark");
    fireEvent.click(screen.getByRole("button", { name: "Usar modo claro" }));
    expect(document.documentElement.getAttribute("data-theme")).toBe("light");
    expect(window.localStorage.getItem(CLAVE_TEMA)).toBe("light");
  });

  test("con el almacenamiento lleno igual cambia el tema", () => {
    aplicarTema("dark");
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("QuotaExceededError");
    });
    render(<BotonTema />);
    fireEvent.click(screen.getByRole("button", { name: "Usar modo claro" }));
    expect(document.documentElement.getAttribute("data-theme")).toBe("light");
  });
});

function Saludo() {
  const { idioma } = usarTextos();
  return <p>{`${idioma}: ${t("comun.cancelar")}`}</p>;
}

describe("SelectorIdioma", () => {
  test("ofrece los seis idiomas con sus nombres y marca el actual", () => {
    render(<SelectorIdioma />);
    const lista = screen.getByRole("combobox", { name: "Idioma" }) as HTMLSelectElement;
    expect(Array.from(lista.options).map((o) => o.text)).toEqual([
      "Español (vos)",
      "Español (tú)",
      "English",
      "Italiano",
      "Français",
      "中文",
    ]);
    expect(lista.value).toBe("es");
  });

  test("elegir un idioma redibuja las pantallas abiertas, lo guarda y cambia el documento", () => {
    render(
      <>
        <SelectorIdioma />
        <Saludo />
      </>,
    );
    expect(screen.getByText("es: Cancelar")).toBeTruthy();
    fireEvent.change(screen.getByRole("combobox"), { target: { value: "en" } });
    expect(screen.getByText("en: Cancel")).toBeTruthy();
    expect(screen.getByRole("combobox", { name: "Language" })).toBeTruthy();
    expect(window.localStorage.getItem(CLAVE_IDIOMA)).toBe("en");
    expect(document.documentElement.lang).toBe("en-US");
  });
});
