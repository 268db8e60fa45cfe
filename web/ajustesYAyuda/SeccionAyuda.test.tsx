// The help section: the course's read lessons counted at once and after a restart, one
// lesson open at a time and its "Hacerlo ahora"; the glossary; and the feedback form
// against the loopback stand-in of the feedback service, with the diagnostic when it is
// asked for and the message kept when the sending fails.
import { configure, fireEvent, render, screen, waitFor } from "@testing-library/preact";
import { describe, expect, test } from "vitest";

import { ProveedorApp, usarMarco } from "../armazon/contexto";
import { ajustesIniciales } from "../capaDatos/ajustes";
import { ponerPuenteDePrueba, type Respuesta } from "../capaDatos/puenteDePrueba";
import { prepararServicioDePrueba } from "../cuentaPlataforma/conServicioDePrueba";
import { ENCABEZADO_DIAGNOSTICO } from "../cuentaPlataforma/comentarios";
import { RUTAS } from "../cuentaPlataforma/servicioDePrueba.mjs";
import { CLAVE_LECCIONES } from "./lecciones";
import SeccionAyuda from "./SeccionAyuda";

configure({ asyncUtilTimeout: 10_000 });

let lugar = "";
function Lugar() {
  const { seccion, vista } = usarMarco();
  lugar = `${seccion}/${vista ?? ""}`;
  return null;
}

function mostrar() {
  return render(
    <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
      <SeccionAyuda />
      <Lugar />
    </ProveedorApp>,
  );
}

const leccion = (titulo: RegExp) => screen.getByRole("button", { name: titulo });

describe("curso", () => {
  test("abrir las lecciones 1 y 3 cuenta 2 de 8 enseguida y después de reiniciar", () => {
    const { unmount } = mostrar();
    expect(screen.getByText("Llevás 0 de 8 lecciones.")).toBeTruthy();
    fireEvent.click(leccion(/^1\. Empezar en cinco minutos/));
    fireEvent.click(leccion(/^3\. Cobrar y saber quién te debe/));
    expect(screen.getByText("Llevás 2 de 8 lecciones.")).toBeTruthy();
    expect(JSON.parse(window.localStorage.getItem(CLAVE_LECCIONES)!)).toEqual(["empezar", "cobrar"]);
    expect(screen.getAllByText("Leída")).toHaveLength(2);

    unmount();
    mostrar();
    expect(screen.getByText("Llevás 2 de 8 lecciones.")).toBeTruthy();
    // The section opens on the course each time, with no lesson open.
    expect(screen.queryByText("Ejemplo:")).toBeNull();
  });

  test("una lección abierta a la vez; la abierta se cierra al tocarla; «Hacerlo ahora» lleva a su lugar", () => {
    mostrar();
    fireEvent.click(leccion(/^4\. Registrar un gasto/));
    expect(screen.getByText(/escribí en qué gastaste/)).toBeTruthy();
    expect(screen.getByText("Consejo:")).toBeTruthy();
    fireEvent.click(leccion(/^8\. Tus datos y la copia/));
    expect(screen.queryByText(/escribí en qué gastaste/)).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Hacerlo ahora" }));
    expect(lugar).toBe("ajustes/copia");
    fireEvent.click(leccion(/^8\. Tus datos y la copia/));
    expect(screen.queryByText("Hacerlo ahora")).toBeNull();
    fireEvent.click(leccion(/^1\. Empezar/));
    fireEvent.click(screen.getByRole("button", { name: "Hacerlo ahora" }));
    expect(lugar).toBe("panorama/");
  });

  test("el glosario muestra los catorce términos en orden", () => {
    mostrar();
    fireEvent.click(screen.getByRole("tab", { name: "Glosario" }));
    const terminos = Array.from(document.querySelectorAll(".glosario dt")).map((d) => d.textContent);
    expect(terminos).toHaveLength(14);
    expect(terminos[0]).toBe("Cuentas por cobrar");
    expect(terminos.at(-1)).toBe("Antigüedad de saldos");
    expect(screen.getByText(/Pasar un asiento a los libros de forma definitiva/)).toBeTruthy();
  });
});

