// Dialogs that forgive a slip: typed work is not thrown away without a question, Enter
// in a one-line field presses the main button, focus stays inside, and a failed action
// is told inside the dialog above its buttons until the next change.
import { fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { useState } from "preact/hooks";
import { describe, expect, test, vi } from "vitest";

import { ajustesIniciales } from "../../capaDatos/ajustes";
import { ErrorCodificado } from "../../capaDatos/errores";
import { ponerPuenteDePrueba } from "../../capaDatos/puenteDePrueba";
import { ProveedorApp, usarMarco } from "../contexto";
import { usarAccion } from "../usarAccion";
import { Boton } from "./Boton";
import { Confirmar } from "./Confirmar";
import { BotonCancelar, BotonCerrar, Dialogo } from "./Dialogo";

const tecla = (key: string, objetivo: Element | Document = document) =>
  fireEvent.keyDown(objetivo, { key, bubbles: true });

function Formulario({
  alCerrar,
  alGuardar = () => {},
  guardable = true,
}: {
  alCerrar: () => void;
  alGuardar?: () => void;
  guardable?: boolean;
}) {
  const [cargado, ponerCargado] = useState(false);
  return (
    <Dialogo
      titulo="Nuevo cliente"
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCancelar />
          <Boton tipo="primario" deshabilitado={!guardable} onClick={alGuardar}>
            Guardar
          </Boton>
        </>
      }
    >
      <input aria-label="nombre" defaultValue="Ana" />
      <textarea aria-label="notas" />
      <input aria-label="exento" type="checkbox" />
      <select aria-label="moneda" defaultValue="CRC">
        <option value="CRC">CRC</option>
        <option value="USD">USD</option>
      </select>
      <button type="button" onClick={() => ponerCargado(true)}>
        cargar
      </button>
      {cargado && <input aria-label="tardío" defaultValue="de la base" />}
    </Dialogo>
  );
}

const escribir = (nombre: string, valor: string) =>
  fireEvent.input(screen.getByLabelText(nombre), { target: { value: valor } });

const maneras = {
  Escape: () => tecla("Escape"),
  "el fondo": () => fireEvent.mouseDown(screen.getByRole("dialog", { name: "Nuevo cliente" }).parentElement!),
  Cancelar: () => fireEvent.click(screen.getByRole("button", { name: "Cancelar" })),
  "la X": () => fireEvent.click(screen.getByRole("button", { name: "Cerrar" })),
};

