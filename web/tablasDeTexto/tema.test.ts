// The theme at start: the stored choice, else the system's preference.
import { describe, expect, test, vi } from "vitest";

import { CLAVE_TEMA, temaInicial } from "./tema";

function sistemaOscuro(oscuro: boolean) {
  vi.spyOn(window, "matchMedia").mockImplementation(
    (q: string) => ({ matches: oscuro && q.includes("dark"), media: q }) as MediaQueryList,
  );
}

describe("temaInicial", () => {
  test.each([
    ["dark", false, "dark"],
    ["light", true, "light"],
    [null, true, "dark"],
    [null, false, "light"],
    ["sepia", true, "dark"],
  ] as const)("guardado %s, sistema oscuro %s → %s", (guardado, oscuro, esperado) => {
    if (guardado) window.localStorage.setItem(CLAVE_TEMA, guardado);
    sistemaOscuro(oscuro);
    expect(temaInicial()).toBe(esperado);
  });

  test("un almacenamiento que no se deja leer sigue al sistema", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    sistemaOscuro(true);
    expect(temaInicial()).toBe("dark");
  });
});
