// The provider cards with the test bridge in the place of the agents' native commands:
// each state with its label, remedy and button, an installation and a sign-in followed
// through their once-a-second reads to the state asked again, their failures, and the
// choice of provider.
import { act, fireEvent, render, screen, within } from "@testing-library/preact";
import { describe, expect, test, vi } from "vitest";

import { ProveedorApp } from "../armazon/contexto";
import { ajustesIniciales, leerAjustes, type Ajustes } from "../capaDatos/ajustes";
import { ponerPuenteDePrueba, type Respuesta } from "../capaDatos/puenteDePrueba";
import { ProveedoresIa } from "./ProveedoresIa";
import { CADA_CUANTO_LEER } from "./TarjetaProveedor";

type Estados = Partial<Record<"claude" | "codex", string | (() => unknown)>>;

// Each provider answers its state from the table (a function may throw or hold the
// answer); the sign-in and install records start empty.
function nativo(estados: Estados, otros: Record<string, Respuesta> = {}) {
  return ponerPuenteDePrueba({
    zelto_bitacora_anotar: null,
    zelto_ia_estado: (a: Record<string, unknown>) => {
      const e = estados[a.programa as "claude" | "codex"] ?? "ausente";
      return typeof e === "function" ? e() : { programa: a.programa, estado: e, version: "" };
    },
    zelto_ia_instalacion: null,
    zelto_ia_ingreso: { activo: false, programa: "", pideCodigo: false, url: "", terminado: false, exito: false },
    ...otros,
  });
}

function mostrar(ajustes: Partial<Ajustes> = {}) {
  return render(
    <ProveedorApp ajustes={{ ...ajustesIniciales(), ...ajustes }} tienda={false}>
      <ProveedoresIa />
    </ProveedorApp>,
  );
}

const tarjeta = (nombre: "Claude" | "ChatGPT") => within(screen.getByRole("region", { name: nombre }));
const boton = (nombre: "Claude" | "ChatGPT", texto: string | RegExp) =>
  tarjeta(nombre).getByRole("button", { name: texto });
const pasar = (ms = CADA_CUANTO_LEER) =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });

