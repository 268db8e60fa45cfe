// The assistant section with the test bridge in the place of the agent: the connect
// card while no provider is chosen, the suggested questions, the prompt that is sent,
// cancelling, the problem notice for each answer state, and one question at a time.
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
import { describe, expect, test } from "vitest";

import { ProveedorApp, usarMarco } from "../armazon/contexto";
import { ajustesIniciales, type Ajustes } from "../capaDatos/ajustes";
import { ponerPuenteDePrueba, type Respuesta } from "../capaDatos/puenteDePrueba";
import { aplicarIdioma } from "../tablasDeTexto/textos";
import Asistente from "./Asistente";

// The books answer no rows: the summary is that of empty books.
function nativo(respuestas: Record<string, Respuesta> = {}) {
  return ponerPuenteDePrueba({
    zelto_bitacora_anotar: null,
    zelto_consultar: [],
    zelto_ia_estado: (a: Record<string, unknown>) => ({ programa: a.programa, estado: "ausente", version: "" }),
    zelto_ia_instalacion: null,
    zelto_ia_cancelar: null,
    ...respuestas,
  });
}

// The section as the shell shows it, and where the navigation went.
function Seccion() {
  const { seccion, vista } = usarMarco();
  return (
    <>
      <p data-testid="donde">{`${seccion}/${vista ?? ""}`}</p>
      {seccion === "asistente" && <Asistente />}
    </>
  );
}

function Ir() {
  const { irA } = usarMarco();
  return (
    <>
      <button type="button" onClick={() => irA("asistente")}>
        abrir
      </button>
      <button type="button" onClick={() => irA("panorama")}>
        salir
      </button>
    </>
  );
}

function mostrar(ajustes: Partial<Ajustes> = {}) {
  const r = render(
    <ProveedorApp ajustes={{ ...ajustesIniciales(), ...ajustes }} tienda={false}>
      <Ir />
      <Seccion />
    </ProveedorApp>,
  );
  fireEvent.click(screen.getByRole("button", { name: "abrir" }));
  return r;
}

// An answer the test hands over when it wants, once the question has been sent (the
// prompt is built first).
function pendiente() {
  const abiertas: ((r: unknown) => void)[] = [];
  return {
    responder: () => new Promise((r) => abiertas.push(r)),
    enviadas: () => abiertas.length,
    soltar: async (r: unknown) => {
      await waitFor(() => expect(abiertas.length).toBeGreaterThan(0));
      await act(async () => abiertas.shift()!(r));
    },
  };
}

const preguntarCon = (texto: string, campo = "Tu pregunta", boton = "Preguntar") => {
  fireEvent.input(screen.getByLabelText(campo), { target: { value: texto } });
  fireEvent.click(screen.getByRole("button", { name: boton }));
};
const burbujas = () =>
  Array.from(screen.getByRole("log").querySelectorAll(".burbuja")).map((b) => [b.className, b.textContent]);

describe("sin proveedor elegido", () => {
  test("se ven la tarjeta para conectar y las dos tarjetas de proveedor, no el chat", async () => {
    nativo();
    mostrar();
    expect(screen.getByRole("heading", { name: "Asistente" })).toBeTruthy();
    expect(
      screen.getByText("Preguntale a tu IA sobre tus finanzas. Contesta con tus números, en palabras simples."),
    ).toBeTruthy();
    expect(screen.getByRole("heading", { name: "Conectá tu Claude o tu ChatGPT para usar el asistente" })).toBeTruthy();
    expect(screen.getByRole("region", { name: "Claude" })).toBeTruthy();
    expect(screen.getByRole("region", { name: "ChatGPT" })).toBeTruthy();
    expect(screen.queryByLabelText("Tu pregunta")).toBeNull();
    expect(screen.queryByText("Podés empezar con:")).toBeNull();
  });
});