describe("un diálogo con cambios pregunta antes de descartarlos", () => {
  test.each(Object.keys(maneras) as (keyof typeof maneras)[])("sin cambios, %s cierra de una vez", (manera) => {
    const cerrar = vi.fn();
    render(<Formulario alCerrar={cerrar} />);
    maneras[manera]();
    expect(cerrar).toHaveBeenCalledOnce();
    expect(screen.queryByRole("dialog", { name: "¿Descartar los cambios?" })).toBeNull();
  });

  test.each(Object.keys(maneras) as (keyof typeof maneras)[])(
    "con texto escrito, %s pregunta; Seguir editando deja todo como estaba",
    (manera) => {
      const cerrar = vi.fn();
      render(<Formulario alCerrar={cerrar} />);
      escribir("notas", "Paga los viernes");
      maneras[manera]();
      expect(cerrar).not.toHaveBeenCalled();
      const pregunta = screen.getByRole("dialog", { name: "¿Descartar los cambios?" });
      // The safe answer has the focus, so a stray Enter keeps the work.
      expect(document.activeElement).toBe(within(pregunta).getByRole("button", { name: "Seguir editando" }));
      fireEvent.click(within(pregunta).getByRole("button", { name: "Seguir editando" }));
      expect(screen.queryByRole("dialog", { name: "¿Descartar los cambios?" })).toBeNull();
      expect((screen.getByLabelText("notas") as HTMLTextAreaElement).value).toBe("Paga los viernes");
      expect(cerrar).not.toHaveBeenCalled();
    },
  );

  test.each([
    ["un texto", () => escribir("nombre", "Ana María")],
    ["una casilla", () => fireEvent.click(screen.getByLabelText("exento"))],
    ["una elección", () => fireEvent.change(screen.getByLabelText("moneda"), { target: { value: "USD" } })],
  ])("cambiar %s y Descartar cierra", (_, cambiar) => {
    const cerrar = vi.fn();
    render(<Formulario alCerrar={cerrar} />);
    cambiar();
    tecla("Escape");
    fireEvent.click(screen.getByRole("button", { name: "Descartar" }));
    expect(cerrar).toHaveBeenCalledOnce();
  });

  test("Escape sobre la pregunta vuelve al formulario, que sigue atendiendo las teclas", () => {
    const cerrar = vi.fn();
    render(<Formulario alCerrar={cerrar} />);
    escribir("nombre", "Ana María");
    tecla("Escape");
    tecla("Escape");
    expect(screen.queryByRole("dialog", { name: "¿Descartar los cambios?" })).toBeNull();
    expect(cerrar).not.toHaveBeenCalled();
    tecla("Escape");
    expect(screen.getByRole("dialog", { name: "¿Descartar los cambios?" })).toBeTruthy();
  });

  test("volver a dejar lo que había, o un campo que la pantalla llenó sola, no cuenta como cambio", () => {
    const cerrar = vi.fn();
    render(<Formulario alCerrar={cerrar} />);
    escribir("nombre", "Ana María");
    escribir("nombre", "Ana");
    fireEvent.click(screen.getByRole("button", { name: "cargar" }));
    (screen.getByLabelText("notas") as HTMLTextAreaElement).value = "puesto por la pantalla";
    tecla("Escape");
    expect(cerrar).toHaveBeenCalledOnce();
  });

  test("un campo que apareció después cuenta desde lo que traía", async () => {
    const cerrar = vi.fn();
    render(<Formulario alCerrar={cerrar} />);
    fireEvent.click(screen.getByRole("button", { name: "cargar" }));
    await waitFor(() => screen.getByLabelText("tardío"));
    await Promise.resolve();
    escribir("tardío", "otra cosa");
    tecla("Escape");
    expect(cerrar).not.toHaveBeenCalled();
    expect(screen.getByRole("dialog", { name: "¿Descartar los cambios?" })).toBeTruthy();
  });
});

// A detail that is mostly read: its footer says "Cerrar", not "Cancelar".
function Detalle({ alCerrar }: { alCerrar: () => void }) {
  return (
    <Dialogo
      titulo="Detalle del gasto"
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCerrar />
          <Boton tipo="primario">Guardar</Boton>
        </>
      }
    >
      <textarea aria-label="notas" />
    </Dialogo>
  );
}

const cerrarDelPie = () =>
  fireEvent.click(within(document.querySelector<HTMLElement>(".pie-dialogo")!).getByRole("button", { name: "Cerrar" }));

describe("el «Cerrar» del pie es una salida más", () => {
  test("sin cambios cierra de una vez; con notas escritas pregunta, y Descartar cierra", () => {
    const cerrar = vi.fn();
    const { unmount } = render(<Detalle alCerrar={cerrar} />);
    cerrarDelPie();
    expect(cerrar).toHaveBeenCalledOnce();
    unmount();

    cerrar.mockClear();
    render(<Detalle alCerrar={cerrar} />);
    escribir("notas", "Devolver en junio");
    cerrarDelPie();
    expect(cerrar).not.toHaveBeenCalled();
    const pregunta = screen.getByRole("dialog", { name: "¿Descartar los cambios?" });
    fireEvent.click(within(pregunta).getByRole("button", { name: "Seguir editando" }));
    expect((screen.getByLabelText("notas") as HTMLTextAreaElement).value).toBe("Devolver en junio");
    cerrarDelPie();
    fireEvent.click(screen.getByRole("button", { name: "Descartar" }));
    expect(cerrar).toHaveBeenCalledOnce();
  });

  // A footer button wired straight to the screen's close skips the question; every
  // dialog of every module closes from its footer through the kit's buttons.
  test("ningún diálogo cierra desde su pie sin pasar por la pregunta", () => {
    const web = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
    const pantallas = (carpeta: string): string[] =>
      readdirSync(carpeta, { withFileTypes: true }).flatMap((e) =>
        e.isDirectory()
          ? e.name === "node_modules"
            ? []
            : pantallas(join(carpeta, e.name))
          : e.name.endsWith(".tsx") && !e.name.includes(".test.")
            ? [join(carpeta, e.name)]
            : [],
      );
    const directos = pantallas(web).filter((archivo) => {
      const texto = readFileSync(archivo, "utf8");
      return texto.includes("<Dialogo") && /<Boton[^>]*onClick=\{(\(\) => )?alCerrar(\(\))?\}/.test(texto);
    });
    expect(directos).toEqual([]);
  });
});