describe("estado de cada tarjeta", () => {
  test.each([
    ["disponible", "Conectado", "verde", null, "Usar esta"],
    ["ausente", "No instalado", "gris", "Claude no está instalado en esta computadora. Tocá «Instalar».", "Instalar"],
    [
      "sin_sesion",
      "Sin conectar",
      "ambar",
      "Claude está instalado, pero tu cuenta todavía no está conectada con Velmar Zelto. Tocá «Conectar mi cuenta».",
      "Conectar mi cuenta",
    ],
    [
      "vencido",
      "Sesión vencida",
      "ambar",
      "Tu sesión de Claude venció. Tocá «Conectar mi cuenta» para entrar de nuevo.",
      "Conectar mi cuenta",
    ],
    [
      "sin_plan",
      "Sin plan",
      "ambar",
      "Tu cuenta de Claude no tiene un plan que permita esto, o ya usaste el límite de hoy.",
      null,
    ],
    [
      "ocupado",
      "Ocupado",
      "ambar",
      "Claude está ocupado en este momento. Esperá un minuto y volvé a intentarlo.",
      null,
    ],
    ["sin_respuesta", "No respondió", "ambar", "Claude no respondió a tiempo. Volvé a intentarlo.", null],
    [
      "inservible",
      "No funciona",
      "ambar",
      "Claude no respondió como esperábamos. Volvé a intentarlo; si continúa, reinstalalo.",
      null,
    ],
    ["cancelado", "Cancelado", "ambar", "Se canceló la pregunta.", null],
  ])("%s: etiqueta %s (%s), su remedio y su botón", async (estado, etiqueta, color, remedio, accion) => {
    nativo({ claude: estado, codex: "disponible" });
    mostrar();
    const rotulo = await tarjeta("Claude").findByText(etiqueta);
    expect(rotulo.className).toBe(`etiqueta ${color}`);
    if (remedio) expect(tarjeta("Claude").getByText(remedio)).toBeTruthy();
    const botones = tarjeta("Claude")
      .getAllByRole("button")
      .map((b) => b.textContent);
    expect(botones).toEqual(accion ? ["Comprobar", accion] : ["Comprobar"]);
  });

  test("antes de la respuesta dice Consultando…; una consulta fallida es No se sabe, y Comprobar pregunta otra vez", async () => {
    let soltar: (r: unknown) => void = () => {};
    let veces = 0;
    const p = nativo({
      claude: () => {
        veces += 1;
        if (veces === 1) return new Promise((r) => (soltar = r));
        if (veces === 2) throw "no se pudo preparar la carpeta temporal: sin espacio";
        return { programa: "claude", estado: "disponible", version: "2.1" };
      },
    });
    mostrar();
    expect((await tarjeta("Claude").findByText("Consultando…")).className).toBe("etiqueta gris");
    soltar({ programa: "claude", estado: "ausente", version: "" });
    await tarjeta("Claude").findByText("No instalado");
    fireEvent.click(boton("Claude", "Comprobar"));
    expect((await tarjeta("Claude").findByText("No se sabe")).className).toBe("etiqueta gris");
    expect(tarjeta("Claude").getByText("No pudimos saber el estado de Claude. Tocá «Comprobar».")).toBeTruthy();
    fireEvent.click(boton("Claude", "Comprobar"));
    await tarjeta("Claude").findByText("Conectado");
    expect(p.llamadasA("zelto_ia_estado").filter((a) => a.programa === "claude")).toHaveLength(3);
  });

  test("una consulta que corre se comparte: Comprobar otra vez o volver a las tarjetas esperan su respuesta", async () => {
    let soltar: (r: unknown) => void = () => {};
    const p = nativo({ claude: () => new Promise((r) => (soltar = r)) });
    const vista = mostrar();
    expect(await tarjeta("Claude").findByText("Consultando…")).toBeTruthy();
    fireEvent.click(boton("Claude", "Comprobar"));
    fireEvent.click(boton("Claude", "Comprobar"));
    vista.unmount();
    mostrar();
    await tarjeta("Claude").findByText("Consultando…");
    expect(p.llamadasA("zelto_ia_estado").filter((a) => a.programa === "claude")).toHaveLength(1);
    soltar({ programa: "claude", estado: "sin_sesion", version: "" });
    await tarjeta("Claude").findByText("Sin conectar");
    // Once answered, the next press asks again.
    fireEvent.click(boton("Claude", "Comprobar"));
    await act(async () => {});
    expect(p.llamadasA("zelto_ia_estado").filter((a) => a.programa === "claude")).toHaveLength(2);
  });

  test("las notas de cuenta de cada proveedor, y las dos líneas de alrededor", async () => {
    nativo({});
    mostrar();
    await tarjeta("Claude").findByText("Necesitás Claude Pro o Max: Claude no tiene plan gratuito para esto.");
    expect(tarjeta("ChatGPT").getByText("Podés empezar con una cuenta gratuita de ChatGPT.")).toBeTruthy();
    expect(screen.getByText(/^Tus datos se guardan cifrados en tu computadora\./)).toBeTruthy();
    expect(screen.getByText(/^La IA solo lee: no crea ni cambia nada\. En Linux,/)).toBeTruthy();
  });
});