describe("el chat", () => {
  test("las cinco sugerencias; factura pregunta con el texto entero y agrega la pista después de la respuesta", async () => {
    const p = nativo({ zelto_ia_preguntar: { estado: "disponible", texto: "Primero elegí el cliente." } });
    mostrar({ ia: "codex" });
    const tarjeta = within(screen.getByText("Podés empezar con:").closest("section")!);
    expect(tarjeta.getAllByRole("button").map((b) => b.textContent)).toEqual([
      "¿Cuánto me deben mis clientes y quién está más atrasado?",
      "Quiero crear una factura para un cliente.",
      "Quiero registrar un gasto.",
      "Enviá un recordatorio de pago a un cliente atrasado.",
      "Explicame mi balance general y mi estado de resultados.",
    ]);
    fireEvent.click(tarjeta.getByRole("button", { name: "Quiero crear una factura para un cliente." }));
    await screen.findByText("Para crearla, andá a Ventas y cobros y tocá «Nueva factura».");
    expect(burbujas()).toEqual([
      ["burbuja persona", "Quiero crear una factura para un cliente."],
      ["burbuja ia", "Primero elegí el cliente."],
      ["burbuja ia", "Para crearla, andá a Ventas y cobros y tocá «Nueva factura»."],
    ]);
    expect(screen.queryByText("Podés empezar con:")).toBeNull();
    const [pedido] = p.llamadasA("zelto_ia_preguntar");
    expect(pedido!.programa).toBe("codex");
    const lineas = String(pedido!.texto).split("\n");
    expect(lineas[0]).toMatch(/^Sos el asistente de finanzas de Velmar Zelto/);
    expect(lineas[1]).toMatch(/^Contestá en español de Costa Rica, con voseo, claro/);
    expect(lineas[7]).toMatch(/^Fecha de hoy: \d{4}-\d{2}-\d{2}\. Moneda: CRC\. Perfil: sin elegir\.$/);
    expect(lineas.slice(-3)).toEqual(["", "PREGUNTA:", "Quiero crear una factura para un cliente."]);
  });

  test("la respuesta llega en el idioma elegido, y una respuesta que trae marcas se ve como texto", async () => {
    aplicarIdioma("en");
    const p = nativo({ zelto_ia_preguntar: { estado: "disponible", texto: "<b>₡5</b>\nsegunda línea" } });
    mostrar({ ia: "claude" });
    preguntarCon("  How much?  ", "Your question", "Ask");
    await screen.findByText(/segunda línea/);
    expect(burbujas()[1]).toEqual(["burbuja ia", "<b>₡5</b>\nsegunda línea"]);
    expect(screen.getByRole("log").querySelector("b")).toBeNull();
    const texto = String(p.llamadasA("zelto_ia_preguntar")[0]!.texto);
    expect(texto.split("\n")[1]).toMatch(/^Contestá en English, claro/);
    expect(texto.endsWith("PREGUNTA:\nHow much?")).toBe(true);
    expect((screen.getByLabelText("Your question") as HTMLInputElement).value).toBe("");
  });

  test("Cancelar para la pregunta: la pregunta queda, sin aviso y sin burbuja de espera", async () => {
    const espera = pendiente();
    const p = nativo({ zelto_ia_preguntar: espera.responder });
    mostrar({ ia: "claude" });
    preguntarCon("¿Cuánto gasté?");
    const pensando = await screen.findByText("Claude está pensando…");
    fireEvent.click(within(pensando.parentElement!).getByRole("button", { name: "Cancelar" }));
    expect(p.llamadasA("zelto_ia_cancelar")).toHaveLength(1);
    await espera.soltar({ estado: "cancelado", texto: "" });
    await waitFor(() => expect(screen.queryByText("Claude está pensando…")).toBeNull());
    expect(burbujas()).toEqual([["burbuja persona", "¿Cuánto gasté?"]]);
    expect(document.querySelector(".aviso")).toBeNull();
    expect(screen.queryByRole("button", { name: "Revisar mi IA" })).toBeNull();
  });

  test.each([
    ["claude", "ausente", "Claude no está instalado en esta computadora. Tocá «Instalar»."],
    [
      "claude",
      "sin_sesion",
      "Claude está instalado, pero tu cuenta todavía no está conectada con Velmar Zelto. Tocá «Conectar mi cuenta».",
    ],
    ["claude", "vencido", "Tu sesión de Claude venció. Tocá «Conectar mi cuenta» para entrar de nuevo."],
    ["codex", "sin_plan", "Tu cuenta de ChatGPT no tiene un plan que permita esto, o ya usaste el límite de hoy."],
    ["codex", "ocupado", "ChatGPT está ocupado en este momento. Esperá un minuto y volvé a intentarlo."],
    ["codex", "sin_respuesta", "ChatGPT no respondió a tiempo. Volvé a intentarlo."],
    ["codex", "inservible", "ChatGPT no respondió como esperábamos. Volvé a intentarlo; si continúa, reinstalalo."],
  ] as const)("%s responde %s: el aviso con su remedio lleva a Tu IA", async (ia, estado, remedio) => {
    nativo({ zelto_ia_preguntar: { estado, texto: "" } });
    mostrar({ ia });
    preguntarCon("¿Cómo voy?");
    const aviso = (await screen.findByText(remedio)).closest(".aviso") as HTMLElement;
    expect(within(aviso).getByText("Tu pregunta quedó arriba; podés volver a intentarlo.")).toBeTruthy();
    expect(burbujas()).toEqual([["burbuja persona", "¿Cómo voy?"]]);
    fireEvent.click(within(aviso).getByRole("button", { name: "Revisar mi IA" }));
    expect(screen.getByTestId("donde").textContent).toBe("ajustes/ia");
  });

  test("un pedido rechazado muestra el texto de error, se anota como asistente, y la siguiente pregunta limpia el aviso", async () => {
    let veces = 0;
    const p = nativo({
      zelto_ia_preguntar: () => {
        veces += 1;
        if (veces === 1) throw "La pregunta es demasiado larga";
        return { estado: "disponible", texto: "Vas bien." };
      },
    });
    mostrar({ ia: "claude" });
    preguntarCon("¿Cómo voy?");
    await screen.findByText(/^Algo no salió como esperábamos\./);
    expect(p.llamadasA("zelto_bitacora_anotar")).toContainEqual({
      area: "asistente",
      mensaje: "La pregunta es demasiado larga",
    });
    preguntarCon("¿Y ahora?");
    await screen.findByText("Vas bien.");
    expect(screen.queryByText(/^Algo no salió como esperábamos\./)).toBeNull();
  });
});

