// The funds screens over the real gateway: the accounts list from empty to its first
// balances, the account dialog's checks before anything is sent, the movement dialog's
// pickers, and a transfer voided once from either leg.
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
import { expect, test } from "vitest";

import { ajustesIniciales, type Ajustes } from "../capaDatos/ajustes";
import { formatearDinero } from "../capaDatos/montos";
import { ponerPuenteDePrueba, reenviar, type PuenteDePrueba } from "../capaDatos/puenteDePrueba";
import { consultar, consultarUno } from "../capaDatos/sql";
import { ProveedorApp, usarMarco } from "../armazon/contexto";
import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { crearCuentaBanco } from "./cuentas";
import { describirTesoreria } from "./librosDeTesoreria";
import PantallaBancos from "./PantallaBancos";

const GUARDADO = "Listo, quedó guardado.";
// As a text query sees it: the formatter's no-break spaces read as plain ones.
const colones = (c: number) => formatearDinero(c, "CRC", "es-CR").replace(/\s+/g, " ");

// The section as the shell shows it: its tab follows the navigation.
function Seccion() {
  const { vista } = usarMarco();
  return <PantallaBancos vista={vista} />;
}

function mostrar(vista: "cuentas" | "movimientos" | "categorias", ajustes: Partial<Ajustes> = {}) {
  render(
    <ProveedorApp ajustes={{ ...ajustesIniciales(), ...ajustes }} tienda={false}>
      <Seccion />
    </ProveedorApp>,
  );
  fireEvent.click(
    screen.getByRole("tab", {
      name: { cuentas: "Cuentas", movimientos: "Movimientos", categorias: "Categorías" }[vista],
    }),
  );
}

// The database commands reach the real gateway; `antes` may hold or refuse one.
function puente(pasarela: Pasarela, antes?: Parameters<typeof reenviar>[2]): PuenteDePrueba {
  return ponerPuenteDePrueba({
    ...reenviar(pasarela.puente, ["zelto_consultar", "zelto_ejecutar"], antes),
    zelto_bitacora_anotar: null,
  });
}

const dialogo = () => within(screen.getByRole("dialog"));
const escribir = (campo: HTMLElement, valor: string) => fireEvent.input(campo, { target: { value: valor } });
const elegir = (campo: HTMLElement, valor: string) => fireEvent.change(campo, { target: { value: valor } });
const fila = (texto: string) => screen.getByText(texto).closest("tr")!;

test("una lista que no carga dice por qué, que no se perdió nada, y vuelve a intentar", async () => {
  let fallar = true;
  ponerPuenteDePrueba({
    zelto_bitacora_anotar: null,
    zelto_consultar: () => {
      if (fallar) throw "base_no_abierta";
      return [];
    },
  });
  mostrar("cuentas");
  const aviso = await screen.findByRole("alert");
  expect(aviso.textContent).toContain("Tus datos todavía no están abiertos. Cerrá y abrí la app.");
  expect(aviso.textContent).toContain("No se perdió información.");
  fallar = false;
  fireEvent.click(within(aviso).getByRole("button", { name: "Reintentar" }));
  expect(await screen.findByRole("heading", { name: "Agregá tu primera cuenta" })).toBeTruthy();
});

