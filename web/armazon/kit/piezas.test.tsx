// The shared pieces every screen copies: the loader over one usarDatos result, the
// amount, date, text, choice and currency fields, the state labels and the in-flight
// guard of actions.
import { act, fireEvent, render, screen, waitFor } from "@testing-library/preact";
import { useState } from "preact/hooks";
import { describe, expect, test, vi } from "vitest";

import { ajustesIniciales } from "../../capaDatos/ajustes";
import { PORCENTAJE } from "../../capaDatos/lectorDeNumeros";
import { formatearDinero } from "../../capaDatos/montos";
import { ErrorCodificado } from "../../capaDatos/errores";
import { ponerPuenteDePrueba } from "../../capaDatos/puenteDePrueba";
import { t } from "../../tablasDeTexto/textos";
import { ProveedorApp } from "../contexto";
import { usarAccion } from "../usarAccion";
import type { Datos } from "../usarDatos";
import { CampoCantidad } from "./CampoCantidad";
import { CampoFecha } from "./CampoFecha";
import { CampoMes } from "./CampoMes";
import { CampoMoneda, monedasOfrecidas } from "./CampoMoneda";
import { CampoMonto } from "./CampoMonto";
import { CampoNumero } from "./CampoNumero";
import { CampoOpciones } from "./CampoOpciones";
import { CampoTexto } from "./CampoTexto";
import { ConDatos } from "./ConDatos";
import { correrUnaVez, estaEnCurso } from "./enCurso";
import { EstadoDocumento } from "./EstadoDocumento";

const SIN_PERDIDA = "No se perdió información. Volvé a intentarlo; si continúa, cerrá y abrí la app.";

function diferido<T = void>() {
  let si!: (v: T) => void;
  let no!: (e: unknown) => void;
  const promesa = new Promise<T>((a, b) => {
    si = a;
    no = b;
  });
  return { promesa, si, no };
}

describe("ConDatos", () => {
  const dibujar = (datos: Datos<string[]>) =>
    render(
      <ConDatos datos={datos} vacio={{ icono: "bank", titulo: "Sin cuentas" }}>
        {(filas) => (
          <ul>
            {filas.map((f) => (
              <li key={f}>{f}</li>
            ))}
          </ul>
        )}
      </ConDatos>,
    );
  const resultado = (r: Partial<Datos<string[]>>): Datos<string[]> => ({
    datos: null,
    falla: null,
    listo: true,
    recargar: () => {},
    ...r,
  });

  const nada = { cargando: false, aviso: false, vacio: false, filas: 0, corregir: false };
  test.each([
    ["cargando", resultado({ listo: false }), { ...nada, cargando: true }],
    ["lista vacía", resultado({ datos: [] }), { ...nada, vacio: true }],
    ["con filas", resultado({ datos: ["a", "b"] }), { ...nada, filas: 2 }],
    ["falla sin datos", resultado({ falla: "No se pudo" }), { ...nada, aviso: true }],
    // A failed reload keeps the last data in sight, under the notice.
    ["falla con datos", resultado({ datos: ["a"], falla: "No se pudo" }), { ...nada, aviso: true, filas: 1 }],
    // A filter refused above: no figure, no empty state, and how the figures come back.
    ["filtro sin leer", resultado({ sinFiltro: true }), { ...nada, corregir: true }],
  ])("%s", (_, datos, esperado) => {
    dibujar(datos);
    expect(screen.queryByRole("progressbar") !== null).toBe(esperado.cargando);
    expect(screen.queryByRole("alert") !== null).toBe(esperado.aviso);
    expect(screen.queryByRole("heading", { name: "Sin cuentas" }) !== null).toBe(esperado.vacio);
    expect(screen.queryAllByRole("listitem")).toHaveLength(esperado.filas);
    expect(screen.queryByText("Las cifras vuelven cuando corrijás lo que está marcado arriba.") !== null).toBe(
      esperado.corregir,
    );
  });

  test("la falla muestra el texto ya traducido y Reintentar vuelve a cargar", () => {
    const recargar = vi.fn();
    dibujar(resultado({ falla: "Ese documento ya no existe.", recargar }));
    expect(screen.getByRole("alert").textContent).toContain("Ese documento ya no existe.");
    expect(screen.getByText(SIN_PERDIDA)).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Reintentar" }));
    expect(recargar).toHaveBeenCalledOnce();
  });
});

