// The reports section over the real gateway, on the month of books worked out by hand in
// librosDeMarzo.ts: each tab's figures with its filters (the balance sheet's cut-off,
// the currencies, the grouping, the quick periods), the empty and failed states, the
// print, and the exports written through the native save dialog.
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
import { afterAll, beforeAll, expect, test, vi } from "vitest";

import { ProveedorApp } from "../armazon/contexto";
import { ajustesIniciales } from "../capaDatos/ajustes";
import { escribirFecha, fechaDeHoy } from "../capaDatos/fechas";
import { formatearDinero } from "../capaDatos/montos";
import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { ponerPuenteDePrueba, reenviar, type PuenteDePrueba, type Respuesta } from "../capaDatos/puenteDePrueba";
import { describirCompras } from "../cuentasPorPagar/comprasDePrueba";
import { armarLibrosDeMarzo, type LibrosDeMarzo } from "./librosDeMarzo";
import PantallaReportes from "./PantallaReportes";

// Where the person saves the exports: never the books' own folder, which the save refuses.
const lugar = mkdtempSync(join(tmpdir(), "zelto-reportes-"));
afterAll(() => rmSync(lugar, { recursive: true, force: true }));

const llano = (s: string) => s.replace(/\s+/g, " ").trim();
const colones = (c: number) => llano(formatearDinero(c, "CRC", "es-CR"));

function mostrar() {
  render(
    <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
      <PantallaReportes />
    </ProveedorApp>,
  );
}

function puente(pasarela: Pasarela, otros: Record<string, Respuesta> = {}): PuenteDePrueba {
  return ponerPuenteDePrueba({
    ...reenviar(pasarela.puente, [
      "zelto_consultar",
      "zelto_ejecutar",
      "zelto_exportar",
      "zelto_exportar_libro_diario",
    ]),
    zelto_bitacora_anotar: null,
    ...otros,
  });
}

const fecha = (rotulo: string, valor: string) =>
  fireEvent.input(screen.getByLabelText(rotulo), { target: { value: valor } });
const marzo = () => {
  fecha("Desde", "2025-03-01");
  fecha("Hasta", "2025-03-31");
};
// The export is offered once the report of the filters on screen has loaded.
const exportable = () =>
  waitFor(() =>
    expect((screen.getByRole("button", { name: "Exportar CSV" }) as HTMLButtonElement).disabled).toBe(false),
  );
const pestana = (nombre: string) => fireEvent.click(screen.getByRole("tab", { name: nombre }));
const celdas = (tr: Element) => Array.from(tr.querySelectorAll("td, th"), (c) => llano(c.textContent!));
// The rows of the table under a heading, footer included.
const bloque = (titulo: string) =>
  Array.from(
    screen.getByRole("heading", { name: titulo }).parentElement!.querySelectorAll("tbody tr, tfoot tr"),
    celdas,
  );

test("un reporte que no carga dice por qué y que no se perdió nada", async () => {
  ponerPuenteDePrueba({
    zelto_bitacora_anotar: null,
    zelto_consultar: () => {
      throw "base_no_abierta";
    },
  });
  mostrar();
  const aviso = await screen.findByRole("alert");
  expect(aviso.textContent).toContain("Tus datos todavía no están abiertos. Cerrá y abrí la app.");
  expect(aviso.textContent).toContain(
    "No se perdió información. Volvé a intentarlo; si continúa, cerrá y abrí la app.",
  );
});

test("un reporte que no cargó no se exporta: «Exportar CSV» no se ofrece y no se guarda nada", async () => {
  const p = ponerPuenteDePrueba({
    zelto_bitacora_anotar: null,
    zelto_exportar: true,
    zelto_consultar: () => {
      throw "base_no_abierta";
    },
  });
  mostrar();
  await screen.findByRole("alert");
  const boton = screen.getByRole("button", { name: "Exportar CSV" }) as HTMLButtonElement;
  expect(boton.disabled).toBe(true);
  fireEvent.click(boton);
  await new Promise((listo) => setTimeout(listo, 50));
  expect(p.llamadasA("zelto_exportar")).toEqual([]);
  expect(screen.queryByText("Listo: el archivo quedó guardado.")).toBeNull();
});