describirTesoreria("pantallas de bancos", (pasarela) => {
  test("sin cuentas, el diálogo de movimiento solo pide una y no deja guardar", async () => {
    puente(pasarela());
    mostrar("movimientos");
    expect(await screen.findByRole("heading", { name: "Sin movimientos" })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Nuevo movimiento" }));
    expect(await dialogo().findByText("Primero agregá una cuenta en la pestaña Cuentas.")).toBeTruthy();
    expect(dialogo().queryByLabelText("Monto")).toBeNull();
    expect((dialogo().getByRole("button", { name: "Guardar" }) as HTMLButtonElement).disabled).toBe(true);
  });

  test("la primera cuenta: el diálogo marca lo que falta sin mandar nada, y al guardar la lista muestra su saldo", async () => {
    const p = puente(pasarela());
    mostrar("cuentas");
    expect(await screen.findByRole("heading", { name: "Agregá tu primera cuenta" })).toBeTruthy();
    // The empty state's own button opens the same dialog.
    fireEvent.click(screen.getAllByRole("button", { name: "Nueva cuenta" }).at(-1)!);
    const d = dialogo();
    expect(screen.getByRole("dialog").querySelector("h2")!.textContent).toBe("Nueva cuenta");
    expect((d.getByLabelText("Tipo") as HTMLSelectElement).value).toBe("banco");
    expect((d.getByLabelText("Moneda") as HTMLSelectElement).value).toBe("CRC");
    expect((d.getByLabelText("Saldo de hoy") as HTMLInputElement).value).toBe("0,00");
    expect(d.queryByText("Escribí el nombre.")).toBeNull();

    escribir(d.getByLabelText("Saldo de hoy"), "ciento cincuenta");
    fireEvent.click(d.getByRole("button", { name: "Guardar" }));
    expect(await d.findByText("Escribí el nombre.")).toBeTruthy();
    expect(d.getByText("Revisá el monto: tiene que ser un número mayor que cero.")).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);

    escribir(d.getByLabelText("Nombre"), "  Banco Nacional  ");
    escribir(d.getByLabelText("Últimos 4 números"), "48-21x9");
    expect((d.getByLabelText("Últimos 4 números") as HTMLInputElement).value).toBe("4821");
    escribir(d.getByLabelText("Saldo de hoy"), "150.000,00");
    // A date field emptied by hand: the entry would have no date, so nothing is sent.
    fireEvent.input(d.getByLabelText("Fecha del saldo"), { target: { value: "" } });
    fireEvent.click(d.getByRole("button", { name: "Guardar" }));
    expect(await d.findByText("Elegí la fecha del saldo.")).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
    fireEvent.input(d.getByLabelText("Fecha del saldo"), { target: { value: "2025-03-01" } });
    fireEvent.click(d.getByRole("button", { name: "Guardar" }));

    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(await screen.findByText(GUARDADO)).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(1);
    const renglon = await waitFor(() => fila("Banco Nacional"));
    expect(within(renglon).getByText(colones(15_000_000)).className).not.toContain("negativo");
    expect(within(renglon).getByText("Cuenta corriente")).toBeTruthy();
    expect(
      await consultarUno(
        "SELECT ultimos4, saldo_inicial_c, fecha_inicial FROM zelto_cuentas_banco WHERE nombre = 'Banco Nacional'",
      ),
    ).toEqual({ ultimos4: "4821", saldo_inicial_c: 15_000_000, fecha_inicial: "2025-03-01" });
  });

  test("una tarjeta pide lo que se debe y su saldo se ve negativo; editarla no deja cambiar tipo ni moneda", async () => {
    const p = puente(pasarela());
    mostrar("cuentas");
    fireEvent.click((await screen.findAllByRole("button", { name: "Nueva cuenta" }))[0]!);
    const d = dialogo();
    elegir(d.getByLabelText("Tipo"), "tarjeta");
    expect(d.queryByLabelText("Saldo de hoy")).toBeNull();
    escribir(d.getByLabelText("Lo que debés hoy en la tarjeta"), "20000");
    escribir(d.getByLabelText("Nombre"), "Visa");
    // Text that is no amount is said under its field and never saved as no alert; the
    // field emptied is no alert.
    escribir(d.getByLabelText("Avisarme si baja de"), "no sé");
    const alerta = d.getByLabelText("Avisarme si baja de").closest(".campo") as HTMLElement;
    expect(within(alerta).getByRole("alert").textContent).toBe(
      "No entendemos ese monto. Escribilo con dos decimales como mucho, por ejemplo 1\u00a0234,56.",
    );
    fireEvent.click(d.getByRole("button", { name: "Guardar" }));
    expect(screen.getByRole("dialog")).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
    escribir(d.getByLabelText("Avisarme si baja de"), "");
    fireEvent.click(d.getByRole("button", { name: "Guardar" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    const visa = await waitFor(() => fila("Visa"));
    expect(within(visa).getByText(colones(-2_000_000)).className).toContain("negativo");
    expect(await consultarUno("SELECT alerta_minimo_c FROM zelto_cuentas_banco WHERE nombre = 'Visa'")).toEqual({
      alerta_minimo_c: null,
    });

    fireEvent.dblClick(visa);
    const e = dialogo();
    expect(screen.getByRole("dialog").querySelector("h2")!.textContent).toBe("Editar cuenta");
    expect((e.getByLabelText("Tipo") as HTMLSelectElement).disabled).toBe(true);
    expect((e.getByLabelText("Moneda") as HTMLSelectElement).disabled).toBe(true);
    expect(e.queryByLabelText("Lo que debés hoy en la tarjeta")).toBeNull();
    expect(e.queryByLabelText("Fecha del saldo")).toBeNull();
    escribir(e.getByLabelText("Nombre"), "Visa oro");
    escribir(e.getByLabelText("Avisarme si baja de"), "5.000");
    fireEvent.click(e.getByRole("button", { name: "Guardar" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(await screen.findByText("Visa oro")).toBeTruthy();
    expect(
      await consultarUno(
        "SELECT tipo, alerta_minimo_c, saldo_inicial_c FROM zelto_cuentas_banco WHERE nombre = 'Visa oro'",
      ),
    ).toEqual({ tipo: "tarjeta", alerta_minimo_c: 500_000, saldo_inicial_c: 2_000_000 });
  });

  test("un gasto se registra con la primera categoría de gasto y baja el saldo de la cuenta", async () => {
    const p = puente(pasarela());
    mostrar("movimientos");
    fireEvent.click(await screen.findByRole("button", { name: "Nuevo movimiento" }));
    const d = dialogo();
    const cuenta = (await d.findByLabelText("Cuenta")) as HTMLSelectElement;
    // Accounts by name, each with its currency; the first one is chosen.
    expect(Array.from(cuenta.options).map((o) => o.text)).toEqual(["Banco Nacional (CRC)", "Visa oro (CRC)"]);
    const [primeraDeGasto] = await consultar<{ nombre: string }>(
      "SELECT nombre FROM zelto_categorias WHERE activa = 1 AND tipo = 'egreso' ORDER BY nombre COLLATE NOCASE, id LIMIT 1",
    );
    const categoria = d.getByLabelText("Categoría") as HTMLSelectElement;
    expect(categoria.selectedOptions[0]!.text).toBe(primeraDeGasto!.nombre);
    const guardar = d.getByRole("button", { name: "Guardar" }) as HTMLButtonElement;
    expect(guardar.disabled).toBe(true);
    escribir(d.getByLabelText("Monto"), "0");
    expect(guardar.disabled).toBe(true);
    escribir(d.getByLabelText("Monto"), "12.500");
    expect(guardar.disabled).toBe(false);
    fireEvent.input(d.getByLabelText("Fecha"), { target: { value: "" } });
    expect(guardar.disabled).toBe(true);
    expect(d.getByText("Escribí la fecha.")).toBeTruthy();
    fireEvent.input(d.getByLabelText("Fecha"), { target: { value: "31/02/2025" } });
    expect(guardar.disabled).toBe(true);
    expect(d.getByText("Esa fecha no existe. Escribila como día/mes/año.")).toBeTruthy();
    fireEvent.click(guardar);
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
    fireEvent.input(d.getByLabelText("Fecha"), { target: { value: "05/03/2025" } });
    expect(guardar.disabled).toBe(false);
    // Switching to income offers income categories only, and the choice follows.
    elegir(d.getByLabelText("Tipo"), "ingreso");
    const ingresos = await consultar<{ id: string }>(
      "SELECT id FROM zelto_categorias WHERE activa = 1 AND tipo = 'ingreso'",
    );
    expect(
      Array.from(categoria.options)
        .map((o) => o.value)
        .sort(),
    ).toEqual(ingresos.map((c) => c.id).sort());
    elegir(d.getByLabelText("Tipo"), "egreso");
    escribir(d.getByLabelText("Descripción"), "Alquiler de marzo");
    fireEvent.click(guardar);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(1);
    const renglon = await waitFor(() => fila("Alquiler de marzo"));
    expect(within(renglon).getByText(`\u2212${colones(1_250_000)}`).className).toContain("negativo");
    expect(within(renglon).getByText(primeraDeGasto!.nombre)).toBeTruthy();

    fireEvent.click(screen.getByRole("tab", { name: "Cuentas" }));
    const banco = await waitFor(() => fila("Banco Nacional"));
    expect(within(banco).getByText(colones(15_000_000 - 1_250_000))).toBeTruthy();
  });

  test("un traslado solo va a otra cuenta de la misma moneda y se anula una sola vez desde cualquiera de sus patas", async () => {
    await crearCuentaBanco({
      nombre: "Dólares",
      tipo: "ahorro",
      moneda: "USD",
      saldo_inicial_c: 0,
      fecha_inicial: "2025-03-01",
    });
    let soltar: (() => void) | null = null;
    const p = puente(pasarela(), (comando, args) => {
      // The void's batch is held, so a second void meets the first one still running.
      const lote = args.lote as { sql: string }[] | undefined;
      if (comando === "zelto_ejecutar" && lote?.some((s) => s.sql.includes("SET anulado"))) {
        return new Promise<void>((listo) => (soltar = listo));
      }
    });
    mostrar("movimientos");
    fireEvent.click(await screen.findByRole("button", { name: "Nuevo movimiento" }));
    const d = dialogo();
    elegir(await d.findByLabelText("Tipo"), "traslado");
    const desde = d.getByLabelText("Desde la cuenta") as HTMLSelectElement;
    expect(d.queryByLabelText("Categoría")).toBeNull();
    expect(d.queryByLabelText("Referencia")).toBeNull();
    const hacia = () => d.getByLabelText("Hacia la cuenta") as HTMLSelectElement;
    const bancoId = Array.from(desde.options).find((o) => o.text === "Banco Nacional (CRC)")!.value;
    elegir(desde, bancoId);
    expect(Array.from(hacia().options).map((o) => o.text)).toEqual(["Elegí una opción", "Visa oro (CRC)"]);
    escribir(d.getByLabelText("Monto"), "50");
    expect((d.getByRole("button", { name: "Guardar" }) as HTMLButtonElement).disabled).toBe(true);
    elegir(hacia(), Array.from(hacia().options)[1]!.value);
    fireEvent.click(d.getByRole("button", { name: "Guardar" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());

    fireEvent.change(screen.getByLabelText("Tipo"), { target: { value: "traslado" } });
    const descripcion = "Traslado de Banco Nacional a Visa oro";
    await waitFor(() => expect(screen.getAllByText(descripcion)).toHaveLength(2));
    for (const celda of screen.getAllByText("Traslado entre mis cuentas", { selector: "td" }))
      expect(celda).toBeTruthy();
    const antes = (await consultarUno<{ siguiente: number }>(
      "SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento'",
    ))!;

    const [pataA, pataB] = screen.getAllByText(descripcion).map((c) => c.closest("tr")!);
    fireEvent.click(within(pataA!).getByRole("button", { name: "Anular movimiento" }));
    expect(screen.getByRole("dialog").textContent).toContain("El movimiento se anula y sus libros se revierten.");
    fireEvent.click(dialogo().getByRole("button", { name: "Anular movimiento" }));
    await waitFor(() => expect(soltar).not.toBeNull());
    // The other leg while the first void runs: the same transfer, so nothing more is sent.
    fireEvent.click(within(pataB!).getByRole("button", { name: "Anular movimiento" }));
    fireEvent.click(dialogo().getByRole("button", { name: "Anular movimiento" }));
    await act(async () => soltar!());
    expect(await screen.findByText(GUARDADO)).toBeTruthy();
    await waitFor(() => expect(screen.getAllByText("Anulado")).toHaveLength(2));
    expect(screen.queryByRole("button", { name: "Anular movimiento" })).toBeNull();
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(2);
    const despues = (await consultarUno<{ siguiente: number }>(
      "SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento'",
    ))!;
    expect(despues.siguiente).toBe(antes.siguiente + 1);
  });

  test("los filtros vuelven a pedir la lista, y la de un tipo deja fuera los traslados", async () => {
    const [banco] = await consultar<{ id: string }>(
      "SELECT id FROM zelto_cuentas_banco WHERE nombre = 'Banco Nacional'",
    );
    const [dolares] = await consultar<{ id: string }>("SELECT id FROM zelto_cuentas_banco WHERE nombre = 'Dólares'");
    puente(pasarela());
    mostrar("movimientos");
    await screen.findByText("Alquiler de marzo");
    fireEvent.change(screen.getByLabelText("Tipo"), { target: { value: "egreso" } });
    // The list of one kind comes in place of the whole one, never both at once.
    await screen.findByText("Alquiler de marzo");
    expect(screen.queryByText("Traslado de Banco Nacional a Visa oro")).toBeNull();
    fireEvent.change(screen.getByLabelText("Cuenta"), { target: { value: dolares!.id } });
    expect(await screen.findByRole("heading", { name: "Sin movimientos" })).toBeTruthy();
    fireEvent.change(screen.getByLabelText("Cuenta"), { target: { value: banco!.id } });
    fireEvent.input(screen.getByLabelText("Desde"), { target: { value: "2099-01-01" } });
    expect(await screen.findByRole("heading", { name: "Sin movimientos" })).toBeTruthy();
  });

  test("una fecha del filtro que no existe, o un hasta antes del desde, lo dice bajo el campo y no deja la lista entera", async () => {
    puente(pasarela());
    mostrar("movimientos");
    await screen.findByText("Alquiler de marzo");
    const CORREGIR = "Las cifras vuelven cuando corrijás lo que está marcado arriba.";
    const bajo = (rotulo: string) => screen.getByLabelText(rotulo).closest(".campo")!.querySelector(".error-campo");
    fireEvent.input(screen.getByLabelText("Desde"), { target: { value: "31/11/2026" } });
    expect(bajo("Desde")?.textContent).toBe("Esa fecha no existe. Escribila como día/mes/año.");
    expect(screen.queryByText("Alquiler de marzo")).toBeNull();
    expect(screen.getByText(CORREGIR)).toBeTruthy();
    // Emptied, the start sets no limit again.
    fireEvent.input(screen.getByLabelText("Desde"), { target: { value: "" } });
    await screen.findByText("Alquiler de marzo");
    fireEvent.input(screen.getByLabelText("Desde"), { target: { value: "01/12/2099" } });
    fireEvent.input(screen.getByLabelText("Hasta"), { target: { value: "01/01/2099" } });
    expect(bajo("Hasta")?.textContent).toBe("La fecha final tiene que ser igual o posterior a la inicial.");
    expect(screen.getByText(CORREGIR)).toBeTruthy();
  });
});

describirTesoreria("pantalla de categorías", (pasarela) => {
  test("una categoría nueva lleva su cuenta; renombrarla no cambia la cuenta; las del sistema no se archivan", async () => {
    puente(pasarela());
    mostrar("categorias");
    const otros = await waitFor(() => fila("Otros gastos"));
    expect(within(otros).queryByRole("button", { name: "Archivar" })).toBeNull();

    fireEvent.click(screen.getByRole("button", { name: "Nueva categoría" }));
    const d = dialogo();
    expect(d.getByText("La app le crea su propia cuenta en los libros.")).toBeTruthy();
    const guardar = d.getByRole("button", { name: "Guardar" }) as HTMLButtonElement;
    escribir(d.getByLabelText("Nombre"), "   ");
    expect(guardar.disabled).toBe(true);
    escribir(d.getByLabelText("Nombre"), "Transporte");
    fireEvent.click(guardar);
    const transporte = await waitFor(() => fila("Transporte"));
    expect(within(transporte).getByText("Gasto").className).toContain("ambar");
    expect(within(transporte).getByText("5.4.03 · Transporte")).toBeTruthy();

    fireEvent.click(within(transporte).getByRole("button", { name: "Cambiar nombre" }));
    escribir(dialogo().getByLabelText("Nombre"), "Taxis");
    fireEvent.click(dialogo().getByRole("button", { name: "Guardar" }));
    const taxis = await waitFor(() => fila("Taxis"));
    expect(within(taxis).getByText("5.4.03 · Transporte")).toBeTruthy();

    fireEvent.click(within(taxis).getByRole("button", { name: "Archivar" }));
    await waitFor(() => expect(screen.queryByText("Taxis")).toBeNull());
  });
});
