// The sales document screens over the real gateway: the editor's totals as lines are
// typed, its checks before anything is sent, the actions each state offers, an issue
// and a void that run once, a quote turned into an invoice, and the print view with its
// e-mail, its exchange rate and its discounts.
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
import { beforeAll, expect, test, vi } from "vitest";

import { ProveedorApp, usarMarco } from "../armazon/contexto";
import { ajustesIniciales, type Ajustes } from "../capaDatos/ajustes";
import { escribirFecha, fechaDeHoy, formatearFecha, sumarDias } from "../capaDatos/fechas";
import { formatearDinero } from "../capaDatos/montos";
import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { ponerPuenteDePrueba, reenviar, type PuenteDePrueba, type Respuesta } from "../capaDatos/puenteDePrueba";
import { consultar, consultarUno, ejecutarLote } from "../capaDatos/sql";
import { registrarCobro } from "../cuentasPorCobrar";
import { anularFactura } from "./anulacion";
import { cambiarEstadoCotizacion } from "./cotizaciones";
import { emitirNotaCredito } from "./emision";
import { armarDocumento, guardarDocumento } from "./guardar";
import { guardarTipoCambio } from "../impuestosYCambio";
import { guardarImpuesto } from "../maestros";
import { localeDe } from "../tablasDeTexto/idiomas";
import { cambiarIdioma } from "../tablasDeTexto/textos";
import {
  crearCliente,
  crearCuenta,
  crearProducto,
  describirVentas,
  documento,
  facturaEmitida,
  linea,
} from "./ventasDePrueba";
import VentasYCobros from "./VentasYCobros";

// As a text query sees it: the formatter's no-break spaces read as plain ones.
const llano = (t: string) => t.replace(/\s+/g, " ").trim();
const dinero = (c: number, moneda = "CRC") => llano(formatearDinero(c, moneda, "es-CR"));

function Seccion() {
  const { vista } = usarMarco();
  return <VentasYCobros vista={vista} />;
}

const TEXTO_SIN_PROGRAMA =
  "No se abrió ningún programa de correo. Escribile desde tu correo y adjuntá el documento guardado en PDF.";

const PESTANAS = { facturas: "Facturas", cotizaciones: "Cotizaciones", notas: "Notas de crédito" } as const;

function mostrar(vista: keyof typeof PESTANAS, ajustes: Partial<Ajustes> = {}) {
  render(
    <ProveedorApp ajustes={{ ...ajustesIniciales(), ...ajustes }} tienda={false}>
      <Seccion />
    </ProveedorApp>,
  );
  fireEvent.click(screen.getByRole("tab", { name: PESTANAS[vista] }));
}

// The database commands reach the real gateway; `antes` may hold one.
function puente(
  pasarela: Pasarela,
  antes?: Parameters<typeof reenviar>[2],
  otros: Record<string, Respuesta> = {},
): PuenteDePrueba {
  return ponerPuenteDePrueba({
    ...reenviar(pasarela.puente, ["zelto_consultar", "zelto_ejecutar"], antes),
    zelto_bitacora_anotar: null,
    ...otros,
  });
}

const dialogo = () => within(screen.getAllByRole("dialog").at(-1)!);
const tituloDialogo = () => screen.getAllByRole("dialog").at(-1)!.querySelector("h2")!.textContent;
const escribir = (campo: HTMLElement, valor: string) => fireEvent.input(campo, { target: { value: valor } });
const elegir = (campo: HTMLElement, valor: string) => fireEvent.change(campo, { target: { value: valor } });
const valor = (campo: HTMLElement) => (campo as HTMLInputElement).value;
// The n-th line's control of one column.
const renglon = (columna: string, n = 0) => dialogo().getAllByLabelText(columna)[n]!;
// The totals box, one text per line.
const totales = () =>
  Array.from(screen.getAllByRole("dialog").at(-1)!.querySelector(".totales-documento")!.children, (l) =>
    llano(l.textContent!),
  ).join(" | ");
const filaDe = (texto: string) => screen.getByText(texto, { selector: "td" }).closest("tr") as HTMLTableRowElement;
const botonesDe = (tr: HTMLElement) =>
  Array.from(tr.querySelectorAll(".acciones-fila button"), (b) => llano(b.textContent!));
const opcionDe = (select: HTMLElement, texto: string) =>
  Array.from((select as HTMLSelectElement).options).find((o) => o.text === texto)!.value;

async function abrirNuevaFactura() {
  fireEvent.click((await screen.findAllByRole("button", { name: "Nueva factura" })).at(-1)!);
  await dialogo().findAllByLabelText("Descripción");
}