describirCompras("pantalla de reportes", (pasarela) => {
  let libros: LibrosDeMarzo;
  beforeAll(async () => {
    libros = await armarLibrosDeMarzo();
  }, 60_000);

  test("el estado de resultados: filtros de arranque, el período elegido, los rápidos y un período al revés", async () => {
    puente(pasarela());
    mostrar();
    const hoy = fechaDeHoy();
    expect(screen.getByRole("tab", { name: "Estado de resultados" }).getAttribute("aria-selected")).toBe("true");
    expect((screen.getByLabelText("Desde") as HTMLInputElement).value).toBe(escribirFecha(`${hoy.slice(0, 4)}-01-01`));
    expect((screen.getByLabelText("Hasta") as HTMLInputElement).value).toBe(escribirFecha(hoy));
    // Nothing this year: the books are of March 2025.
    expect(await screen.findByRole("heading", { name: "Todavía no hay movimientos en este período" })).toBeTruthy();
    // The main currency first, then the journal's others, each once.
    const moneda = screen.getByLabelText("Moneda") as HTMLSelectElement;
    await waitFor(() => expect(Array.from(moneda.options, (o) => o.value)).toEqual(["CRC", "USD"]));

    marzo();
    expect(await screen.findByText(`Ganancia: ${colones(435_000)}`)).toBeTruthy();
    expect(bloque("Ingresos")).toEqual([
      ["4.1.02 · Prestación de servicios", colones(2_000_000)],
      ["Total de Ingresos", colones(2_000_000)],
    ]);
    expect(bloque("Gastos")).toEqual([
      ["5.2.03 · Alquileres", colones(1_000_000)],
      ["5.2.08 · Suministros de oficina", colones(565_000)],
      ["Total de Gastos", colones(1_565_000)],
    ]);
    expect(screen.getByText(`Ganancia: ${colones(435_000)}`).className).toBe("positivo");

    // February only had an expense: a loss, in the negative style.
    fecha("Desde", "2025-02-01");
    fecha("Hasta", "2025-02-28");
    const perdida = await screen.findByText(/^Pérdida: /);
    expect(llano(perdida.textContent!)).toBe(`Pérdida: ${colones(-200_000)}`);
    expect(perdida.className).toBe("negativo");

    fecha("Desde", "2025-03-31");
    fecha("Hasta", "2025-03-01");
    await waitFor(() => expect(screen.queryByText(/^Pérdida: /)).toBeNull());
    expect(erroresDe("Hasta")).toEqual(["La fecha final tiene que ser igual o posterior a la inicial."]);

    for (const [boton, desde] of [
      ["Este mes", `${hoy.slice(0, 7)}-01`],
      [
        "Trimestre",
        `${hoy.slice(0, 5)}${String(Number(hoy.slice(5, 7)) - ((Number(hoy.slice(5, 7)) - 1) % 3)).padStart(2, "0")}-01`,
      ],
      ["Año", `${hoy.slice(0, 4)}-01-01`],
    ] as const) {
      fecha("Hasta", "2025-03-01");
      fireEvent.click(screen.getByRole("button", { name: boton }));
      expect((screen.getByLabelText("Desde") as HTMLInputElement).value, boton).toBe(escribirFecha(desde));
      expect((screen.getByLabelText("Hasta") as HTMLInputElement).value, boton).toBe(escribirFecha(hoy));
    }
    expect(await screen.findByRole("heading", { name: "Todavía no hay movimientos en este período" })).toBeTruthy();
  });

  // Under each field, what the person must mend there; the other fields keep what they say.
  const erroresDe = (rotulo: string) =>
    Array.from(screen.getByLabelText(rotulo).closest(".campo")!.querySelectorAll(".error-campo"), (e) =>
      llano(e.textContent!),
    );
  const avisos = () => screen.queryAllByRole("alert").map((a) => llano(a.textContent!));

  test.each([
    { caso: "un «Desde» vacío", pestana: "Estado de resultados", vacio: "Desde", otro: "Hasta", valor: "2025-03-01" },
    { caso: "un «Hasta» vacío", pestana: "Estado de resultados", vacio: "Hasta", otro: "Desde", valor: "2025-03-31" },
    {
      caso: "una fecha de corte vacía",
      pestana: "Balance general",
      vacio: "Fecha de corte",
      otro: null,
      valor: "2025-03-31",
    },
  ])(
    "$caso lo dice bajo ese campo, sin pedir el reporte ni perder los filtros",
    async ({ pestana: tab, vacio, otro, valor }) => {
      const p = puente(pasarela());
      mostrar();
      marzo();
      pestana(tab);
      await screen.findByRole("heading", { name: new RegExp(`^${tab} · `) });
      await exportable();
      const escrito = otro === null ? null : (screen.getByLabelText(otro) as HTMLInputElement).value;
      const pedidas = p.llamadasA("zelto_consultar").length;

      fecha(vacio, "");
      expect(erroresDe(vacio)).toEqual(["Escribí la fecha."]);
      expect(avisos()).toEqual(["Escribí la fecha."]);
      if (otro !== null) {
        expect(erroresDe(otro)).toEqual([]);
        expect((screen.getByLabelText(otro) as HTMLInputElement).value).toBe(escrito);
      }
      expect(screen.queryByRole("heading", { name: new RegExp(`^${tab} · `) })).toBeNull();
      expect((screen.getByRole("button", { name: "Exportar CSV" }) as HTMLButtonElement).disabled).toBe(true);
      expect((screen.getByRole("button", { name: "Libro diario (CSV)" }) as HTMLButtonElement).disabled).toBe(true);
      await new Promise((listo) => setTimeout(listo, 50));
      expect(p.llamadasA("zelto_consultar")).toHaveLength(pedidas);

      // Written again, the same report is back.
      fecha(vacio, valor);
      expect(erroresDe(vacio)).toEqual([]);
      await exportable();
      expect(avisos()).toEqual([]);
      expect(screen.getByRole("heading", { name: new RegExp(`^${tab} · `) })).toBeTruthy();
    },
  );

  test("un «Hasta» antes del «Desde» lo dice bajo «Hasta», sin mandar a reiniciar, y ningún campo se da por vacío", async () => {
    const p = puente(pasarela());
    mostrar();
    marzo();
    await screen.findByText(`Ganancia: ${colones(435_000)}`);
    const pedidas = p.llamadasA("zelto_consultar").length;
    fecha("Hasta", "2025-02-28");
    await waitFor(() =>
      expect(erroresDe("Hasta")).toEqual(["La fecha final tiene que ser igual o posterior a la inicial."]),
    );
    expect(erroresDe("Desde")).toEqual([]);
    // The field's own words are the only notice: none of a failed load.
    expect(avisos()).toEqual(["La fecha final tiene que ser igual o posterior a la inicial."]);
    expect((screen.getByRole("button", { name: "Libro diario (CSV)" }) as HTMLButtonElement).disabled).toBe(true);
    await new Promise((listo) => setTimeout(listo, 50));
    expect(p.llamadasA("zelto_consultar")).toHaveLength(pedidas);
    // Put right, the report is back.
    fecha("Hasta", "2025-03-31");
    await screen.findByText(`Ganancia: ${colones(435_000)}`);
    expect(erroresDe("Hasta")).toEqual([]);
  });

  test("el balance a su fecha de corte cuadra; el flujo, la comprobación y la rentabilidad de marzo", async () => {
    puente(pasarela());
    mostrar();
    marzo();
    pestana("Balance general");
    expect(screen.queryByLabelText("Desde")).toBeNull();
    expect(screen.queryByLabelText("Hasta")).toBeNull();
    expect((screen.getByLabelText("Fecha de corte") as HTMLInputElement).value).toBe("2025-03-31");
    expect(await screen.findByText("Los libros cuadran.")).toBeTruthy();
    expect(bloque("Pasivos")).toEqual([
      ["2.1.01 · Cuentas por pagar comerciales", colones(765_000)],
      ["Total de Pasivos", colones(765_000)],
    ]);
    expect(bloque("Patrimonio")).toEqual([
      ["3.1 · Capital social", colones(4_800_000)],
      ["3.4* · Resultado acumulado", colones(235_000)],
      ["Total de Patrimonio", colones(5_035_000)],
    ]);
    expect(bloque("Activos").at(-1)).toEqual(["Total de Activos", colones(5_800_000)]);
    // Before the accounts opened only the February expense stands: no assets, but a liability.
    fecha("Fecha de corte", "2025-02-28");
    await waitFor(() =>
      expect(bloque("Pasivos")[0]).toEqual(["2.1.01 · Cuentas por pagar comerciales", colones(200_000)]),
    );
    // The dollar books stand alone.
    fecha("Fecha de corte", "2025-03-31");
    fireEvent.change(screen.getByLabelText("Moneda"), { target: { value: "USD" } });
    await waitFor(() =>
      expect(bloque("Activos")).toEqual([
        [`${libros.bancoUsd.codigo} · Banco USD`, llano(formatearDinero(100_000, "USD", "es-CR"))],
        ["Total de Activos", llano(formatearDinero(100_000, "USD", "es-CR"))],
      ]),
    );
    fireEvent.change(screen.getByLabelText("Moneda"), { target: { value: "CRC" } });

    pestana("Flujo de efectivo");
    expect((screen.getByLabelText("Desde") as HTMLInputElement).value).toBe("01/03/2025");
    await waitFor(() =>
      expect(llano(screen.getByText("Saldo final").closest(".cifra")!.textContent!)).toContain(colones(5_670_000)),
    );
    const cifra = (rotulo: string) => screen.getByText(rotulo, { selector: ".rotulo-cifra" }).closest(".cifra")!;
    expect(llano(cifra("Saldo inicial").querySelector(".valor-cifra")!.textContent!)).toBe(colones(5_000_000));
    expect(cifra("Entradas").className).toContain("ok");
    expect(llano(cifra("Entradas").querySelector(".valor-cifra")!.textContent!)).toBe(colones(2_150_000));
    expect(cifra("Salidas").className).toContain("error");
    expect(llano(cifra("Salidas").querySelector(".valor-cifra")!.textContent!)).toBe(colones(1_280_000));
    expect(Array.from(document.querySelectorAll(".tarjeta tbody tr"), celdas)).toEqual([
      ["Otros movimientos", colones(2_150_000), colones(150_000)],
      ["Pagos", colones(0), colones(1_130_000)],
    ]);

    pestana("Balance de comprobación");
    const totales = (await screen.findByText("Totales")).closest("tr")!;
    expect(celdas(totales)).toEqual(["Totales", colones(11_125_000), colones(11_125_000), "Cuadra"]);
    expect(celdas(screen.getByText("2.1.01 · Cuentas por pagar comerciales").closest("tr")!)).toEqual([
      "2.1.01 · Cuentas por pagar comerciales",
      colones(1_200_000),
      colones(1_765_000),
      colones(-565_000),
    ]);
    // The reversed manual entry stays, both sides equal.
    expect(celdas(screen.getByText("5.4.01 · Impuestos y patentes").closest("tr")!).at(-1)).toBe(colones(0));

    pestana("Rentabilidad");
    expect((screen.getByLabelText("Agrupar por") as HTMLSelectElement).value).toBe("cliente");
    const sinAsignar = (await screen.findByText("Sin asignar")).closest("tr")!;
    expect(celdas(sinAsignar)).toEqual(["Sin asignar", "CRC", colones(0), colones(500_000), colones(-500_000)]);
    expect(within(sinAsignar).getByText(colones(-500_000)).className).toBe("negativo");
    expect(screen.getByRole("columnheader", { name: "Cliente" })).toBeTruthy();
    fireEvent.change(screen.getByLabelText("Agrupar por"), { target: { value: "proyecto" } });
    const obra = (await screen.findByText("Obra")).closest("tr")!;
    expect(celdas(obra)).toEqual(["Obra", "CRC", colones(0), colones(1_500_000), colones(-1_500_000)]);
    expect(screen.getByRole("columnheader", { name: "Proyecto" })).toBeTruthy();
    expect(screen.queryByText("Sin asignar")).toBeNull();
    pestana("Estado de resultados");
    expect(screen.queryByLabelText("Agrupar por")).toBeNull();
  });

  test("un reporte en una moneda dice lo que los libros tienen en otra, con su suma, y lleva a verlo", async () => {
    puente(pasarela());
    mostrar();
    marzo();
    const dolares = (c: number) => llano(formatearDinero(c, "USD", "es-CR"));
    // The notice's title, then each currency's line with its button.
    const nota = () => {
      const n = document.querySelector(".otras-monedas");
      return n && Array.from(n.querySelectorAll("strong, li"), (e) => llano(e.textContent!)).join(" | ");
    };
    // March's income and expenses are all in colones: nothing left out.
    await screen.findByText(`Ganancia: ${colones(435_000)}`);
    expect(nota()).toBeNull();

    // The dollar account opened in March: the colón balance sheet says so, and shows it.
    pestana("Balance general");
    await screen.findByText("Los libros cuadran.");
    await waitFor(() =>
      expect(nota()).toBe(
        `Aquí solo se suma lo que está en CRC | En USD, activos por ${dolares(100_000)} y pasivos por ${dolares(0)} a esta fecha. Ver en USD`,
      ),
    );
    fireEvent.click(screen.getByRole("button", { name: "Ver en USD" }));
    expect((screen.getByLabelText("Moneda") as HTMLSelectElement).value).toBe("USD");
    await waitFor(() => expect(bloque("Activos").at(-1)).toEqual(["Total de Activos", dolares(100_000)]));
    // Seen in dollars, what is in colones is named the same way.
    await waitFor(() => expect(nota()).toMatch(/^Aquí solo se suma lo que está en USD \| En CRC, activos por /));
    fireEvent.change(screen.getByLabelText("Moneda"), { target: { value: "CRC" } });

    pestana("Flujo de efectivo");
    await waitFor(() =>
      expect(nota()).toBe(
        `Aquí solo se suma lo que está en CRC | En USD, entradas por ${dolares(0)}, salidas por ${dolares(0)} y un saldo final de ${dolares(100_000)}. Ver en USD`,
      ),
    );
    pestana("Balance de comprobación");
    await waitFor(() =>
      expect(nota()).toBe(
        `Aquí solo se suma lo que está en CRC | En USD, débitos por ${dolares(100_000)} y créditos por ${dolares(100_000)} en estas fechas. Ver en USD`,
      ),
    );
    // Before the dollar account opened, nothing in dollars to name.
    fecha("Hasta", "2025-03-10");
    await waitFor(() => expect(nota()).toBeNull());
  });

  test("exportar escribe el reporte mostrado por el diálogo nativo; cancelar no dice nada; una falla sí; imprimir", async () => {
    const p = puente(pasarela());
    mostrar();
    marzo();
    await screen.findByText(`Ganancia: ${colones(435_000)}`);

    const ruta = join(lugar, "marzo.csv");
    await pasarela().dialogo(ruta);
    await exportable();
    fireEvent.click(screen.getByRole("button", { name: "Exportar CSV" }));
    expect(await screen.findByText("Listo: el archivo quedó guardado.")).toBeTruthy();
    expect(p.llamadasA("zelto_exportar").map((a) => a.nombre)).toEqual([
      "velmar-zelto-resultados-2025-03-01-2025-03-31.csv",
    ]);
    const bytes = readFileSync(ruta);
    expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    expect(bytes.subarray(3).toString("utf8").split("\n")).toEqual([
      "Cuenta,Monto",
      "4.1.02 Prestación de servicios,20000.00",
      "Total de ingresos,20000.00",
      "5.2.03 Alquileres,10000.00",
      "5.2.08 Suministros de oficina,5650.00",
      "Total de gastos,15650.00",
      "Resultado,4350.00",
    ]);

    // The balance sheet's file carries the hidden from-date in its name.
    pestana("Balance general");
    await screen.findByText("Los libros cuadran.");
    const antes = readdirSync(lugar).sort();
    await pasarela().dialogo(null);
    await exportable();
    fireEvent.click(screen.getByRole("button", { name: "Exportar CSV" }));
    await waitFor(() => expect(p.llamadasA("zelto_exportar")).toHaveLength(2));
    expect(p.llamadasA("zelto_exportar")[1]!.nombre).toBe("velmar-zelto-balance-2025-03-01-2025-03-31.csv");
    expect(readdirSync(lugar).sort()).toEqual(antes);

    const diario = join(lugar, "diario.csv");
    await pasarela().dialogo(diario);
    fireEvent.click(screen.getByRole("button", { name: "Libro diario (CSV)" }));
    // The journal's file is written natively whole: its text never comes to the page.
    await waitFor(() => expect(p.llamadasA("zelto_exportar_libro_diario")).toHaveLength(1));
    expect(p.llamadasA("zelto_exportar_libro_diario")[0]).toEqual({
      nombre: "velmar-zelto-libro-diario-2025-03-01-2025-03-31.csv",
      moneda: "CRC",
      desde: "2025-03-01",
      hasta: "2025-03-31",
    });
    await waitFor(() => expect(readdirSync(lugar)).toContain("diario.csv"));
    expect(p.llamadasA("zelto_exportar")).toHaveLength(2);
    expect(readFileSync(diario).subarray(3).toString("utf8").split("\n")[0]).toBe(
      "asiento,fecha,estado,origen,descripcion,linea,codigo,cuenta,detalle,moneda,debe,haber",
    );
    const imprimir = vi.spyOn(window, "print").mockImplementation(() => {});
    fireEvent.click(screen.getByRole("button", { name: "Imprimir o guardar en PDF" }));
    expect(imprimir).toHaveBeenCalledTimes(1);
    // What is not printed: the actions, the tabs and the filters.
    expect(screen.getByRole("tablist").className).toContain("no-imprimir");
    expect(screen.getByLabelText("Moneda").closest(".filtros")!.className).toContain("no-imprimir");
    expect(screen.getByRole("button", { name: "Exportar CSV" }).closest(".acciones")!.className).toContain(
      "no-imprimir",
    );
  });

  test("«Exportar CSV» espera a que cargue el reporte de los filtros mostrados", async () => {
    let soltar: () => void = () => {};
    const retenidas = new Promise<void>((listo) => (soltar = listo));
    puente(pasarela(), {
      ...reenviar(pasarela().puente, ["zelto_consultar"], () => retenidas),
    });
    mostrar();
    const boton = screen.getByRole("button", { name: "Exportar CSV" }) as HTMLButtonElement;
    expect(boton.disabled).toBe(true);
    soltar();
    await exportable();
  });

  test("una exportación que falla muestra su texto, y un segundo clic con el diálogo abierto no abre otro", async () => {
    let soltar: ((v: unknown) => void) | null = null;
    const p = puente(pasarela(), {
      zelto_exportar: () => new Promise((_si, no) => (soltar = no)),
    });
    mostrar();
    marzo();
    await screen.findByText(`Ganancia: ${colones(435_000)}`);
    await exportable();
    fireEvent.click(screen.getByRole("button", { name: "Exportar CSV" }));
    await waitFor(() => expect(soltar).not.toBeNull());
    fireEvent.click(screen.getByRole("button", { name: "Exportar CSV" }));
    soltar!("no se pudo escribir: Permission denied (13)");
    expect(await screen.findByText(/Algo no salió como esperábamos/)).toBeTruthy();
    expect(p.llamadasA("zelto_exportar")).toHaveLength(1);
    await waitFor(() =>
      expect(p.llamadasA("zelto_bitacora_anotar")).toContainEqual({
        area: "exportar",
        mensaje: "no se pudo escribir: Permission denied (13)",
      }),
    );
  });
});