describe("comentarios", () => {
  const servicio = prepararServicioDePrueba();

  function nativo(diagnostico: Respuesta = "[número] [arranque] versión 0.1.6") {
    return ponerPuenteDePrueba({
      zelto_consultar: [],
      zelto_diagnostico: diagnostico,
      zelto_bitacora_anotar: null,
    });
  }

  function abrir() {
    mostrar();
    fireEvent.click(screen.getByRole("tab", { name: "Comentarios" }));
  }
  const escribir = (etiqueta: string, valor: string) =>
    fireEvent.input(screen.getByLabelText(etiqueta), { target: { value: valor } });
  const valor = (etiqueta: string) => (screen.getByLabelText(etiqueta) as HTMLInputElement).value;
  const casilla = () => screen.getByLabelText("Incluir el diagnóstico de la app") as HTMLInputElement;
  const enviar = () => screen.getByRole("button", { name: "Enviar" }) as HTMLButtonElement;

  test("con el diagnóstico pedido, el mensaje lo lleva; al salir bien se vacían asunto y detalle, la casilla queda", async () => {
    nativo();
    abrir();
    expect(enviar().disabled).toBe(true);
    escribir("Asunto", "Idea");
    escribir("Contanos", "   ");
    expect(enviar().disabled).toBe(true);
    escribir("Contanos", "Quiero exportar a Excel");
    fireEvent.click(casilla());
    fireEvent.click(enviar());
    await screen.findByText("¡Gracias! Lo recibimos.");
    expect(servicio().comentarios).toHaveLength(1);
    expect(servicio().comentarios[0]!.message).toBe(
      `Idea\n\nQuiero exportar a Excel\n\n\n${ENCABEZADO_DIAGNOSTICO}\n[número] [arranque] versión 0.1.6`,
    );
    expect(valor("Asunto")).toBe("");
    expect(valor("Contanos")).toBe("");
    expect(casilla().checked).toBe(true);
  });

  test("un diagnóstico que no se puede leer no frena el envío", async () => {
    nativo(() => Promise.reject("candado"));
    abrir();
    escribir("Contanos", "Hola");
    fireEvent.click(casilla());
    fireEvent.click(enviar());
    await screen.findByText("¡Gracias! Lo recibimos.");
    expect(servicio().comentarios[0]!.message).toBe("Hola");
  });

  test.each([
    ["un servicio caído", { estado: 503 }, "Velmar no respondió en este momento."],
    ["un pedido rechazado", { estado: 400 }, "Velmar no confirmó el pedido."],
  ])("%s se explica y el mensaje sigue ahí", async (_, respuesta, texto) => {
    nativo();
    servicio().fijar(RUTAS.comentario, respuesta);
    abrir();
    escribir("Asunto", "Falla");
    escribir("Contanos", "No abre el reporte");
    fireEvent.click(enviar());
    await screen.findByText(new RegExp(texto));
    expect(screen.getByText("Tu mensaje sigue aquí; volvé a intentarlo.")).toBeTruthy();
    expect(valor("Asunto")).toBe("Falla");
    expect(valor("Contanos")).toBe("No abre el reporte");
  });

  test("mientras envía, «Enviar» queda apagado y un segundo toque no manda otro", async () => {
    nativo();
    let soltar!: () => void;
    const retenida = new Promise<void>((listo) => (soltar = listo));
    servicio().fijar(RUTAS.comentario, async () => {
      await retenida;
      return undefined;
    });
    abrir();
    escribir("Contanos", "Una vez");
    fireEvent.click(enviar());
    await waitFor(() => expect(enviar().disabled).toBe(true));
    fireEvent.click(enviar());
    soltar();
    await screen.findByText("¡Gracias! Lo recibimos.");
    expect(servicio().pedidosA(RUTAS.comentario)).toHaveLength(1);
  });

  test("«Enviar diagnóstico» llena el detalle solo si está vacío, prende la casilla y no manda nada", () => {
    nativo();
    abrir();
    fireEvent.click(screen.getByRole("button", { name: "Enviar diagnóstico" }));
    expect(valor("Contanos")).toBe("Mando el diagnóstico de la app.");
    expect(casilla().checked).toBe(true);

    fireEvent.click(casilla());
    escribir("Contanos", "Ya escribí algo");
    fireEvent.click(screen.getByRole("button", { name: "Enviar diagnóstico" }));
    expect(valor("Contanos")).toBe("Ya escribí algo");
    expect(casilla().checked).toBe(true);
    expect(servicio().pedidos).toHaveLength(0);
  });
});
