// The screen kit: dialog focus and closing, confirmation with a reason, progress,
// tables, tabs, notices, buttons and the icon set.
import { fireEvent, render, screen, within } from "@testing-library/preact";
import { useState } from "preact/hooks";
import { describe, expect, test, vi } from "vitest";

import { Aviso } from "./Aviso";
import { BarraAvance, porcentajeAvance } from "./BarraAvance";
import { Boton } from "./Boton";
import { Campo } from "./Campo";
import { Confirmar } from "./Confirmar";
import { Dialogo } from "./Dialogo";
import { Icono } from "./Icono";
import { iconos } from "./iconos";
import { Pestanas } from "./Pestanas";
import { Tabla } from "./Tabla";

function ConDialogo() {
  const [abierto, ponerAbierto] = useState(false);
  return (
    <>
      <button type="button" onClick={() => ponerAbierto(true)}>
        abrir
      </button>
      {abierto && (
        <Dialogo
          titulo="Nueva cuenta"
          alCerrar={() => ponerAbierto(false)}
          pie={<Boton tipo="primario">Guardar</Boton>}
        >
          <input aria-label="primero" />
          <input aria-label="apagado" disabled />
          <select aria-label="segundo" />
        </Dialogo>
      )}
    </>
  );
}

const tecla = (key: string, shiftKey = false) => fireEvent.keyDown(document, { key, shiftKey });