describirVentas("el editor de documentos", (pasarela) => {
  beforeAll(async () => {
    await crearCliente("Café Ñandú", { dias_credito: 15 });
    await crearCliente("Dólar S.A.", { moneda: "USD" });
    await crearProducto("producto", "Silla", 2_500_000, "imp-13");
  });

  test("cada renglón y los totales se recalculan al escribir, y el cliente trae su moneda y su plazo", async () => {
    puente(pasarela());
    mostrar("facturas");
    expect(await screen.findByRole("heading", { name: "Todavía no hiciste facturas" })).toBeTruthy();
    await abrirNuevaFactura();
    const d = dialogo();
    expect(tituloDialogo()).toBe("Nueva factura");
    const hoy = fechaDeHoy();
    expect(valor(d.getByLabelText("Fecha"))).toBe(escribirFecha(hoy));
    expect(valor(d.getByLabelText("Vence"))).toBe(escribirFecha(sumarDias(hoy, 30)));
    expect([valor(renglon("Cant.")), valor(renglon("Precio")), valor(renglon("Desc. %"))]).toEqual(["1", "", "0"]);
    expect(valor(renglon("Impuesto"))).toBe("imp-13");
    expect((d.getByRole("button", { name: "Quitar renglón" }) as HTMLButtonElement).disabled).toBe(true);
    expect(totales()).toBe(`Subtotal: ${dinero(0)} | Impuestos: ${dinero(0)} | Total: ${dinero(0)}`);

    escribir(renglon("Descripción"), "Mesa");
    escribir(renglon("Cant."), "2");
    escribir(renglon("Precio"), "100000");
    expect(totales()).toBe(
      `Subtotal: ${dinero(20_000_000)} | Impuestos: ${dinero(2_600_000)} | Total: ${dinero(22_600_000)}`,
    );
    escribir(renglon("Desc. %"), "10");
    expect(totales()).toBe(
      `Subtotal: ${dinero(18_000_000)} · Descuentos: ${dinero(2_000_000)} | Impuestos: ${dinero(2_340_000)} | ` +
        `Total: ${dinero(20_340_000)}`,
    );

    // A product fills its line; a comma is the decimal mark; another rate changes only its line.
    fireEvent.click(d.getByRole("button", { name: "Agregar renglón" }));
    elegir(renglon("Producto", 1), opcionDe(renglon("Producto", 1), "Silla"));
    expect([valor(renglon("Descripción", 1)), valor(renglon("Precio", 1)), valor(renglon("Impuesto", 1))]).toEqual([
      "Silla",
      "25\u00a0000,00",
      "imp-13",
    ]);
    escribir(renglon("Cant.", 1), "1,5");
    elegir(renglon("Impuesto", 1), "imp-0");
    expect(llano(renglon("Precio", 1).closest("tr")!.textContent!)).toContain(dinero(3_750_000));
    expect(totales()).toBe(
      `Subtotal: ${dinero(21_750_000)} · Descuentos: ${dinero(2_000_000)} | Impuestos: ${dinero(2_340_000)} | ` +
        `Total: ${dinero(24_090_000)}`,
    );
    // "Escribir a mano" forgets the product and keeps what the line says.
    elegir(renglon("Producto", 1), "");
    expect(valor(renglon("Descripción", 1))).toBe("Silla");

    elegir(d.getByLabelText("Cliente"), opcionDe(d.getByLabelText("Cliente"), "Café Ñandú"));
    expect(valor(d.getByLabelText("Vence"))).toBe(escribirFecha(sumarDias(hoy, 15)));
    elegir(d.getByLabelText("Cliente"), opcionDe(d.getByLabelText("Cliente"), "Dólar S.A."));
    expect(valor(d.getByLabelText("Moneda"))).toBe("USD");
    expect(totales()).toContain(`Total: ${dinero(24_090_000, "USD")}`);

    fireEvent.click(d.getAllByRole("button", { name: "Quitar renglón" })[1]!);
    expect(d.getAllByLabelText("Descripción")).toHaveLength(1);
    expect(totales()).toContain(`Total: ${dinero(20_340_000, "USD")}`);
  });

  // Each case starts from a line "Servicio" × 1 at 500.00 for "Café Ñandú".
  test.each([
    ["sin cliente", { cliente: false }, "Elegí el cliente."],
    [
      "una descripción en blanco",
      { Descripción: "   " },
      "Cada renglón necesita una descripción, una cantidad mayor que cero y un precio.",
    ],
    ["un precio de cero", { Precio: "0" }, "El total tiene que ser mayor que cero."],
  ] as const)("«Guardar borrador» con %s dice por qué y no manda nada", async (_, cambio, textoEsperado) => {
    const p = puente(pasarela());
    mostrar("facturas");
    await abrirNuevaFactura();
    const d = dialogo();
    if (!("cliente" in cambio))
      elegir(d.getByLabelText("Cliente"), opcionDe(d.getByLabelText("Cliente"), "Café Ñandú"));
    const linea: Record<string, string> = { Descripción: "Servicio", "Cant.": "1", Precio: "500", "Desc. %": "0" };
    for (const [columna, texto] of Object.entries({ ...linea, ...cambio })) {
      if (columna !== "cliente") escribir(renglon(columna), texto as string);
    }
    expect(d.queryByRole("alert")).toBeNull();
    fireEvent.click(d.getByRole("button", { name: "Guardar borrador" }));
    expect(await d.findByText(textoEsperado)).toBeTruthy();
    expect(d.getAllByRole("alert")).toHaveLength(1);
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
  });

  // The price, quantity and discount fields say what they refuse under themselves, at
  // once; the save waits and never blames the line for it.
  const MONTO_ILEGIBLE = "No entendemos ese monto. Escribilo con dos decimales como mucho, por ejemplo 1\u00a0234,56.";
  const NUMERO_ILEGIBLE =
    "No entendemos ese número. Escribilo con cifras y una coma para los decimales, por ejemplo 1,125.";
  const MAYOR_QUE_CERO = "Tiene que ser mayor que cero.";
  const RANGO = "Tiene que estar entre 0 y 100.";
  test.each([
    ["Precio", "quinientos", MONTO_ILEGIBLE, "500"],
    ["Precio", "1.234.567,891", MONTO_ILEGIBLE, "500"],
    ["Precio", "1,5,3", MONTO_ILEGIBLE, "500"],
    ["Precio", "₡1.000", MONTO_ILEGIBLE, "500"],
    ["Precio", "100\t200", MONTO_ILEGIBLE, "500"],
    // The books keep no line below zero: said under the price, not after the save.
    ["Precio", "-500", "El monto no puede ser negativo.", "500"],
    [
      "Precio",
      "99999999999999999",
      "Es demasiado grande: el máximo es 90\u00a0071\u00a0992\u00a0547\u00a0409,91.",
      "500",
    ],
    ["Cant.", "1,5,2", NUMERO_ILEGIBLE, "2"],
    ["Cant.", "1.2.3", NUMERO_ILEGIBLE, "2"],
    ["Cant.", "2 kg", NUMERO_ILEGIBLE, "2"],
    ["Cant.", "dos", NUMERO_ILEGIBLE, "2"],
    ["Cant.", "0", MAYOR_QUE_CERO, "2"],
    ["Cant.", "-0", MAYOR_QUE_CERO, "2"],
    ["Desc. %", "150", RANGO, "10"],
    ["Desc. %", "-5", RANGO, "0"],
    ["Desc. %", "diez", NUMERO_ILEGIBLE.replace("1,125", "12,5"), "10"],
  ])(
    "un %s %j lo dice su campo y «Guardar borrador» espera sin culpar al renglón",
    async (columna, texto, aviso, bien) => {
      const p = puente(pasarela());
      mostrar("facturas");
      await abrirNuevaFactura();
      const d = dialogo();
      elegir(d.getByLabelText("Cliente"), opcionDe(d.getByLabelText("Cliente"), "Café Ñandú"));
      const linea: Record<string, string> = { Descripción: "Servicio", "Cant.": "1", Precio: "500" };
      for (const [c, t] of Object.entries({ ...linea, [columna]: texto })) escribir(renglon(c), t);
      const campo = renglon(columna).closest(".campo")!;
      expect(within(campo as HTMLElement).getByRole("alert").textContent).toBe(aviso);
      const guardar = d.getByRole("button", { name: "Guardar borrador" }) as HTMLButtonElement;
      expect(guardar.disabled).toBe(true);
      fireEvent.click(guardar);
      expect(
        d.queryByText("Cada renglón necesita una descripción, una cantidad mayor que cero y un precio."),
      ).toBeNull();
      expect(d.getAllByRole("alert")).toHaveLength(1);
      expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
      // Mended in its field, the line saves.
      escribir(renglon(columna), bien);
      expect(within(campo as HTMLElement).queryByRole("alert")).toBeNull();
      expect(guardar.disabled).toBe(false);
    },
  );

  test("un precio con tres cifras tras su única marca dice cómo se lee", async () => {
    puente(pasarela());
    mostrar("facturas");
    await abrirNuevaFactura();
    escribir(renglon("Precio"), "12,345");
    expect(dialogo().getByText(/Se lee/).textContent).toBe(`Se lee ${formatearDinero(1_234_500, "CRC", "es-CR")}`);
  });

  // In Spanish a point before three digits groups thousands in a quantity as in the price
  // beside it, and the field says how it read it.
  test("una cantidad con punto de miles se lee como miles, igual que el precio a su lado", async () => {
    puente(pasarela());
    mostrar("facturas");
    await abrirNuevaFactura();
    const d = dialogo();
    escribir(renglon("Descripción"), "Queso");
    escribir(renglon("Cant."), "2.500");
    escribir(renglon("Precio"), "1.250,00");
    escribir(renglon("Desc. %"), "10");
    const campoCantidad = renglon("Cant.").closest(".campo") as HTMLElement;
    expect(campoCantidad.querySelector(".ayuda")?.textContent).toBe("Se lee 2\u00a0500");
    // 2 500 × ₡1 250,00 less 10 %, and 13 % on it.
    expect(totales()).toBe(
      `Subtotal: ${dinero(281_250_000)} · Descuentos: ${dinero(31_250_000)} | Impuestos: ${dinero(36_562_500)} | ` +
        `Total: ${dinero(317_812_500)}`,
    );
    expect(d.queryByRole("alert")).toBeNull();
  });

  // A line past the largest figure the books hold exactly is said too large where its
  // total would be and, with what to do, under the totals; nothing is sent.
  test("un renglón demasiado grande lo dice en su total y «Guardar borrador» espera", async () => {
    const p = puente(pasarela());
    mostrar("facturas");
    await abrirNuevaFactura();
    const d = dialogo();
    elegir(d.getByLabelText("Cliente"), opcionDe(d.getByLabelText("Cliente"), "Café Ñandú"));
    escribir(renglon("Descripción"), "Queso");
    escribir(renglon("Cant."), "999999999999");
    escribir(renglon("Precio"), "1.000,00");
    const fila = renglon("Cant.").closest("tr") as HTMLTableRowElement;
    const dicho = "Es demasiado grande para guardarlo: revisá la cantidad y el precio.";
    // The line's total says it in a word, leaving its room to the quantity and the price
    // typed; the totals say the whole of it once.
    expect(fila.cells[fila.cells.length - 2]!.textContent).toBe("Demasiado grande");
    expect(d.getAllByRole("alert").map((a) => a.textContent)).toEqual([dicho]);
    expect(totales()).toBe(dicho);
    const guardar = d.getByRole("button", { name: "Guardar borrador" }) as HTMLButtonElement;
    expect(guardar.disabled).toBe(true);
    fireEvent.click(guardar);
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
    // A quantity that fits is worked out to the cent: subtotal plus tax is the total.
    escribir(renglon("Cant."), "7000000000");
    escribir(renglon("Precio"), "10.000,00");
    expect(totales()).toBe(
      `Subtotal: ${dinero(7_000_000_000_000_000)} | Impuestos: ${dinero(910_000_000_000_000)} | ` +
        `Total: ${dinero(7_910_000_000_000_000)}`,
    );
    expect(guardar.disabled).toBe(false);
  });

  test("la validez de una cotización sigue a su fecha", async () => {
    puente(pasarela());
    mostrar("cotizaciones");
    fireEvent.click((await screen.findAllByRole("button", { name: "Nueva cotización" })).at(-1)!);
    await dialogo().findAllByLabelText("Descripción");
    const d = dialogo();
    escribir(d.getByLabelText("Fecha"), "18/11/2026");
    expect(valor(d.getByLabelText("Válida hasta"))).toBe("18/12/2026");
  });

  test.each([
    ["", "Escribí la fecha."],
    ["31/02/2026", "Esa fecha no existe. Escribila como día/mes/año."],
    ["5/11/26", "Escribí el año con cuatro cifras."],
  ])("con la fecha %j «Guardar borrador» espera, el campo dice %j y no se manda nada", async (fecha, aviso) => {
    const p = puente(pasarela());
    mostrar("facturas");
    await abrirNuevaFactura();
    const d = dialogo();
    elegir(d.getByLabelText("Cliente"), opcionDe(d.getByLabelText("Cliente"), "Café Ñandú"));
    for (const [columna, texto] of Object.entries({ Descripción: "Servicio", "Cant.": "1", Precio: "500" }))
      escribir(renglon(columna), texto);
    escribir(d.getByLabelText("Fecha"), fecha);
    expect(d.getByText(aviso)).toBeTruthy();
    const guardar = d.getByRole("button", { name: "Guardar borrador" }) as HTMLButtonElement;
    expect(guardar.disabled).toBe(true);
    fireEvent.click(guardar);
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
  });

  test("un vencimiento escrito que no existe detiene «Guardar borrador»", async () => {
    const p = puente(pasarela());
    mostrar("facturas");
    await abrirNuevaFactura();
    const d = dialogo();
    elegir(d.getByLabelText("Cliente"), opcionDe(d.getByLabelText("Cliente"), "Café Ñandú"));
    for (const [columna, texto] of Object.entries({ Descripción: "Servicio", "Cant.": "1", Precio: "500" }))
      escribir(renglon(columna), texto);
    escribir(d.getByLabelText("Vence"), "29/02/2026");
    expect(d.getByText("Esa fecha no existe. Escribila como día/mes/año.")).toBeTruthy();
    const guardar = d.getByRole("button", { name: "Guardar borrador" }) as HTMLButtonElement;
    expect(guardar.disabled).toBe(true);
    fireEvent.click(guardar);
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
    escribir(d.getByLabelText("Vence"), escribirFecha(sumarDias(fechaDeHoy(), 40)));
    expect(guardar.disabled).toBe(false);
  });

  test("desde el editor: un cliente nuevo queda elegido con su moneda, y en una empresa un proyecto nuevo también", async () => {
    puente(pasarela());
    mostrar("facturas", { perfil: "empresa" });
    await abrirNuevaFactura();
    fireEvent.click(dialogo().getByRole("button", { name: "Nuevo cliente" }));
    await waitFor(() => expect(tituloDialogo()).toBe("Nuevo cliente"));
    escribir(dialogo().getByLabelText("Nombre"), "Nube Azul");
    elegir(dialogo().getByLabelText("Moneda"), "USD");
    fireEvent.click(dialogo().getByRole("button", { name: "Guardar" }));
    await waitFor(() => expect(tituloDialogo()).toBe("Nueva factura"));
    const d = dialogo();
    await waitFor(() =>
      expect((d.getByLabelText("Cliente") as HTMLSelectElement).selectedOptions[0]!.text).toBe("Nube Azul"),
    );
    expect(valor(d.getByLabelText("Moneda"))).toBe("USD");

    const proyecto = d.getByLabelText("Proyecto") as HTMLSelectElement;
    expect(proyecto.options[0]!.text).toBe("Sin proyecto");
    elegir(proyecto, opcionDe(proyecto, "+ Nuevo proyecto"));
    const guardar = d.getByRole("button", { name: "Guardar" }) as HTMLButtonElement;
    expect(guardar.disabled).toBe(true);
    escribir(d.getByLabelText("Nombre del proyecto"), "Remodelación");
    fireEvent.click(guardar);
    await waitFor(() =>
      expect((d.getByLabelText("Proyecto") as HTMLSelectElement).selectedOptions[0]!.text).toBe("Remodelación"),
    );
    expect(
      await consultarUno(
        "SELECT c.nombre FROM zelto_proyectos p JOIN zelto_clientes c ON c.id = p.cliente_id WHERE p.nombre = 'Remodelación'",
      ),
    ).toEqual({ nombre: "Nube Azul" });
  });

  test("un borrador completo se guarda en un lote y la lista lo muestra como borrador", async () => {
    const p = puente(pasarela());
    mostrar("facturas");
    await abrirNuevaFactura();
    const d = dialogo();
    elegir(d.getByLabelText("Cliente"), opcionDe(d.getByLabelText("Cliente"), "Café Ñandú"));
    escribir(renglon("Descripción"), "  Asesoría  ");
    escribir(renglon("Precio"), "500");
    fireEvent.click(d.getByRole("button", { name: "Guardar borrador" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(await screen.findByText("Listo, quedó guardado.")).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(1);
    const tr = await waitFor(() => filaDe("Café Ñandú"));
    expect(
      within(tr)
        .getAllByText("Borrador")
        .map((e) => e.className),
    ).toEqual(["apagado", "etiqueta gris"]);
    expect(llano(tr.textContent!)).toContain(dinero(56_500));
    expect(
      await consultarUno(
        "SELECT l.descripcion, d.vence FROM zelto_documento_lineas l JOIN zelto_documentos d ON d.id = l.documento_id",
      ),
    ).toEqual({ descripcion: "Asesoría", vence: sumarDias(fechaDeHoy(), 15) });

    // Opened again by a double click, it shows what was saved, price as an edit amount.
    fireEvent.dblClick(tr);
    await dialogo().findAllByLabelText("Descripción");
    expect(tituloDialogo()).toBe("Editar factura");
    expect([valor(renglon("Descripción")), valor(renglon("Precio"))]).toEqual(["Asesoría", "500,00"]);
  });

  test("una cantidad es una cantidad: 1,125 kg a ₡1.000 es ₡1 271,25, se guarda así y vuelve escrita igual en cada renglón", async () => {
    await crearCliente("Quesera del Valle");
    puente(pasarela());
    mostrar("facturas");
    await abrirNuevaFactura();
    const d = dialogo();
    elegir(d.getByLabelText("Cliente"), opcionDe(d.getByLabelText("Cliente"), "Quesera del Valle"));
    const renglones = [
      { Descripción: "Queso", "Cant.": "1,125", Precio: "1.000" },
      { Descripción: "Envío", "Cant.": "10", Precio: "500" },
      { Descripción: "Horas", "Cant.": "0,5", Precio: "2000" },
    ];
    renglones.forEach((r, i) => {
      if (i > 0) fireEvent.click(d.getByRole("button", { name: "Agregar renglón" }));
      for (const [columna, texto] of Object.entries(r)) escribir(renglon(columna, i), texto);
    });
    const campoCantidad = renglon("Cant.").closest(".campo") as HTMLElement;
    expect(within(campoCantidad).queryByRole("alert")).toBeNull();
    // Read as decimals, never as money, and said so, since "1,125" might be meant as thousands.
    expect(campoCantidad.querySelector(".ayuda")?.textContent).toBe("Se lee 1,125: la coma separa los decimales.");
    expect(campoCantidad.textContent).not.toMatch(/₡/);
    expect(llano(renglon("Cant.").closest("tr")!.textContent!)).toContain(dinero(127_125));
    // 112 500 + 500 000 + 100 000 before tax, 13 % on each line.
    expect(totales()).toBe(`Subtotal: ${dinero(712_500)} | Impuestos: ${dinero(92_625)} | Total: ${dinero(805_125)}`);
    for (let i = 0; i < 3; i++) {
      fireEvent.blur(renglon("Cant.", i));
      fireEvent.blur(renglon("Precio", i));
    }
    const escritos = () => [0, 1, 2].map((i) => [valor(renglon("Cant.", i)), valor(renglon("Precio", i))]);
    const esperados = [
      ["1,125", "1\u00a0000,00"],
      ["10", "500,00"],
      ["0,5", "2\u00a0000,00"],
    ];
    expect(escritos()).toEqual(esperados);

    fireEvent.click(d.getByRole("button", { name: "Guardar borrador" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    const lineas = await consultar<{ cantidad: number; subtotal_c: number }>(
      "SELECT l.cantidad, l.subtotal_c FROM zelto_documento_lineas l JOIN zelto_documentos d ON d.id = l.documento_id " +
        "JOIN zelto_clientes c ON c.id = d.cliente_id WHERE c.nombre = 'Quesera del Valle' ORDER BY l.orden",
    );
    expect(lineas).toEqual([
      { cantidad: 1.125, subtotal_c: 112_500 },
      { cantidad: 10, subtotal_c: 500_000 },
      { cantidad: 0.5, subtotal_c: 100_000 },
    ]);

    // Opened again, every line writes its quantity the one way its field does.
    fireEvent.dblClick(await waitFor(() => filaDe("Quesera del Valle")));
    await dialogo().findAllByLabelText("Descripción");
    await waitFor(() => expect(escritos()).toEqual(esperados));
    expect(totales()).toContain(`Total: ${dinero(805_125)}`);
    fireEvent.click(dialogo().getByRole("button", { name: "Cancelar" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());

    // And the print view writes them the same way.
    fireEvent.click(within(filaDe("Quesera del Valle")).getByRole("button", { name: "Ver o imprimir" }));
    const impresa = await dialogo().findByText("Queso", { selector: "td" });
    const tabla = impresa.closest("table")!;
    const cantidades = Array.from(
      tabla.querySelectorAll("tbody tr"),
      (tr) => tr.querySelectorAll("td")[1]?.textContent,
    );
    expect(cantidades.slice(0, 3)).toEqual(["1,125", "10", "0,5"]);
  });

  test("el vencimiento sigue a la fecha y al cliente hasta que se escribe a mano; antes de la fecha, se rechaza", async () => {
    await crearCliente("Plazo de quince", { dias_credito: 15 });
    const p = puente(pasarela());
    mostrar("facturas");
    await abrirNuevaFactura();
    const d = dialogo();
    elegir(d.getByLabelText("Cliente"), opcionDe(d.getByLabelText("Cliente"), "Plazo de quince"));
    escribir(d.getByLabelText("Fecha"), "02/11/2026");
    expect(valor(d.getByLabelText("Vence"))).toBe("17/11/2026");
    // Date first, then the client: the same.
    elegir(d.getByLabelText("Cliente"), opcionDe(d.getByLabelText("Cliente"), "Dólar S.A."));
    expect(valor(d.getByLabelText("Vence"))).toBe("02/12/2026");
    elegir(d.getByLabelText("Cliente"), opcionDe(d.getByLabelText("Cliente"), "Plazo de quince"));
    expect(valor(d.getByLabelText("Vence"))).toBe("17/11/2026");

    for (const [columna, texto] of Object.entries({ Descripción: "Servicio", Precio: "500" }))
      escribir(renglon(columna), texto);
    escribir(d.getByLabelText("Vence"), "01/11/2026");
    const campoVence = d.getByLabelText("Vence").closest(".campo") as HTMLElement;
    expect(within(campoVence).getByRole("alert").textContent).toBe(
      "El vencimiento no puede ser anterior a la fecha del documento.",
    );
    const guardar = d.getByRole("button", { name: "Guardar borrador" }) as HTMLButtonElement;
    expect(guardar.disabled).toBe(true);
    fireEvent.click(guardar);
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);

    // Typed by hand, it stays when the date moves.
    escribir(d.getByLabelText("Vence"), "30/11/2026");
    escribir(d.getByLabelText("Fecha"), "05/11/2026");
    expect(valor(d.getByLabelText("Vence"))).toBe("30/11/2026");
    expect(guardar.disabled).toBe(false);
    fireEvent.click(guardar);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(
      await consultarUno(
        "SELECT fecha, vence FROM zelto_documentos WHERE tipo = 'factura' ORDER BY rowid DESC LIMIT 1",
      ),
    ).toEqual({ fecha: "2026-11-05", vence: "2026-11-30" });
  });
});

describirVentas("el editor con tasas desactivadas", (pasarela) => {
  test("un borrador y un producto en una tasa desactivada la conservan; los renglones nuevos van en una activa", async () => {
    const cliente = await crearCliente("Café Ñandú");
    await crearProducto("producto", "Banca", 1_000_000, "imp-2");
    await guardarDocumento(documento("factura", cliente, [linea("Mesa", 1, 1_000_000, 4, { impuesto_id: "imp-4" })]));
    // Since the draft was saved its rate changed to 5 % and went inactive, as did the
    // product's rate and the general one.
    await guardarImpuesto({ id: "imp-4", nombre: "IVA reducido 4 %", tasa: 5, activo: 0 });
    for (const [id, nombre, tasa] of [
      ["imp-2", "IVA reducido 2 %", 2],
      ["imp-13", "IVA general 13 %", 13],
    ] as const) {
      await guardarImpuesto({ id, nombre, tasa, activo: 0 });
    }
    puente(pasarela());
    mostrar("facturas");
    fireEvent.dblClick(await waitFor(() => filaDe("Café Ñandú")));
    await dialogo().findAllByLabelText("Descripción");
    const textos = (select: HTMLElement) => Array.from((select as HTMLSelectElement).options, (o) => o.text);
    await waitFor(() => expect(valor(renglon("Impuesto"))).toBe("imp-4"));
    expect(textos(renglon("Impuesto"))).toEqual(["4% · IVA reducido (inactiva)", "1% · IVA reducido", "0% · Exento"]);
    expect(totales()).toBe(
      `Subtotal: ${dinero(1_000_000)} | Impuestos: ${dinero(40_000)} | Total: ${dinero(1_040_000)}`,
    );

    // A new line starts on the first active rate, and a product brings its own rate.
    fireEvent.click(dialogo().getByRole("button", { name: "Agregar renglón" }));
    expect(valor(renglon("Impuesto", 1))).toBe("imp-1");
    elegir(renglon("Producto", 1), opcionDe(renglon("Producto", 1), "Banca"));
    expect(valor(renglon("Impuesto", 1))).toBe("imp-2");
    expect(textos(renglon("Impuesto", 1))).toEqual([
      "2% · IVA reducido (inactiva)",
      "1% · IVA reducido",
      "0% · Exento",
    ]);
    expect(totales()).toBe(
      `Subtotal: ${dinero(2_000_000)} | Impuestos: ${dinero(60_000)} | Total: ${dinero(2_060_000)}`,
    );

    // Another rate chosen: the inactive one is no longer offered on that line.
    elegir(renglon("Impuesto"), "imp-0");
    expect(textos(renglon("Impuesto"))).toEqual(["1% · IVA reducido", "0% · Exento"]);
    expect(totales()).toBe(
      `Subtotal: ${dinero(2_000_000)} | Impuestos: ${dinero(20_000)} | Total: ${dinero(2_020_000)}`,
    );
  });
});

describirVentas("una factura nueva con la tasa general desactivada", (pasarela) => {
  test("empieza en la primera tasa activa y no ofrece la general", async () => {
    await guardarImpuesto({ id: "imp-13", nombre: "IVA general 13 %", tasa: 13, activo: 0 });
    puente(pasarela());
    mostrar("facturas");
    await abrirNuevaFactura();
    expect(valor(renglon("Impuesto"))).toBe("imp-4");
    expect(Array.from((renglon("Impuesto") as HTMLSelectElement).options, (o) => o.text)).not.toContain(
      "13% · IVA general (inactiva)",
    );
  });
});

// The rate of a line reads its percentage first, in the interface's language: the three
// reduced rates never look alike, even where the choice is cut.
describirVentas("la tasa de un renglón", (pasarela) => {
  test("cada tasa se ofrece con su porcentaje primero, en español y en inglés", async () => {
    puente(pasarela());
    mostrar("facturas");
    await abrirNuevaFactura();
    const textos = (select: HTMLElement) => Array.from((select as HTMLSelectElement).options, (o) => llano(o.text));
    expect(textos(renglon("Impuesto"))).toEqual([
      "13% · IVA general",
      "4% · IVA reducido",
      "2% · IVA reducido",
      "1% · IVA reducido",
      "0% · Exento",
    ]);
    try {
      act(() => void cambiarIdioma("en"));
      await waitFor(() => expect(textos(renglon("Tax"))[1]).toBe("4% · IVA reducido"));
      expect(textos(renglon("Tax"))).toEqual([
        "13% · IVA general",
        "4% · IVA reducido",
        "2% · IVA reducido",
        "1% · IVA reducido",
        "0% · Exento",
      ]);
    } finally {
      act(() => void cambiarIdioma("es"));
    }
  });
});

describirVentas("las acciones de cada documento", (pasarela) => {
  const ids: Record<string, string> = {};
  beforeAll(async () => {
    const { id: cuenta } = await crearCuenta("Banco Nacional");
    const cliente = async (nombre: string) => (ids[`cliente ${nombre}`] = await crearCliente(nombre));
    const lineas = [linea("Servicio", 1, 1_000_000)];
    ids.borrador = await guardarDocumento(documento("factura", await cliente("Factura borrador"), lineas));
    ids.emitida = await facturaEmitida(await cliente("Factura emitida"), lineas, { vence: "2999-01-01" });
    ids.parcial = await facturaEmitida(await cliente("Factura parcial"), lineas, { vence: "2999-01-01" });
    ids.pagada = await facturaEmitida(await cliente("Factura pagada"), lineas);
    ids.anulada = await facturaEmitida(await cliente("Factura anulada"), lineas);
    const cobro = { fecha: "2025-03-05", cuenta_banco_id: cuenta, metodo: "Efectivo", confirmado: true };
    await registrarCobro({ ...cobro, documento_id: ids.parcial, monto_c: 500_000 });
    await registrarCobro({ ...cobro, documento_id: ids.pagada, monto_c: 1_130_000 });
    await anularFactura(ids.anulada, "error de cliente");
    for (const estado of ["borrador", "enviada", "aceptada", "rechazada"] as const) {
      const q = await guardarDocumento(
        documento("cotizacion", await cliente(`Cotización ${estado}`), lineas, { vence: "2999-01-01" }),
      );
      if (estado !== "borrador") await cambiarEstadoCotizacion(q, estado);
      ids[`cotización ${estado}`] = q;
    }
    await guardarDocumento(documento("nota_credito", await cliente("Nota borrador"), lineas));
    const nota = await guardarDocumento(documento("nota_credito", await cliente("Nota emitida"), lineas));
    await emitirNotaCredito(nota);
  });

  test.each([
    ["facturas", "Factura borrador", "Borrador", ["Ver o imprimir", "Editar", "Emitir", "Eliminar"]],
    ["facturas", "Factura emitida", "Enviada", ["Ver o imprimir", "Cobrar", "Nota de crédito", "Anular"]],
    ["facturas", "Factura parcial", "Parcial", ["Ver o imprimir", "Cobrar", "Nota de crédito", "Anular"]],
    ["facturas", "Factura pagada", "Pagada", ["Ver o imprimir", "Nota de crédito"]],
    ["facturas", "Factura anulada", "Anulada", ["Ver o imprimir"]],
    [
      "cotizaciones",
      "Cotización borrador",
      "Borrador",
      ["Ver o imprimir", "Editar", "Marcar como enviada", "Aceptar", "Rechazar", "Eliminar"],
    ],
    ["cotizaciones", "Cotización enviada", "Enviada", ["Ver o imprimir", "Aceptar", "Rechazar"]],
    ["cotizaciones", "Cotización aceptada", "Aceptada", ["Ver o imprimir", "Convertir a factura"]],
    ["cotizaciones", "Cotización rechazada", "Rechazada", ["Ver o imprimir", "Eliminar"]],
    ["notas", "Nota borrador", "Borrador", ["Ver o imprimir", "Editar", "Emitir", "Eliminar"]],
    ["notas", "Nota emitida", "Enviada", ["Ver o imprimir", "Usar el saldo a favor", "Anular"]],
  ] as const)("%s: «%s» se ve %s y ofrece sus acciones", async (vista, cliente, estado, acciones) => {
    puente(pasarela());
    mostrar(vista);
    const tr = await waitFor(() => filaDe(cliente));
    expect(within(tr).getByText(estado, { selector: ".etiqueta" })).toBeTruthy();
    expect(botonesDe(tr)).toEqual(acciones);
  });

  test("saldo y disponible: un guion para la anulada, el saldo pendiente para las demás", async () => {
    puente(pasarela());
    mostrar("facturas");
    const celdas = async (cliente: string) =>
      Array.from((await waitFor(() => filaDe(cliente))).cells, (c) => llano(c.textContent!));
    expect((await celdas("Factura anulada"))[6]).toBe("—");
    expect((await celdas("Factura parcial"))[6]).toBe(dinero(630_000));
    expect((await celdas("Factura pagada"))[6]).toBe(dinero(0));
  });

  test("el filtro compara el estado que se ve y la búsqueda junta número y cliente", async () => {
    puente(pasarela());
    mostrar("facturas");
    await waitFor(() => filaDe("Factura parcial"));
    elegir(screen.getByLabelText("Estado"), "parcial");
    await waitFor(() => expect(screen.queryByText("Factura emitida")).toBeNull());
    expect(screen.getByText("Factura parcial")).toBeTruthy();
    elegir(screen.getByLabelText("Estado"), "todas");
    const { numero } = (await consultarUno<{ numero: string }>("SELECT numero FROM zelto_documentos WHERE id = ?1", [
      ids.pagada!,
    ]))!;
    escribir(screen.getByLabelText("Buscar"), `${numero.toLowerCase()} factura pag`);
    await waitFor(() => expect(screen.queryByText("Factura parcial")).toBeNull());
    expect(screen.getByText("Factura pagada")).toBeTruthy();
  });

  test("«Emitir» pulsado dos veces mientras corre manda un solo lote y la factura recibe su número", async () => {
    let soltar: (() => void) | null = null;
    const p = puente(pasarela(), (comando, args) => {
      const lote = args.lote as { sql: string }[] | undefined;
      if (comando === "zelto_ejecutar" && lote?.some((s) => s.sql.includes("estado = 'emitida'"))) {
        return new Promise<void>((listo) => (soltar = listo));
      }
    });
    const antes = await consultarUno<{ siguiente: number }>(
      "SELECT siguiente FROM zelto_contadores WHERE clave = 'factura'",
    );
    mostrar("facturas");
    const tr = await waitFor(() => filaDe("Factura borrador"));
    fireEvent.click(within(tr).getByRole("button", { name: "Emitir" }));
    await waitFor(() => expect(soltar).not.toBeNull());
    fireEvent.click(within(tr).getByRole("button", { name: "Emitir" }));
    await act(async () => soltar!());
    expect(await screen.findByText("Listo: quedó emitida con su número.")).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(1);
    const numero = `FAC-${String(antes!.siguiente).padStart(5, "0")}`;
    await waitFor(() => expect(botonesDe(filaDe("Factura borrador"))).toContain("Cobrar"));
    expect(within(filaDe("Factura borrador")).getByText(numero)).toBeTruthy();
  });

  test("un doble clic en «Emitir» emite una vez y no abre el editor de la factura ya emitida", async () => {
    const p = puente(pasarela());
    const borrador = await guardarDocumento(
      documento("factura", await crearCliente("Doble clic"), [linea("Servicio", 1, 100_000)]),
    );
    mostrar("facturas");
    const tr = await waitFor(() => filaDe("Doble clic"));
    const emitir = within(tr).getByRole("button", { name: "Emitir" });
    // What the page gets from a quick double click on the button.
    fireEvent.click(emitir);
    fireEvent.click(emitir);
    fireEvent.dblClick(emitir);
    expect(screen.queryByRole("dialog")).toBeNull();
    // The row's other actions wait too, until the row shows the issued invoice.
    expect(
      within(tr)
        .getAllByRole("button")
        .every((b) => (b as HTMLButtonElement).disabled),
    ).toBe(true);
    await waitFor(() => expect(botonesDe(filaDe("Doble clic"))).toContain("Cobrar"));
    expect(screen.queryByRole("dialog")).toBeNull();
    const emisiones = p
      .llamadasA("zelto_ejecutar")
      .filter((args) => JSON.stringify(args).includes(borrador) && JSON.stringify(args).includes("estado = 'emitida'"));
    expect(emisiones).toHaveLength(1);
  });

  test("«Anular» pide un motivo de cinco letras, avisa de los cobros y deja la factura anulada", async () => {
    puente(pasarela());
    mostrar("facturas");
    fireEvent.click(within(await waitFor(() => filaDe("Factura parcial"))).getByRole("button", { name: "Anular" }));
    expect(dialogo().getByText(/Esta factura tiene cobros\. Primero anulá los cobros/)).toBeTruthy();
    // The state rules the void out: the button is off, not on to fail.
    expect((dialogo().getByRole("button", { name: "Anular" }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(dialogo().getByRole("button", { name: "Cancelar" }));

    const { numero } = (await consultarUno<{ numero: string }>("SELECT numero FROM zelto_documentos WHERE id = ?1", [
      ids.emitida!,
    ]))!;
    fireEvent.click(within(filaDe("Factura emitida")).getByRole("button", { name: "Anular" }));
    expect(tituloDialogo()).toBe(`Anular ${numero}`);
    expect(dialogo().getByText(/asiento espejo/)).toBeTruthy();
    const confirmar = dialogo().getByRole("button", { name: "Anular" }) as HTMLButtonElement;
    escribir(dialogo().getByLabelText("Motivo"), "  malo  ");
    expect(confirmar.disabled).toBe(true);
    escribir(dialogo().getByLabelText("Motivo"), "  precio equivocado ");
    expect(confirmar.disabled).toBe(false);
    fireEvent.click(confirmar);
    expect(await screen.findByText("Listo: quedó anulado.")).toBeTruthy();
    await waitFor(() => expect(within(filaDe("Factura emitida")).getByText("Anulada")).toBeTruthy());
    expect(await consultarUno("SELECT estado, motivo FROM zelto_documentos WHERE id = ?1", [ids.emitida!])).toEqual({
      estado: "anulada",
      motivo: "precio equivocado",
    });
  });

  test("«Nota de crédito» abre el editor con el cliente y la factura que rebaja, sin vencimiento ni pie", async () => {
    puente(pasarela());
    mostrar("facturas");
    fireEvent.click(
      within(await waitFor(() => filaDe("Factura parcial"))).getByRole("button", { name: "Nota de crédito" }),
    );
    await dialogo().findAllByLabelText("Descripción");
    expect(tituloDialogo()).toBe("Nueva nota de crédito");
    const d = dialogo();
    expect((d.getByLabelText("Cliente") as HTMLSelectElement).selectedOptions[0]!.text).toBe("Factura parcial");
    const rebaja = d.getByLabelText("Factura que rebaja") as HTMLSelectElement;
    expect(rebaja.value).toBe(ids.parcial);
    expect(rebaja.options[0]!.text).toBe("Ninguna: todo queda a favor del cliente");
    expect(rebaja.selectedOptions[0]!.text).toMatch(/^FAC-\d{5} · Factura parcial$/);
    expect(d.queryByLabelText("Vence")).toBeNull();
    expect(d.queryByLabelText("Texto al pie")).toBeNull();
    expect(d.getByLabelText("Motivo")).toBeTruthy();
  });

  test("una cotización aceptada se convierte y el editor se abre en el borrador de su factura", async () => {
    puente(pasarela());
    mostrar("cotizaciones");
    fireEvent.click(
      within(await waitFor(() => filaDe("Cotización aceptada"))).getByRole("button", { name: "Convertir a factura" }),
    );
    expect(await screen.findByText("Listo: se creó el borrador de la factura.")).toBeTruthy();
    await waitFor(() => expect(tituloDialogo()).toBe("Editar factura"));
    await dialogo().findAllByLabelText("Descripción");
    expect(valor(renglon("Descripción"))).toBe("Servicio");
    expect(totales()).toContain(`Total: ${dinero(1_130_000)}`);
    fireEvent.click(dialogo().getByRole("button", { name: "Cancelar" }));
    await waitFor(() => expect(within(filaDe("Cotización aceptada")).getByText("Convertida")).toBeTruthy());
    expect(botonesDe(filaDe("Cotización aceptada"))).toEqual(["Ver o imprimir"]);
  });

  test("la vista de impresión muestra quién emite, a quién, los renglones y el saldo; imprime y manda por correo", async () => {
    const imprimir = vi.spyOn(window, "print").mockImplementation(() => {});
    let rechazo: string | null = "enlace_no_permitido";
    const p = puente(pasarela(), undefined, {
      zelto_abrir_enlace: () => {
        if (rechazo !== null) throw rechazo;
        return null;
      },
    });
    mostrar("facturas", {
      empresa: {
        nombre: "Taller Luna",
        identificacion: "3-101-123456",
        direccion: "",
        telefono: "8888-0000",
        correo: "",
      },
    });
    const tr = await waitFor(() => filaDe("Factura parcial"));
    fireEvent.click(within(tr).getByRole("button", { name: "Ver o imprimir" }));
    const { numero } = (await consultarUno<{ numero: string }>("SELECT numero FROM zelto_documentos WHERE id = ?1", [
      ids.parcial!,
    ]))!;
    await dialogo().findByText("Taller Luna");
    expect(tituloDialogo()).toBe(`Factura ${numero}`);
    const hoja = llano(screen.getAllByRole("dialog").at(-1)!.querySelector(".documento-impreso")!.textContent!);
    expect(hoja).toContain("3-101-123456 · 8888-0000");
    expect(hoja).toContain(`Vence: ${llano(formatearFecha("2999-01-01", "es-CR"))}`);
    expect(hoja).toContain(`Servicio1${dinero(1_000_000)}13%${dinero(1_130_000)}`);
    expect(hoja).toContain(`Total${dinero(1_130_000)}Saldo${dinero(630_000)}`);
    fireEvent.click(dialogo().getByRole("button", { name: "Imprimir o guardar en PDF" }));
    expect(imprimir).toHaveBeenCalledOnce();
    imprimir.mockRestore();

    // By e-mail: the mail program opens with the document's title and total; a refusal says so.
    fireEvent.click(dialogo().getByRole("button", { name: "Enviar por correo" }));
    expect(await screen.findByText("Ese enlace no se puede abrir desde la app.")).toBeTruthy();
    // No mail program took it, or no opener at all: the person hears that no mail program opened.
    for (const [n, motivo] of [
      [2, "sin_programa"],
      [3, "No such file or directory (os error 2)"],
    ] as const) {
      rechazo = motivo;
      fireEvent.click(dialogo().getByRole("button", { name: "Enviar por correo" }));
      await waitFor(() => expect(p.llamadasA("zelto_abrir_enlace")).toHaveLength(n));
      expect(await screen.findAllByText(TEXTO_SIN_PROGRAMA)).not.toHaveLength(0);
    }
    rechazo = null;
    fireEvent.click(dialogo().getByRole("button", { name: "Enviar por correo" }));
    await waitFor(() => expect(p.llamadasA("zelto_abrir_enlace")).toHaveLength(4));
    const cuerpo =
      `Hola, Factura parcial:\n\nTe envío el detalle del documento Factura ${numero} por un total de ` +
      `${formatearDinero(1_130_000, "CRC", "es-CR")}.\n\nMuchas gracias,\nTaller Luna`;
    expect(p.llamadasA("zelto_abrir_enlace")[3]).toEqual({
      url: `mailto:?subject=${encodeURIComponent(`Factura ${numero}`)}&body=${encodeURIComponent(cuerpo)}`,
    });
    expect(screen.getByRole("dialog")).toBeTruthy();
  });
});

describirVentas("una lista de facturas larga", (pasarela) => {
  test("muestra sus primeras filas mientras llega la entera; la búsqueda halla la más vieja cuando llega", async () => {
    await guardarDocumento(documento("factura", await crearCliente("Cliente antiguo"), [linea("Mesa", 1, 1_000)]));
    // More drafts than the list reads first, all newer than the first one.
    const nuevo = await crearCliente("Cliente nuevo");
    const borradores = await Promise.all(
      Array.from({ length: 210 }, () => armarDocumento(documento("factura", nuevo, [linea("Silla", 1, 1_000)]))),
    );
    await ejecutarLote(borradores.flatMap((b) => b.sentencias));
    // The whole list is held back until let go.
    let soltar = () => {};
    const retenida = new Promise<void>((r) => (soltar = r));
    puente(pasarela(), async (comando, args) => {
      const sql = String(args.sql ?? "");
      if (comando === "zelto_consultar" && sql.includes("ORDER BY coalesce(d.emitido") && !sql.includes("LIMIT"))
        await retenida;
    });
    mostrar("facturas");
    await waitFor(() => expect(screen.getAllByText("Cliente nuevo").length).toBeGreaterThan(0));
    expect(document.querySelector(".cargando")).not.toBeNull();
    escribir(screen.getByLabelText("Buscar"), "antiguo");
    await waitFor(() => expect(screen.queryByText("Cliente nuevo")).toBeNull());
    expect(screen.queryByText("Cliente antiguo")).toBeNull();
    soltar();
    expect(await screen.findByText("Cliente antiguo")).toBeTruthy();
    expect(document.querySelector(".cargando")).toBeNull();
  });
});

describirVentas("eliminar un documento", (pasarela) => {
  // A draft or a refused quote deleted is gone for good: the list asks first, naming it.
  test("un borrador y una cotización rechazada preguntan antes; Cancelar no borra nada", async () => {
    const lineas = [linea("Servicio", 1, 1_000_000)];
    await guardarDocumento(documento("factura", await crearCliente("Borrador de Ana"), lineas));
    const q = await guardarDocumento(
      documento("cotizacion", await crearCliente("Cotización de Luis"), lineas, { vence: "2999-01-01" }),
    );
    await cambiarEstadoCotizacion(q, "rechazada");
    const { numero } = (await consultarUno<{ numero: string }>("SELECT numero FROM zelto_documentos WHERE id = ?1", [
      q,
    ]))!;
    const p = puente(pasarela());
    const pregunta = () => within(screen.getByRole("dialog"));
    mostrar("facturas");
    for (const [cliente, titulo, pestana] of [
      ["Borrador de Ana", "Eliminar el borrador", null],
      ["Cotización de Luis", `Eliminar ${numero}`, "Cotizaciones"],
    ] as const) {
      if (pestana) fireEvent.click(screen.getByRole("tab", { name: pestana }));
      const eliminar = () => fireEvent.click(within(filaDe(cliente)).getByRole("button", { name: "Eliminar" }));
      await waitFor(() => filaDe(cliente));
      const lotes = p.llamadasA("zelto_ejecutar").length;
      eliminar();
      expect(screen.getByRole("dialog").querySelector("h2")!.textContent).toBe(titulo);
      expect(
        pregunta().getByText(`El documento de ${cliente} se borra con sus renglones y no se puede recuperar.`),
      ).toBeTruthy();
      fireEvent.click(pregunta().getByRole("button", { name: "Cancelar" }));
      expect(p.llamadasA("zelto_ejecutar")).toHaveLength(lotes);
      eliminar();
      fireEvent.click(pregunta().getByRole("button", { name: "Eliminar" }));
      await waitFor(() => expect(screen.queryByText(cliente)).toBeNull());
    }
    expect(await consultar("SELECT id FROM zelto_documentos")).toEqual([]);
  });
});

describirVentas("la hoja impresa de un documento en otra moneda o con descuentos", (pasarela) => {
  beforeAll(async () => {
    const dolares = await crearCliente("Dólar S.A.", { moneda: "USD" });
    // A 10 % discount on one line: $1 000,00 less $100,00, and 13 % VAT on the rest.
    const conDescuento = [linea("Consultoría", 1, 100_000, 13, { descuento_pct: 10 }), linea("Viáticos", 1, 5_000, 0)];
    await facturaEmitida(dolares, conDescuento, { moneda: "USD" });
    await facturaEmitida(await crearCliente("Dólar con su tipo"), [linea("Soporte", 1, 10_000, 0)], {
      moneda: "USD",
      tipo_cambio: 507.5,
    });
    await facturaEmitida(await crearCliente("Colones llanos"), [linea("Servicio", 1, 1_000_000)]);
    // The rate of the invoices' date is the one before it, never the later one.
    await guardarTipoCambio({ de: "USD", a: "CRC", tasa: 508.2, fecha: "2025-03-01" });
    await guardarTipoCambio({ de: "USD", a: "CRC", tasa: 510, fecha: "2025-03-10" });
  });

  const hoja = () => llano(screen.getAllByRole("dialog").at(-1)!.querySelector(".documento-impreso")!.textContent!);
  const usd = (c: number) => dinero(c, "USD");

  test.each([
    [
      "Dólar S.A.",
      "Tipo de cambio: 508,20 CRC por 1 USD",
      `Antes de descuentos${usd(105_000)}Descuentos${usd(-10_000)}Subtotal${usd(95_000)}` +
        `Impuestos${usd(11_700)}Total${usd(106_700)}`,
    ],
    [
      "Dólar con su tipo",
      "Tipo de cambio: 507,50 CRC por 1 USD",
      `Subtotal${usd(10_000)}Impuestos${usd(0)}Total${usd(10_000)}`,
    ],
    ["Colones llanos", null, `Subtotal${dinero(1_000_000)}Impuestos${dinero(130_000)}Total${dinero(1_130_000)}`],
  ])("%s: %s", async (cliente, tipoDeCambio, pie) => {
    puente(pasarela());
    mostrar("facturas");
    fireEvent.click(within(await waitFor(() => filaDe(cliente))).getByRole("button", { name: "Ver o imprimir" }));
    await dialogo().findByText(cliente, { selector: "strong" });
    if (tipoDeCambio) expect(hoja()).toContain(tipoDeCambio);
    else expect(hoja()).not.toContain("Tipo de cambio");
    expect(hoja()).toMatch(new RegExp(`(?:%|\\d)${pie.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}$`));
  });

  test("en inglés, con las palabras y el formato de números del idioma", async () => {
    puente(pasarela());
    mostrar("facturas");
    fireEvent.click(within(await waitFor(() => filaDe("Dólar S.A."))).getByRole("button", { name: "Ver o imprimir" }));
    await dialogo().findByText("Dólar S.A.", { selector: "strong" });
    try {
      act(() => void cambiarIdioma("en"));
      await waitFor(() => expect(hoja()).toContain("Exchange rate: 508.20 CRC per 1 USD"));
      const enIngles = (c: number) => llano(formatearDinero(c, "USD", localeDe("en")));
      expect(hoja()).toContain(`Before discounts${enIngles(105_000)}Discounts${enIngles(-10_000)}Subtotal`);
    } finally {
      act(() => void cambiarIdioma("es"));
    }
  });
});
