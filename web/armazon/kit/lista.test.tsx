// The list piece: figures that never wrap, long texts cut and whole on hover, a row's
// actions folded into "Más" when the row is short of room, and one press doing one
// thing (a row greys out while its action runs and until it shows the result).
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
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

  test("aún sin lugar, una acción sola con su texto queda en su icono, nombrada por el texto; sin icono, va a los tres puntos", () => {
    sinLugar(true);
    const hecho = vi.fn();
    dibujar({
      acciones: (f) => [
        f.id === "a"
          ? { clave: "recordar", texto: "Enviar recordatorio", icono: "envelope", alHacer: () => hecho("recordar") }
          : { clave: "ver", texto: "Ver", alHacer: () => hecho("ver") },
      ],
    });
    const conIcono = within(fila("₡123 456 794,00")).getByRole("button", { name: "Enviar recordatorio" });
    expect(conIcono.textContent).toBe("");
    expect(conIcono.title).toBe("Enviar recordatorio");
    fireEvent.click(conIcono);
    expect(hecho).toHaveBeenCalledWith("recordar");
    const tr = fila("Ana");
    expect(botones(tr)).toEqual([""]);
    fireEvent.click(within(tr).getByRole("button", { name: "Más" }));
    fireEvent.click(screen.getByRole("menuitem", { name: "Ver" }));
    expect(hecho).toHaveBeenCalledWith("ver");
  });

  test("con lugar, una acción sola se ve con su texto", () => {
    dibujar({
      acciones: () => [{ clave: "recordar", texto: "Enviar recordatorio", icono: "envelope", alHacer: () => {} }],
    });
    expect(botones(fila("Ana"))).toEqual(["Enviar recordatorio"]);
  });

  test("aún plegada, una lista que se corre de lado lo muestra en el borde que tiene más allá", () => {
    sinLugar(true);
    let corrido = 0;
    vi.spyOn(HTMLElement.prototype, "scrollLeft", "get").mockImplementation(() => corrido);
    const { container } = dibujar({ acciones: cuatro() });
    const marco = container.querySelector<HTMLElement>(".lista-tabla")!;
    const envoltura = container.querySelector<HTMLElement>(".envoltura-tabla")!;
    const bordes = () => ["mas-a-la-izquierda", "mas-a-la-derecha"].filter((c) => marco.classList.contains(c));
    expect(bordes()).toEqual(["mas-a-la-derecha"]);
    // The shadow at the right sits beside the actions held in sight, never over them.
    expect(marco.style.getPropertyValue("--ancho-acciones")).toMatch(/px$/);
    corrido = 100;
    fireEvent.scroll(envoltura);
    expect(bordes()).toEqual(["mas-a-la-izquierda", "mas-a-la-derecha"]);
    // Scrolled to the end: 1200 px beside one button, in a box of 944.
    corrido = 1200 + 240 - 944;
    fireEvent.scroll(envoltura);
    expect(bordes()).toEqual(["mas-a-la-izquierda"]);
  });

  // The list's box is 944 px wide; the client's long name and the total are laid out at
  // these places in it (px from its left edge) and the list scrolled this far. A figure
  // reaching under a shade is hidden by it whole, from its column's boundary; a long
  // text under it stays at the shade's width.
  test.each([
    ["el total corta el borde derecho", [0, 880], [880, 1100], 0, ["mas-a-la-derecha", "tapa-derecha"], "64px", "32px"],
    [
      "el total entra bajo la sombra sin llegar al borde",
      [0, 700],
      [700, 930],
      0,
      ["mas-a-la-derecha", "tapa-derecha"],
      "244px",
      "32px",
    ],
    ["el total se ve entero antes de la sombra", [0, 600], [600, 900], 0, ["mas-a-la-derecha"], "32px", "32px"],
    ["el nombre largo corta el borde", [0, 1000], [1000, 1200], 0, ["mas-a-la-derecha"], "32px", "32px"],
    [
      "corrida, el total corta el borde izquierdo",
      [-300, -40],
      [-40, 150],
      100,
      ["mas-a-la-izquierda", "mas-a-la-derecha", "tapa-izquierda"],
      "32px",
      "150px",
    ],
  ])("%s", (_, cliente, total, corrido, clases, derecha, izquierda) => {
    sinLugar(true);
    vi.spyOn(HTMLElement.prototype, "scrollLeft", "get").mockImplementation(() => corrido);
    vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (this: HTMLElement) {
      const [left, right] = this.textContent === "Cliente" ? cliente : this.textContent === "Total" ? total : [0, 944];
      return { left, right, width: right! - left!, top: 0, bottom: 40, height: 40, x: left, y: 0 } as DOMRect;
    });
    const { container } = dibujar({ acciones: cuatro() });
    const marco = container.querySelector<HTMLElement>(".lista-tabla")!;
    fireEvent.scroll(container.querySelector(".envoltura-tabla")!);
    expect([...marco.classList].filter((c) => c !== "lista-tabla")).toEqual(clases);
    expect([
      marco.style.getPropertyValue("--sombra-derecha"),
      marco.style.getPropertyValue("--sombra-izquierda"),
    ]).toEqual([derecha, izquierda]);
  });

  test("con lugar, ningún borde dice que hay más", () => {
    const { container } = dibujar({ acciones: cuatro() });
    expect(container.querySelector(".lista-tabla")!.className).toBe("lista-tabla");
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

  test("plegada, la fila no se despliega ni cierra su menú al medirse de nuevo", async () => {
    sinLugar();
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

  // A delete cannot be taken back: in sight or in "Más", the list asks first, naming the
  // record, and acts only on the answer; a failure keeps the question open.
  test.each([false, true])("lo que no se deshace pregunta antes (plegada %s)", async (plegada) => {
    if (plegada) sinLugar(true);
    let responder!: (hecho: boolean) => void;
    const eliminar = vi.fn(() => new Promise<boolean>((listo) => (responder = listo)));
    dibujar({
      acciones: (f) => [
        {
          clave: "eliminar",
          texto: "Eliminar",
          icono: "trash3",
          alHacer: eliminar,
          pregunta: { titulo: "Eliminar cliente", texto: `«${f.cliente}» se borra.` },
        },
      ],
    });
    const pulsar = () => {
      const tr = fila("Ana");
      if (plegada && within(tr).queryByRole("button", { name: "Eliminar" }) === null) {
        fireEvent.click(within(tr).getByRole("button", { name: "Más acciones" }));
        fireEvent.click(within(screen.getByRole("menu")).getByRole("menuitem", { name: "Eliminar" }));
      } else fireEvent.click(within(tr).getByRole("button", { name: "Eliminar" }));
    };
    pulsar();
    const pregunta = () => within(screen.getByRole("dialog"));
    expect(pregunta().getByText("«Ana» se borra.")).toBeTruthy();
    expect(eliminar).not.toHaveBeenCalled();
    fireEvent.click(pregunta().getByRole("button", { name: "Cancelar" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(eliminar).not.toHaveBeenCalled();

    pulsar();
    fireEvent.click(pregunta().getByRole("button", { name: "Eliminar" }));
    expect(eliminar).toHaveBeenCalledTimes(1);
    await act(async () => responder(false));
    expect(screen.getByRole("dialog")).toBeTruthy();
    await waitFor(() =>
      expect((pregunta().getByRole("button", { name: "Eliminar" }) as HTMLButtonElement).disabled).toBe(false),
    );
    fireEvent.click(pregunta().getByRole("button", { name: "Eliminar" }));
    await act(async () => responder(true));
    expect(eliminar).toHaveBeenCalledTimes(2);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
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

describe("el menú «Más», en su propia capa", () => {
  const dos: Fila[] = [
    { id: "a", cliente: "Ana", total: "₡1,00", estado: "borrador" },
    { id: "b", cliente: "Luis", total: "₡2,00", estado: "borrador" },
  ];

  test("se dibuja fuera de la fila, sobre la página, y cada elemento obra sobre la fila que lo abrió", () => {
    sinLugar();
    const hecho = vi.fn();
    const acciones = (f: Fila): AccionFila[] =>
      ["Ver", "Editar", "Emitir"].map((texto) => ({ clave: texto, texto, alHacer: () => hecho(f.id, texto) }));
    dibujar({ filas: dos, acciones });
    fireEvent.click(within(fila("Ana")).getByRole("button", { name: "Más" }));
    const menu = screen.getByRole("menu");
    expect(menu.closest(".capa")?.parentElement).toBe(document.body);
    expect(fila("Ana").contains(menu)).toBe(false);
    fireEvent.click(within(menu).getByRole("menuitem", { name: "Emitir" }));
    fireEvent.click(within(fila("Luis")).getByRole("button", { name: "Más" }));
    fireEvent.click(screen.getByRole("menuitem", { name: "Editar" }));
    expect(hecho.mock.calls).toEqual([
      ["a", "Emitir"],
      ["b", "Editar"],
    ]);
  });

  test("dentro de un diálogo, se dibuja en la caja del diálogo", () => {
    sinLugar();
    const caja = document.body.appendChild(document.createElement("div"));
    caja.className = "dialogo";
    render(
      <Tabla
        filas={dos}
        clave={(f) => f.id}
        columnas={[{ titulo: "Cliente", larga: true, celda: (f) => f.cliente }]}
        acciones={cuatro()}
      />,
      { container: caja },
    );
    fireEvent.click(within(fila("Ana")).getByRole("button", { name: "Más" }));
    expect(screen.getByRole("menu").closest(".capa")?.parentElement).toBe(caja);
    caja.remove();
  });

  test("su capa deja los eventos de las demás pantallas como son: un campo oye que lo dejan", () => {
    sinLugar();
    dibujar({ filas: dos, acciones: cuatro() });
    fireEvent.click(within(fila("Ana")).getByRole("button", { name: "Más" }));
    expect(screen.getByRole("menu")).toBeTruthy();
    const dejado = vi.fn();
    const cambiado = vi.fn();
    render(<input aria-label="campo" onBlur={dejado} onChange={cambiado} />);
    const campo = screen.getByLabelText("campo");
    fireEvent.input(campo, { target: { value: "x" } });
    fireEvent.blur(campo);
    expect(dejado).toHaveBeenCalledTimes(1);
    // A text field's change is its commit, not each keystroke.
    expect(cambiado).not.toHaveBeenCalled();
  });

  test.each([
    ["una pulsación en otro lado", () => fireEvent.mouseDown(screen.getByText("Luis"))],
    ["Escape", () => fireEvent.keyDown(document, { key: "Escape" })],
    ["el desplazamiento de la página", () => fireEvent.scroll(document)],
    ["otra pulsación sobre «Más»", () => fireEvent.click(within(fila("Ana")).getByRole("button", { name: "Más" }))],
  ])("se cierra con %s", (_, hacer) => {
    sinLugar();
    dibujar({ filas: dos, acciones: cuatro() });
    fireEvent.click(within(fila("Ana")).getByRole("button", { name: "Más" }));
    expect(screen.queryByRole("menu")).not.toBeNull();
    hacer();
    expect(screen.queryByRole("menu")).toBeNull();
  });

  test("una pulsación o un desplazamiento dentro del menú no lo cierran", () => {
    sinLugar();
    dibujar({ filas: dos, acciones: cuatro() });
    fireEvent.click(within(fila("Ana")).getByRole("button", { name: "Más" }));
    const menu = screen.getByRole("menu");
    fireEvent.mouseDown(within(menu).getByRole("menuitem", { name: "Emitir" }));
    fireEvent.scroll(menu);
    expect(screen.queryByRole("menu")).toBe(menu);
  });

  test("se coloca al dibujarse, medido, dentro de la ventana", () => {
    sinLugar();
    vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (this: HTMLElement) {
      // The last row's button, at the window's bottom right; the menu 200 × 120.
      const caja = this.getAttribute("role") === "menu" ? [0, 0, 200, 120] : [1150, 770, 1230, 796];
      const [left, top, right, bottom] = caja as [number, number, number, number];
      return { left, top, right, bottom, width: right - left, height: bottom - top, x: left, y: top } as DOMRect;
    });
    vi.spyOn(document.documentElement, "clientWidth", "get").mockReturnValue(1240);
    vi.spyOn(document.documentElement, "clientHeight", "get").mockReturnValue(800);
    dibujar({ filas: dos, acciones: cuatro() });
    fireEvent.click(within(fila("Luis")).getByRole("button", { name: "Más" }));
    const menu = screen.getByRole("menu");
    expect([menu.style.top, menu.style.left, menu.style.visibility]).toEqual(["646px", "1030px", "visible"]);
  });
});

describe("el pliegue, de una vez", () => {
  test.each([
    ["a «Más» con la primera a la vista", false, ["Ver", "Más"]],
    ["a los tres puntos", true, [""]],
  ])("sin lugar, la lista va %s sin dibujar los pliegues de en medio ni sus filas otra vez", (_, nada, vistos) => {
    sinLugar(nada);
    const celda = vi.fn((f: Fila) => f.cliente);
    render(
      <Tabla
        filas={FILAS}
        clave={(f) => f.id}
        columnas={[{ titulo: "Cliente", larga: true, celda }]}
        acciones={cuatro()}
      />,
    );
    expect(botones(fila("Ana"))).toEqual(vistos);
    // Drawn once with every action; then only the actions' cells take the fold they need.
    expect(celda.mock.calls.filter(([f]) => f.id === "b").length).toBe(1);
  });

  test("abierta otra vez, la lista se dibuja de una vez en el pliegue que la ventana le deja", () => {
    sinLugar(true);
    const primera = dibujar({ acciones: cuatro() });
    expect(botones(fila("Ana"))).toEqual([""]);
    primera.unmount();
    // A button drawn and folded away again leaves as a removed node.
    const dibujados: string[] = [];
    const anotar = (cambios: MutationRecord[]) => {
      for (const c of cambios)
        for (const n of Array.from(c.removedNodes))
          if (n instanceof HTMLElement)
            dibujados.push(...[n, ...Array.from(n.querySelectorAll("button"))].map((b) => b.textContent ?? ""));
    };
    const observador = new MutationObserver(anotar);
    observador.observe(document.body, { childList: true, subtree: true });
    dibujar({ acciones: cuatro() });
    anotar(observador.takeRecords());
    observador.disconnect();
    expect(botones(fila("Ana"))).toEqual([""]);
    expect(dibujados).toEqual([]);
  });

  test("con más lugar, vuelve de una vez al menor pliegue que cabe", async () => {
    sinLugar(true);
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
      expect(botones(fila("Ana"))).toEqual([""]);
      vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(2200);
      vi.spyOn(HTMLElement.prototype, "scrollWidth", "get").mockReturnValue(2200);
      await act(async () => medir.at(-1)!());
      expect(botones(fila("Ana"))).toEqual(["Ver", "Editar", "Emitir", "Eliminar"]);
    } finally {
      vi.unstubAllGlobals();
    }
  });
});

describe("las columnas de texto largo", () => {
  const columnas = (n: number) =>
    [
      { titulo: "Cliente", larga: true, celda: (f: Fila) => f.cliente },
      { titulo: "Correo", larga: true, celda: (f: Fila) => `${f.id}@cr.cr` },
      { titulo: "Nota", larga: true, celda: (f: Fila) => f.estado },
    ].slice(0, n);
  const anchos = () => screen.getAllByRole("columnheader").map((th) => th.style.width);

  test.each([
    // The client's 75-letter name counts as 60 beside an e-mail of 7 letters (as 12, the least).
    [2, ["83.33%", "16.67%"]],
    [3, ["71.43%", "14.29%", "14.29%"]],
    // Alone, it takes what the others leave, as the style sheet says.
    [1, [""]],
  ])("%i se reparten el lugar por lo que llevan: %j", (n, esperados) => {
    render(<Tabla filas={FILAS} clave={(f) => f.id} columnas={columnas(n)} />);
    expect(anchos()).toEqual(esperados);
  });
});