describe("una pregunta a la vez", () => {
  test("mientras una corre, ni el botón ni Enter mandan otra; al terminar se puede volver a preguntar", async () => {
    const espera = pendiente();
    const p = nativo({ zelto_ia_preguntar: espera.responder });
    mostrar({ ia: "claude" });
    const campo = screen.getByLabelText("Tu pregunta");
    const enviar = screen.getByRole("button", { name: "Preguntar" }) as HTMLButtonElement;
    expect(enviar.disabled).toBe(true);
    fireEvent.input(campo, { target: { value: "primera" } });
    // Two submits in the same instant, before anything is drawn again.
    const formulario = campo.closest("form")!;
    act(() => {
      for (let i = 0; i < 2; i++) formulario.dispatchEvent(new Event("submit", { bubbles: true, cancelable: true }));
    });
    await waitFor(() => expect(espera.enviadas()).toBe(1));
    fireEvent.input(campo, { target: { value: "segunda" } });
    expect(enviar.disabled).toBe(true);
    fireEvent.click(enviar);
    fireEvent.keyDown(campo, { key: "Enter" });
    fireEvent.submit(formulario);
    await act(async () => {});
    expect(p.llamadasA("zelto_ia_preguntar")).toHaveLength(1);
    expect(burbujas()).toEqual([
      ["burbuja persona", "primera"],
      ["burbuja ia pensando", "Claude está pensando…Cancelar"],
    ]);
    await espera.soltar({ estado: "disponible", texto: "una" });
    await screen.findByText("una");
    expect(enviar.disabled).toBe(false);
    fireEvent.submit(formulario);
    await waitFor(() => expect(p.llamadasA("zelto_ia_preguntar")).toHaveLength(2));
    expect(String(p.llamadasA("zelto_ia_preguntar")[1]!.texto).endsWith("PREGUNTA:\nsegunda")).toBe(true);
  });

  test("dejar la sección con una pregunta corriendo la cancela, y al volver el chat empieza vacío", async () => {
    const espera = pendiente();
    const p = nativo({ zelto_ia_preguntar: espera.responder });
    mostrar({ ia: "claude" });
    preguntarCon("¿Cuánto tengo?");
    await screen.findByText("Claude está pensando…");
    fireEvent.click(screen.getByRole("button", { name: "salir" }));
    expect(p.llamadasA("zelto_ia_cancelar")).toHaveLength(1);
    await espera.soltar({ estado: "cancelado", texto: "" });
    fireEvent.click(screen.getByRole("button", { name: "abrir" }));
    expect(burbujas()).toEqual([]);
    expect(screen.getByText("Podés empezar con:")).toBeTruthy();
  });
});