describe("CampoMonto", () => {
  function Formulario({ inicial = null }: { inicial?: number | null }) {
    const [monto, ponerMonto] = useState<number | null>(inicial);
    return (
      <>
        <CampoMonto etiqueta="Monto" valor={monto} alCambiar={ponerMonto} />
        <p>{`centimos ${String(monto)}`}</p>
        <button type="button" onClick={() => ponerMonto(null)}>
          limpiar
        </button>
      </>
    );
  }
  const campo = () => screen.getByLabelText("Monto") as HTMLInputElement;
  // The blank Costa Rica's figures group thousands with.
  const b = "\u00a0";

  test.each([
    ["1.234,56", 123456, `1${b}234,56`],
    ["1,234.5", 123450, `1${b}234,50`],
    ["1 000", 100000, `1${b}000,00`],
    ["2500000.00", 250000000, `2${b}500${b}000,00`],
    [`2${b}500${b}000,00`, 250000000, `2${b}500${b}000,00`],
    [",5", 50, "0,50"],
    ["-12", -1200, "-12,00"],
    ["1e3", null, "1e3"],
    ["100\t200", null, "100\t200"],
    ["abc", null, "abc"],
    ["", null, ""],
  ])("%j da %s céntimos y queda %j al salir", (escrito, centimos, alSalir) => {
    render(<Formulario />);
    fireEvent.input(campo(), { target: { value: escrito } });
    expect(screen.getByText(`centimos ${String(centimos)}`)).toBeTruthy();
    fireEvent.blur(campo());
    expect(campo().value).toBe(alSalir);
  });

  test("un campo vaciado sin teclear (una herramienta, un pegado) se lee igual y al salir queda vacío", () => {
    render(<Formulario />);
    fireEvent.input(campo(), { target: { value: "1,500" } });
    fireEvent.change(campo(), { target: { value: "" } });
    fireEvent.blur(campo());
    expect(campo().value).toBe("");
    expect(screen.getByText("centimos null")).toBeTruthy();
  });

  test("en inglés escribe el monto con sus marcas, que se leen otra vez igual", async () => {
    const { aplicarIdioma } = await import("../../tablasDeTexto/textos");
    act(() => aplicarIdioma("en"));
    try {
      render(<Formulario inicial={250000000} />);
      expect(campo().value).toBe("2,500,000.00");
      fireEvent.input(campo(), { target: { value: "2.500.000,00" } });
      fireEvent.blur(campo());
      expect(campo().value).toBe("2,500,000.00");
      expect(screen.getByText("centimos 250000000")).toBeTruthy();
      fireEvent.input(campo(), { target: { value: "12,345" } });
      // Named as the English figures name colones.
      expect(screen.getByText("Read as CRC 12,345.00")).toBeTruthy();
      fireEvent.input(campo(), { target: { value: "abc" } });
      expect(screen.getByRole("alert").textContent).toBe(
        "We cannot read that amount. Use at most two decimals, for example 1,234.56.",
      );
    } finally {
      act(() => aplicarIdioma("es"));
    }
  });

  // One mark with three digits after it reads as thousands: said, as the figures write
  // it, so decimals meant are seen at once.
  test.each([
    ["12,345", `Se lee ₡12${b}345,00`],
    ["1.125", `Se lee ₡1${b}125,00`],
    ["12,34", null],
    ["1.234,56", null],
  ])("%j dice bajo el campo %j", (escrito, dicho) => {
    render(<Formulario />);
    fireEvent.input(campo(), { target: { value: escrito } });
    expect(screen.queryByText(/Se lee/)?.textContent ?? null).toBe(dicho);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  test("en otra moneda la nombra como la nombran las cifras", () => {
    render(<CampoMonto etiqueta="Monto" valor={null} alCambiar={() => {}} moneda="USD" />);
    fireEvent.input(campo(), { target: { value: "1,500" } });
    expect(screen.getByText(/Se lee/).textContent).toBe(`Se lee ${formatearDinero(150000, "USD", "es-CR")}`);
    expect(screen.getByText(/Se lee/).textContent).toBe(`Se lee USD${b}1${b}500,00`);
  });

  test("empieza con el monto dado y lo vacía cuando el formulario lo limpia", async () => {
    render(<Formulario inicial={2500} />);
    expect(campo().value).toBe("25,00");
    fireEvent.input(campo(), { target: { value: "25.00" } });
    // What the person typed stays while it reads as the same amount.
    expect(campo().value).toBe("25.00");
    fireEvent.click(screen.getByRole("button", { name: "limpiar" }));
    await waitFor(() => expect(campo().value).toBe(""));
  });

  const ILEGIBLE = `No entendemos ese monto. Escribilo con dos decimales como mucho, por ejemplo 1${b}234,56.`;
  const NEGATIVO = "El monto no puede ser negativo.";
  test.each([
    ["1.234.567,891", false, ILEGIBLE],
    ["abc", false, ILEGIBLE],
    ["1,5,3", true, ILEGIBLE],
    ["-5", true, NEGATIVO],
    ["-5", false, null],
    ["1.234.567,89", true, null],
    ["", true, null],
  ])("%j (sin negativos %s) dice bajo el campo %j", (escrito, sinNegativos, aviso) => {
    render(<CampoMonto etiqueta="Monto" valor={null} alCambiar={() => {}} sinNegativos={sinNegativos} />);
    fireEvent.input(campo(), { target: { value: escrito } });
    expect(screen.queryByRole("alert")?.textContent ?? null).toBe(aviso);
  });

  // Where the form takes only more than zero (a collection), zero typed in any way says
  // why the save waits, and the form hears the field refuses it.
  test.each([
    ["-0", "Tiene que ser mayor que cero."],
    ["0,00", "Tiene que ser mayor que cero."],
    ["-5", "Tiene que ser mayor que cero."],
    ["99999999999999999", `Es demasiado grande: el máximo es 90${b}071${b}992${b}547${b}409,91.`],
    ["0,01", null],
  ])("mayor que cero: %j dice %j", (escrito, aviso) => {
    const oidos: boolean[] = [];
    render(
      <CampoMonto etiqueta="Monto" valor={null} alCambiar={() => {}} mayorQueCero alIlegible={(x) => oidos.push(x)} />,
    );
    fireEvent.input(campo(), { target: { value: escrito } });
    expect(screen.queryByRole("alert")?.textContent ?? null).toBe(aviso);
    expect(oidos).toEqual([aviso !== null]);
  });

  test("un error del formulario que todavía no se muestra (false) deja ver el propio", () => {
    render(<CampoMonto etiqueta="Monto" valor={null} alCambiar={() => {}} error={false} />);
    fireEvent.input(campo(), { target: { value: "abc" } });
    expect(screen.getByRole("alert").textContent).toBe(ILEGIBLE);
  });

  test("el error que da el formulario va antes que el propio", () => {
    render(<CampoMonto etiqueta="Monto" valor={null} alCambiar={() => {}} error="Otro aviso" />);
    fireEvent.input(campo(), { target: { value: "abc" } });
    expect(screen.getByRole("alert").textContent).toBe("Otro aviso");
  });
});

describe("CampoCantidad", () => {
  function Formulario({ inicial = null }: { inicial?: number | null }) {
    const [cantidad, ponerCantidad] = useState<number | null>(inicial);
    const [ilegible, ponerIlegible] = useState(false);
    return (
      <>
        <CampoCantidad etiqueta="Cant." valor={cantidad} alCambiar={ponerCantidad} alIlegible={ponerIlegible} />
        <p>{`cantidad ${String(cantidad)} ilegible ${String(ilegible)}`}</p>
      </>
    );
  }
  const campo = () => screen.getByLabelText("Cant.") as HTMLInputElement;
  const ILEGIBLE = "No entendemos ese número. Escribilo con cifras y una coma para los decimales, por ejemplo 1,125.";
  const MAYOR_QUE_CERO = "Tiene que ser mayor que cero.";
  const b = "\u00a0";

  const comoSeLee = () => document.querySelector(".campo .ayuda")?.textContent ?? null;

  // typed, read, refused, text on leaving, said under the field as an error, as read
  test.each([
    ["1,125", 1.125, false, "1,125", null, "Se lee 1,125: la coma separa los decimales."],
    ["0,125", 0.125, false, "0,125", null, null],
    // A point before three digits groups thousands in a Spanish quantity, as in a price.
    ["1.125", 1125, false, "1125", null, `Se lee 1${b}125`],
    ["2.500", 2500, false, "2500", null, `Se lee 2${b}500`],
    ["2", 2, false, "2", null, null],
    ["2,50", 2.5, false, "2,5", null, null],
    ["", null, false, "", null, null],
    ["abc", null, true, "abc", ILEGIBLE, null],
    ["1.000,5", 1000.5, false, "1000,5", null, null],
    ["1 000", 1000, false, "1000", null, null],
    ["-1", null, true, "-1", MAYOR_QUE_CERO, null],
    ["-0", null, true, "-0", MAYOR_QUE_CERO, null],
  ])(
    "%j da %s (rechazada %s), queda %j al salir, avisa %j y dice %j",
    (escrito, cantidad, ilegible, alSalir, aviso, leida) => {
      render(<Formulario />);
      fireEvent.input(campo(), { target: { value: escrito } });
      expect(screen.getByText(`cantidad ${String(cantidad)} ilegible ${String(ilegible)}`)).toBeTruthy();
      expect(screen.queryByRole("alert")?.textContent ?? null).toBe(aviso);
      expect(comoSeLee()).toBe(leida);
      // A quantity is never read as money.
      expect(screen.queryByText(/₡/)).toBeNull();
      fireEvent.blur(campo());
      expect(campo().value).toBe(alSalir);
      // How it was read is still said once the text is written back, until the person types.
      expect(comoSeLee()).toBe(leida);
    },
  );

  // One mark with three digits after it could be meant either way: the field says how it
  // read it, in the language's own marks, after the form's own help.
  test.each([
    ["es", "1.000", `Se lee 1${b}000`],
    ["es", "1,000", "Se lee 1: la coma separa los decimales."],
    ["es", "2.500", `Se lee 2${b}500`],
    ["es", "-1.000", null],
    ["es", "1,5", null],
    ["es", "1.50", null],
    ["en", "1.000", "Read as 1: the point marks the decimals."],
    ["en", "1,000", `Read as 1${b}000`],
    ["en", "2,500", `Read as 2${b}500`],
    ["en", "1,5", null],
    ["en", "1000", null],
  ])("en %s, %j dice bajo el campo %j", async (idioma, escrito, leida) => {
    const { aplicarIdioma } = await import("../../tablasDeTexto/textos");
    act(() => aplicarIdioma(idioma as "es" | "en"));
    try {
      render(<CampoCantidad etiqueta="Cant." valor={null} alCambiar={() => {}} ayuda="Kilos" />);
      fireEvent.input(campo(), { target: { value: escrito } });
      expect(comoSeLee()).toBe(leida === null ? "Kilos" : `Kilos ${leida}`);
      expect(screen.queryByRole("alert")?.textContent ?? null).toBe(
        escrito.startsWith("-") ? t("errores.mayor_que_cero") : null,
      );
    } finally {
      act(() => aplicarIdioma("es"));
    }
  });

  test("en inglés escribe la cantidad con punto y toma la coma ante tres cifras como miles", async () => {
    const { aplicarIdioma } = await import("../../tablasDeTexto/textos");
    act(() => aplicarIdioma("en"));
    try {
      render(<Formulario inicial={1.125} />);
      expect(campo().value).toBe("1.125");
      fireEvent.input(campo(), { target: { value: "2,500" } });
      fireEvent.blur(campo());
      expect(campo().value).toBe("2500");
      expect(screen.getByText("cantidad 2500 ilegible false")).toBeTruthy();
      fireEvent.input(campo(), { target: { value: "1,000.5" } });
      expect(screen.getByText("cantidad 1000.5 ilegible false")).toBeTruthy();
      fireEvent.input(campo(), { target: { value: "1.5a" } });
      expect(screen.getByRole("alert").textContent).toBe(
        "We cannot read that number. Use digits and a decimal point, for example 1.125.",
      );
    } finally {
      act(() => aplicarIdioma("es"));
    }
  });

  test("una nota de cómo se leyó se va cuando el formulario pone otro valor", async () => {
    function ConLimpiar() {
      const [cantidad, ponerCantidad] = useState<number | null>(null);
      return (
        <>
          <CampoCantidad etiqueta="Cant." valor={cantidad} alCambiar={ponerCantidad} />
          <button type="button" onClick={() => ponerCantidad(3)}>
            tres
          </button>
        </>
      );
    }
    render(<ConLimpiar />);
    fireEvent.input(campo(), { target: { value: "2.500" } });
    expect(comoSeLee()).toBe(`Se lee 2${b}500`);
    fireEvent.click(screen.getByRole("button", { name: "tres" }));
    await waitFor(() => expect(campo().value).toBe("3"));
    expect(comoSeLee()).toBeNull();
  });
});

describe("CampoNumero", () => {
  // A form that reads an empty or refused field as its default, as a line's discount
  // reads as 0 %: its answer to the person's own keystroke is no new value from outside.
  function ConDefecto() {
    const [pct, ponerPct] = useState<number | null>(5);
    return (
      <>
        <CampoNumero etiqueta="Desc. %" forma={PORCENTAJE} valor={pct ?? 0} alCambiar={ponerPct} />
        <p>{`pct ${String(pct)}`}</p>
        <button type="button" onClick={() => ponerPct(10)}>
          diez
        </button>
      </>
    );
  }
  const campo = () => screen.getByLabelText("Desc. %") as HTMLInputElement;
  // Typed one key at a time, as WebDriver and a person type: each keystroke is read.
  const teclear = (texto: string) => {
    let escrito = campo().value;
    for (const letra of texto) {
      escrito += letra;
      fireEvent.input(campo(), { target: { value: escrito } });
    }
  };
  const RANGO = "Tiene que estar entre 0 y 100.";
  const ILEGIBLE = "No entendemos ese número. Escribilo con cifras y una coma para los decimales, por ejemplo 12,5.";

  test.each([
    ["150", RANGO],
    ["100,5", RANGO],
    ["2.500", RANGO],
    ["+5", ILEGIBLE],
    ["12a", ILEGIBLE],
  ])("%j tecleado tras vaciar el campo queda como se tecleó y dice %j", (texto, aviso) => {
    render(<ConDefecto />);
    fireEvent.input(campo(), { target: { value: "" } });
    expect(campo().value).toBe("");
    teclear(texto);
    expect(campo().value).toBe(texto);
    expect(screen.getByRole("alert").textContent).toBe(aviso);
    expect(screen.getByText("pct null")).toBeTruthy();
    fireEvent.blur(campo());
    expect(campo().value).toBe(texto);
  });

  // In a table's line the field is as wide as its figure (the style sheet reads
  // --cifras), so a price of millions is read back whole; the largest amount is the most.
  test.each([
    ["", "0"],
    ["1", "4"],
    ["12.345.678,90", "13"],
    ["90.071.992.547.409,91", "21"],
    ["1".repeat(40), "22"],
  ])("en un renglón, %j escrito al salir deja el campo de %s cifras", (escrito, cifras) => {
    render(<CampoMonto etiqueta="Precio" valor={null} alCambiar={() => {}} enRenglon />);
    const precio = screen.getByLabelText("Precio") as HTMLInputElement;
    fireEvent.input(precio, { target: { value: escrito } });
    fireEvent.blur(precio);
    expect(precio.style.getPropertyValue("--cifras")).toBe(cifras);
  });

  test("un valor que el formulario pone después sí reemplaza lo tecleado", async () => {
    render(<ConDefecto />);
    fireEvent.input(campo(), { target: { value: "" } });
    teclear("150");
    fireEvent.click(screen.getByRole("button", { name: "diez" }));
    await waitFor(() => expect(campo().value).toBe("10"));
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

describe("CampoFecha", () => {
  const INEXISTENTE = "Esa fecha no existe. Escribila como día/mes/año.";
  function Formulario({
    inicial = "2025-03-04",
    minimo,
    requerida,
  }: {
    inicial?: string;
    minimo?: string;
    requerida?: boolean;
  }) {
    const [fecha, ponerFecha] = useState(inicial);
    return (
      <>
        <CampoFecha etiqueta="Fecha" valor={fecha} alCambiar={ponerFecha} minimo={minimo} requerida={requerida} />
        <p>{`fecha [${fecha}]`}</p>
        <button type="button" onClick={() => ponerFecha("")}>
          limpiar
        </button>
      </>
    );
  }
  const campo = () => screen.getByLabelText("Fecha") as HTMLInputElement;

  test("es un campo de texto que muestra la fecha dada día primero, sin el control del sistema", () => {
    render(<Formulario />);
    expect(campo().type).toBe("text");
    expect(campo().value).toBe("04/03/2025");
  });

  test.each([
    ["31/03/2026", "2026-03-31", "31 mar 2026", null],
    ["5/3/2026", "2026-03-05", "05 mar 2026", null],
    ["05-03-2026", "2026-03-05", "05 mar 2026", null],
    ["2026-03-05", "2026-03-05", "05 mar 2026", null],
    ["31/02/2026", "", null, INEXISTENTE],
    ["2026-13-01", "", null, INEXISTENTE],
    ["31/03", "", null, INEXISTENTE],
    ["5/11/26", "", null, "Escribí el año con cuatro cifras."],
    ["05-11-026", "", null, "Escribí el año con cuatro cifras."],
    ["29/02/24", "", null, "Escribí el año con cuatro cifras."],
    ["29/02/25", "", null, INEXISTENTE],
    ["31/04/26", "", null, INEXISTENTE],
    ["5/13/26", "", null, INEXISTENTE],
    ["abc", "", null, INEXISTENTE],
    ["", "", null, null],
  ])("%j da [%s], muestra lo entendido %j y avisa %j", (escrito, fecha, entendida, aviso) => {
    render(<Formulario />);
    fireEvent.input(campo(), { target: { value: escrito } });
    expect(screen.getByText(`fecha [${fecha}]`)).toBeTruthy();
    // What the person typed stays on screen, right or wrong, until they fix it.
    expect(campo().value).toBe(escrito);
    const ayuda = document.querySelector(".ayuda")?.textContent ?? null;
    expect(ayuda?.replace(/\./g, "") ?? null).toBe(entendida);
    expect(screen.queryByRole("alert")?.textContent ?? null).toBe(aviso);
  });

  test("al salir del campo la fecha entendida se escribe entera", () => {
    render(<Formulario />);
    fireEvent.input(campo(), { target: { value: "5-3-2026" } });
    fireEvent.blur(campo());
    expect(campo().value).toBe("05/03/2026");
  });

  test("vaciado sin teclear, como lo hace una herramienta, y luego escrito, queda lo escrito", () => {
    render(<Formulario />);
    fireEvent.change(campo(), { target: { value: "" } });
    fireEvent.blur(campo());
    expect(screen.getByText("fecha []")).toBeTruthy();
    expect(campo().value).toBe("");
    fireEvent.input(campo(), { target: { value: "31/03/2026" } });
    expect(screen.getByText("fecha [2026-03-31]")).toBeTruthy();
    expect(campo().value).toBe("31/03/2026");
  });

  test("avisa al formulario si lo escrito no es un día, para una fecha que puede quedar vacía", () => {
    const alNoExistir = vi.fn();
    render(<CampoFecha etiqueta="Fecha" valor="" alCambiar={() => {}} alNoExistir={alNoExistir} />);
    for (const escrito of ["31/04/2026", "", "30/04/2026"]) fireEvent.input(campo(), { target: { value: escrito } });
    expect(alNoExistir.mock.calls).toEqual([[true], [false], [false]]);
  });

  test("una fecha antes del mínimo se avisa y el formulario recibe vacío", () => {
    render(<Formulario minimo="2026-03-10" />);
    fireEvent.input(campo(), { target: { value: "09/03/2026" } });
    expect(screen.getByText("fecha []")).toBeTruthy();
    expect(screen.getByRole("alert").textContent).toBe(INEXISTENTE);
    expect(campo().value).toBe("09/03/2026");
  });

  test("el formulario la vacía desde afuera y el campo queda vacío", async () => {
    render(<Formulario />);
    fireEvent.click(screen.getByRole("button", { name: "limpiar" }));
    await waitFor(() => expect(campo().value).toBe(""));
  });

  test.each([
    [true, "", "Escribí la fecha."],
    [true, "31/02/2026", "Esa fecha no existe. Escribila como día/mes/año."],
    [false, "", null],
  ])("requerida %s: %j avisa %j", (requerida, escrito, aviso) => {
    render(<Formulario requerida={requerida} />);
    fireEvent.input(campo(), { target: { value: escrito } });
    expect(screen.queryByRole("alert")?.textContent ?? null).toBe(aviso);
  });

  test("el aviso del formulario va después del de una fecha que no existe", () => {
    render(<CampoFecha etiqueta="Fecha" valor="" alCambiar={() => {}} error="Otro aviso" requerida />);
    expect(screen.getByRole("alert").textContent).toBe("Otro aviso");
    fireEvent.input(campo(), { target: { value: "30/02/2026" } });
    expect(screen.getByRole("alert").textContent).toBe("Esa fecha no existe. Escribila como día/mes/año.");
  });

  test("en inglés se escribe mes primero, diga lo que diga la computadora", async () => {
    const { aplicarIdioma } = await import("../../tablasDeTexto/textos");
    act(() => aplicarIdioma("en"));
    try {
      render(<Formulario />);
      expect(campo().value).toBe("03/04/2025");
      fireEvent.input(campo(), { target: { value: "03/31/2026" } });
      expect(screen.getByText("fecha [2026-03-31]")).toBeTruthy();
      fireEvent.input(campo(), { target: { value: "31/03/2026" } });
      expect(screen.getByText("fecha []")).toBeTruthy();
      expect(screen.getByRole("alert").textContent).toBe("That date does not exist. Type it as month/day/year.");
      fireEvent.input(campo(), { target: { value: "11/5/26" } });
      expect(screen.getByRole("alert").textContent).toBe("Type the year with four digits.");
    } finally {
      act(() => aplicarIdioma("es"));
    }
  });
});

describe("CampoMes", () => {
  // It asks for a month and a year, and a bad one is answered in those words, not a date's;
  // a whole date is told the month to write instead, even one whose day does not exist.
  const MES_INEXISTENTE = "Ese mes no existe. Escribilo como mes/año.";
  test.each([
    ["3/2026", "2026-03", null],
    ["2026-04", "2026-04", null],
    ["13/2026", "", MES_INEXISTENTE],
    ["marzo", "", MES_INEXISTENTE],
    ["", "", "Escribí el mes."],
    ["   ", "", "Escribí el mes."],
    ["31/12/2026", "", "Aquí va solo el mes, sin el día: escribí 12/2026."],
    ["31/11/2026", "", "Aquí va solo el mes, sin el día: escribí 11/2026."],
    ["2026-11-30", "", "Aquí va solo el mes, sin el día: escribí 11/2026."],
    ["5/13/2026", "", "Aquí va solo el mes, sin el día: escribí mm/aaaa."],
  ])("%j da [%s] y avisa %j", (escrito, mes, aviso) => {
    const alCambiar = vi.fn();
    render(<CampoMes etiqueta="Mes" valor="2026-01" alCambiar={alCambiar} />);
    const campo = screen.getByLabelText("Mes") as HTMLInputElement;
    expect(campo.type).toBe("text");
    expect(campo.value).toBe("01/2026");
    fireEvent.input(campo, { target: { value: escrito } });
    expect(alCambiar).toHaveBeenLastCalledWith(mes);
    expect(screen.queryByRole("alert")?.textContent ?? null).toBe(aviso);
  });

  test("vaciado sin teclear (una herramienta, un pegado) se lee igual que tecleado", () => {
    const alCambiar = vi.fn();
    render(<CampoMes etiqueta="Mes" valor="2026-01" alCambiar={alCambiar} />);
    fireEvent.change(screen.getByLabelText("Mes"), { target: { value: "" } });
    expect(alCambiar).toHaveBeenLastCalledWith("");
    expect(screen.getByRole("alert").textContent).toBe("Escribí el mes.");
  });

  test("en inglés el aviso también pide mes/año, y a una fecha entera le dice el mes", async () => {
    const { aplicarIdioma } = await import("../../tablasDeTexto/textos");
    act(() => aplicarIdioma("en"));
    try {
      render(<CampoMes etiqueta="Month" valor="2026-01" alCambiar={() => {}} />);
      fireEvent.input(screen.getByLabelText("Month"), { target: { value: "13/2026" } });
      expect(screen.getByRole("alert").textContent).toBe("That month does not exist. Type it as month/year.");
      // A whole English date reads its month second.
      fireEvent.input(screen.getByLabelText("Month"), { target: { value: "11/31/2026" } });
      expect(screen.getByRole("alert").textContent).toBe("Only the month goes here, without the day: type 11/2026.");
    } finally {
      act(() => aplicarIdioma("es"));
    }
  });
});

describe("CampoTexto y CampoOpciones", () => {
  test("lo que limpiar deja fuera no queda en pantalla, y el formulario tiene lo mismo que se ve", () => {
    function Digitos() {
      const [texto, ponerTexto] = useState("");
      return (
        <>
          <CampoTexto
            etiqueta="Últimos"
            valor={texto}
            alCambiar={ponerTexto}
            limpiar={(t) => t.replace(/\D/g, "").slice(0, 4)}
          />
          <p>{`estado ${texto}`}</p>
        </>
      );
    }
    render(<Digitos />);
    const campo = screen.getByLabelText("Últimos") as HTMLInputElement;
    fireEvent.input(campo, { target: { value: "12" } });
    // A keystroke that changes nothing once cleaned: the state stays, the screen must too.
    fireEvent.input(campo, { target: { value: "12a" } });
    expect(campo.value).toBe("12");
    fireEvent.input(campo, { target: { value: "12-345-6" } });
    expect(campo.value).toBe("1234");
    expect(screen.getByText("estado 1234")).toBeTruthy();
  });

  function Limitado({
    tipo,
    largo,
    minimo,
    maximo,
  }: {
    tipo?: "number";
    largo?: number;
    minimo?: number;
    maximo?: number;
  }) {
    const [texto, ponerTexto] = useState("");
    return (
      <>
        <CampoTexto
          etiqueta="Dato"
          tipo={tipo}
          largo={largo}
          minimo={minimo}
          maximo={maximo}
          valor={texto}
          alCambiar={ponerTexto}
        />
        <p>{`estado ${texto}`}</p>
      </>
    );
  }

  // Nothing is cut: the text stays as typed and the field says how much fits.
  test.each([
    ["abcdef", "abcdef", "Es demasiado largo: caben 5 caracteres."],
    ["abcde", "abcde", null],
    ["ñáéíóú", "ñáéíóú", "Es demasiado largo: caben 5 caracteres."],
    ["ñáé😀o", "ñáé😀o", null],
  ])("con un límite de 5, %j queda %j y dice %j", (escrito, queda, aviso) => {
    render(<Limitado largo={5} />);
    const campo = screen.getByLabelText("Dato") as HTMLInputElement;
    fireEvent.input(campo, { target: { value: escrito } });
    expect(campo.value).toBe(queda);
    expect(screen.getByText(`estado ${queda}`)).toBeTruthy();
    expect(screen.queryByRole("alert")?.textContent ?? null).toBe(aviso);
  });

  test.each([
    ["366", "Tiene que estar entre 0 y 365."],
    ["-1", "Tiene que estar entre 0 y 365."],
    ["365", null],
    ["0", null],
    ["", null],
  ])("días %j: el número queda como se escribió y dice %j", (escrito, aviso) => {
    render(<Limitado tipo="number" minimo={0} maximo={365} />);
    fireEvent.input(screen.getByLabelText("Dato"), { target: { value: escrito } });
    expect(screen.getByText(`estado ${escrito}`.trim())).toBeTruthy();
    expect(screen.queryByRole("alert")?.textContent ?? null).toBe(aviso);
  });

  test("la opción de ninguna se entrega como null y un valor nulo la muestra elegida", () => {
    const alCambiar = vi.fn();
    const opciones = [
      { valor: "a", texto: "Uno" },
      { valor: "b", texto: "Dos" },
    ];
    const { rerender } = render(
      <CampoOpciones etiqueta="Cuenta" valor={null} opciones={opciones} ninguna="Todas" alCambiar={alCambiar} />,
    );
    const campo = screen.getByLabelText("Cuenta") as HTMLSelectElement;
    expect(campo.selectedOptions[0]!.text).toBe("Todas");
    fireEvent.change(campo, { target: { value: "b" } });
    fireEvent.change(campo, { target: { value: "" } });
    expect(alCambiar.mock.calls).toEqual([["b"], [null]]);
    rerender(<CampoOpciones etiqueta="Cuenta" valor="a" opciones={opciones} alCambiar={alCambiar} />);
    expect(Array.from(campo.options).map((o) => o.text)).toEqual(["Uno", "Dos"]);
  });
});

describe("CampoMoneda", () => {
  test.each([
    [["CRC", "USD"], "USD", ["CRC", "USD"]],
    // A record in a currency the settings no longer list keeps showing its own.
    [["CRC", "USD"], "EUR", ["CRC", "USD", "EUR"]],
    [["CRC"], null, ["CRC"]],
  ])("de %j con %s ofrece %j", (monedas, actual, ofrecidas) => {
    expect(monedasOfrecidas(monedas, actual)).toEqual(ofrecidas);
  });

  test("ofrece las monedas de los ajustes y entrega la elegida", () => {
    ponerPuenteDePrueba({});
    const alCambiar = vi.fn();
    render(
      <ProveedorApp ajustes={{ ...ajustesIniciales(), monedas: ["CRC", "USD"] }} tienda={false}>
        <CampoMoneda etiqueta="Moneda" valor="CRC" alCambiar={alCambiar} />
      </ProveedorApp>,
    );
    const campo = screen.getByLabelText("Moneda") as HTMLSelectElement;
    expect(Array.from(campo.options).map((o) => o.value)).toEqual(["CRC", "USD"]);
    fireEvent.change(campo, { target: { value: "USD" } });
    expect(alCambiar).toHaveBeenCalledWith("USD");
  });
});

describe("EstadoDocumento", () => {
  test.each([
    ["emitida", "Enviada", "azul"],
    ["pagada", "Pagada", "verde"],
    ["parcial", "Parcial", "ambar"],
    ["vencida", "Vencida", "rojo"],
    ["facturada", "Convertida", "verde"],
    ["revertido", "Revertido", "ambar"],
    ["borrador", "Borrador", "gris"],
    // A state the map does not know shows grey and as stored.
    ["en_revision", "en_revision", "gris"],
    ["constructor", "constructor", "gris"],
  ])("%s se ve %s en %s", (estado, texto, color) => {
    render(<EstadoDocumento estado={estado} />);
    expect(screen.getByText(texto).className).toBe(`etiqueta ${color}`);
  });
});

describe("correrUnaVez", () => {
  test("una segunda acción del mismo registro se rechaza mientras corre la primera, y luego vuelve a correr", async () => {
    const lenta = diferido();
    const accion = vi.fn(() => lenta.promesa);
    const primera = correrUnaVez({ tipo: "factura", id: "f1" }, accion);
    expect(primera).not.toBeNull();
    expect(correrUnaVez({ tipo: "factura", id: "f1" }, accion)).toBeNull();
    expect(estaEnCurso({ tipo: "factura", id: "f1" })).toBe(true);
    // Another record, or another kind with the same id, runs at once.
    await correrUnaVez({ tipo: "factura", id: "f2" }, async () => {});
    await correrUnaVez({ tipo: "gasto", id: "f1" }, async () => {});
    lenta.si();
    await primera;
    expect(accion).toHaveBeenCalledOnce();
    expect(estaEnCurso({ tipo: "factura", id: "f1" })).toBe(false);
  });

  test.each([
    ["una promesa rechazada", () => Promise.reject(new Error("no"))],
    [
      "una excepción antes de la promesa",
      () => {
        throw new Error("no");
      },
    ],
  ])("tras %s el registro queda libre", async (_, accion) => {
    await expect(correrUnaVez({ tipo: "cobro", id: "c1" }, accion)).rejects.toThrow("no");
    expect(estaEnCurso({ tipo: "cobro", id: "c1" })).toBe(false);
  });
});

describe("usarAccion con el mismo registro", () => {
  test("dos botones distintos para la misma factura corren la acción una sola vez", async () => {
    const p = ponerPuenteDePrueba({ zelto_bitacora_anotar: null });
    const lenta = diferido();
    const accion = vi.fn(() => lenta.promesa);
    const resultados: boolean[] = [];
    function Botones() {
      const correr = usarAccion();
      const anular = async () =>
        resultados.push(await correr(accion, "Listo", "factura", { tipo: "factura", id: "f1" }));
      return (
        <>
          <button type="button" onClick={anular}>
            en la lista
          </button>
          <button type="button" onClick={anular}>
            en el detalle
          </button>
        </>
      );
    }
    render(
      <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
        <Botones />
      </ProveedorApp>,
    );
    fireEvent.click(screen.getByRole("button", { name: "en la lista" }));
    fireEvent.click(screen.getByRole("button", { name: "en el detalle" }));
    await waitFor(() => expect(resultados).toEqual([false]));
    await act(async () => lenta.si());
    await waitFor(() => expect(resultados).toEqual([false, true]));
    expect(accion).toHaveBeenCalledOnce();
    expect(screen.getByText("Listo")).toBeTruthy();
    expect(p.llamadasA("zelto_bitacora_anotar")).toEqual([]);
  });

  test("sin registro, un doble envío del mismo formulario corre una vez; una falla libera el área", async () => {
    ponerPuenteDePrueba({ zelto_bitacora_anotar: null });
    const lenta = diferido();
    let veces = 0;
    const resultados: boolean[] = [];
    function Formulario() {
      const correr = usarAccion();
      return (
        <button
          type="button"
          onClick={async () =>
            resultados.push(
              await correr(
                async () => {
                  veces++;
                  await lenta.promesa;
                  throw new ErrorCodificado("monto_invalido");
                },
                undefined,
                "gasto",
              ),
            )
          }
        >
          guardar
        </button>
      );
    }
    render(
      <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
        <Formulario />
      </ProveedorApp>,
    );
    fireEvent.click(screen.getByRole("button"));
    fireEvent.click(screen.getByRole("button"));
    await act(async () => lenta.si());
    await waitFor(() => expect(resultados).toEqual([false, false]));
    expect(veces).toBe(1);
    expect(await screen.findByText("Revisá el monto: tiene que ser un número mayor que cero.")).toBeTruthy();
    fireEvent.click(screen.getByRole("button"));
    await waitFor(() => expect(resultados).toHaveLength(3));
    expect(veces).toBe(2);
  });
});
