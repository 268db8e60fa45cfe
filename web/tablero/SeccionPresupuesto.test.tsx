// "Presupuesto y proyección" over the real gateway: the budget editor's dates and its
// "Guardar", the rows' bars and what is left or went over, their actions short of room, the forecast tab and its
// horizons, and the alerts tab with the form of the thresholds.
import { fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
import { expect, test } from "vitest";

import { ProveedorApp, usarMarco } from "../armazon/contexto";
import { accionesDe, confirmarPregunta, pulsarAccion, sinLugar } from "../armazon/kit/listaDePrueba";
import { ajustesIniciales, leerAjustes, type Ajustes } from "../capaDatos/ajustes";
import { escribirFecha, fechaDeHoy, finMes, inicioMes, sumarDias } from "../capaDatos/fechas";
import { formatearDinero } from "../capaDatos/montos";
import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { ponerPuenteDePrueba, reenviar } from "../capaDatos/puenteDePrueba";
import { consultarUno } from "../capaDatos/sql";
import { cuenta, describirTablero, salida } from "./librosDeTablero";
import { guardarPresupuesto } from "./presupuestos";
import SeccionPresupuesto from "./SeccionPresupuesto";

const colones = (c: number) => formatearDinero(c, "CRC", "es-CR").replace(/\s+/g, " ");
const llano = (e: Element) => (e.textContent ?? "").replace(/\s+/g, " ").trim();
const dialogo = () => within(screen.getByRole("dialog"));
const escribir = (campo: HTMLElement, valor: string) => fireEvent.input(campo, { target: { value: valor } });
const elegir = (campo: HTMLElement, valor: string) => fireEvent.change(campo, { target: { value: valor } });
const tarjeta = (titulo: string) => screen.getByRole("heading", { name: titulo }).closest("section")!;
// The row of the budget of that name (its first cell, the name and then its category).
const filaDe = (nombre: string) =>
  screen.queryAllByRole("row").find((tr) => (tr as HTMLTableRowElement).cells[0]?.firstChild?.nodeValue === nombre);
const fila = (nombre: string) => {
  const hallada = filaDe(nombre);
  if (!hallada) throw new Error(`no hay fila de «${nombre}»`);
  return hallada;
};
// What a row shows under the column of that title.
const bajo = (tr: HTMLElement, titulo: string) => {
  const titulos = Array.from(tr.closest("table")!.querySelectorAll("thead th"), llano);
  expect(titulos).toContain(titulo);
  return llano(tr.children[titulos.indexOf(titulo)]!);
};

// The section as the shell shows it: its tab follows the navigation.
function Seccion() {
  const { vista } = usarMarco();
  return <SeccionPresupuesto vista={vista} />;
}

async function mostrar(
  pasarela: Pasarela,
  pestana: "Presupuestos" | "Previsión" | "Alertas",
  ajustes: Partial<Ajustes> = {},
) {
  const p = ponerPuenteDePrueba({
    ...reenviar(pasarela.puente, ["zelto_consultar", "zelto_ejecutar"]),
    zelto_bitacora_anotar: null,
  });
  render(
    <ProveedorApp ajustes={{ ...(await leerAjustes()), ...ajustes }} tienda={false}>
      <Seccion />
    </ProveedorApp>,
  );
  fireEvent.click(screen.getByRole("tab", { name: pestana }));
  return p;
}

describirTablero("presupuestos", (pasarela) => {
  test("el primero: el editor propone este mes, el período fija el final y Guardar espera lo que falta", async () => {
    const p = await mostrar(pasarela(), "Presupuestos");
    expect(await screen.findByRole("heading", { name: "Todavía no tenés presupuestos" })).toBeTruthy();
    fireEvent.click(screen.getAllByRole("button", { name: "Nuevo presupuesto" }).at(-1)!);
    const d = dialogo();
    const hoy = fechaDeHoy();
    expect((d.getByLabelText("Período") as HTMLSelectElement).value).toBe("mensual");
    expect((d.getByLabelText("Desde") as HTMLInputElement).value).toBe(escribirFecha(inicioMes(hoy)));
    expect((d.getByLabelText("Hasta") as HTMLInputElement).value).toBe(escribirFecha(finMes(hoy)));
    expect((d.getByLabelText("Moneda") as HTMLSelectElement).value).toBe("CRC");
    expect((d.getByLabelText("Categoría") as HTMLSelectElement).selectedOptions[0]!.text).toBe("Todos los gastos");
    const guardar = d.getByRole("button", { name: "Guardar" }) as HTMLButtonElement;
    expect(guardar.disabled).toBe(true);

    fireEvent.input(d.getByLabelText("Desde"), { target: { value: "2026-11-15" } });
    elegir(d.getByLabelText("Período"), "trimestral");
    expect((d.getByLabelText("Hasta") as HTMLInputElement).value).toBe("31/01/2027");
    elegir(d.getByLabelText("Período"), "anual");
    expect((d.getByLabelText("Hasta") as HTMLInputElement).value).toBe("31/12/2026");
    escribir(d.getByLabelText("Nombre"), "  Fin de año ");
    escribir(d.getByLabelText("Monto planeado"), "cero");
    expect(guardar.disabled).toBe(true);
    escribir(d.getByLabelText("Monto planeado"), "1.500,00");
    expect(guardar.disabled).toBe(false);
    fireEvent.input(d.getByLabelText("Hasta"), { target: { value: "2026-11-14" } });
    expect(guardar.disabled).toBe(true);
    expect(d.getByText("La fecha final tiene que ser igual o posterior a la inicial.")).toBeTruthy();
    fireEvent.input(d.getByLabelText("Hasta"), { target: { value: "31/11/2026" } });
    expect(guardar.disabled).toBe(true);
    expect(d.getByText("Esa fecha no existe. Escribila como día/mes/año.")).toBeTruthy();
    elegir(d.getByLabelText("Período"), "mensual");
    expect(guardar.disabled).toBe(false);
    // The active expense categories, once loaded.
    const categoria = d.getByLabelText("Categoría") as HTMLSelectElement;
    await waitFor(() => expect(Array.from(categoria.options, (o) => o.text)).toContain("Alquiler"));
    expect(Array.from(categoria.options, (o) => o.value)).not.toContain("cat-ventas");
    elegir(categoria, "cat-alquiler");
    fireEvent.click(guardar);

    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(await screen.findByText("Listo, quedó guardado.")).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(1);
    const fin = await waitFor(() => fila("Fin de año"));
    expect(llano(fin)).toContain("Alquiler");
    expect(llano(fin)).toContain(`Te quedan ${colones(150_000)}`);
    expect(
      await consultarUno(
        "SELECT periodo, desde, hasta, monto_c, categoria_id FROM zelto_presupuestos WHERE nombre = 'Fin de año'",
      ),
    ).toEqual({
      periodo: "mensual",
      desde: "2026-11-15",
      hasta: "2026-11-30",
      monto_c: 150_000,
      categoria_id: "cat-alquiler",
    });
  });

  test("el final sigue al inicio y al período hasta que se escribe; uno que no cierra el período se dice debajo", async () => {
    await mostrar(pasarela(), "Presupuestos");
    fireEvent.click((await screen.findAllByRole("button", { name: "Nuevo presupuesto" })).at(-1)!);
    const d = dialogo();
    const hasta = () => (d.getByLabelText("Hasta") as HTMLInputElement).value;
    const guardar = d.getByRole("button", { name: "Guardar" }) as HTMLButtonElement;
    const noCalza =
      "Con ese período, la fecha final tiene que ser el último día de su mes, trimestre o año. Para otras fechas, elegí «Personalizado».";
    escribir(d.getByLabelText("Nombre"), "Octubre");
    escribir(d.getByLabelText("Monto planeado"), "1.500,00");

    escribir(d.getByLabelText("Desde"), "01/10/2026");
    expect(hasta()).toBe("31/10/2026");
    elegir(d.getByLabelText("Período"), "trimestral");
    escribir(d.getByLabelText("Desde"), "01/11/2026");
    expect(hasta()).toBe("31/01/2027");
    elegir(d.getByLabelText("Período"), "mensual");
    expect(hasta()).toBe("30/11/2026");
    expect(guardar.disabled).toBe(false);

    // A typed end stays where the person put it, and a month that is not one says so.
    escribir(d.getByLabelText("Hasta"), "31/12/2026");
    expect(d.getByText(noCalza)).toBeTruthy();
    expect(guardar.disabled).toBe(true);
    escribir(d.getByLabelText("Desde"), "01/12/2026");
    expect(hasta()).toBe("31/12/2026");
    expect(d.queryByText(noCalza)).toBeNull();
    expect(guardar.disabled).toBe(false);
    escribir(d.getByLabelText("Desde"), "01/10/2026");
    expect(hasta()).toBe("31/12/2026");
    expect(guardar.disabled).toBe(true);
    elegir(d.getByLabelText("Período"), "personalizado");
    expect(hasta()).toBe("31/12/2026");
    expect(d.queryByText(noCalza)).toBeNull();
    expect(guardar.disabled).toBe(false);
  });

  test("avisa desde 90 %, se pone en rojo desde 100 % y cuenta lo que se pasó sin salirse de la barra", async () => {
    const banco = await cuenta({ nombre: "Banco", saldo_c: 10_000_000, fecha: "2025-01-01" });
    const base = {
      periodo: "mensual" as const,
      desde: "2025-03-01",
      hasta: "2025-03-31",
      monto_c: 100_000,
      moneda: "CRC",
    };
    await guardarPresupuesto({ ...base, nombre: "Noventa", categoria_id: "cat-publicidad" });
    await guardarPresupuesto({ ...base, nombre: "Cien", categoria_id: "cat-seguros" });
    await guardarPresupuesto({ ...base, nombre: "Pasado", categoria_id: "cat-servicios" });
    await guardarPresupuesto({ ...base, nombre: "Todo", categoria_id: null });
    await salida(banco.id, "2025-03-05", 90_000, "cat-publicidad");
    await salida(banco.id, "2025-03-05", 100_000, "cat-seguros");
    await salida(banco.id, "2025-03-05", 120_000, "cat-servicios");
    await mostrar(pasarela(), "Presupuestos");
    await waitFor(() => fila("Noventa"));
    const casos = [
      ["Noventa", "90", "aviso", `${colones(90_000)} (90%)`, `Te quedan ${colones(10_000)}`],
      ["Cien", "100", "error", `${colones(100_000)} (100%)`, `Te quedan ${colones(0)}`],
      ["Pasado", "100", "error", `${colones(120_000)} (120%)`, `Te pasaste por ${colones(20_000)}`],
    ];
    for (const [nombre, ancho, tono, gastado, resto] of casos) {
      const t = fila(nombre!);
      const barra = within(t).getByRole("progressbar");
      expect([nombre, barra.getAttribute("aria-valuenow"), barra.className]).toEqual([
        nombre,
        ancho,
        `barra-avance tono-${tono}`,
      ]);
      // A calendar month is named by its month, its two days on hover.
      expect([bajo(t, "Gastado"), bajo(t, "Presupuestado"), bajo(t, "Período")]).toEqual([
        gastado,
        colones(100_000),
        "mar 2025",
      ]);
      expect(within(t).getByText("mar 2025").getAttribute("title")).toBe("01 mar 2025 → 31 mar 2025");
      expect(bajo(t, "Diferencia")).toBe(resto);
      expect(within(t).getByText(resto!).className).toBe(nombre === "Pasado" ? "negativo" : "");
    }
    expect(bajo(fila("Noventa"), "Nombre")).toBe("Noventa · Publicidad y mercadeo");
    expect(bajo(fila("Todo"), "Nombre")).toBe("Todo · Todos los gastos");
  });

  test("sin lugar, editar abre con sus valores desde Más y eliminar lo quita", async () => {
    sinLugar(true);
    await mostrar(pasarela(), "Presupuestos");
    const cien = await waitFor(() => fila("Cien"));
    expect(within(cien).queryByRole("button", { name: "Editar" })).toBeNull();
    expect(accionesDe(cien)).toEqual(["Editar", "Eliminar"]);
    pulsarAccion(cien, "Editar");
    const d = dialogo();
    expect(screen.getByRole("dialog").querySelector("h2")!.textContent).toBe("Editar presupuesto");
    expect((d.getByLabelText("Monto planeado") as HTMLInputElement).value).toBe("1\u00a0000,00");
    expect((d.getByLabelText("Categoría") as HTMLSelectElement).value).toBe("cat-seguros");
    escribir(d.getByLabelText("Monto planeado"), "2000");
    fireEvent.click(d.getByRole("button", { name: "Guardar" }));
    await waitFor(() => expect(llano(fila("Cien"))).toContain("(50%)"));

    pulsarAccion(fila("Cien"), "Eliminar");
    confirmarPregunta("«Cien» se borra. Lo que gastaste no cambia.");
    expect(await screen.findByText("Listo, se eliminó.")).toBeTruthy();
    await waitFor(() => expect(filaDe("Cien")).toBeUndefined());
    expect(await consultarUno("SELECT count(*) AS n FROM zelto_presupuestos WHERE nombre = 'Cien'")).toEqual({ n: 0 });
  });
});

describirTablero("previsión y alertas", (pasarela) => {
  test("sin historia dice por qué; con ella, una barra por semana según el horizonte", async () => {
    await mostrar(pasarela(), "Previsión");
    expect(await screen.findByText("Todavía no hay suficiente historia para proyectar.")).toBeTruthy();
    expect(screen.getByText(/Hoy hay 0\.$/)).toBeTruthy();

    const hoy = fechaDeHoy();
    const caja = await cuenta({ nombre: "Caja", tipo: "efectivo", saldo_c: 10_000, fecha: sumarDias(hoy, -100) });
    for (const n of [59, 40, 20, 1]) await salida(caja.id, sumarDias(hoy, -n), 15_000);
    fireEvent.click(screen.getByRole("tab", { name: "Alertas" }));
    fireEvent.click(screen.getByRole("tab", { name: "Previsión" }));
    const grafico = await screen.findByRole("img", { name: "Previsión de caja" });
    expect(grafico.querySelectorAll("rect")).toHaveLength(13);
    const texto = llano(screen.getByText(/^En promedio, tu caja cambia/));
    expect(texto).toContain(`${colones(-1_000)} por día`);
    expect(texto).toContain("4 días con movimientos");
    // Below zero from the start: every bar is an outgo.
    const primera = grafico.querySelector("rect")!;
    expect(primera.getAttribute("class")).toBe("barra-grafico gasto");
    expect(grafico.querySelector("title")!.textContent!.replace(/\s+/g, " ")).toBe(`${hoy}: ${colones(-50_000)}`);
    expect(grafico.querySelector("text")!.textContent).toBe(hoy.slice(5));

    elegir(screen.getByLabelText("Mirar hacia adelante"), "30");
    await waitFor(() =>
      expect(screen.getByRole("img", { name: "Previsión de caja" }).querySelectorAll("rect")).toHaveLength(5),
    );
  });

  test("las alertas de hoy siguen al formulario, que guarda el objeto entero", async () => {
    await cuenta({ nombre: "Ahorros", saldo_c: 100, minimo_c: 50_000 });
    await mostrar(pasarela(), "Alertas", { perfil: "empresa" });
    const hoyCard = await waitFor(() => tarjeta("Alertas de hoy"));
    await waitFor(() => expect(within(hoyCard).getAllByRole("listitem").length).toBeGreaterThan(0));
    const items = within(hoyCard).getAllByRole("listitem").map(llano);
    expect(items).toContain(`Atención Ahorros está por debajo de su mínimo: ${colones(100)}.`);
    expect(items).toContain(
      `Atención Con el ritmo actual, tu caja quedaría en negativo cerca del ${sumarDias(fechaDeHoy(), 0)}.`,
    );

    const forma = tarjeta("Cuándo avisarme");
    const casilla = within(forma).getByLabelText("Saldo de una cuenta por debajo de su mínimo") as HTMLInputElement;
    expect(casilla.checked).toBe(true);
    const veces = within(forma).getByLabelText("Gasto que supera estas veces su promedio") as HTMLInputElement;
    expect(veces.value).toBe("3");
    fireEvent.click(casilla);
    escribir(within(forma).getByLabelText("Presupuesto usado en este porcentaje"), "");
    escribir(within(forma).getByLabelText("Facturas con más de estos días de atraso"), "45");
    fireEvent.click(within(forma).getByRole("button", { name: "Guardar" }));
    expect(await screen.findByText("Listo, quedó guardado.")).toBeTruthy();
    await waitFor(() => expect(llano(tarjeta("Alertas de hoy"))).not.toContain("Ahorros"));
    expect((await leerAjustes()).alertas).toEqual({
      saldoMinimo: false,
      atrasoDias: 45,
      presupuestoPct: 90,
      diasAntesImpuesto: 3,
      gastoRaroVeces: 3,
    });
    expect(ajustesIniciales().alertas.saldoMinimo).toBe(true);
  });

  test("un umbral que no se lee lo dice bajo su campo, y Guardar espera hasta que todos se lean", async () => {
    await mostrar(pasarela(), "Alertas", { perfil: "empresa" });
    const forma = await waitFor(() => tarjeta("Cuándo avisarme"));
    const guardar = within(forma).getByRole("button", { name: "Guardar" }) as HTMLButtonElement;
    const campo = (rotulo: string) => within(forma).getByLabelText(rotulo) as HTMLInputElement;
    const dice = (rotulo: string) => llano(campo(rotulo).closest(".campo")!);
    const rechazos: [rotulo: string, texto: string, palabras: string][] = [
      ["Presupuesto usado en este porcentaje", "5", "Tiene que estar entre 10 y 100."],
      ["Facturas con más de estos días de atraso", "2,5", "sin decimales, por ejemplo 30."],
      ["Días antes del vencimiento del IVA", "1.500", "Tiene que estar entre 0 y 15."],
      ["Gasto que supera estas veces su promedio", "mucho", "una coma para los decimales, por ejemplo 12,5."],
    ];
    for (const [rotulo, texto, palabras] of rechazos) {
      escribir(campo(rotulo), texto);
      expect(dice(rotulo)).toContain(palabras);
      expect(guardar.disabled).toBe(true);
    }
    // Each field mended in turn: the save waits for the last one.
    escribir(campo("Presupuesto usado en este porcentaje"), "80");
    escribir(campo("Facturas con más de estos días de atraso"), "");
    escribir(campo("Días antes del vencimiento del IVA"), "5");
    expect(guardar.disabled).toBe(true);
    escribir(campo("Gasto que supera estas veces su promedio"), "2,5");
    expect(guardar.disabled).toBe(false);
    fireEvent.click(guardar);
    expect(await screen.findByText("Listo, quedó guardado.")).toBeTruthy();
    // An empty field stands for its value when nothing is typed.
    expect((await leerAjustes()).alertas).toMatchObject({
      atrasoDias: 0,
      presupuestoPct: 80,
      diasAntesImpuesto: 5,
      gastoRaroVeces: 2.5,
    });
  });
});
