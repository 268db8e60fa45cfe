// The list piece: figures that never wrap, long texts cut and whole on hover, a row's
// actions folded into "Más" when the row is short of room, and one press doing one
// thing (a row greys out while its action runs and until it shows the result).
import { act, fireEvent, render, screen, within } from "@testing-library/preact";
import { afterEach, describe, expect, test, vi } from "vitest";

import { correrUnaVez } from "./enCurso";
import { sinLugar } from "./listaDePrueba";
import { Tabla, type AccionFila } from "./Tabla";

interface Fila {
  id: string;
  cliente: string;
  total: string;
  estado: string;
}

const FILAS: Fila[] = [
  {
    id: "a",
    cliente: "Distribuidora de Materiales y Ferretería del Valle Central Sociedad Anónima",
    total: "₡123 456 794,00",
    estado: "borrador",
  },
  { id: "b", cliente: "Ana", total: "₡5,00", estado: "emitida" },
];

function dibujar(props: {
  filas?: Fila[];
  acciones?: (f: Fila) => AccionFila[];
  alAbrir?: (f: Fila) => void;
  conRegistro?: boolean;
}) {
  const tabla = (filas: Fila[]) => (
    <Tabla
      filas={filas}
      clave={(f) => f.id}
      columnas={[
        { titulo: "Cliente", larga: true, celda: (f) => f.cliente },
        { titulo: "Total", numerica: true, celda: (f) => f.total },
      ]}
      acciones={props.acciones}
      alAbrir={props.alAbrir}
      registro={props.conRegistro ? (f) => ({ tipo: "documento", id: f.id }) : undefined}
    />
  );
  const r = render(tabla(props.filas ?? FILAS));
  return { ...r, volverADibujar: (filas: Fila[]) => r.rerender(tabla(filas)) };
}

const fila = (texto: string) => screen.getByText(texto).closest("tr")!;
const botones = (tr: HTMLElement) =>
  within(tr)
    .queryAllByRole("button")
    .map((b) => b.textContent);

afterEach(() => vi.restoreAllMocks());

const cuatro =
  (hecho: (clave: string) => unknown = () => undefined) =>
  (): AccionFila[] =>
    ["Ver", "Editar", "Emitir", "Eliminar"].map((texto) => ({ clave: texto, texto, alHacer: () => hecho(texto) }));

describe("celdas", () => {
  test("un texto largo va recortado con su texto entero al pasar encima; un monto a la derecha", () => {
    dibujar({});
    const celda = screen.getByText(FILAS[0]!.cliente).closest("td")!;
    expect(celda.className).toBe("larga");
    expect(celda.title).toBe(FILAS[0]!.cliente);
    expect(screen.getByText("₡123 456 794,00").className).toBe("numerica");
    expect(screen.getByText("Total").className).toBe("numerica");
  });
});

