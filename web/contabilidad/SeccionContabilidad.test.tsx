// The accounting section with the books in the real gateway: the manual-entry dialog
// counts every line with an amount and saves nothing while one lacks its account or a
// side is no amount or below zero, offers "Mayorizar" only for what the engine posts, a draft opened
// again to complete it, a draft posted and an entry reversed from the journal, the entry opened, the opening balances starting from what is saved,
// the chart's deactivation and one account's ledger.
import { act, configure, fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
import { expect, test, vi } from "vitest";

import { ProveedorApp, usarMarco } from "../armazon/contexto";
import { ajustesIniciales } from "../capaDatos/ajustes";
import { avisarCambio } from "../capaDatos/cambio";
import { formatearDinero } from "../capaDatos/montos";
import { ponerPuente } from "../capaDatos/puente";
import { consultar, ejecutarLote, type Sentencia } from "../capaDatos/sql";
import { armarAsiento } from "../motorContable/asientos";
import { accionesDe, confirmarPregunta, pulsarAccion, sinLugar } from "../armazon/kit/listaDePrueba";
import { asiento, describirLibros, L, mayorizar } from "../motorContable/librosDePrueba";
import { crearCuentaBanco } from "../tesoreria/cuentas";
import { guardarAsientoManual } from "./diario";
import SeccionContabilidad from "./SeccionContabilidad";

configure({ asyncUtilTimeout: 10_000 });

function ConNavegacion() {
  const { vista } = usarMarco();
  return <SeccionContabilidad vista={vista} />;
}

function mostrar() {
  return render(
    <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
      <ConNavegacion />
    </ProveedorApp>,
  );
}

const boton = (nombre: string | RegExp, en: HTMLElement = document.body) =>
  within(en).getByRole("button", { name: nombre }) as HTMLButtonElement;
const dialogo = () => screen.getByRole("dialog");
const renglones = () => Array.from(dialogo().querySelectorAll("tbody tr")) as HTMLElement[];

function elegirCuenta(renglon: HTMLElement, texto: string) {
  const select = within(renglon).getByLabelText("Cuenta") as HTMLSelectElement;
  const opcion = Array.from(select.options).find((o) => o.textContent === texto)!;
  fireEvent.change(select, { target: { value: opcion.value } });
}
const lado = (renglon: HTMLElement, cual: "Debe" | "Haber", valor: string) =>
  fireEvent.input(within(renglon).getByLabelText(cual), { target: { value: valor } });

const filaDe = (texto: string) => screen.getByText(texto).closest("tr") as HTMLElement;

// A balanced draft of ₡50 between two accounts, for the cases about what a draft's row offers.
const borradorCuadrado = (descripcion: string, fecha = "2025-03-10") =>
  guardarAsientoManual({
    fecha,
    descripcion,
    moneda: "CRC",
    lineas: [L(5000, 0, "cc-1.2.01"), L(0, 5000, "cc-2.2.01")],
    mayorizar: false,
  });

describirLibros("sección Contabilidad", () => {
  test("el diálogo manual: pie y botones con los renglones que se mandan; borrador, mayorizar y revertir desde el diario", async () => {
    mostrar();
    await screen.findByText("Todavía no hay asientos");
    fireEvent.click(boton("Nuevo asiento"));
    await waitFor(() => expect(within(renglones()[0]!).getAllByRole("option").length).toBeGreaterThan(10));
    const [uno, dos] = renglones();

    // An amount without an account counts in the totals and says what it lacks under
    // its account; neither the draft nor the posting goes until it is chosen.
    elegirCuenta(uno!, "1.2.01 · Propiedad, planta y equipo");
    lado(uno!, "Debe", "100");
    lado(dos!, "Haber", "100");
    const pie = dialogo().querySelector("tfoot") as HTMLElement;
    expect(pie.textContent).toMatch(/Diferencia: ₡\s?0,00/);
    expect(pie.textContent).toMatch(/₡\s?100,00.*₡\s?100,00/);
    const cuentaDos = within(dos!).getByLabelText("Cuenta").closest(".campo") as HTMLElement;
    expect(within(cuentaDos).getByRole("alert").textContent).toBe("Elegí la cuenta.");
    expect(within(uno!).queryByText("Elegí la cuenta.")).toBeNull();
    expect(boton("Mayorizar", dialogo()).disabled).toBe(true);
    expect(boton("Guardar borrador", dialogo()).disabled).toBe(true);
    expect(screen.queryByText("El debe y el haber tienen que ser iguales para mayorizar.")).toBeNull();

    elegirCuenta(dos!, "2.2.01 · Préstamos bancarios a largo plazo");
    expect(within(dialogo()).queryByText("Elegí la cuenta.")).toBeNull();
    expect(pie.textContent).toMatch(/Diferencia: ₡\s?0,00/);
    expect(boton("Mayorizar", dialogo()).disabled).toBe(false);
    expect(boton("Guardar borrador", dialogo()).disabled).toBe(false);
    // A side that is no amount says so under itself and is not taken as zero.
    lado(uno!, "Debe", "1OO");
    expect(within(uno!).getByRole("alert").textContent!.replace(/\s/g, " ")).toBe(
      "No entendemos ese monto. Escribilo con dos decimales como mucho, por ejemplo 1 234,56.",
    );
    expect(boton("Mayorizar", dialogo()).disabled).toBe(true);
    expect(boton("Guardar borrador", dialogo()).disabled).toBe(true);
    // A side below zero, which the books never take, is said under itself too.
    lado(uno!, "Debe", "-100");
    expect(within(uno!).getByRole("alert").textContent).toBe("El monto no puede ser negativo.");
    expect(boton("Mayorizar", dialogo()).disabled).toBe(true);
    expect(boton("Guardar borrador", dialogo()).disabled).toBe(true);
    lado(uno!, "Debe", "100");
    expect(boton("Mayorizar", dialogo()).disabled).toBe(false);
    // Without a real day neither button saves anything.
    const fecha = within(dialogo()).getByLabelText("Fecha") as HTMLInputElement;
    const hoy = fecha.value;
    for (const escrita of ["", "30/02/2026"]) {
      fireEvent.input(fecha, { target: { value: escrita } });
      expect(boton("Mayorizar", dialogo()).disabled, escrita).toBe(true);
      expect(boton("Guardar borrador", dialogo()).disabled, escrita).toBe(true);
    }
    fireEvent.input(fecha, { target: { value: hoy } });
    expect(boton("Mayorizar", dialogo()).disabled).toBe(false);
    lado(dos!, "Haber", "90");
    expect(boton("Mayorizar", dialogo()).disabled).toBe(true);
    expect(screen.getByText("El debe y el haber tienen que ser iguales para mayorizar.")).toBeTruthy();

    // A value on one side clears the other side of the line.
    lado(dos!, "Debe", "5");
    expect((within(dos!).getByLabelText("Haber") as HTMLInputElement).value).toBe("");
    lado(dos!, "Haber", "100");
    expect((within(dos!).getByLabelText("Debe") as HTMLInputElement).value).toBe("");

    expect(boton("Eliminar", uno!).disabled).toBe(true);
    fireEvent.click(boton("Agregar renglón", dialogo()));
    expect(renglones()).toHaveLength(3);
    fireEvent.click(boton("Eliminar", renglones()[2]!));
    expect(renglones()).toHaveLength(2);

    fireEvent.input(screen.getByLabelText("Descripción"), { target: { value: "  Compra de equipo  " } });
    fireEvent.click(boton("Guardar borrador", dialogo()));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    await screen.findByText("Compra de equipo");
    expect(within(filaDe("Compra de equipo")).getByText("Borrador")).toBeTruthy();
    expect(within(filaDe("Compra de equipo")).getByText("Asientos manuales")).toBeTruthy();

    fireEvent.click(boton("Mayorizar", filaDe("Compra de equipo")));
    await waitFor(() => expect(within(filaDe("Compra de equipo")).getByText("Mayorizado")).toBeTruthy());

    fireEvent.click(boton("Revertir", filaDe("Compra de equipo")));
    const confirmar = boton("Revertir", dialogo());
    const motivo = within(dialogo()).getByRole("textbox");
    fireEvent.input(motivo, { target: { value: " no " } });
    expect(confirmar.disabled).toBe(true);
    fireEvent.input(motivo, { target: { value: "Se cargó mal" } });
    fireEvent.click(boton("Revertir", dialogo()));
    await screen.findByText("Se cargó mal");
    expect(within(filaDe("Se cargó mal")).getByText("Reversiones")).toBeTruthy();
    await waitFor(() => expect(within(filaDe("Compra de equipo")).getByText("Revertido")).toBeTruthy());
    expect(within(filaDe("Compra de equipo")).queryByRole("button", { name: "Revertir" })).toBeNull();
  });

  test("un borrador vuelve a abrirse para completarlo: lo que guardó, lo que le faltaba y Mayorizar sobre el mismo asiento", async () => {
    const id = await guardarAsientoManual({
      fecha: "2025-03-10",
      descripcion: "Alquiler de marzo",
      moneda: "CRC",
      lineas: [L(1_000_000, 0, "cc-5.2.03", "local"), L(0, 600_000, "cc-1.1.01")],
      mayorizar: false,
    });
    mostrar();
    fireEvent.click(boton("Editar", await waitFor(() => filaDe("Alquiler de marzo"))));
    const d = await screen.findByRole("dialog");
    expect(within(d).getByRole("heading").textContent).toMatch(/^Editar asiento #\d+$/);
    expect((within(d).getByLabelText("Fecha") as HTMLInputElement).value).toBe("10/03/2025");
    expect((within(d).getByLabelText("Descripción") as HTMLInputElement).value).toBe("Alquiler de marzo");
    await waitFor(() => expect(renglones()).toHaveLength(2));
    await waitFor(() => expect(within(renglones()[0]!).getAllByRole("option").length).toBeGreaterThan(10));
    const [uno, dos] = renglones();
    const cuenta = (r: HTMLElement) => {
      const select = within(r).getByLabelText("Cuenta") as HTMLSelectElement;
      return select.selectedOptions[0]!.textContent;
    };
    const valor = (r: HTMLElement, cual: string) =>
      (within(r).getByLabelText(cual) as HTMLInputElement).value.replace(/\s/g, " ");
    expect([cuenta(uno!), valor(uno!, "Detalle"), valor(uno!, "Debe"), valor(uno!, "Haber")]).toEqual([
      "5.2.03 · Alquileres",
      "local",
      "10 000,00",
      "",
    ]);
    expect([cuenta(dos!), valor(dos!, "Haber")]).toEqual(["1.1.01 · Efectivo y equivalentes de efectivo", "6 000,00"]);
    expect(boton("Mayorizar", d).disabled).toBe(true);

    // The missing 4 000,00 on a line still without its account.
    fireEvent.click(boton("Agregar renglón", d));
    const tres = renglones()[2]!;
    lado(tres, "Haber", "4.000");
    expect(within(tres).getByText("Elegí la cuenta.")).toBeTruthy();
    expect(boton("Mayorizar", d).disabled).toBe(true);
    expect(boton("Guardar borrador", d).disabled).toBe(true);
    elegirCuenta(tres, "1.1.02 · Bancos");
    fireEvent.click(boton("Mayorizar", d));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    await waitFor(() => expect(within(filaDe("Alquiler de marzo")).getByText("Mayorizado")).toBeTruthy());
    expect(await consultar("SELECT estado FROM zelto_asientos WHERE descripcion = 'Alquiler de marzo'")).toEqual([
      { estado: "mayorizado" },
    ]);
    expect(
      await consultar(
        "SELECT cuenta_id, debe_c, haber_c FROM zelto_asiento_lineas WHERE asiento_id = ?1 ORDER BY orden",
        [id],
      ),
    ).toEqual([
      { cuenta_id: "cc-5.2.03", debe_c: 1_000_000, haber_c: 0 },
      { cuenta_id: "cc-1.1.01", debe_c: 0, haber_c: 600_000 },
      { cuenta_id: "cc-1.1.02", debe_c: 0, haber_c: 400_000 },
    ]);
    expect(accionesDe(filaDe("Alquiler de marzo"))).not.toContain("Editar");
  });

  test("un borrador que otra acción eliminó mientras se editaba no se guarda: el diálogo lo dice y se queda con lo escrito", async () => {
    const id = await borradorCuadrado("Borrador que se va", "2025-03-11");
    mostrar();
    fireEvent.click(boton("Editar", await waitFor(() => filaDe("Borrador que se va"))));
    const d = await screen.findByRole("dialog");
    await waitFor(() => expect(renglones()).toHaveLength(2));
    await waitFor(() =>
      expect((within(renglones()[0]!).getByLabelText("Debe") as HTMLInputElement).value).not.toBe(""),
    );
    await ejecutarLote([{ sql: "DELETE FROM zelto_asientos WHERE id = ?1", params: [id] }]);
    fireEvent.input(within(d).getByLabelText("Descripción"), { target: { value: "Cambiada" } });
    fireEvent.click(boton("Guardar borrador", d));
    expect(await screen.findByText(/Eso ya cambió mientras tanto/)).toBeTruthy();
    expect(screen.getByRole("dialog")).toBe(d);
    expect((within(d).getByLabelText("Descripción") as HTMLInputElement).value).toBe("Cambiada");
    expect(
      await consultar("SELECT id FROM zelto_asientos WHERE descripcion IN ('Cambiada', 'Borrador que se va')"),
    ).toEqual([]);
  });

  test("con poco lugar, el borrador deja Ver a la vista y mayoriza desde «Más», que espera a verlo mayorizado", async () => {
    await borradorCuadrado("Borrador angosto");
    sinLugar();
    try {
      mostrar();
      const fila = await waitFor(() => filaDe("Borrador angosto"));
      expect(
        within(fila)
          .getAllByRole("button")
          .map((b) => b.getAttribute("aria-label") ?? b.textContent),
      ).toEqual(["Ver o imprimir", "Más"]);
      expect(accionesDe(fila)).toEqual(["Ver o imprimir", "Editar", "Mayorizar", "Eliminar"]);
      pulsarAccion(fila, "Mayorizar");
      expect(boton("Más", fila).disabled).toBe(true);
      await waitFor(() => expect(within(filaDe("Borrador angosto")).getByText("Mayorizado")).toBeTruthy());
      expect(accionesDe(filaDe("Borrador angosto"))).toEqual(["Ver o imprimir", "Revertir"]);
    } finally {
      vi.restoreAllMocks();
    }
  });

  test("eliminar un borrador pregunta antes, con su descripción, y solo entonces lo borra", async () => {
    await borradorCuadrado("Borrador de más");
    mostrar();
    pulsarAccion(await waitFor(() => filaDe("Borrador de más")), "Eliminar");
    expect(dialogo().querySelector("h2")!.textContent).toBe("Eliminar el borrador");
    fireEvent.click(boton("Cancelar", dialogo()));
    expect(await consultar("SELECT id FROM zelto_asientos WHERE descripcion = 'Borrador de más'")).toHaveLength(1);
    pulsarAccion(filaDe("Borrador de más"), "Eliminar");
    confirmarPregunta("«Borrador de más» se borra con sus renglones y no se puede recuperar.");
    await waitFor(() => expect(screen.queryByText("Borrador de más")).toBeNull());
    expect(await consultar("SELECT id FROM zelto_asientos WHERE descripcion = 'Borrador de más'")).toEqual([]);
  });

  test("un asiento se abre con doble clic: número, fecha y descripción, y un lado en cero queda vacío", async () => {
    await mayorizar([L(250000, 0, "cc-1.1.05", "mercadería"), L(0, 250000, "cc-2.1.02")], {
      descripcion: "Compra a crédito",
      fecha: "2025-03-04",
    });
    mostrar();
    fireEvent.dblClick(await screen.findByText("Compra a crédito"));
    const d = await screen.findByRole("dialog");
    expect(within(d).getByRole("heading").textContent).toMatch(/^Asiento #\d+$/);
    expect(within(d).getByText(/· Compra a crédito$/)).toBeTruthy();
    const filas = await waitFor(() => {
      const f = Array.from(d.querySelectorAll("tbody tr")).map((tr) =>
        Array.from(tr.querySelectorAll("td")).map((td) => td.textContent),
      );
      expect(f).toHaveLength(2);
      return f;
    });
    expect(filas[0]![0]).toBe("1.1.05 · Inventarios");
    expect(filas[0]![1]).toBe("mercadería");
    expect(filas[0]![3]).toBe("");
    expect(filas[1]![2]).toBe("");
    expect(filas[1]![3]).toBe(formatearDinero(250000, "CRC"));
  });

  test("saldo inicial: la página parte de lo guardado, avisa qué reemplaza y conserva lo que no se tocó", async () => {
    mostrar();
    fireEvent.click(screen.getByRole("tab", { name: "Saldo inicial" }));
    const campo = async (texto: string) => (await screen.findByLabelText(texto)) as HTMLInputElement;
    fireEvent.input(await campo("1.2.01 · Propiedad, planta y equipo"), { target: { value: "1.000,00" } });
    fireEvent.input(await campo("2.2.01 · Préstamos bancarios a largo plazo"), { target: { value: "3.000,001" } });
    // A balance it cannot read exactly, or no real day, holds the button.
    expect(
      screen.getByText("No entendemos ese monto. Escribilo con dos decimales como mucho, por ejemplo 1 234,56."),
    ).toBeTruthy();
    expect(boton("Guardar saldo inicial").disabled).toBe(true);
    fireEvent.input(await campo("2.2.01 · Préstamos bancarios a largo plazo"), { target: { value: "300" } });
    const fecha = await campo("Fecha");
    const hoy = fecha.value;
    fireEvent.input(fecha, { target: { value: "31/04/2026" } });
    expect(boton("Guardar saldo inicial").disabled).toBe(true);
    fireEvent.input(fecha, { target: { value: hoy } });
    fireEvent.click(boton("Guardar saldo inicial"));
    await screen.findByText(/Ya guardaste un saldo inicial/);
    expect((await campo("1.2.01 · Propiedad, planta y equipo")).value).toBe("1\u00a0000,00");
    expect((await campo("2.2.01 · Préstamos bancarios a largo plazo")).value).toBe("300,00");

    fireEvent.input(await campo("1.2.01 · Propiedad, planta y equipo"), { target: { value: "1200" } });
    fireEvent.click(boton("Guardar saldo inicial"));
    await waitFor(async () =>
      expect(
        await consultar("SELECT origen, estado FROM zelto_asientos WHERE origen LIKE 'saldo_inicial%' ORDER BY numero"),
      ).toHaveLength(3),
    );
    const vigente = await consultar<{ cuenta_id: string; debe_c: number; haber_c: number; detalle: string | null }>(
      "SELECT l.cuenta_id, l.debe_c, l.haber_c, l.detalle FROM zelto_asiento_lineas l JOIN zelto_asientos a ON a.id = l.asiento_id " +
        "WHERE a.origen = 'saldo_inicial' AND a.estado = 'mayorizado' ORDER BY l.orden",
    );
    expect(vigente).toEqual([
      { cuenta_id: "cc-1.2.01", debe_c: 120000, haber_c: 0, detalle: null },
      { cuenta_id: "cc-2.2.01", debe_c: 0, haber_c: 30000, detalle: null },
      { cuenta_id: "cc-3.1", debe_c: 0, haber_c: 90000, detalle: "Contrapartida" },
    ]);
  });

  test("plan de cuentas: las protegidas no ofrecen botón; desactivar, ver inactivas y reactivar", async () => {
    mostrar();
    fireEvent.click(screen.getByRole("tab", { name: "Plan de cuentas" }));
    await screen.findByText("Activos corrientes");
    expect(within(filaDe("Capital social")).queryByRole("button")).toBeNull();
    expect(within(filaDe("Capital social")).getByText("Cuenta protegida")).toBeTruthy();
    expect(within(filaDe("Activos")).queryByRole("button")).toBeNull();

    fireEvent.click(boton("Desactivar", filaDe("Depreciación")));
    await waitFor(() => expect(screen.queryByText("Depreciación")).toBeNull());
    fireEvent.click(screen.getByLabelText("Mostrar inactivas"));
    fireEvent.click(boton("Reactivar", await waitFor(() => filaDe("Depreciación"))));
    await waitFor(() => expect(boton("Desactivar", filaDe("Depreciación"))).toBeTruthy());
    const sangria = (codigo: string) => (screen.getByText(codigo) as HTMLElement).style.paddingLeft;
    expect([sangria("5"), sangria("5.2"), sangria("5.2.10")]).toEqual(["0px", "14px", "28px"]);
  });

  test("libro mayor: sin cuenta pide elegir una; con cuenta, sus movimientos y el saldo", async () => {
    await mayorizar([L(50000, 0, "cc-1.1.04"), L(0, 50000, "cc-4.2.03")], { descripcion: "Pagaré recibido" });
    await mayorizar([L(0, 20000, "cc-1.1.04"), L(20000, 0, "cc-1.1.06")], { descripcion: "Pagaré cobrado" });
    mostrar();
    fireEvent.click(screen.getByRole("tab", { name: "Libro mayor" }));
    await screen.findByText("Elegí una cuenta para ver sus movimientos.");
    const select = (await screen.findByLabelText("Cuenta")) as HTMLSelectElement;
    fireEvent.change(select, { target: { value: "cc-1.1.04" } });
    await screen.findByText("Pagaré cobrado");
    const saldos = Array.from(document.querySelectorAll("tbody tr")).map(
      (tr) => tr.querySelector("td:last-child")!.textContent,
    );
    expect(saldos).toEqual([formatearDinero(50000, "CRC"), formatearDinero(30000, "CRC")]);
  });
});

describirLibros("libro mayor en más de una moneda", () => {
  const dolares = (c: number) => formatearDinero(c, "USD");
  const llano = (t: string) => t.replace(/\s+/g, " ");
  const nota = () => {
    const n = document.querySelector(".otras-monedas");
    return n && Array.from(n.querySelectorAll("strong, li"), (e) => e.textContent!.replace(/\s+/g, " ").trim());
  };
  // ₡800.00 in colones and $25.00 in dollars on the account, each in an entry of its own.
  const enDosMonedas = async (cuenta: string, que: string) => {
    await mayorizar([L(80_000, 0, cuenta), L(0, 80_000, "cc-4.2.03")], { descripcion: `${que} en colones` });
    await mayorizar([L(2_500, 0, cuenta), L(0, 2_500, "cc-4.2.03")], {
      moneda: "USD",
      descripcion: `${que} en dólares`,
    });
  };
  const saldos = () =>
    Array.from(
      document.querySelectorAll(".lista-tabla tbody tr"),
      (tr) => tr.querySelector("td:last-child")!.textContent,
    );

  test("una cuenta de banco en dólares muestra su mayor en dólares, y se puede ver en la principal", async () => {
    const id = await crearCuentaBanco({
      nombre: "Banco en dólares",
      tipo: "banco",
      moneda: "USD",
      saldo_inicial_c: 150_000,
      fecha_inicial: "2025-03-01",
    });
    const [{ cuenta_contable_id: libro }] = (await consultar<{ cuenta_contable_id: string }>(
      "SELECT cuenta_contable_id FROM zelto_cuentas_banco WHERE id = ?1",
      [id],
    )) as [{ cuenta_contable_id: string }];
    await mayorizar([L(0, 50_000, libro), L(50_000, 0, "cc-5.2.03")], {
      moneda: "USD",
      descripcion: "Alquiler en dólares",
    });
    mostrar();
    fireEvent.click(screen.getByRole("tab", { name: "Libro mayor" }));
    fireEvent.change(await screen.findByLabelText("Cuenta"), { target: { value: libro } });
    await screen.findByText("Alquiler en dólares");
    expect((screen.getByLabelText("Moneda") as HTMLSelectElement).value).toBe("USD");
    expect(saldos()).toEqual([dolares(150_000), dolares(100_000)]);
    // Nothing of it in colones: nothing said left out.
    expect(nota()).toBeNull();
    fireEvent.change(screen.getByLabelText("Moneda"), { target: { value: "CRC" } });
    expect(
      await screen.findByRole("heading", { name: "Esta cuenta todavía no tiene movimientos en CRC." }),
    ).toBeTruthy();
    expect(nota()).toEqual([
      "Aquí solo se suma lo que está en CRC",
      llano(`En USD, esta cuenta tiene un saldo de ${dolares(100_000)}. Ver en USD`),
    ]);
    fireEvent.click(screen.getByRole("button", { name: "Ver en USD" }));
    await screen.findByText("Alquiler en dólares");
    expect((screen.getByLabelText("Moneda") as HTMLSelectElement).value).toBe("USD");
  });

  test("el diario ofrece cada moneda de los libros y muestra los asientos de la elegida", async () => {
    await enDosMonedas("cc-1.1.06", "Venta");
    mostrar();
    await screen.findByText("Venta en colones");
    expect(screen.queryByText("Venta en dólares")).toBeNull();
    const moneda = screen.getByLabelText("Moneda") as HTMLSelectElement;
    await waitFor(() => expect(Array.from(moneda.options, (o) => o.value)).toEqual(["CRC", "USD"]));
    fireEvent.change(moneda, { target: { value: "USD" } });
    await screen.findByText("Venta en dólares");
    expect(screen.queryByText("Venta en colones")).toBeNull();
    expect(llano(filaDe("Venta en dólares").textContent!)).toContain(llano(dolares(2_500)));
  });

  test("otra cuenta abre en la principal y dice cuánto tiene en cada otra moneda", async () => {
    await enDosMonedas("cc-1.1.04", "Pagaré");
    mostrar();
    fireEvent.click(screen.getByRole("tab", { name: "Libro mayor" }));
    fireEvent.change(await screen.findByLabelText("Cuenta"), { target: { value: "cc-1.1.04" } });
    await screen.findByText("Pagaré en colones");
    expect(screen.queryByText("Pagaré en dólares")).toBeNull();
    expect(nota()).toEqual([
      "Aquí solo se suma lo que está en CRC",
      llano(`En USD, esta cuenta tiene un saldo de ${dolares(2_500)}. Ver en USD`),
    ]);
    fireEvent.click(screen.getByRole("button", { name: "Ver en USD" }));
    await screen.findByText("Pagaré en dólares");
    expect(screen.queryByText("Pagaré en colones")).toBeNull();
    expect(nota()![1]).toBe(
      llano(`En CRC, esta cuenta tiene un saldo de ${formatearDinero(80_000, "CRC")}. Ver en CRC`),
    );
    // Another account opens in its own default again.
    fireEvent.change(screen.getByLabelText("Cuenta"), { target: { value: "cc-4.2.03" } });
    await waitFor(() => expect((screen.getByLabelText("Moneda") as HTMLSelectElement).value).toBe("CRC"));
  });
});

describirLibros("libro mayor de cuentas concurridas", (pasarela) => {
  // 250 lines in each of two accounts, more than the ledger reads first.
  async function dosCuentasConcurridas() {
    const lote: Sentencia[] = [];
    for (let i = 1; i <= 250; i++) {
      for (const [cuenta, nombre] of [
        ["cc-1.1.04", "Documento"],
        ["cc-1.1.06", "Anticipo"],
      ] as const) {
        lote.push(
          ...armarAsiento(asiento([L(100, 0, cuenta), L(0, 100, "cc-4.2.03")], { descripcion: `${nombre} ${i}` }))
            .sentencias,
        );
      }
    }
    await ejecutarLote(lote);
  }
  const cargaDeLaLista = () => document.querySelector(".cargando:not(.faltan-filas)");

  test("entre una cuenta y otra se ve la carga, nunca las líneas de la anterior", async () => {
    await dosCuentasConcurridas();
    // The real gateway, with the first lines of the second account held back until let go.
    let soltar = () => {};
    const retenida = new Promise<void>((r) => (soltar = r));
    const real = pasarela();
    ponerPuente({
      ...real.puente,
      invocar: async (comando, args) => {
        const sql = String((args as { sql?: unknown }).sql ?? "");
        const params = (args as { params?: unknown[] }).params ?? [];
        if (sql.includes("FROM zelto_asiento_lineas l") && sql.includes("LIMIT") && params[0] === "cc-1.1.06")
          await retenida;
        return real.invocar(comando, args);
      },
    });
    mostrar();
    fireEvent.click(screen.getByRole("tab", { name: "Libro mayor" }));
    const select = (await screen.findByLabelText("Cuenta")) as HTMLSelectElement;
    fireEvent.change(select, { target: { value: "cc-1.1.04" } });
    await screen.findByText("Documento 1");
    await waitFor(() => expect(document.querySelector(".cargando")).toBeNull());

    fireEvent.change(select, { target: { value: "cc-1.1.06" } });
    await waitFor(() => expect(cargaDeLaLista()).not.toBeNull());
    expect(screen.queryByText("Documento 1")).toBeNull();
    expect(document.querySelectorAll("tbody tr")).toHaveLength(0);
    // Nor does any change elsewhere, which reads the ledger again, bring them back.
    act(() => avisarCambio());
    await new Promise((r) => setTimeout(r, 50));
    expect(screen.queryByText(/^Documento /)).toBeNull();
    soltar();
    await screen.findByText("Anticipo 1");
    expect(screen.queryByText(/^Documento /)).toBeNull();

    // Back to the first account: its loading state again, then its own lines.
    fireEvent.change(select, { target: { value: "cc-1.1.04" } });
    expect(screen.queryByText(/^Anticipo /)).toBeNull();
    await screen.findByText("Documento 1");
  });

  test("otra cuenta elegida muestra sus primeras líneas mientras llega su mayor entero, no las de la anterior", async () => {
    await dosCuentasConcurridas();
    // The real gateway, with the whole ledger of the second account held back until let go.
    let soltar = () => {};
    const retenida = new Promise<void>((r) => (soltar = r));
    const real = pasarela();
    ponerPuente({
      ...real.puente,
      invocar: async (comando, args) => {
        const sql = String((args as { sql?: unknown }).sql ?? "");
        const params = (args as { params?: unknown[] }).params ?? [];
        if (sql.includes("FROM zelto_asiento_lineas l") && !sql.includes("LIMIT") && params[0] === "cc-1.1.06")
          await retenida;
        return real.invocar(comando, args);
      },
    });
    mostrar();
    fireEvent.click(screen.getByRole("tab", { name: "Libro mayor" }));
    const select = (await screen.findByLabelText("Cuenta")) as HTMLSelectElement;
    fireEvent.change(select, { target: { value: "cc-1.1.04" } });
    await screen.findByText("Documento 1");
    await waitFor(() => expect(document.querySelector(".cargando")).toBeNull());

    fireEvent.change(select, { target: { value: "cc-1.1.06" } });
    await screen.findByText("Anticipo 1");
    expect(screen.queryByText("Documento 1")).toBeNull();
    expect(document.querySelector(".cargando")).not.toBeNull();
    soltar();
    await waitFor(() => expect(document.querySelector(".cargando")).toBeNull());
    expect(screen.getByText("Anticipo 1")).toBeTruthy();
  });
});

describirLibros("plan de cuentas con cuentas en uso", () => {
  test.each([
    [
      "una madre con subcuentas activas",
      "Activos corrientes",
      "Esa cuenta tiene subcuentas activas: desactivalas primero.",
    ],
    [
      "la cuenta de una categoría activa",
      "Seguros",
      "Esa cuenta la usa una cuenta de banco o una categoría activa: desactivá esa primero.",
    ],
    [
      "una cuenta con saldo",
      "Documentos por cobrar",
      "Esa cuenta tiene saldo: pasalo a otra cuenta con un asiento antes de desactivarla.",
    ],
  ])("plan de cuentas: %s no se desactiva y la pantalla dice por qué", async (_, nombre, texto) => {
    await mayorizar([L(50000, 0, "cc-1.1.04"), L(0, 50000, "cc-4.2.03")]);
    mostrar();
    fireEvent.click(screen.getByRole("tab", { name: "Plan de cuentas" }));
    await screen.findByText("Activos corrientes");
    fireEvent.click(boton("Desactivar", filaDe(nombre)));
    expect(await screen.findByText(texto)).toBeTruthy();
    expect(boton("Desactivar", filaDe(nombre))).toBeTruthy();
    expect(await consultar("SELECT activa FROM zelto_cuentas_contables WHERE nombre = ?1", [nombre])).toEqual([
      { activa: 1 },
    ]);
  });
});

describirLibros("el diario con más asientos de los que muestra", () => {
  test("dice que muestra los 300 más nuevos y dónde están los demás, solo cuando hay más", async () => {
    const nota =
      "Se muestran los 300 asientos más recientes. Los anteriores están en el Libro mayor (pestaña de arriba) y en Reportes.";
    const lote = (n: number, desde: number) =>
      Array.from({ length: n }, (_, i) =>
        armarAsiento(asiento([L(100 + desde + i, 0), L(0, 100 + desde + i)], { fecha: "2025-06-02" })),
      ).flatMap((a) => a.sentencias);
    await ejecutarLote(lote(300, 0));
    const { unmount } = mostrar();
    await waitFor(() =>
      expect(document.querySelectorAll(".tabla tbody tr:not([data-relleno])").length).toBeGreaterThan(0),
    );
    expect(screen.queryByText(nota)).toBeNull();
    unmount();

    await ejecutarLote(lote(1, 300));
    mostrar();
    expect(await screen.findByText(nota)).toBeTruthy();
  });
});
