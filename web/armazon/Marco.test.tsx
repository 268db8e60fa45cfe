// The shell: menu by profile, navigation with sub-views, the failure boundary, toasts,
// uncaught failures, the top bar's indicators and the update check every 30 minutes.
import { act, fireEvent, render, screen, waitFor } from "@testing-library/preact";
import { options, type VNode } from "preact";
import { afterEach, describe, expect, test, vi } from "vitest";

import { ajustesIniciales, leerAjustes, type Ajustes } from "../capaDatos/ajustes";
import { avisarCambio } from "../capaDatos/cambio";
import { ponerPuenteDePrueba, type Respuesta } from "../capaDatos/puenteDePrueba";
import { DURACION_TOSTADA, ProveedorApp, usarContexto } from "./contexto";
import { CADA_CUANTO_BUSCAR, ESPERA_ESTADO_IA, ESPERA_PRECARGA, Marco } from "./Marco";
import type { Modulos, PropsSeccion } from "./modulos";
import type { ClaveSeccion, VistaDe } from "./secciones";

function nativo(cambios: Record<string, Respuesta> = {}) {
  return ponerPuenteDePrueba({
    zelto_bitacora_anotar: null,
    zelto_ia_estado: { programa: "claude", estado: "disponible", version: "1.0" },
    "plugin:updater|check": null,
    zelto_actualizacion_aptitud: { integradaPosible: true, motivo: "" },
    ...cambios,
  });
}

let modulos: Modulos = { secciones: {} };

function pantalla(clave: ClaveSeccion, Pantalla: preact.ComponentType<PropsSeccion>) {
  modulos.secciones[clave] = async () => ({ default: Pantalla });
}

function mostrar(cambios: Partial<Ajustes> = {}) {
  return render(
    <ProveedorApp ajustes={{ ...ajustesIniciales(), ...cambios }} tienda={false}>
      <Marco modulos={modulos} />
    </ProveedorApp>,
  );
}

const menu = () => Array.from(screen.getByRole("navigation").querySelectorAll("button")).map((b) => b.textContent);

afterEach(() => {
  modulos = { secciones: {} };
});

describe("menú", () => {
  test("doce secciones, un separador y Ayuda y Ajustes al pie", async () => {
    nativo();
    mostrar();
    expect(menu()).toEqual([
      "Panorama",
      "Clientes",
      "Catálogo",
      "Ventas y cobros",
      "Gastos y pagos",
      "Bancos y movimientos",
      "Factura electrónica",
      "Reportes",
      "Impuestos",
      "Presupuesto y proyección",
      "Contabilidad",
      "Asistente",
      "Ayuda",
      "Ajustes",
    ]);
    expect(screen.getByRole("button", { name: "Panorama" }).getAttribute("aria-current")).toBe("page");
    // A narrow window shows the icons alone: each says its name on hover.
    const titulos = Array.from(screen.getByRole("navigation").querySelectorAll("button"), (b) => b.title);
    expect(titulos).toEqual(menu());
  });

  test.each([
    ["personal", ["Clientes", "Catálogo", "Ventas y cobros", "Factura electrónica", "Contabilidad"]],
    ["individual", ["Contabilidad"]],
    ["empresa", []],
  ] as const)("el perfil %s quita %j del menú", async (perfil, fuera) => {
    nativo();
    mostrar({ perfil });
    for (const s of fuera) expect(menu()).not.toContain(s);
    expect(menu()).toHaveLength(14 - fuera.length);
    expect(menu().slice(-2)).toEqual(["Ayuda", "Ajustes"]);
  });

  test("una sección sin pantalla todavía se muestra vacía con su nombre", async () => {
    nativo();
    mostrar();
    fireEvent.click(await screen.findByRole("button", { name: "Impuestos" }));
    expect(await screen.findByRole("heading", { name: "Impuestos" })).toBeTruthy();
    expect(screen.getByRole("button", { name: "Impuestos" }).getAttribute("aria-current")).toBe("page");
  });
});