describe("Enter presiona el botón principal", () => {
  test.each([
    ["un campo de una línea", "nombre", true],
    ["un área de texto", "notas", false],
    ["una casilla", "exento", false],
  ])("Enter en %s → guarda: %s", (_, campo, guarda) => {
    const guardar = vi.fn();
    render(<Formulario alCerrar={() => {}} alGuardar={guardar} />);
    tecla("Enter", screen.getByLabelText(campo));
    expect(guardar).toHaveBeenCalledTimes(guarda ? 1 : 0);
  });

  test("con el botón principal apagado, Enter no hace nada", () => {
    const guardar = vi.fn();
    render(<Formulario alCerrar={() => {}} alGuardar={guardar} guardable={false} />);
    tecla("Enter", screen.getByLabelText("nombre"));
    expect(guardar).not.toHaveBeenCalled();
  });

  test("un campo que usa Enter para sí mismo se lo queda", () => {
    const guardar = vi.fn();
    render(<Formulario alCerrar={() => {}} alGuardar={guardar} />);
    const campo = screen.getByLabelText("nombre");
    campo.addEventListener("keydown", (e) => e.preventDefault());
    tecla("Enter", campo);
    expect(guardar).not.toHaveBeenCalled();
  });

  test("en la confirmación con motivo, Enter confirma cuando el motivo alcanza", () => {
    const confirmar = vi.fn();
    render(
      <Confirmar
        titulo="Anular"
        texto="Queda anulada."
        textoBoton="Anular"
        peligro
        motivo={{ etiqueta: "Motivo", minimo: 5 }}
        alConfirmar={confirmar}
        alCerrar={() => {}}
      />,
    );
    const campo = screen.getByLabelText(/Motivo/);
    fireEvent.input(campo, { target: { value: "abc" } });
    tecla("Enter", campo);
    expect(confirmar).not.toHaveBeenCalled();
    fireEvent.input(campo, { target: { value: "error de monto" } });
    tecla("Enter", campo);
    expect(confirmar).toHaveBeenCalledWith("error de monto");
  });
});

test("el foco que sale del diálogo vuelve adentro", () => {
  render(
    <>
      <button type="button">afuera</button>
      <Formulario alCerrar={() => {}} />
    </>,
  );
  screen.getByRole("button", { name: "afuera" }).focus();
  expect(screen.getByRole("dialog", { name: "Nuevo cliente" }).contains(document.activeElement)).toBe(true);
});