describe("acciones de la fila", () => {
  test("con lugar, todas a la vista", () => {
    dibujar({ acciones: cuatro() });
    expect(botones(fila("Ana"))).toEqual(["Ver", "Editar", "Emitir", "Eliminar"]);
  });

  test("sin lugar, la primera queda y las demás van al menú «Más»", () => {
    sinLugar();
    const hecho = vi.fn();
    dibujar({ acciones: cuatro(hecho) });
    const tr = fila("Ana");
    expect(botones(tr)).toEqual(["Ver", "Más"]);
    fireEvent.click(within(tr).getByRole("button", { name: "Más" }));
    const menu = screen.getByRole("menu");
    expect(
      within(menu)
        .getAllByRole("menuitem")
        .map((b) => b.textContent),
    ).toEqual(["Editar", "Emitir", "Eliminar"]);
    fireEvent.click(within(menu).getByRole("menuitem", { name: "Emitir" }));
    expect(hecho).toHaveBeenCalledWith("Emitir");
    expect(screen.queryByRole("menu")).toBeNull();
  });

  test("aún sin lugar, todas van al menú de tres puntos", () => {
    sinLugar(true);
    const hecho = vi.fn();
    dibujar({ acciones: cuatro(hecho) });
    const tr = fila("Ana");
    const mas = within(tr).getByRole("button", { name: "Más" });
    expect(botones(tr)).toEqual([""]);
    expect(mas.title).toBe("Más");
    fireEvent.click(mas);
    expect(
      within(screen.getByRole("menu"))
        .getAllByRole("menuitem")
        .map((b) => b.textContent),
    ).toEqual(["Ver", "Editar", "Emitir", "Eliminar"]);
    fireEvent.click(screen.getByRole("menuitem", { name: "Ver" }));
    expect(hecho).toHaveBeenCalledWith("Ver");
  });

  test("una acción de solo icono se nombra por su texto a la vista y lleva icono y texto en «Más»", () => {
    const hecho = vi.fn();
    const acciones = (): AccionFila[] => [
      { clave: "editar", texto: "Editar", icono: "pencil", soloIcono: true, alHacer: () => hecho("Editar") },
      { clave: "eliminar", texto: "Eliminar", icono: "trash3", soloIcono: true, alHacer: () => hecho("Eliminar") },
    ];
    const { unmount } = dibujar({ acciones });
    const editar = within(fila("Ana")).getByRole("button", { name: "Editar" });
    expect([editar.textContent, editar.title, editar.querySelector("svg") !== null]).toEqual(["", "Editar", true]);
    fireEvent.click(editar);
    expect(hecho).toHaveBeenCalledWith("Editar");
    unmount();
    sinLugar(true);
    dibujar({ acciones });
    fireEvent.click(within(fila("Ana")).getByRole("button", { name: "Más" }));
    fireEvent.click(screen.getByRole("menuitem", { name: "Eliminar" }));
    expect(hecho).toHaveBeenCalledWith("Eliminar");
  });

  test("plegada porque un texto largo no tenía lugar, la fila no se despliega ni cierra su menú al medirse de nuevo", async () => {
    // The list fits its width, but with every action in sight the long text is squeezed.
    const enVista = (el: HTMLElement) => el.closest("tr")?.querySelectorAll("button:not([role=menuitem])").length ?? 0;
    vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockImplementation(function (this: HTMLElement) {
      if (this.classList.contains("envoltura-tabla")) return 944;
      if (this.classList.contains("larga")) return enVista(this) > 2 ? 100 : 200;
      return 0;
    });
    vi.spyOn(HTMLElement.prototype, "scrollWidth", "get").mockImplementation(function (this: HTMLElement) {
      if (this.classList.contains("envoltura-tabla")) return 944;
      return this.classList.contains("larga") ? 300 : 0;
    });
    const medir: (() => void)[] = [];
    vi.stubGlobal(
      "ResizeObserver",
      class {
        constructor(llamar: () => void) {
          medir.push(llamar);
        }
        observe() {}
        disconnect() {}
      },
    );
    vi.stubGlobal("requestAnimationFrame", (f: FrameRequestCallback) => {
      f(0);
      return 1;
    });
    try {
      dibujar({ acciones: cuatro() });
      const tr = fila("Ana");
      expect(botones(tr)).toEqual(["Ver", "Más"]);
      fireEvent.click(within(tr).getByRole("button", { name: "Más" }));
      await act(async () => medir.forEach((m) => m()));
      expect(botones(fila("Ana"))).toEqual(["Ver", "Más"]);
      expect(screen.queryByRole("menu")).not.toBeNull();
    } finally {
      vi.unstubAllGlobals();
    }
  });

  test("Escape cierra el menú sin que lo vea nadie más", () => {
    sinLugar();
    const teclas = vi.fn();
    document.addEventListener("keydown", teclas);
    dibujar({ acciones: cuatro() });
    fireEvent.click(within(fila("Ana")).getByRole("button", { name: "Más" }));
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("menu")).toBeNull();
    expect(teclas).not.toHaveBeenCalled();
    document.removeEventListener("keydown", teclas);
  });

  test("una acción que el estado descarta queda apagada con su motivo, en la fila y en el menú", () => {
    const acciones = (): AccionFila[] => [
      { clave: "ver", texto: "Ver", alHacer: () => {} },
      { clave: "cobrar", texto: "Cobrar", alHacer: () => {} },
      { clave: "anular", texto: "Anular", alHacer: vi.fn(), deshabilitado: true, motivo: "Tiene cobros." },
    ];
    const { unmount } = dibujar({ acciones });
    const anular = within(fila("Ana")).getByRole("button", { name: "Anular" }) as HTMLButtonElement;
    expect(anular.disabled).toBe(true);
    expect(anular.title).toBe("Tiene cobros.");
    unmount();
    sinLugar();
    dibujar({ acciones });
    fireEvent.click(within(fila("Ana")).getByRole("button", { name: "Más" }));
    const item = screen.getByRole("menuitem", { name: /Anular/ }) as HTMLButtonElement;
    expect(item.disabled).toBe(true);
    expect(item.textContent).toContain("Tiene cobros.");
  });
});