describe("navegación", () => {
  function Vista({ vista }: PropsSeccion) {
    const { seccion } = usarContexto();
    return <p>{`${seccion}/${String(vista)}`}</p>;
  }

  test("ir a una sección sin vista abre su vista inicial; una vista ajena también", async () => {
    pantalla("ventasYCobros", Vista);
    pantalla("panorama", function Panorama() {
      const { irA } = usarContexto();
      return (
        <>
          <button type="button" onClick={() => irA("ventasYCobros", "cobros")}>
            a cobros
          </button>
          <button type="button" onClick={() => irA("ventasYCobros", "nada" as VistaDe<"ventasYCobros">)}>
            a nada
          </button>
        </>
      );
    });
    nativo();
    mostrar();
    fireEvent.click(await screen.findByRole("button", { name: "a cobros" }));
    expect(await screen.findByText("ventasYCobros/cobros")).toBeTruthy();
    fireEvent.click(await screen.findByRole("button", { name: "Panorama" }));
    fireEvent.click(await screen.findByRole("button", { name: "a nada" }));
    expect(await screen.findByText("ventasYCobros/facturas")).toBeTruthy();
    fireEvent.click(await screen.findByRole("button", { name: "Panorama" }));
    fireEvent.click(await screen.findByRole("button", { name: "Ventas y cobros" }));
    expect(await screen.findByText("ventasYCobros/facturas")).toBeTruthy();
  });

  test("tras un momento se lee el código de cada sección, una sola vez, y al abrirla se dibuja sin esperar", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    try {
      const leidas: string[] = [];
      const leer = (clave: ClaveSeccion, falla = false) =>
        vi.fn(async () => {
          leidas.push(clave);
          if (falla) throw new Error("sin red");
          return { default: () => <p>{`pantalla de ${clave}`}</p> };
        });
      const reportes = leer("reportes");
      modulos.secciones = { panorama: leer("panorama"), clientes: leer("clientes", true), reportes };
      nativo();
      mostrar();
      expect(await screen.findByText("pantalla de panorama")).toBeTruthy();
      await vi.advanceTimersByTimeAsync(ESPERA_PRECARGA - 1);
      expect(leidas).toEqual(["panorama"]);
      await vi.advanceTimersByTimeAsync(1);
      // The one shown is not read again; a failure does not stop the rest.
      expect(leidas).toEqual(["panorama", "clientes", "reportes"]);
      act(() => {
        fireEvent.click(screen.getByRole("button", { name: "Reportes" }));
      });
      expect(screen.getByText("pantalla de reportes")).toBeTruthy();
      expect(reportes).toHaveBeenCalledTimes(1);
    } finally {
      vi.useRealTimers();
    }
  });

  test("el código de las secciones no se lee si el marco se cierra antes", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    try {
      const reportes = vi.fn(async () => ({ default: () => <p>reportes</p> }));
      modulos.secciones = { reportes };
      nativo();
      mostrar().unmount();
      await vi.advanceTimersByTimeAsync(ESPERA_PRECARGA * 2);
      expect(reportes).not.toHaveBeenCalled();
    } finally {
      vi.useRealTimers();
    }
  });

  test("los indicadores y el engranaje llevan a sus páginas de Ajustes", async () => {
    pantalla("ajustes", Vista);
    nativo();
    mostrar();
    fireEvent.click(await screen.findByRole("button", { name: /Velmar/ }));
    expect(await screen.findByText("ajustes/velmar")).toBeTruthy();
    fireEvent.click(await screen.findByRole("button", { name: /IA/ }));
    expect(await screen.findByText("ajustes/ia")).toBeTruthy();
    fireEvent.click((await screen.findAllByRole("button", { name: "Ajustes" }))[0]!);
    expect(await screen.findByText("ajustes/empresa")).toBeTruthy();
  });

  test("una sección que falla al dibujarse muestra la tarjeta y vuelve a dibujarse al regresar", async () => {
    let fallar = true;
    pantalla("reportes", function Reportes() {
      if (fallar) throw new Error("dibujo roto");
      return <p>reportes bien</p>;
    });
    const p = nativo();
    vi.spyOn(console, "error").mockImplementation(() => {});
    mostrar();
    fireEvent.click(await screen.findByRole("button", { name: "Reportes" }));
    expect(
      await screen.findByText("No se perdió información. Volvé a intentarlo; si continúa, cerrá y abrí la app."),
    ).toBeTruthy();
    expect(p.llamadasA("zelto_bitacora_anotar")).toContainEqual({ area: "pantalla", mensaje: "dibujo roto" });
    fallar = false;
    fireEvent.click(await screen.findByRole("button", { name: "Panorama" }));
    fireEvent.click(await screen.findByRole("button", { name: "Reportes" }));
    expect(await screen.findByText("reportes bien")).toBeTruthy();
  });

  test("Reintentar en la tarjeta de falla vuelve a dibujar la sección", async () => {
    let fallar = true;
    pantalla("panorama", function Panorama() {
      if (fallar) throw new Error("roto");
      return <p>panorama bien</p>;
    });
    nativo();
    vi.spyOn(console, "error").mockImplementation(() => {});
    mostrar();
    const reintentar = await screen.findByRole("button", { name: "Reintentar" });
    fallar = false;
    fireEvent.click(reintentar);
    expect(await screen.findByText("panorama bien")).toBeTruthy();
  });
});