describe("la falla de la acción de un diálogo se muestra adentro", () => {
  function ConAccion({ accion, alCerrar = () => {} }: { accion: () => Promise<unknown>; alCerrar?: () => void }) {
    const correr = usarAccion();
    return (
      <Dialogo
        titulo="Nuevo cobro"
        alCerrar={alCerrar}
        pie={
          <Boton tipo="primario" onClick={() => void correr(accion, "Listo, quedó guardado.", "cobro")}>
            Guardar
          </Boton>
        }
      >
        <input aria-label="monto" />
      </Dialogo>
    );
  }
  const mostrar = (accion: () => Promise<unknown>) => {
    ponerPuenteDePrueba({ zelto_bitacora_anotar: null });
    render(
      <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
        <ConAccion accion={accion} />
      </ProveedorApp>,
    );
  };

  test("sobre los botones, sin tostada, y se va con el siguiente cambio", async () => {
    mostrar(() => Promise.reject(new ErrorCodificado("no_existe")));
    fireEvent.click(screen.getByRole("button", { name: "Guardar" }));
    const dialogo = screen.getByRole("dialog", { name: "Nuevo cobro" });
    const aviso = await waitFor(() => within(dialogo).getByRole("alert"));
    expect(aviso.textContent).toContain("Ese documento ya no existe.");
    // Between the body and the foot, so it is seen beside the button that failed.
    const pie = dialogo.querySelector(".pie-dialogo")!;
    expect(aviso.compareDocumentPosition(pie) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    expect(dialogo.querySelector(".cuerpo-dialogo")!.contains(aviso)).toBe(false);
    expect(document.querySelector(".tostadas")!.textContent).toBe("");
    // It stays until the person changes something.
    await new Promise((listo) => setTimeout(listo, 20));
    expect(within(dialogo).getByRole("alert")).toBeTruthy();
    fireEvent.input(screen.getByLabelText("monto"), { target: { value: "5" } });
    expect(within(dialogo).queryByRole("alert")).toBeNull();
  });

  test("un aviso de falla que una pantalla da mientras su diálogo está abierto va adentro; sin diálogo, a una tostada", () => {
    ponerPuenteDePrueba({ zelto_bitacora_anotar: null });
    function ConAviso({ abierto }: { abierto: boolean }) {
      const { avisar } = usarMarco();
      const fallar = () => avisar("No se pudo leer el archivo.", "error");
      return abierto ? (
        <Dialogo titulo="Revisar" alCerrar={() => {}} pie={<Boton onClick={fallar}>Guardar</Boton>} />
      ) : (
        <Boton onClick={fallar}>Guardar</Boton>
      );
    }
    const { rerender } = render(
      <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
        <ConAviso abierto />
      </ProveedorApp>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Guardar" }));
    expect(within(screen.getByRole("dialog")).getByRole("alert").textContent).toContain("No se pudo leer el archivo.");
    expect(document.querySelector(".tostadas")!.textContent).toBe("");
    rerender(
      <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
        <ConAviso abierto={false} />
      </ProveedorApp>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Guardar" }));
    expect(document.querySelector(".tostadas")!.textContent).toBe("No se pudo leer el archivo.");
  });

  test("un éxito sigue siendo una tostada", async () => {
    mostrar(() => Promise.resolve());
    fireEvent.click(screen.getByRole("button", { name: "Guardar" }));
    await waitFor(() => expect(document.querySelector(".tostadas")!.textContent).toBe("Listo, quedó guardado."));
    expect(within(screen.getByRole("dialog")).queryByRole("alert")).toBeNull();
  });

  test("la confirmación espera su acción: si falla, queda abierta con la falla y el motivo", async () => {
    ponerPuenteDePrueba({ zelto_bitacora_anotar: null });
    const cerrar = vi.fn();
    function Anular() {
      const correr = usarAccion();
      return (
        <Confirmar
          titulo="Anular FAC-00001"
          texto="Queda anulada."
          textoBoton="Anular"
          peligro
          motivo={{ etiqueta: "Motivo", minimo: 5 }}
          alConfirmar={() => correr(() => Promise.reject(new ErrorCodificado("no_existe")), "Anulada", "accion")}
          alCerrar={cerrar}
        />
      );
    }
    render(
      <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
        <Anular />
      </ProveedorApp>,
    );
    fireEvent.input(screen.getByLabelText(/Motivo/), { target: { value: "cliente equivocado" } });
    fireEvent.click(screen.getByRole("button", { name: "Anular" }));
    await waitFor(() => within(screen.getByRole("dialog")).getByRole("alert"));
    expect(cerrar).not.toHaveBeenCalled();
    expect((screen.getByLabelText(/Motivo/) as HTMLInputElement).value).toBe("cliente equivocado");
  });
});