describe("instalar", () => {
  test("la barra sigue la descarga, después la preparación, y al terminar se pregunta el estado otra vez", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
    let estado = "ausente";
    let avance: unknown = null;
    const p = nativo(
      { claude: () => ({ programa: "claude", estado, version: "" }) },
      {
        zelto_ia_instalar: null,
        zelto_ia_instalacion: () => avance,
      },
    );
    mostrar();
    fireEvent.click(await tarjeta("Claude").findByRole("button", { name: "Instalar" }));
    expect(p.llamadasA("zelto_ia_instalar")).toEqual([{ programa: "claude" }]);
    // Until the first read the card assumes a download of unknown size.
    const barra = await tarjeta("Claude").findByRole("progressbar", { name: "Descargando Claude…" });
    expect(barra.getAttribute("aria-valuenow")).toBeNull();
    expect(p.llamadasA("zelto_ia_instalacion")).toHaveLength(0);

    avance = { programa: "claude", fase: "descargando", hechos: 2_500_000, total: 10_000_000 };
    await pasar();
    expect(tarjeta("Claude").getByRole("progressbar").getAttribute("aria-valuenow")).toBe("25");
    avance = { programa: "claude", fase: "preparando", hechos: 10_000_000, total: 10_000_000 };
    await pasar();
    expect(tarjeta("Claude").getByText("Preparando Claude…")).toBeTruthy();
    expect(tarjeta("Claude").getByRole("progressbar").getAttribute("aria-valuenow")).toBeNull();

    estado = "sin_sesion";
    avance = { programa: "claude", fase: "listo", hechos: 10_000_000, total: 10_000_000 };
    await pasar();
    await pasar(0);
    expect(tarjeta("Claude").getByText("Sin conectar")).toBeTruthy();
    expect(tarjeta("Claude").queryByRole("progressbar")).toBeNull();
    // Done: the reading stops, and the other card never read anything.
    const lecturas = p.llamadasA("zelto_ia_instalacion").length;
    await pasar(5 * CADA_CUANTO_LEER);
    expect(p.llamadasA("zelto_ia_instalacion")).toHaveLength(lecturas);
    expect(p.llamadasA("zelto_ia_estado").filter((a) => a.programa === "claude")).toHaveLength(2);
    expect(p.llamadasA("zelto_ia_estado").filter((a) => a.programa === "codex")).toHaveLength(1);
  });

  test("el registro de otro proveedor no mueve esta tarjeta", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
    nativo(
      { claude: "ausente", codex: "ausente" },
      {
        zelto_ia_instalar: null,
        zelto_ia_instalacion: { programa: "codex", fase: "fallo", hechos: 0, total: 0 },
      },
    );
    mostrar();
    fireEvent.click(await tarjeta("Claude").findByRole("button", { name: "Instalar" }));
    await pasar();
    await pasar();
    expect(tarjeta("Claude").getByRole("progressbar", { name: "Descargando Claude…" })).toBeTruthy();
    expect(screen.queryByText(/No se pudo instalar/)).toBeNull();
  });

  test.each([
    // Refused at once: nothing ran, so the state stands.
    ["el pedido rechazado", { zelto_ia_instalar: () => Promise.reject("candado") }, 1],
    // Ended in failure: the state is asked again.
    [
      "la instalación que falla",
      { zelto_ia_instalar: null, zelto_ia_instalacion: { programa: "codex", fase: "fallo", hechos: 0, total: 0 } },
      2,
    ],
  ] as const)("%s muestra el aviso y deja volver a intentarlo", async (_, otros, consultas) => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
    const p = nativo({ codex: "ausente" }, otros);
    mostrar();
    fireEvent.click(await tarjeta("ChatGPT").findByRole("button", { name: "Instalar" }));
    await pasar(0);
    await pasar();
    const aviso = tarjeta("ChatGPT").getByRole("alert");
    expect(aviso.textContent).toBe(
      "No se pudo instalar ChatGPT.No se perdió información. Volvé a intentarlo; si continúa, cerrá y abrí la app.",
    );
    expect(boton("ChatGPT", "Instalar")).toBeTruthy();
    expect(tarjeta("ChatGPT").queryByRole("progressbar")).toBeNull();
    expect(p.llamadasA("zelto_ia_estado").filter((a) => a.programa === "codex")).toHaveLength(consultas);
  });
});