describe("tostadas y fallas sin atrapar", () => {
  test("se apilan y cada una se va a los 4.500 ms", async () => {
    vi.useFakeTimers();
    pantalla("panorama", function Panorama() {
      const { avisar } = usarContexto();
      return (
        <button type="button" onClick={() => avisar(`aviso ${Date.now()}`, "ok")}>
          avisar
        </button>
      );
    });
    nativo();
    mostrar();
    fireEvent.click(await screen.findByRole("button", { name: "avisar" }));
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1000);
    });
    fireEvent.click(await screen.findByRole("button", { name: "avisar" }));
    expect(screen.getAllByText(/^aviso /)).toHaveLength(2);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(DURACION_TOSTADA - 1000);
    });
    expect(screen.getAllByText(/^aviso /)).toHaveLength(1);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1000);
    });
    expect(screen.queryAllByText(/^aviso /)).toHaveLength(0);
  });

  // A toast floating over the screen lay on the next row's button; in the shell they have
  // a row of their own under the content, and the page holds one region for them.
  test("las tostadas van en su propio lugar del marco, bajo el contenido y no encima", async () => {
    pantalla("panorama", function Panorama() {
      const { avisar } = usarContexto();
      return (
        <button type="button" onClick={() => avisar("Listo: quedó conciliada.", "ok")}>
          Es este
        </button>
      );
    });
    nativo();
    const { container } = mostrar();
    fireEvent.click(await screen.findByRole("button", { name: "Es este" }));
    const tostada = await screen.findByText("Listo: quedó conciliada.");
    const regiones = container.querySelectorAll("[aria-live]");
    expect(regiones).toHaveLength(1);
    const lugar = regiones[0]!;
    expect(lugar.contains(tostada)).toBe(true);
    expect(lugar.getAttribute("role")).toBe("status");
    expect(lugar.parentElement!.classList.contains("marco")).toBe(true);
    expect(lugar.previousElementSibling!.matches("main.contenido")).toBe(true);
    expect(container.querySelector("main.contenido")!.contains(lugar)).toBe(false);
  });

  test("una promesa rechazada sin atrapar se vuelve una tostada de error y se anota", async () => {
    const p = nativo();
    mostrar();
    const evento = Object.assign(new Event("unhandledrejection", { cancelable: true }), { reason: "tiene_pagos" });
    act(() => {
      window.dispatchEvent(evento);
    });
    expect(evento.defaultPrevented).toBe(true);
    const tostada = await screen.findByText("El gasto tiene pagos: anulá primero los pagos.");
    expect(tostada.className).toContain("error");
    expect(p.llamadasA("zelto_bitacora_anotar")).toContainEqual({ area: "sin_atrapar", mensaje: "tiene_pagos" });
  });

  test("un error de la ventana también", async () => {
    const p = nativo();
    mostrar();
    act(() => {
      window.dispatchEvent(new ErrorEvent("error", { error: new Error("x is undefined"), message: "x is undefined" }));
    });
    await screen.findByText(/^Algo no salió como esperábamos/);
    expect(p.llamadasA("zelto_bitacora_anotar")).toContainEqual({ area: "sin_atrapar", mensaje: "x is undefined" });
  });
});

