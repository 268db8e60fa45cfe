// The tax screens over the real gateway, on a March of last year worked out by hand:
//
//   20 Feb  expense 5,000.00 + 13 % with credit               credit 65,000 → carried into March
//    4 Mar  invoice 8,000,000.00 + 13 %                       debit 104,000,000, taxable sales
//    5 Mar  invoice 500,000.00 exempt                         exempt sales 50,000,000
//   10 Mar  expense 30,000.00 + 13 % with credit              credit 390,000
//   12 Mar  expense USD 100.00 + 13 %, no dollar rate         counts 0, names USD
//
// VAT of March: 104,000,000 − 0 − 390,000 − 65,000 = 103,545,000 to pay.
// Income tax of the year, a natural person with two children and a spouse:
//   income 850,000,000 − deductible 3,500,000 = base 846,500,000;
//   10 % of 208,500,000 + 15 % of 13,600,000 = 22,890,000; credits 2 × 2,052,000 + 3,108,000
//   = 7,212,000; a withholding of 1,000,000; 14,678,000 to pay.
// Then the forms: rates and tax records with their checks, the tables edited and put back.
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
import { beforeAll, expect, test } from "vitest";

import { ProveedorApp, usarMarco } from "../armazon/contexto";
import { confirmarPregunta } from "../armazon/kit/listaDePrueba";
import { ajustesIniciales, leerAjustes, olvidarAjustes } from "../capaDatos/ajustes";
import { formatearFecha, siguienteDiaHabil } from "../capaDatos/fechas";
import { formatearDinero } from "../capaDatos/montos";
import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { ponerPuenteDePrueba, reenviar, type PuenteDePrueba } from "../capaDatos/puenteDePrueba";
import { consultar } from "../capaDatos/sql";
import { registrarGasto } from "../cuentasPorPagar";
import { crearCliente, facturaEmitida, linea } from "../documentosVenta/ventasDePrueba";
import { DIRECCION_HACIENDA } from "./hacienda";
import { describirImpuestos } from "./librosDeImpuestos";
import PantallaImpuestos from "./PantallaImpuestos";
import { guardarRegistroFiscal } from "./registrosFiscales";

const GUARDADO = "Listo, quedó guardado.";
const GENERICO = "Algo no salió como esperábamos.";
const anio = new Date().getFullYear() - 1;
const dia = (mmdd: string) => `${anio}-${mmdd}`;
// As a text query sees it: the formatter's no-break spaces read as plain ones.
const llano = (s: string) => s.replace(/\s+/g, " ");
const colones = (c: number) => llano(formatearDinero(c, "CRC", "es-CR"));
const menos = (c: number) => `\u2212 ${colones(c)}`;

function Seccion() {
  const { vista } = usarMarco();
  return <PantallaImpuestos vista={vista} />;
}

async function mostrar(pestana: string) {
  olvidarAjustes();
  render(
    <ProveedorApp ajustes={await leerAjustes()} tienda={false}>
      <Seccion />
    </ProveedorApp>,
  );
  fireEvent.click(screen.getByRole("tab", { name: pestana }));
}

function puente(pasarela: Pasarela, antes?: Parameters<typeof reenviar>[2]): PuenteDePrueba {
  return ponerPuenteDePrueba({
    ...reenviar(pasarela.puente, ["zelto_consultar", "zelto_ejecutar"], antes),
    zelto_bitacora_anotar: null,
    zelto_abrir_enlace: null,
  });
}

const escribir = (campo: HTMLElement, valor: string) => fireEvent.input(campo, { target: { value: valor } });
const elegir = (campo: HTMLElement, valor: string) => fireEvent.change(campo, { target: { value: valor } });
const boton = (nombre: string) => screen.getByRole("button", { name: nombre }) as HTMLButtonElement;
// The caption and amount of each line of the computation.
const renglones = (tabla: HTMLElement) =>
  Array.from(tabla.querySelectorAll("tbody tr"), (tr) =>
    Array.from(tr.querySelectorAll("td"), (td) => llano(td.textContent!)),
  );
const celdas = (tr: HTMLElement) => Array.from(tr.querySelectorAll("td"), (td) => llano(td.textContent!));