describe("lo que una instalación no puede hacer lo dice", () => {
  test.each([
    [
      "otra instalación en curso",
      { zelto_ia_instalar: () => Promise.reject("otra_instalacion") },
      "No se pudo instalar ChatGPT.Ya se está instalando Claude. Esperá a que termine y volvé a intentarlo.",
    ],
    [
      "la que termina en fallo trae su motivo",
      {
        zelto_ia_instalar: null,
        zelto_ia_instalacion: {
          programa: "codex",
          fase: "fallo",
          hechos: 0,
          total: 0,
          motivo: "la descarga falló: curl: (6)",
        },
      },
      "No se pudo instalar ChatGPT.Motivo: la descarga falló: curl: (6). No se perdió información; volvé a intentarlo.",
    ],
    [
      "un rechazo de la app trae su texto",
      { zelto_ia_instalar: () => Promise.reject("no se conoce la carpeta de datos") },
      "No se pudo instalar ChatGPT.Motivo: no se conoce la carpeta de datos. No se perdió información; volvé a intentarlo.",
    ],
  ] as const)("%s", async (_, otros, aviso) => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
    nativo({ codex: "ausente" }, otros);
    mostrar();
    fireEvent.click(await tarjeta("ChatGPT").findByRole("button", { name: "Instalar" }));
    await pasar(0);
    await pasar();
    expect(tarjeta("ChatGPT").getByRole("alert").textContent).toBe(aviso);
    expect(tarjeta("ChatGPT").queryByRole("progressbar")).toBeNull();
  });

  test("sin la huella de Codex, ChatGPT no ofrece Instalar y dice cómo tenerlo igual; Claude sí lo ofrece", async () => {
    nativo(
      { claude: "ausente", codex: "ausente" },
      { zelto_sistema: { plataforma: "linux", iaInstala: { claude: true, codex: false } } },
    );
    mostrar();
    await tarjeta("ChatGPT").findByText(
      "Esta versión de la app no instala ChatGPT. Para tenerlo igual, instalá Codex con su propio instalador: la app lo encuentra en tu ruta de programas (PATH).",
    );
    expect(tarjeta("ChatGPT").queryByRole("button", { name: "Instalar" })).toBeNull();
    expect(tarjeta("ChatGPT").queryByText(/Tocá «Instalar»/)).toBeNull();
    expect(boton("Claude", "Instalar")).toBeTruthy();
  });
});