describe("una pulsación, una cosa", () => {
  test("mientras corre una acción de la fila, las demás de esa fila esperan; las otras filas no", async () => {
    let soltar!: () => void;
    const corrida = new Promise<void>((listo) => (soltar = listo));
    dibujar({ acciones: cuatro(), conRegistro: true });
    const apagados = (tr: HTMLElement) =>
      within(tr)
        .getAllByRole("button")
        .filter((b) => (b as HTMLButtonElement).disabled).length;
    void act(() => {
      void correrUnaVez({ tipo: "documento", id: "b" }, () => corrida);
    });
    await act(async () => {});
    expect(apagados(fila("Ana"))).toBe(4);
    expect(apagados(fila(FILAS[0]!.cliente))).toBe(0);
    await act(async () => soltar());
    expect(apagados(fila("Ana"))).toBe(0);
  });

  test("tras una acción que hizo algo, la fila espera a verse de nuevo; si no hizo nada, se suelta", async () => {
    let responder!: (hecho: boolean) => void;
    const alHacer = vi.fn(() => new Promise<boolean>((listo) => (responder = listo)));
    const acciones = (f: Fila): AccionFila[] =>
      f.estado === "borrador"
        ? [{ clave: "emitir", texto: "Emitir", alHacer }]
        : [{ clave: "cobrar", texto: "Cobrar", alHacer: () => {} }];
    const { volverADibujar } = dibujar({ filas: [{ ...FILAS[0]!, cliente: "Luis" }], acciones });
    const emitir = () => within(fila("Luis")).getByRole("button", { name: "Emitir" }) as HTMLButtonElement;

    fireEvent.click(emitir());
    await act(async () => responder(false));
    expect(emitir().disabled).toBe(false);

    fireEvent.click(emitir());
    fireEvent.click(emitir());
    expect(alHacer).toHaveBeenCalledTimes(2);
    await act(async () => responder(true));
    // Done, but the list has not read the record again: still the old row, still grey.
    expect(emitir().disabled).toBe(true);
    fireEvent.click(emitir());
    expect(alHacer).toHaveBeenCalledTimes(2);
    volverADibujar([{ ...FILAS[0]!, cliente: "Luis", estado: "emitida" }]);
    expect(botones(fila("Luis"))).toEqual(["Cobrar"]);
  });

  test("el doble clic sobre un botón de la fila no abre la fila; sobre la fila sí", () => {
    const abrir = vi.fn();
    dibujar({ acciones: cuatro(), alAbrir: abrir });
    fireEvent.dblClick(within(fila("Ana")).getByRole("button", { name: "Emitir" }));
    expect(abrir).not.toHaveBeenCalled();
    fireEvent.dblClick(screen.getByText("Ana"));
    expect(abrir).toHaveBeenCalledWith(FILAS[1]);
  });
});