describe("barra superior", () => {
  test.each([
    [null, {}, "Conectá tu IA"],
    ["claude", {}, "Claude conectado"],
    ["codex", { zelto_ia_estado: { programa: "codex", estado: "disponible", version: "" } }, "ChatGPT conectado"],
    ["codex", { zelto_ia_estado: { programa: "codex", estado: "sin_sesion", version: "" } }, "Revisá tu IA"],
    [
      "claude",
      {
        zelto_ia_estado: () => {
          throw "Ese proveedor no está disponible";
        },
      },
      "Revisá tu IA",
    ],
  ] as const)("con la IA %s el indicador dice %s", async (ia, cambios, texto) => {
    nativo(cambios);
    mostrar({ ia });
    await screen.findByText(texto);
  });

  const avanzar = (ms: number) =>
    act(async () => {
      await vi.advanceTimersByTimeAsync(ms);
    });

  test("la IA se vuelve a consultar después de los cambios, a lo sumo una vez cada pocos segundos", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date"] });
    let estado = "sin_sesion";
    const p = nativo({ zelto_ia_estado: () => ({ programa: "claude", estado, version: "" }) });
    mostrar({ ia: "claude" });
    await avanzar(0);
    expect(screen.getByText("Revisá tu IA")).toBeTruthy();
    estado = "disponible";
    // A burst of batches (an import, say) starts one check, not one each.
    for (let i = 0; i < 20; i++) act(() => avisarCambio());
    await avanzar(ESPERA_ESTADO_IA - 1);
    expect(p.llamadasA("zelto_ia_estado")).toHaveLength(1);
    expect(screen.getByText("Revisá tu IA")).toBeTruthy();
    await avanzar(1);
    expect(screen.getByText("Claude conectado")).toBeTruthy();
    expect(p.llamadasA("zelto_ia_estado")).toEqual([{ programa: "claude" }, { programa: "claude" }]);
    // Without further changes nothing more runs.
    await avanzar(10 * ESPERA_ESTADO_IA);
    expect(p.llamadasA("zelto_ia_estado")).toHaveLength(2);
    act(() => avisarCambio());
    await avanzar(0);
    expect(p.llamadasA("zelto_ia_estado")).toHaveLength(3);
  });

  test("elegir otro proveedor lo consulta enseguida, sin esperar", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date"] });
    pantalla("panorama", function Panorama() {
      const { guardar } = usarContexto();
      return (
        <button type="button" onClick={() => void guardar("ia", "codex")}>
          usar codex
        </button>
      );
    });
    const p = nativo({
      zelto_ejecutar: [],
      zelto_consultar: [],
      zelto_ia_estado: (a: Record<string, unknown>) => ({
        programa: a.programa,
        estado: a.programa === "codex" ? "disponible" : "sin_sesion",
      }),
    });
    await leerAjustes();
    mostrar({ ia: "claude" });
    await avanzar(0);
    fireEvent.click(screen.getByRole("button", { name: "usar codex" }));
    await avanzar(0);
    await avanzar(0);
    expect(screen.getByText("ChatGPT conectado")).toBeTruthy();
    expect(p.llamadasA("zelto_ia_estado")).toEqual([{ programa: "claude" }, { programa: "codex" }]);
    await avanzar(10 * ESPERA_ESTADO_IA);
    expect(p.llamadasA("zelto_ia_estado").slice(2)).toEqual([]);
  });

  test("hasta la primera respuesta de la IA el indicador solo la nombra, sin aviso; al cambiar de proveedor, igual", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date"] });
    pantalla("panorama", function Panorama() {
      const { guardar } = usarContexto();
      return (
        <button type="button" onClick={() => void guardar("ia", "codex")}>
          usar codex
        </button>
      );
    });
    const abiertas: ((r: unknown) => void)[] = [];
    nativo({ zelto_ejecutar: [], zelto_consultar: [], zelto_ia_estado: () => new Promise((r) => abiertas.push(r)) });
    await leerAjustes();
    mostrar({ ia: "claude" });
    await avanzar(0);
    const indicador = () => screen.getByText(/Claude|ChatGPT|tu IA/).closest("button")!;
    expect(indicador().textContent).toBe("Claude");
    expect(indicador().className).toBe("indicador");
    abiertas[0]!({ programa: "claude", estado: "sin_sesion", version: "" });
    await avanzar(0);
    expect(indicador().textContent).toBe("Revisá tu IA");

    fireEvent.click(screen.getByRole("button", { name: "usar codex" }));
    await avanzar(0);
    await avanzar(0);
    expect(indicador().textContent).toBe("ChatGPT");
    expect(indicador().className).toBe("indicador");
    abiertas.at(-1)!({ programa: "codex", estado: "disponible", version: "" });
    await avanzar(0);
    expect(indicador().textContent).toBe("ChatGPT conectado");
  });

  test("mientras una consulta de la IA sigue, los cambios no abren otra", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date"] });
    const abiertas: ((r: unknown) => void)[] = [];
    const p = nativo({ zelto_ia_estado: () => new Promise((r) => abiertas.push(r)) });
    mostrar({ ia: "claude" });
    await avanzar(0);
    for (let i = 0; i < 5; i++) act(() => avisarCambio());
    await avanzar(3 * ESPERA_ESTADO_IA);
    expect(p.llamadasA("zelto_ia_estado")).toHaveLength(1);
    abiertas[0]!({ programa: "claude", estado: "sin_sesion", version: "" });
    await avanzar(0);
    expect(screen.getByText("Revisá tu IA")).toBeTruthy();
    // The changes seen meanwhile get one check of their own, once the first has ended.
    expect(p.llamadasA("zelto_ia_estado")).toHaveLength(2);
    abiertas[1]!({ programa: "claude", estado: "disponible", version: "" });
    await avanzar(0);
    expect(screen.getByText("Claude conectado")).toBeTruthy();
    await avanzar(10 * ESPERA_ESTADO_IA);
    expect(p.llamadasA("zelto_ia_estado")).toHaveLength(2);
  });

  test.each([
    [undefined, "Sin conectar a Velmar"],
    [async () => "conectado" as const, "Conectado con Velmar"],
    [async () => "vencida" as const, "Volvé a entrar a Velmar"],
    [
      async () => {
        throw new Error("red");
      },
      "Sin internet",
    ],
  ])("la cuenta de Velmar %#: %s", async (revisar, texto) => {
    if (revisar) modulos.revisarCuenta = revisar;
    nativo();
    mostrar();
    await screen.findByText(texto);
  });

  test("cada 30 minutos busca versión y la ofrece con Más tarde", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
    let hay = false;
    const p = nativo({ "plugin:updater|check": () => (hay ? { version: "0.3.0" } : null) });
    mostrar();
    await act(async () => {
      await vi.advanceTimersByTimeAsync(CADA_CUANTO_BUSCAR - 1);
    });
    expect(p.llamadasA("plugin:updater|check")).toEqual([]);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1);
    });
    // The check loads the updater's module first, which can take seconds on a loaded machine.
    await vi.waitFor(() => expect(p.llamadasA("plugin:updater|check")).toEqual([{ timeout: 5000 }]), {
      timeout: 10_000,
    });
    expect(screen.queryByText("Actualización disponible")).toBeNull();
    hay = true;
    await act(async () => {
      await vi.advanceTimersByTimeAsync(CADA_CUANTO_BUSCAR);
    });
    await screen.findByText("Actualización disponible");
    fireEvent.click(await screen.findByRole("button", { name: "Más tarde" }));
    expect(screen.queryByText("Actualización disponible")).toBeNull();
    expect(await screen.findByRole("navigation")).toBeTruthy();
  });
});