describe("conectar la cuenta", () => {
  const ingreso = (cambios: Record<string, unknown> = {}) => ({
    activo: true,
    programa: "claude",
    pideCodigo: true,
    url: "",
    terminado: false,
    exito: false,
    ...cambios,
  });

  test("el inicio de sesión de Claude: la página otra vez, el código tal como se escribe, y al terminar el estado otra vez", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
    let estado = "sin_sesion";
    let registro: unknown = ingreso();
    const p = nativo(
      { claude: () => ({ programa: "claude", estado, version: "" }) },
      {
        zelto_ia_ingresar: null,
        zelto_ia_ingreso: () => registro,
        zelto_ia_ingreso_codigo: null,
        zelto_abrir_enlace: null,
      },
    );
    mostrar();
    fireEvent.click(await tarjeta("Claude").findByRole("button", { name: "Conectar mi cuenta" }));
    await tarjeta("Claude").findByText(
      "Se abrió la página de Claude en tu navegador. Entrá con tu cuenta; si la página te da un código, pegalo aquí.",
    );
    expect(p.llamadasA("zelto_ia_ingresar")).toEqual([{ programa: "claude" }]);
    // The address is not known yet: no button to open it again.
    expect(tarjeta("Claude").queryByRole("button", { name: "Abrir la página otra vez" })).toBeNull();
    registro = ingreso({ url: "https://claude.ai/oauth/authorize?code=true" });
    await pasar();
    fireEvent.click(boton("Claude", "Abrir la página otra vez"));
    expect(p.llamadasA("zelto_abrir_enlace")).toEqual([{ url: "https://claude.ai/oauth/authorize?code=true" }]);

    const listo = boton("Claude", "Listo") as HTMLButtonElement;
    const campo = tarjeta("Claude").getByLabelText("Código") as HTMLInputElement;
    fireEvent.input(campo, { target: { value: "   " } });
    expect(listo.disabled).toBe(true);
    fireEvent.input(campo, { target: { value: " abc#123 " } });
    expect(listo.disabled).toBe(false);
    fireEvent.click(listo);
    await pasar(0);
    expect(p.llamadasA("zelto_ia_ingreso_codigo")).toEqual([{ codigo: " abc#123 " }]);
    expect(campo.value).toBe("");

    estado = "disponible";
    registro = ingreso({ activo: false, terminado: true, exito: true });
    await pasar();
    await pasar(0);
    expect(tarjeta("Claude").getByText("Conectado")).toBeTruthy();
    expect(tarjeta("Claude").queryByText(/Se abrió la página/)).toBeNull();
    const lecturas = p.llamadasA("zelto_ia_ingreso").length;
    await pasar(5 * CADA_CUANTO_LEER);
    expect(p.llamadasA("zelto_ia_ingreso")).toHaveLength(lecturas);
  });

  test("ChatGPT no pide código; Cancelar lo olvida aunque el cierre falle, y deja de leer", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
    const p = nativo(
      { codex: "vencido" },
      {
        zelto_ia_ingresar: null,
        zelto_ia_ingreso: ingreso({ programa: "codex", pideCodigo: false }),
        zelto_ia_ingreso_cancelar: () => Promise.reject("candado"),
      },
    );
    mostrar();
    fireEvent.click(await tarjeta("ChatGPT").findByRole("button", { name: "Conectar mi cuenta" }));
    await tarjeta("ChatGPT").findByText(/^Se abrió la página de ChatGPT/);
    await pasar();
    expect(tarjeta("ChatGPT").queryByLabelText("Código")).toBeNull();
    fireEvent.click(boton("ChatGPT", "Cancelar"));
    await pasar(0);
    expect(p.llamadasA("zelto_ia_ingreso_cancelar")).toEqual([{ programa: "codex" }]);
    expect(tarjeta("ChatGPT").queryByText(/^Se abrió la página/)).toBeNull();
    const lecturas = p.llamadasA("zelto_ia_ingreso").length;
    await pasar(5 * CADA_CUANTO_LEER);
    expect(p.llamadasA("zelto_ia_ingreso")).toHaveLength(lecturas);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  test.each([
    ["el inicio que no abre", { zelto_ia_ingresar: () => Promise.reject("No pudimos abrir el inicio de sesión") }],
    [
      "el código que no se entrega",
      {
        zelto_ia_ingresar: null,
        zelto_ia_ingreso: ingreso(),
        zelto_ia_ingreso_codigo: () => Promise.reject("Ese código no parece correcto"),
      },
    ],
  ])("%s muestra el aviso de conexión; el botón lo limpia al volver a intentar", async (que, otros) => {
    nativo({ claude: "sin_sesion" }, otros);
    mostrar();
    fireEvent.click(await tarjeta("Claude").findByRole("button", { name: "Conectar mi cuenta" }));
    if (que === "el código que no se entrega") {
      fireEvent.input(await tarjeta("Claude").findByLabelText("Código"), { target: { value: "xyz" } });
      fireEvent.click(boton("Claude", "Listo"));
    }
    const aviso = await tarjeta("Claude").findByRole("alert");
    expect(aviso.textContent).toMatch(/^No se pudo conectar tu cuenta de Claude\.No se perdió información\./);
    fireEvent.click(boton("Claude", "Conectar mi cuenta"));
    expect(tarjeta("Claude").queryByRole("alert")).toBeNull();
  });
});

describe("elegir el proveedor", () => {
  test("Usar esta en ChatGPT lo guarda, le pone el borde y dice En uso; Claude sigue ofreciéndose", async () => {
    const p = nativo({ claude: "disponible", codex: "disponible" }, { zelto_ejecutar: [], zelto_consultar: [] });
    await leerAjustes();
    mostrar();
    fireEvent.click(await tarjeta("ChatGPT").findByRole("button", { name: "Usar esta" }));
    await tarjeta("ChatGPT").findByText("En uso");
    expect(screen.getByRole("region", { name: "ChatGPT" }).className).toContain("elegida");
    expect(screen.getByRole("region", { name: "Claude" }).className).not.toContain("elegida");
    expect(boton("Claude", "Usar esta")).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")[0]!.lote).toEqual([expect.objectContaining({ params: ["ia", '"codex"'] })]);
  });

  test("el proveedor elegido que ya no responde no se marca En uso", async () => {
    nativo({ claude: "vencido" });
    mostrar({ ia: "claude" });
    await tarjeta("Claude").findByText("Sesión vencida");
    expect(screen.getByRole("region", { name: "Claude" }).className).toContain("elegida");
    expect(tarjeta("Claude").queryByText("En uso")).toBeNull();
  });
});