describe("Dialogo", () => {
  test("enfoca el primer campo, encierra el tabulador y Escape devuelve el foco", () => {
    render(<ConDialogo />);
    const abrir = screen.getByRole("button", { name: "abrir" });
    abrir.focus();
    fireEvent.click(abrir);
    const dialogo = screen.getByRole("dialog", { name: "Nueva cuenta" });
    expect(dialogo.getAttribute("aria-modal")).toBe("true");
    expect(document.activeElement).toBe(screen.getByLabelText("primero"));

    const cerrar = screen.getByRole("button", { name: "Cerrar" });
    cerrar.focus();
    tecla("Tab", true);
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Guardar" }));
    tecla("Tab");
    expect(document.activeElement).toBe(cerrar);

    tecla("Escape");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(abrir);
  });

  test("el foco inicial se pone al dibujarse, no un momento después encima de lo que la persona ya eligió", async () => {
    render(<ConDialogo />);
    const abrir = screen.getByRole("button", { name: "abrir" });
    abrir.focus();
    // A click as the page gets it, with nothing flushed on the test's behalf.
    abrir.dispatchEvent(new MouseEvent("click", { bubbles: true }));
    await vi.waitFor(() => screen.getByLabelText("segundo"), { interval: 0 });
    expect(document.activeElement).toBe(screen.getByLabelText("primero"));
    // Someone quick goes straight to another field; a frame later it is still theirs.
    screen.getByLabelText("segundo").focus();
    await new Promise((listo) => setTimeout(listo, 150));
    expect(document.activeElement).toBe(screen.getByLabelText("segundo"));
  });

  test("presionar el fondo cierra, presionar dentro no", () => {
    render(<ConDialogo />);
    fireEvent.click(screen.getByRole("button", { name: "abrir" }));
    fireEvent.mouseDown(screen.getByLabelText("primero"));
    expect(screen.getByRole("dialog")).toBeTruthy();
    fireEvent.mouseDown(screen.getByRole("dialog").parentElement!);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  test("sobre otro diálogo, solo el de arriba atiende Escape y el tabulador", () => {
    const cerrarFondo = vi.fn();
    function Anidados() {
      const [encima, ponerEncima] = useState(false);
      return (
        <Dialogo titulo="Nuevo gasto" alCerrar={cerrarFondo}>
          <input aria-label="descripción" />
          <button type="button" onClick={() => ponerEncima(true)}>
            nuevo proveedor
          </button>
          {encima && (
            <Dialogo titulo="Nuevo proveedor" alCerrar={() => ponerEncima(false)}>
              <input aria-label="nombre" />
            </Dialogo>
          )}
        </Dialogo>
      );
    }
    render(<Anidados />);
    fireEvent.click(screen.getByRole("button", { name: "nuevo proveedor" }));
    const nombre = screen.getByLabelText("nombre");
    expect(document.activeElement).toBe(nombre);
    const cerrarDeArriba = within(screen.getByRole("dialog", { name: "Nuevo proveedor" })).getByRole("button", {
      name: "Cerrar",
    });
    tecla("Tab");
    expect(document.activeElement).toBe(cerrarDeArriba);
    tecla("Escape");
    expect(screen.queryByRole("dialog", { name: "Nuevo proveedor" })).toBeNull();
    expect(cerrarFondo).not.toHaveBeenCalled();
    tecla("Escape");
    expect(cerrarFondo).toHaveBeenCalledOnce();
  });

  test("el botón Cerrar cierra", () => {
    render(<ConDialogo />);
    fireEvent.click(screen.getByRole("button", { name: "abrir" }));
    fireEvent.click(screen.getByRole("button", { name: "Cerrar" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});

describe("Confirmar", () => {
  test("con motivo, el botón espera las letras mínimas y entrega el motivo recortado", () => {
    const confirmar = vi.fn();
    const cerrar = vi.fn();
    render(
      <Confirmar
        titulo="Anular FAC-00001"
        texto="El documento queda anulado."
        textoBoton="Anular"
        peligro
        motivo={{ etiqueta: "Motivo", minimo: 5 }}
        alConfirmar={confirmar}
        alCerrar={cerrar}
      />,
    );
    expect(screen.getByText("Al menos 5 letras.")).toBeTruthy();
    const boton = screen.getByRole("button", { name: "Anular" });
    expect(boton.className).toContain("peligro");
    const campo = screen.getByLabelText(/Motivo/) as HTMLInputElement;
    // The reason holds 300 characters; a longer one stays as typed, said under the field,
    // and the button waits.
    fireEvent.input(campo, { target: { value: "x".repeat(301) } });
    expect(campo.value).toHaveLength(301);
    expect(screen.getByText("Es demasiado largo: caben 300 caracteres.")).toBeTruthy();
    expect(boton.hasAttribute("disabled")).toBe(true);
    fireEvent.input(campo, { target: { value: "x".repeat(300) } });
    expect(boton.hasAttribute("disabled")).toBe(false);
    fireEvent.input(campo, { target: { value: "  ab  " } });
    expect(boton.hasAttribute("disabled")).toBe(true);
    fireEvent.input(campo, { target: { value: "  error  " } });
    fireEvent.click(boton);
    expect(confirmar).toHaveBeenCalledWith("error");
    expect(cerrar).toHaveBeenCalled();
  });

  test("sin peligro el botón es primario y Cancelar solo cierra", () => {
    const confirmar = vi.fn();
    const cerrar = vi.fn();
    render(<Confirmar titulo="t" texto="x" textoBoton="Seguir" alConfirmar={confirmar} alCerrar={cerrar} />);
    expect(screen.getByRole("button", { name: "Seguir" }).className).toContain("primario");
    fireEvent.click(screen.getByRole("button", { name: "Cancelar" }));
    expect(cerrar).toHaveBeenCalled();
    expect(confirmar).not.toHaveBeenCalled();
  });
});

describe("BarraAvance", () => {
  test.each([
    [0, 100, 0],
    [1, 3, 33],
    [2, 3, 67],
    [150, 100, 100],
    [5, null, null],
    [5, 0, null],
  ])("%d de %j → %j %%", (hechos, total, pct) => {
    expect(porcentajeAvance(hechos, total)).toBe(pct);
  });

  test("el tono de aviso o de error queda en la barra", () => {
    render(<BarraAvance hechos={95} total={100} etiqueta="Gastado" tono="aviso" />);
    const barra = screen.getByRole("progressbar", { name: "Gastado" });
    expect(barra.className).toBe("barra-avance tono-aviso");
    expect(barra.getAttribute("aria-valuenow")).toBe("95");
  });

  test("sin total la barra es indeterminada", () => {
    render(<BarraAvance hechos={10} etiqueta="Descargando…" />);
    const barra = screen.getByRole("progressbar", { name: "Descargando…" });
    expect(barra.className).toContain("indeterminada");
    expect(barra.hasAttribute("aria-valuenow")).toBe(false);
  });
});

describe("Tabla, Pestanas, Aviso, Campo, Boton", () => {
  test("columnas numéricas a la derecha y doble clic abre la fila", () => {
    const abrir = vi.fn();
    const filas = [
      { id: "a", nombre: "Uno", monto: 5 },
      { id: "b", nombre: "Dos", monto: 7 },
    ];
    render(
      <Tabla
        columnas={[
          { titulo: "Nombre", celda: (f) => f.nombre },
          { titulo: "Monto", numerica: true, celda: (f) => f.monto },
        ]}
        filas={filas}
        clave={(f) => f.id}
        alAbrir={abrir}
      />,
    );
    expect(screen.getByText("7").className).toBe("numerica");
    expect(screen.getByText("Monto").className).toBe("numerica");
    fireEvent.dblClick(screen.getByText("Dos"));
    expect(abrir).toHaveBeenCalledWith(filas[1]);
  });

  test("la pestaña elegida queda marcada y cambiar avisa el valor", () => {
    const cambiar = vi.fn();
    render(
      <Pestanas
        opciones={[
          { valor: "iva", texto: "IVA del mes" },
          { valor: "renta", texto: "Renta del año" },
        ]}
        actual="iva"
        alCambiar={cambiar}
      />,
    );
    expect(screen.getByRole("tab", { name: "IVA del mes" }).getAttribute("aria-selected")).toBe("true");
    expect(screen.getByRole("tab", { name: "Renta del año" }).getAttribute("aria-selected")).toBe("false");
    fireEvent.click(screen.getByRole("tab", { name: "Renta del año" }));
    expect(cambiar).toHaveBeenCalledWith("renta");
  });

  test.each([
    ["error", "alert"],
    ["atencion", "status"],
    ["ok", "status"],
    ["info", "status"],
  ] as const)("un aviso %s se anuncia como %s", (clase, rol) => {
    render(<Aviso clase={clase} titulo="Título" texto="Texto" />);
    expect(screen.getByRole(rol).className).toBe(`aviso ${clase}`);
  });

  test("un campo con error lo anuncia y la casilla va antes de su rótulo", () => {
    render(
      <>
        <Campo etiqueta="Nombre" error="Escribí el nombre." ayuda="Como aparece en la factura.">
          <input />
        </Campo>
        <Campo etiqueta="Ver archivados" casilla>
          <input type="checkbox" />
        </Campo>
      </>,
    );
    expect(screen.getByRole("alert").textContent).toBe("Escribí el nombre.");
    expect(screen.getByLabelText("Nombre").tagName).toBe("INPUT");
    const casilla = screen.getByLabelText("Ver archivados");
    expect(casilla.parentElement!.firstElementChild).toBe(casilla);
  });

  test("un botón de solo ícono usa su etiqueta como nombre y como ayuda", () => {
    render(
      <>
        <Boton icono="trash3" etiqueta="Eliminar" tipo="peligro" chico />
        <Boton enviar>Guardar</Boton>
      </>,
    );
    const b = screen.getByRole("button", { name: "Eliminar" });
    expect(b.title).toBe("Eliminar");
    expect(b.className).toBe("boton peligro chico solo-icono");
    expect(b.querySelector("svg")!.getAttribute("width")).toBe("14");
    expect(screen.getByRole("button", { name: "Guardar" }).getAttribute("type")).toBe("submit");
  });
});

describe("Icono", () => {
  test("el juego tiene los 65 íconos y cada uno trae su dibujo", () => {
    expect(Object.keys(iconos)).toHaveLength(65);
    for (const [nombre, dibujo] of Object.entries(iconos)) expect(dibujo, nombre).toMatch(/^<(path|g|circle|rect)/);
  });

  test("con título es una imagen con nombre; sin título se oculta", () => {
    render(
      <>
        <Icono nombre="bell" titulo="Alertas" />
        <Icono nombre="gear" tamano={32} />
      </>,
    );
    expect(screen.getByRole("img", { name: "Alertas" })).toBeTruthy();
    const oculto = document.querySelectorAll("svg")[1]!;
    expect(oculto.getAttribute("aria-hidden")).toBe("true");
    expect(oculto.getAttribute("width")).toBe("32");
    expect(oculto.getAttribute("fill")).toBe("currentColor");
  });
});