describe("contexto", () => {
  test("un cambio vuelve a dibujar lo que lee datos, no el menú ni la barra", async () => {
    // Preact calls this hook (its "_render", published as "__r") each time a component
    // really draws, and not when it skips one whose input did not change.
    const ganchos = options as typeof options & { __r?: (v: VNode) => void };
    const dibujos = new Map<string, number>();
    const antes = ganchos.__r;
    ganchos.__r = (v) => {
      const nombre = typeof v.type === "function" ? v.type.name : "";
      if (nombre) dibujos.set(nombre, (dibujos.get(nombre) ?? 0) + 1);
      antes?.(v);
    };
    try {
      pantalla("panorama", function Panorama() {
        const { version } = usarContexto();
        return <p>{`cambios ${version}`}</p>;
      });
      nativo();
      mostrar();
      await screen.findByText("cambios 0");
      const antesDelCambio = new Map(dibujos);
      act(() => avisarCambio());
      await screen.findByText("cambios 1");
      expect(dibujos.get("Panorama")).toBeGreaterThan(antesDelCambio.get("Panorama")!);
      for (const nombre of ["Marco", "EntradaMenu", "IndicadorCuenta", "SelectorIdioma", "BotonTema"]) {
        expect(dibujos.get(nombre), nombre).toBe(antesDelCambio.get(nombre));
      }
    } finally {
      ganchos.__r = antes;
    }
  });

  test("fuera del proveedor no hay contexto", async () => {
    function Suelta() {
      usarContexto();
      return null;
    }
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => render(<Suelta />)).toThrow("sin contexto");
  });

  test("dinero y fecha siguen el idioma actual y la moneda principal", async () => {
    const { cambiarIdioma } = await import("../tablasDeTexto/textos");
    pantalla("panorama", function Panorama() {
      const { dinero, fecha, locale } = usarContexto();
      return (
        <p>
          {`${locale} ${dinero(123450)} ${dinero(100, "USD")} ${fecha("2025-03-04T10:00:00.000Z")}`.replace(
            /[\u00a0\u202f]/g,
            " ",
          )}
        </p>
      );
    });
    nativo();
    mostrar({ moneda: "EUR" });
    expect(await screen.findByText("es-CR EUR 1 234,50 USD 1,00 04 mar 2025")).toBeTruthy();
    act(() => cambiarIdioma("en"));
    await waitFor(() => expect(screen.getByText("en-US €1,234.50 $1.00 Mar 04, 2025")).toBeTruthy());
  });

  test("guardar escribe el ajuste, refresca los ajustes y levanta el cambio", async () => {
    pantalla("panorama", function Panorama() {
      const { ajustes, guardar, version } = usarContexto();
      return (
        <button type="button" onClick={() => void guardar("plazoPago", 45)}>
          {`plazo ${ajustes.plazoPago} v${version}`}
        </button>
      );
    });
    const p = nativo({ zelto_ejecutar: [], zelto_consultar: [] });
    await leerAjustes();
    mostrar();
    fireEvent.click(await screen.findByRole("button", { name: "plazo 30 v0" }));
    await screen.findByRole("button", { name: "plazo 45 v1" });
    expect(p.llamadasA("zelto_ejecutar")[0]!.lote).toEqual([expect.objectContaining({ params: ["plazoPago", "45"] })]);
  });
});
