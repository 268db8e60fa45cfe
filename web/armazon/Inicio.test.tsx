// The start sequence: self-test probe, update check, the open with its error screens
// and retry, and the shell. The native side is a stand-in here; the real program's
// start is checked end to end under the desktop harness.
import { fireEvent, render, screen, waitFor } from "@testing-library/preact";
import { afterEach, describe, expect, test, vi } from "vitest";

import { ponerPuenteDePrueba, type Respuesta } from "../capaDatos/puenteDePrueba";
import { Inicio } from "./Inicio";
import type { Modulos } from "./modulos";

let modulos: Modulos = { secciones: {} };

const ABIERTA = { ok: true, version: 1, nueva: true, error: null };

function nativo(cambios: Record<string, Respuesta> = {}) {
  return ponerPuenteDePrueba({
    zelto_prueba: { activa: false, paso: "" },
    "plugin:updater|check": null,
    zelto_abrir_base: ABIERTA,
    zelto_sistema: { plataforma: "linux", arquitectura: "x86_64", version: "0.1.6", tienda: false },
    zelto_consultar: [],
    zelto_bitacora_anotar: null,
    zelto_actualizacion_aptitud: { integradaPosible: true, motivo: "" },
    ...cambios,
  });
}

const rechazo = (texto: string) => () => {
  throw texto;
};

afterEach(() => {
  modulos = { secciones: {} };
});

describe("arranque", () => {
  test("sin novedades abre los datos y muestra el marco", async () => {
    const p = nativo();
    render(<Inicio modulos={modulos} />);
    expect(screen.getByRole("heading").textContent).toBe("Comprobando la versión…");
    await screen.findByRole("navigation");
    expect(p.llamadas.map((l) => l.comando).slice(0, 5)).toEqual([
      "zelto_prueba",
      "plugin:updater|check",
      "zelto_abrir_base",
      "zelto_sistema",
      "zelto_consultar",
    ]);
    expect(p.llamadasA("plugin:updater|check")).toEqual([{ timeout: 5000 }]);
  });

  test("una actualización al arrancar bloquea todo y no ofrece Más tarde", async () => {
    const p = nativo({ "plugin:updater|check": { version: "0.2.0", currentVersion: "0.1.6" } });
    render(<Inicio modulos={modulos} />);
    await screen.findByText("Actualización disponible");
    expect(screen.getByText("0.2.0", { exact: false })).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Más tarde" })).toBeNull();
    expect(p.llamadasA("zelto_abrir_base")).toEqual([]);
  });

  test("con una autoprueba en curso corre su paso y se queda en la pantalla de carga", async () => {
    const p = nativo({ zelto_prueba: { activa: true, paso: "primer-uso" } });
    const paso = vi.fn(async () => {});
    modulos.ejecutarPaso = paso;
    render(<Inicio modulos={modulos} />);
    await waitFor(() => expect(paso).toHaveBeenCalledWith("primer-uso"));
    expect(screen.getByRole("heading").textContent).toBe("Comprobando la versión…");
    expect(p.llamadasA("plugin:updater|check")).toEqual([]);
    expect(p.llamadasA("zelto_abrir_base")).toEqual([]);
  });

  test.each([
    ["zelto_prueba", { zelto_prueba: rechazo("sin_prueba") }],
    ["la búsqueda de versión", { "plugin:updater|check": rechazo("timeout") }],
    ["zelto_sistema", { zelto_sistema: rechazo("Command zelto_sistema not found") }],
  ])("una falla de %s no detiene el arranque", async (_nombre, cambios) => {
    nativo(cambios);
    render(<Inicio modulos={modulos} />);
    await screen.findByRole("navigation");
  });

  test.each([
    [{ ok: false, version: 0, nueva: false, error: "llavero" }, "No pudimos abrir tus datos de forma segura"],
    [{ ok: false, version: 0, nueva: false, error: "base_mas_nueva" }, "Tus datos son de una versión más nueva"],
    [{ ok: false, version: 0, nueva: false, error: "base_en_uso" }, "Tus datos ya están abiertos en otra ventana"],
    [{ ok: false, version: 0, nueva: false, error: "disco_lleno" }, "El disco está lleno"],
    [{ ok: false, version: 0, nueva: false, error: "disco_solo_lectura" }, "El disco no deja escribir"],
    [{ ok: false, version: 0, nueva: false, error: "disco_con_fallas" }, "El disco está fallando"],
    [{ ok: false, version: 0, nueva: false, error: "base" }, "No pudimos abrir tus datos"],
    [{ ok: false, version: 0, nueva: false, error: "__proto__" }, "No pudimos abrir tus datos"],
    [{ ok: false, version: 0, nueva: false, error: null }, "No pudimos abrir tus datos"],
    [rechazo("candado"), "No pudimos abrir tus datos"],
  ])("la apertura %j muestra «%s»", async (apertura, titulo) => {
    nativo({ zelto_abrir_base: apertura });
    render(<Inicio modulos={modulos} />);
    expect((await screen.findByRole("heading", { name: titulo })).textContent).toBe(titulo);
    expect(screen.getByText("Tus datos siguen guardados y cifrados en esta computadora.")).toBeTruthy();
  });

  test("los datos más nuevos nombran el sitio de descargas", async () => {
    nativo({ zelto_abrir_base: { ok: false, version: 0, nueva: false, error: "base_mas_nueva" } });
    render(<Inicio modulos={modulos} />);
    await screen.findByText(
      "Esta copia de Velmar Zelto es más vieja que tus datos. Descargá la versión más reciente desde zelto.velmar.cr.",
    );
  });

  test("Reintentar repite solo la apertura", async () => {
    let veces = 0;
    const p = nativo({
      zelto_abrir_base: () => (++veces === 1 ? { ok: false, version: 0, nueva: false, error: "llavero" } : ABIERTA),
    });
    render(<Inicio modulos={modulos} />);
    fireEvent.click(await screen.findByRole("button", { name: "Reintentar" }));
    await screen.findByRole("navigation");
    expect(p.llamadasA("zelto_abrir_base")).toHaveLength(2);
    expect(p.llamadasA("plugin:updater|check")).toHaveLength(1);
    expect(p.llamadasA("zelto_prueba")).toHaveLength(1);
  });

  test("fuera del programa la versión cuenta como al día y se muestra sin_nativo", async () => {
    render(<Inicio modulos={modulos} />);
    await screen.findByRole("heading", { name: "Abrí Velmar Zelto desde la app" });
    expect(screen.getByText("Esta pantalla funciona dentro de la aplicación instalada.")).toBeTruthy();
  });

  test("si los ajustes no se pueden leer después de abrir, se ofrece reintentar", async () => {
    const p = nativo({ zelto_consultar: rechazo("no such table: zelto_ajustes") });
    render(<Inicio modulos={modulos} />);
    await screen.findByRole("heading", { name: "No pudimos abrir tus datos" });
    expect(p.llamadasA("zelto_bitacora_anotar")).toContainEqual({
      area: "carga",
      mensaje: "no such table: zelto_ajustes",
    });
  });
});