test("una tarjeta que no carga muestra por qué en lugar de las cifras", async () => {
  ponerPuenteDePrueba({
    zelto_bitacora_anotar: null,
    zelto_consultar: () => {
      throw "base_no_abierta";
    },
  });
  render(
    <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
      <Seccion />
    </ProveedorApp>,
  );
  const aviso = await screen.findByRole("alert");
  expect(aviso.textContent).toContain("Tus datos todavía no están abiertos. Cerrá y abrí la app.");
  expect(aviso.textContent).toContain("No se perdió información.");
  expect(screen.queryByText("IVA a pagar")).toBeNull();
  expect(screen.getByRole("tab", { name: "IVA del mes" }).getAttribute("aria-selected")).toBe("true");
});

describirImpuestos("pantallas de impuestos", (pasarela) => {
  beforeAll(async () => {
    const gasto = (fecha: string, subtotal_c: number, moneda = "CRC") =>
      registrarGasto({
        descripcion: `Gasto ${fecha}`,
        categoria_id: "cat-otros-gastos",
        fecha,
        moneda,
        subtotal_c,
        tasa: 13,
      });
    const cliente = await crearCliente("Aurora");
    await gasto(dia("02-20"), 500_000);
    await facturaEmitida(cliente, [linea("Obra", 1, 800_000_000, 13)], { fecha: dia("03-04") });
    await facturaEmitida(cliente, [linea("Libros", 1, 50_000_000, 0)], { fecha: dia("03-05") });
    await gasto(dia("03-10"), 3_000_000);
    await gasto(dia("03-12"), 10_000, "USD");
    await guardarRegistroFiscal({
      impuesto: "renta",
      tipo: "retencion",
      desde: dia("06-01"),
      hasta: dia("06-30"),
      monto_c: 1_000_000,
    });
  }, 60_000);

  test("el IVA de marzo: débito, crédito, saldo del mes anterior, la moneda sin tasa y el vencimiento", async () => {
    const p = puente(pasarela());
    await mostrar("IVA del mes");
    escribir(screen.getByLabelText("Mes"), `${anio}-03`);
    const aPagar = await screen.findByText("IVA a pagar");
    // The card names the month its figures are of.
    expect(screen.getByRole("heading", { level: 2 }).textContent).toBe(`IVA del mes · marzo de ${anio}`);
    expect(renglones(aPagar.closest("table")!)).toEqual([
      ["IVA de tus facturas (débito fiscal)", colones(104_000_000)],
      ["IVA de tus notas de crédito", menos(0)],
      ["IVA de tus gastos (crédito fiscal)", menos(390_000)],
      ["Saldo a favor del mes anterior", menos(65_000)],
      ["IVA a pagar", colones(103_545_000)],
    ]);
    expect(aPagar.tagName).toBe("STRONG");
    expect(
      screen.getByText(`Ventas gravadas: ${colones(800_000_000)} · ventas exentas: ${colones(50_000_000)}`),
    ).toBeTruthy();
    const falta = screen.getByText("Falta el tipo de cambio de USD").closest(".aviso")!;
    expect(falta.className).toContain("atencion");
    expect(falta.textContent).toContain("hasta que agregués su tipo de cambio en la pestaña Tipos de cambio.");
    const vence = llano(formatearFecha(siguienteDiaHabil(dia("04-15")), "es-CR"));
    expect(screen.getByText(`Vence el ${vence}`)).toBeTruthy();

    fireEvent.click(boton("Ir a Hacienda"));
    await waitFor(() => expect(p.llamadasA("zelto_abrir_enlace")).toEqual([{ url: DIRECCION_HACIENDA }]));
    expect(new URL(DIRECCION_HACIENDA).host).toBe("www.hacienda.go.cr");

    // February only carries its credit on: nothing to pay, a credit for the next month.
    escribir(screen.getByLabelText("Mes"), `${anio}-02`);
    const aFavor = await screen.findByText("Saldo a favor para el próximo mes");
    expect(renglones(aFavor.closest("table")!).at(-1)).toEqual(["Saldo a favor para el próximo mes", colones(65_000)]);
    expect(screen.queryByText(/Falta el tipo de cambio/)).toBeNull();

    // What the month field refuses clears February's figures and says why under it; the
    // card names no month then.
    const ULTIMAS = "Las cifras vuelven cuando corrijás lo que está marcado arriba.";
    for (const [escrito, dicho] of [
      [`13/${anio}`, "Ese mes no existe. Escribilo como mes/año."],
      ["", "Escribí el mes."],
      [`31/11/${anio}`, `Aquí va solo el mes, sin el día: escribí 11/${anio}.`],
    ] as const) {
      escribir(screen.getByLabelText("Mes"), escrito);
      expect(screen.getByRole("alert").textContent).toBe(dicho);
      expect(screen.queryByText("Saldo a favor para el próximo mes")).toBeNull();
      expect(screen.queryByText(/^Vence el/)).toBeNull();
      expect(screen.getByText(ULTIMAS)).toBeTruthy();
      expect(screen.getByRole("heading", { level: 2 }).textContent).toBe("IVA del mes");
    }
    escribir(screen.getByLabelText("Mes"), `2/${anio}`);
    await screen.findByText("Saldo a favor para el próximo mes");
    expect(screen.getByRole("heading", { level: 2 }).textContent).toBe(`IVA del mes · febrero de ${anio}`);
  });

  test("la renta pide el tipo de contribuyente; el perfil se guarda y la estimación usa su tabla y créditos", async () => {
    const p = puente(pasarela());
    await mostrar("Renta del año");
    elegir(screen.getByLabelText("Año"), String(anio));
    const pide = await screen.findByText("Para calcular la renta, elegí tu tipo de contribuyente.");
    expect(screen.getByRole("heading", { level: 2 }).textContent).toBe(`Impuesto sobre la renta · ${anio}`);
    expect(renglones(screen.getByText("Renta neta").closest("table")!)).toEqual([
      ["Ingresos del año (sin IVA)", colones(850_000_000)],
      ["Notas de crédito", menos(0)],
      ["Gastos deducibles", menos(3_500_000)],
      ["Renta neta", colones(846_500_000)],
    ]);
    fireEvent.click(within(pide.closest(".aviso") as HTMLElement).getByRole("button", { name: "Elegir tipo" }));

    expect(screen.getByRole("tab", { name: "Perfil fiscal" }).getAttribute("aria-selected")).toBe("true");
    expect(screen.queryByLabelText("Hijos a cargo")).toBeNull();
    elegir(screen.getByLabelText("Tipo de contribuyente"), "fisica");
    escribir(screen.getByLabelText("Hijos a cargo"), "2");
    fireEvent.click(screen.getByLabelText("Cónyuge a cargo"));
    escribir(screen.getByLabelText("Día del mes en que vence el IVA"), "31");
    fireEvent.click(boton("Guardar"));
    expect(await screen.findByText(GUARDADO)).toBeTruthy();
    const guardados = await consultar<{ clave: string; valor: string }>(
      "SELECT clave, valor FROM zelto_ajustes WHERE clave IN ('contribuyente','hijos','conyuge','diaVenceIva') ORDER BY clave",
    );
    expect(Object.fromEntries(guardados.map((g) => [g.clave, JSON.parse(g.valor)]))).toEqual({
      contribuyente: "fisica",
      hijos: 2,
      conyuge: true,
      diaVenceIva: 28,
    });
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(4);

    fireEvent.click(screen.getByRole("tab", { name: "Renta del año" }));
    elegir(screen.getByLabelText("Año"), String(anio));
    const aPagar = await screen.findByText("Renta a pagar");
    expect(renglones(aPagar.closest("table")!).slice(4)).toEqual([
      ["Impuesto según la tabla de persona física con actividad lucrativa", colones(22_890_000)],
      ["Créditos por hijos y cónyuge", menos(7_212_000)],
      ["Retenciones y pagos parciales", menos(1_000_000)],
      ["Renta a pagar", colones(14_678_000)],
    ]);
    expect(screen.queryByText("Para calcular la renta, elegí tu tipo de contribuyente.")).toBeNull();
    expect(screen.getByText("Falta el tipo de cambio de USD")).toBeTruthy();
    const vence = llano(formatearFecha(siguienteDiaHabil(`${anio + 1}-03-15`), "es-CR"));
    expect(screen.getByText(`Vence el ${vence}`)).toBeTruthy();
  });

  test("tipos de cambio: Agregar solo con una tasa positiva entre dos monedas; el mismo día reemplaza; Eliminar", async () => {
    let soltar: (() => void) | null = null;
    const p = puente(pasarela(), (comando, args) => {
      // The first insert is held, so a second click meets it still running.
      const lote = args.lote as { sql: string }[] | undefined;
      if (comando === "zelto_ejecutar" && soltar === null && lote?.some((s) => s.sql.includes("zelto_tipos_cambio"))) {
        return new Promise<void>((listo) => (soltar = listo));
      }
    });
    await mostrar("Tipos de cambio");
    expect((screen.getByLabelText("De") as HTMLSelectElement).value).toBe("USD");
    expect((screen.getByLabelText("A") as HTMLSelectElement).value).toBe("CRC");
    const agregar = boton("Agregar");
    for (const tasa of ["", "0", "-3", "quinientos"]) {
      escribir(screen.getByLabelText("Tasa"), tasa);
      expect(agregar.disabled, tasa).toBe(true);
    }
    escribir(screen.getByLabelText("Tasa"), "535,55");
    expect(agregar.disabled).toBe(false);
    elegir(screen.getByLabelText("A"), "USD");
    expect(agregar.disabled).toBe(true);
    elegir(screen.getByLabelText("A"), "CRC");
    fireEvent.input(screen.getByLabelText("Fecha"), { target: { value: "" } });
    expect(agregar.disabled).toBe(true);
    fireEvent.input(screen.getByLabelText("Fecha"), { target: { value: "30/02/2025" } });
    expect(agregar.disabled).toBe(true);
    expect(screen.getByText("Esa fecha no existe. Escribila como día/mes/año.")).toBeTruthy();
    fireEvent.input(screen.getByLabelText("Fecha"), { target: { value: dia("03-01") } });

    fireEvent.click(agregar);
    await waitFor(() => expect(soltar).not.toBeNull());
    fireEvent.click(agregar);
    await act(async () => soltar!());
    expect(await screen.findByText(GUARDADO)).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(1);
    const fila = (await screen.findByText("535,55")).closest("tr")!;
    expect(celdas(fila).slice(0, 4)).toEqual([llano(formatearFecha(dia("03-01"), "es-CR")), "USD", "CRC", "535,55"]);
    // The form stays filled in: a second rate for the same pair and day replaces the first.
    expect((screen.getByLabelText("Tasa") as HTMLInputElement).value).toBe("535,55");
    escribir(screen.getByLabelText("Tasa"), "540");
    fireEvent.click(agregar);
    expect(await screen.findByText("540,00")).toBeTruthy();
    expect(screen.queryByText("535,55")).toBeNull();
    expect(await consultar("SELECT de, a, tasa, fecha FROM zelto_tipos_cambio")).toEqual([
      { de: "USD", a: "CRC", tasa: 540, fecha: dia("03-01") },
    ]);

    // With the rate recorded, the dollar expense of March counts and its notice is gone.
    fireEvent.click(screen.getByRole("tab", { name: "IVA del mes" }));
    escribir(screen.getByLabelText("Mes"), `${anio}-03`);
    await waitFor(() =>
      expect(llano(screen.getByText("IVA de tus gastos (crédito fiscal)").closest("tr")!.textContent!)).toContain(
        menos(390_000 + 1_300 * 540),
      ),
    );
    expect(screen.queryByText(/Falta el tipo de cambio/)).toBeNull();

    fireEvent.click(screen.getByRole("tab", { name: "Tipos de cambio" }));
    fireEvent.click(
      within((await screen.findByText("540,00")).closest("tr")!).getByRole("button", { name: "Eliminar" }),
    );
    // The colones of that day's documents lean on it: asked first, naming it.
    confirmarPregunta(
      `El de USD a CRC del ${formatearFecha(dia("03-01"), "es-CR")} se borra; las sumas en colones usan los que quedan.`,
    );
    expect(await screen.findByText("Listo, se eliminó.")).toBeTruthy();
    await waitFor(() => expect(screen.queryByText("540,00")).toBeNull());
    expect(await consultar("SELECT id FROM zelto_tipos_cambio")).toEqual([]);
  });

  test("declaraciones: sin monto válido no se agrega, un período al revés no escribe nada, y la lista la más nueva primero", async () => {
    const p = puente(pasarela());
    await mostrar("Declaraciones y pagos");
    const lista = await screen.findByText("Retención", { selector: "td" });
    expect(celdas(lista.closest("tr")!).slice(0, 5)).toEqual([
      "Renta",
      "Retención",
      `${llano(formatearFecha(dia("06-01"), "es-CR"))} → ${llano(formatearFecha(dia("06-30"), "es-CR"))}`,
      "",
      colones(1_000_000),
    ]);
    expect((screen.getByLabelText("Impuesto") as HTMLSelectElement).value).toBe("iva");
    expect((screen.getByLabelText("Tipo") as HTMLSelectElement).value).toBe("declaracion");
    const agregar = boton("Agregar");
    expect(agregar.disabled).toBe(true);
    for (const monto of ["-5", "mil"]) {
      escribir(screen.getByLabelText("Monto en colones"), monto);
      expect(agregar.disabled, monto).toBe(true);
    }
    elegir(screen.getByLabelText("Tipo"), "saldo_favor");
    escribir(screen.getByLabelText("Monto en colones"), "4.000");
    // A period with an empty or impossible end holds the button.
    const hasta = (screen.getByLabelText("Hasta") as HTMLInputElement).value;
    for (const fecha of ["", "31/04/2025"]) {
      fireEvent.input(screen.getByLabelText("Hasta"), { target: { value: fecha } });
      expect(agregar.disabled, fecha).toBe(true);
    }
    fireEvent.input(screen.getByLabelText("Hasta"), { target: { value: hasta } });
    expect(agregar.disabled).toBe(false);
    fireEvent.input(screen.getByLabelText("Desde"), { target: { value: dia("05-01") } });
    fireEvent.input(screen.getByLabelText("Hasta"), { target: { value: dia("04-30") } });
    fireEvent.click(agregar);
    expect(await screen.findByText(new RegExp(GENERICO))).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);

    fireEvent.input(screen.getByLabelText("Hasta"), { target: { value: dia("05-31") } });
    // A paste past the number's limit stays as pasted, said under the field, and the
    // record waits.
    const tramite = screen.getByLabelText("Número del trámite") as HTMLInputElement;
    escribir(tramite, "9".repeat(61));
    expect(tramite.value).toBe("9".repeat(61));
    expect(screen.getByText("Es demasiado largo: caben 60 caracteres.")).toBeTruthy();
    expect(agregar.disabled).toBe(true);
    escribir(tramite, "D-104-77");
    expect(screen.queryByText("Es demasiado largo: caben 60 caracteres.")).toBeNull();
    fireEvent.click(agregar);
    expect(await screen.findByText(GUARDADO)).toBeTruthy();
    const nuevo = (await screen.findByText("D-104-77")).closest("tr")!;
    expect(celdas(nuevo).slice(0, 5)).toEqual([
      "IVA",
      "Saldo a favor",
      `${llano(formatearFecha(dia("05-01"), "es-CR"))} → ${llano(formatearFecha(dia("05-31"), "es-CR"))}`,
      "D-104-77",
      colones(400_000),
    ]);
    // Newest period first, then the earlier withholding; the form is ready for another.
    const filas = Array.from(nuevo.closest("tbody")!.querySelectorAll("tr"));
    expect(filas.map((f) => celdas(f)[1])).toEqual(["Retención", "Saldo a favor"]);
    expect((screen.getByLabelText("Monto en colones") as HTMLInputElement).value).toBe("");
    expect(agregar.disabled).toBe(true);
    expect(
      await consultar(
        "SELECT moneda, numero, presentado, pagado FROM zelto_registros_fiscales WHERE numero = 'D-104-77'",
      ),
    ).toEqual([{ moneda: "CRC", numero: "D-104-77", presentado: null, pagado: null }]);

    fireEvent.click(within(nuevo).getByRole("button", { name: "Eliminar" }));
    confirmarPregunta(
      "«Saldo a favor» de IVA, 01 may 2025 → 31 may 2025, se borra; el IVA y la renta se calculan sin él.",
    );
    await waitFor(() => expect(screen.queryByText("D-104-77")).toBeNull());
  });

  test("tarifas: un tramo editado se guarda, uno fuera de orden no, y las oficiales vuelven sin guardar", async () => {
    const p = puente(pasarela());
    await mostrar("Tarifas");
    expect(screen.getByText(/Decreto Ejecutivo 45333-H/)).toBeTruthy();
    const topes = screen.getAllByLabelText("Hasta") as HTMLInputElement[];
    // The rate field reads with its percent sign.
    const tasas = screen.getAllByLabelText("Tasa %") as HTMLInputElement[];
    // Four bounds of the natural-person table, three of the small-company one, and the
    // open brackets with no field.
    expect(topes.map((x) => x.value)).toEqual([
      "6\u00a0244\u00a0000,00",
      "8\u00a0329\u00a0000,00",
      "10\u00a0414\u00a0000,00",
      "20\u00a0872\u00a0000,00",
      "5\u00a0621\u00a0000,00",
      "8\u00a0433\u00a0000,00",
      "11\u00a0243\u00a0000,00",
    ]);
    expect(screen.getAllByText("Sobre el exceso")).toHaveLength(3);
    // A bound that cannot be read is said under it and the tables wait, rather than
    // saving it as 0.
    escribir(topes[0]!, "6.300.000,5,5");
    expect(within(topes[0]!.closest(".campo") as HTMLElement).getByRole("alert").textContent).toBe(
      "No entendemos ese monto. Escribilo con dos decimales como mucho, por ejemplo 1\u00a0234,56.",
    );
    expect((boton("Guardar tarifas") as HTMLButtonElement).disabled).toBe(true);
    escribir(topes[0]!, "");
    expect(within(topes[0]!.closest(".campo") as HTMLElement).getByRole("alert").textContent).toBe("Escribí el monto.");
    expect((boton("Guardar tarifas") as HTMLButtonElement).disabled).toBe(true);
    // So is a rate that is no percentage: the bracket keeps its rate meanwhile.
    escribir(topes[0]!, "6.300.000");
    escribir(tasas[1]!, "15%");
    expect(within(tasas[1]!.closest(".campo") as HTMLElement).getByRole("alert").textContent).toBe(
      "No entendemos ese número. Escribilo con cifras y una coma para los decimales, por ejemplo 12,5.",
    );
    expect((boton("Guardar tarifas") as HTMLButtonElement).disabled).toBe(true);
    escribir(tasas[1]!, "130");
    expect(within(tasas[1]!.closest(".campo") as HTMLElement).getByRole("alert").textContent).toBe(
      "Tiene que estar entre 0 y 100.",
    );
    escribir(tasas[1]!, "15%");
    expect((boton("Guardar tarifas") as HTMLButtonElement).disabled).toBe(true);
    fireEvent.blur(tasas[1]!);
    expect(tasas[1]!.value).toBe("15%");
    escribir(tasas[1]!, "12.5");
    fireEvent.blur(tasas[1]!);
    // Written back with the language's decimal mark.
    await waitFor(() => expect(tasas[1]!.value).toBe("12,5"));
    expect(within(tasas[1]!.closest(".campo") as HTMLElement).queryByRole("alert")).toBeNull();
    fireEvent.click(boton("Guardar tarifas"));
    expect(await screen.findByText(GUARDADO)).toBeTruthy();
    let guardadas = (await leerAjustes()).tablas;
    expect(guardadas.fisica.slice(0, 2)).toEqual([
      { hasta_c: 630_000_000, tasa: 0 },
      { hasta_c: 832_900_000, tasa: 12.5 },
    ]);

    // A bound below the one before would tax a stretch twice: refused, nothing written.
    const antes = p.llamadasA("zelto_ejecutar").length;
    escribir(topes[1]!, "1.000");
    fireEvent.click(boton("Guardar tarifas"));
    expect(
      await screen.findByText("Los tramos van de menor a mayor: cada «Hasta» tiene que ser mayor que el anterior."),
    ).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(antes);

    fireEvent.click(boton("Volver a las oficiales de 2026"));
    await waitFor(() => expect(topes[0]!.value).toBe("6\u00a0244\u00a0000,00"));
    expect(topes[1]!.value).toBe("8\u00a0329\u00a0000,00");
    expect(tasas[1]!.value).toBe("10");
    guardadas = (await leerAjustes()).tablas;
    expect(guardadas.fisica[1]).toEqual({ hasta_c: 832_900_000, tasa: 12.5 });
  });
});

describirImpuestos("el IVA de una factura con un renglón exento", (pasarela) => {
  beforeAll(async () => {
    const cliente = await crearCliente("Ferretería Brisas");
    await facturaEmitida(cliente, [linea("Materiales", 1, 10_000_000, 13), linea("Flete", 1, 3_500_000, 0)], {
      fecha: dia("05-08"),
    });
  }, 60_000);

  test("cada renglón cuenta en su lado: ₡100 000 gravados y ₡35 000 exentos, y el IVA es el del renglón gravado", async () => {
    puente(pasarela());
    await mostrar("IVA del mes");
    escribir(screen.getByLabelText("Mes"), `${anio}-05`);
    const aPagar = await screen.findByText("IVA a pagar");
    expect(renglones(aPagar.closest("table")!).at(-1)).toEqual(["IVA a pagar", colones(1_300_000)]);
    expect(
      screen.getByText(`Ventas gravadas: ${colones(10_000_000)} · ventas exentas: ${colones(3_500_000)}`),
    ).toBeTruthy();
  });
});
