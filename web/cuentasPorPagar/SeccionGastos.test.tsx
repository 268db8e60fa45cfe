// The section "Gastos y pagos" over the real gateway: its tabs and empty states, the
// expense list with its states, filters and actions, payments made and voided from the
// payment dialog (each once however often it is pressed), the void of an expense, the
// detail that keeps what it does not show, the suppliers, and the payables by age.
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
import { expect, test, vi } from "vitest";

import { ProveedorApp, usarMarco } from "../armazon/contexto";
import { accionesDe, pulsarAccion, sinLugar } from "../armazon/kit/listaDePrueba";
import { ajustesIniciales } from "../capaDatos/ajustes";
import { escribirFecha, fechaDeHoy, formatearFecha, sumarDias } from "../capaDatos/fechas";
import { formatearDinero } from "../capaDatos/montos";
import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { ponerPuenteDePrueba, reenviar, type PuenteDePrueba } from "../capaDatos/puenteDePrueba";
import { consultarUno, ejecutarLote } from "../capaDatos/sql";
import { crearProyecto, guardarCliente } from "../maestros";
import { cuentaDePrueba, describirCompras, filaDeGasto, registrar } from "./comprasDePrueba";
import { anularGasto } from "./gastos";
import { guardarProveedor } from "./proveedores";
import SeccionGastos from "./SeccionGastos";

// The section as the shell shows it: its tab follows the navigation.
function Seccion() {
  const { vista } = usarMarco();
  return <SeccionGastos vista={vista} />;
}

function mostrar(pestana?: "Gastos" | "Proveedores" | "Cuentas por pagar") {
  render(
    <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
      <Seccion />
    </ProveedorApp>,
  );
  if (pestana) fireEvent.click(screen.getByRole("tab", { name: pestana }));
}

// The database commands reach the real gateway; `antes` may hold one.
function puente(pasarela: Pasarela, antes?: Parameters<typeof reenviar>[2]): PuenteDePrueba {
  return ponerPuenteDePrueba({
    ...reenviar(pasarela.puente, ["zelto_consultar", "zelto_ejecutar"], antes),
    zelto_bitacora_anotar: null,
  });
}

const colones = (c: number) => formatearDinero(c, "CRC").replace(/\s+/g, " ");
const dolares = (c: number) => formatearDinero(c, "USD").replace(/\s+/g, " ");
const dialogo = () => within(screen.getAllByRole("dialog").at(-1)!);
const escribir = (campo: HTMLElement, valor: string) => fireEvent.input(campo, { target: { value: valor } });
const fila = (texto: string) => screen.getByText(texto).closest("tr")!;
const celdas = (texto: string) =>
  Array.from(fila(texto).cells, (c) => c.textContent!.replace(/\s+/g, " ").trim()).slice(0, -1);
const botones = (texto: string) =>
  within(fila(texto))
    .queryAllByRole("button")
    .map((b) => b.getAttribute("aria-label"));
const descripciones = () =>
  Array.from(document.querySelectorAll<HTMLTableRowElement>("tbody tr"), (tr) => tr.cells[2]!.textContent!.trim());
const hoy = fechaDeHoy();

test("una lista que no carga dice por qué, que no se perdió nada, y vuelve a intentar", async () => {
  let fallar = true;
  ponerPuenteDePrueba({
    zelto_bitacora_anotar: null,
    zelto_consultar: () => {
      if (fallar) throw "base_no_abierta";
      return [];
    },
  });
  mostrar();
  const aviso = await screen.findByRole("alert");
  expect(aviso.textContent).toContain("Tus datos todavía no están abiertos. Cerrá y abrí la app.");
  expect(aviso.textContent).toContain(
    "No se perdió información. Volvé a intentarlo; si continúa, cerrá y abrí la app.",
  );
  fallar = false;
  fireEvent.click(within(aviso).getByRole("button", { name: "Reintentar" }));
  expect(await screen.findByRole("heading", { name: "Todavía no registraste gastos" })).toBeTruthy();
});

describirCompras("gastos y sus pagos", (pasarela) => {
  test("la sección empieza en Gastos y cada pestaña vacía dice qué va ahí", async () => {
    puente(pasarela());
    mostrar();
    expect(screen.getByRole("heading", { name: "Gastos y pagos" })).toBeTruthy();
    expect(
      screen.getByText("Cuentas por pagar: tus gastos con su foto o PDF, tus proveedores y lo que todavía debés."),
    ).toBeTruthy();
    expect(screen.getByRole("tab", { name: "Gastos" }).getAttribute("aria-selected")).toBe("true");
    expect(await screen.findByRole("heading", { name: "Todavía no registraste gastos" })).toBeTruthy();
    expect(
      screen.getByText("Registrá lo que pagás: alquiler, luz, compras. Podés adjuntar la foto o el PDF de la factura."),
    ).toBeTruthy();
    // The empty state's own button opens the form.
    fireEvent.click(screen.getAllByRole("button", { name: "Nuevo gasto" }).at(-1)!);
    expect(screen.getByRole("dialog").querySelector("h2")!.textContent).toBe("Nuevo gasto");
    fireEvent.click(dialogo().getByRole("button", { name: "Cancelar" }));

    for (const [pestana, titulo, texto] of [
      [
        "Proveedores",
        "Todavía no tenés proveedores",
        "Los proveedores son a quienes les comprás. También podés crearlos al registrar un gasto.",
      ],
      [
        "Cuentas por pagar",
        "No tenés deudas pendientes",
        "Los gastos que registrés sin pagar aparecen aquí, ordenados por fecha de vencimiento.",
      ],
    ] as const) {
      fireEvent.click(screen.getByRole("tab", { name: pestana }));
      expect(await screen.findByRole("heading", { name: titulo })).toBeTruthy();
      expect(screen.getByText(texto)).toBeTruthy();
      expect(screen.getByRole("tab", { name: pestana }).getAttribute("aria-selected")).toBe("true");
    }
  });

  test("la lista: cada estado con su color, el vencido en rojo, el clip del que tiene adjuntos, y los filtros", async () => {
    const cuenta = await cuentaDePrueba("CRC", { nombre: "Banco Nacional" });
    const proveedor = await guardarProveedor({ nombre: "Ferretería Sur" });
    await registrar({
      descripcion: "Luz pagada",
      fecha: "2025-03-01",
      pagado: { cuenta_banco_id: cuenta, metodo: "x" },
    });
    const vencido = await registrar({ descripcion: "Agua vencida", fecha: "2025-03-02", vence: "2025-03-20" });
    await registrar({
      descripcion: "Clavos al día",
      fecha: "2025-03-03",
      vence: sumarDias(hoy, 30),
      proveedor_id: proveedor,
      categoria_id: "cat-alquiler",
      subtotal_c: 250_000,
      tasa: 13,
    });
    await anularGasto(await registrar({ descripcion: "Anulado viejo", fecha: "2025-02-01" }), "cargado dos veces");
    await ejecutarLote([
      {
        sql: "INSERT INTO zelto_adjuntos (id, entidad, entidad_id, nombre, tipo, tamano) VALUES (?1, 'gasto', ?2, 'r.pdf', 'application/pdf', 10)",
        params: ["0123456789abcdef0123456789abcdef", vencido],
      },
    ]);
    puente(pasarela());
    mostrar();
    await screen.findByText("Luz pagada");
    expect(celdas("Clavos al día")).toEqual([
      formatearFecha("2025-03-03"),
      "Ferretería Sur",
      "Clavos al día",
      "Alquiler",
      formatearFecha(sumarDias(hoy, 30)),
      "Pendiente",
      colones(282_500),
    ]);
    expect(celdas("Luz pagada")[1]).toBe("\u2014");
    const estado = (texto: string) => within(fila(texto)).getByText(/^(Pagado|Pendiente|Vencido|Anulado)$/);
    expect(estado("Luz pagada").className).toBe("etiqueta verde");
    expect(estado("Agua vencida").textContent).toBe("Vencido");
    expect(estado("Agua vencida").className).toBe("etiqueta rojo");
    expect(estado("Clavos al día").className).toBe("etiqueta ambar");
    expect(fila("Agua vencida").cells[4]!.querySelector(".negativo")).not.toBeNull();
    expect(fila("Clavos al día").cells[4]!.querySelector(".negativo")).toBeNull();
    // The paperclip beside the description only where there is a receipt.
    expect(within(fila("Agua vencida").cells[2]!).getByRole("img", { name: "Foto o PDF" })).toBeTruthy();
    expect(within(fila("Luz pagada").cells[2]!).queryByRole("img")).toBeNull();
    expect(botones("Luz pagada")).toEqual(["Foto o PDF", "Pagos hechos", "Anular gasto"]);
    expect(botones("Agua vencida")).toEqual(["Foto o PDF", "Pagar", "Anular gasto"]);
    expect(botones("Anulado viejo")).toEqual(["Foto o PDF"]);
    expect(estado("Anulado viejo").className).toBe("etiqueta gris");

    const estadoFiltro = screen.getByLabelText("Estado") as HTMLSelectElement;
    expect(Array.from(estadoFiltro.options).map((o) => o.text)).toEqual(["Todos", "Pendiente", "Pagado", "Anulado"]);
    fireEvent.change(estadoFiltro, { target: { value: "pendiente" } });
    // An overdue expense is still a pending one.
    await waitFor(() => expect(descripciones()).toEqual(["Clavos al día", "Agua vencida"]));
    const categoria = screen.getByLabelText("Categoría") as HTMLSelectElement;
    // The active expense categories, loaded on their own.
    await waitFor(() => expect(Array.from(categoria.options, (o) => o.value)).toContain("cat-alquiler"));
    expect(categoria.options[0]!.text).toBe("Todas");
    fireEvent.change(categoria, { target: { value: "cat-alquiler" } });
    await waitFor(() => expect(descripciones()).toEqual(["Clavos al día"]));
    fireEvent.change(estadoFiltro, { target: { value: "pagado" } });
    await waitFor(() => expect(descripciones()).toEqual([]));
    fireEvent.change(categoria, { target: { value: "" } });
    await waitFor(() => expect(descripciones()).toEqual(["Luz pagada"]));
    fireEvent.change(estadoFiltro, { target: { value: "anulado" } });
    await waitFor(() => expect(descripciones()).toEqual(["Anulado viejo"]));
  });

  test("pagar en partes: el saldo y la referencia mandan, un doble clic paga una vez, y anular el pago lo reabre", async () => {
    const cuenta = await cuentaDePrueba("CRC", { nombre: "Caja chica" });
    await cuentaDePrueba("USD", { nombre: "Dólares" });
    const gasto = await registrar({ descripcion: "Pintura", fecha: "2025-03-05" });
    let soltar: (() => void) | null = null;
    const p = puente(pasarela(), (comando, args) => {
      const lote = args.lote as { sql: string }[] | undefined;
      if (comando === "zelto_ejecutar" && lote?.some((s) => s.sql.startsWith("INSERT INTO zelto_pagos"))) {
        return new Promise<void>((listo) => (soltar = listo));
      }
    });
    mostrar();
    fireEvent.click(within(await waitFor(() => fila("Pintura"))).getByRole("button", { name: "Pagar" }));
    const d = dialogo();
    expect(screen.getAllByRole("dialog").at(-1)!.querySelector("h2")!.textContent).toBe("Pagar");
    expect(d.getByText(`Pintura. Saldo: ${colones(100_000)}.`)).toBeTruthy();
    const monto = (await d.findByLabelText("Monto")) as HTMLInputElement;
    expect(monto.value).toBe("1\u00a0000,00");
    expect((d.getByLabelText("Fecha") as HTMLInputElement).value).toBe(escribirFecha(hoy));
    // Only the accounts of the expense's currency.
    const desde = d.getByLabelText("Pagado desde") as HTMLSelectElement;
    expect(Array.from(desde.options).map((o) => o.text)).not.toContain("Dólares");
    fireEvent.change(desde, { target: { value: cuenta } });
    const pagar = d.getByRole("button", { name: "Registrar pago" }) as HTMLButtonElement;
    // The button waits, and the field it waits for says why.
    const bajo = (rotulo: string) =>
      (d.getByLabelText(rotulo).closest(".campo") as HTMLElement).querySelector(".error-campo")?.textContent ?? null;
    expect(pagar.disabled).toBe(true);
    expect(bajo("Referencia del pago")).toBe("Escribí la referencia del pago.");
    escribir(d.getByLabelText("Referencia del pago"), "TRF-1");
    expect(pagar.disabled).toBe(false);
    expect(bajo("Referencia del pago")).toBeNull();
    for (const fecha of ["", "31/02/2026", "2026-02-31"]) {
      escribir(d.getByLabelText("Fecha"), fecha);
      expect(pagar.disabled, fecha).toBe(true);
    }
    escribir(d.getByLabelText("Fecha"), escribirFecha(hoy));
    expect(pagar.disabled).toBe(false);
    for (const [texto, habilitado, aviso] of [
      ["1000,01", false, "El monto es mayor que el saldo pendiente."],
      ["0", false, "Tiene que ser mayor que cero."],
      [
        "cuatrocientos",
        false,
        "No entendemos ese monto. Escribilo con dos decimales como mucho, por ejemplo 1\u00a0234,56.",
      ],
      ["400", true, null],
    ] as const) {
      escribir(monto, texto);
      expect(pagar.disabled, texto).toBe(!habilitado);
      expect(bajo("Monto"), texto).toBe(aviso);
    }
    fireEvent.click(pagar);
    fireEvent.click(pagar);
    await waitFor(() => expect(soltar).not.toBeNull());
    await act(async () => soltar!());
    expect(await screen.findByText("Listo: el pago quedó registrado.")).toBeTruthy();
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(1);
    expect(await filaDeGasto(gasto)).toMatchObject({ estado: "pendiente", pagado_c: 40_000 });

    fireEvent.click(within(await waitFor(() => fila("Pintura"))).getByRole("button", { name: "Pagar" }));
    const otra = dialogo();
    expect(await otra.findByText(`Pintura. Saldo: ${colones(60_000)}.`)).toBeTruthy();
    expect(await otra.findByRole("heading", { name: "Pagos hechos" })).toBeTruthy();
    const renglon = await waitFor(() => otra.getByText("TRF-1").closest("tr")!);
    expect(Array.from(renglon.cells, (c) => c.textContent).slice(0, 4)).toEqual([
      hoy,
      "Caja chica",
      "TRF-1",
      colones(40_000),
    ]);
    fireEvent.click(within(renglon).getByRole("button", { name: "Anular pago" }));
    expect(dialogo().getByText("El pago se anula y el gasto vuelve a quedar pendiente.")).toBeTruthy();
    fireEvent.click(dialogo().getByRole("button", { name: "Anular pago" }));
    expect(await screen.findByText("Listo, quedó guardado.")).toBeTruthy();
    // The dialog follows the expense: the payment shows voided and the balance is whole again.
    await waitFor(() => expect(within(otra.getByText("TRF-1").closest("tr")!).getByText("Anulado")).toBeTruthy());
    expect(otra.queryByRole("button", { name: "Anular pago" })).toBeNull();
    expect(await otra.findByText(`Pintura. Saldo: ${colones(100_000)}.`)).toBeTruthy();
    expect(await filaDeGasto(gasto)).toMatchObject({ estado: "pendiente", pagado_c: 0 });
  });

  test("con poco lugar, el gasto deja su clip a la vista y abre el pago desde «Más»", async () => {
    await registrar({ descripcion: "Gasto angosto" });
    puente(pasarela());
    sinLugar();
    try {
      mostrar();
      const renglon = await waitFor(() => fila("Gasto angosto"));
      expect(
        within(renglon)
          .getAllByRole("button")
          .map((b) => b.getAttribute("aria-label") ?? b.textContent),
      ).toEqual(["Foto o PDF", "Más"]);
      expect(accionesDe(renglon)).toEqual(["Foto o PDF", "Pagar", "Anular gasto"]);
      pulsarAccion(renglon, "Pagar");
      expect(screen.getAllByRole("dialog").at(-1)!.querySelector("h2")!.textContent).toBe("Pagar");
    } finally {
      vi.restoreAllMocks();
    }
  });

  test("sin cuenta en la moneda del gasto, el diálogo de pago solo lo dice", async () => {
    await registrar({ descripcion: "Licencia en euros", moneda: "EUR" });
    puente(pasarela());
    mostrar();
    fireEvent.click(within(await waitFor(() => fila("Licencia en euros"))).getByRole("button", { name: "Pagar" }));
    expect(await dialogo().findByText("Necesitás una cuenta de banco o caja en EUR para registrarlo.")).toBeTruthy();
    expect(dialogo().queryByLabelText("Monto")).toBeNull();
    expect(dialogo().queryByRole("button", { name: "Registrar pago" })).toBeNull();
  });

  test("anular: uno con pagos dice por qué no se puede y no lo deja intentar; uno pendiente pide su motivo y queda anulado", async () => {
    const cuenta = await cuentaDePrueba("CRC", { nombre: "Banco de anular" });
    await registrar({
      descripcion: "Teléfono pagado",
      pagado: { cuenta_banco_id: cuenta, metodo: "Pagado al registrar" },
    });
    const pendiente = await registrar({ descripcion: "Duplicado pendiente" });
    const p = puente(pasarela());
    mostrar();
    // A paid expense shows only its payments.
    fireEvent.click(within(await waitFor(() => fila("Teléfono pagado"))).getByRole("button", { name: "Pagos hechos" }));
    expect(await dialogo().findByRole("heading", { name: "Pagos hechos" })).toBeTruthy();
    expect(dialogo().queryByLabelText("Monto")).toBeNull();
    fireEvent.click(dialogo().getAllByRole("button", { name: "Cerrar" }).at(-1)!);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());

    fireEvent.click(within(fila("Teléfono pagado")).getByRole("button", { name: "Anular gasto" }));
    expect(dialogo().getByText("Este gasto tiene pagos. Primero anulá los pagos y después el gasto.")).toBeTruthy();
    expect(dialogo().queryByLabelText("Motivo")).toBeNull();
    const conPagos = dialogo().getByRole("button", { name: "Anular gasto" }) as HTMLButtonElement;
    expect(conPagos.disabled).toBe(true);
    fireEvent.click(conPagos);
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
    fireEvent.click(dialogo().getByRole("button", { name: "Cancelar" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());

    fireEvent.click(within(fila("Duplicado pendiente")).getByRole("button", { name: "Anular gasto" }));
    const d = dialogo();
    expect(d.getByText("El gasto queda anulado y sus libros se revierten. No se borra.")).toBeTruthy();
    expect(d.getByText("Al menos 5 letras.")).toBeTruthy();
    const confirmar = d.getByRole("button", { name: "Anular gasto" }) as HTMLButtonElement;
    escribir(d.getByLabelText("Motivo"), "  dupl  ");
    expect(confirmar.disabled).toBe(true);
    escribir(d.getByLabelText("Motivo"), "  duplicado  ");
    fireEvent.click(confirmar);
    expect(await screen.findByText("Listo: quedó anulado.")).toBeTruthy();
    await waitFor(() => expect(botones("Duplicado pendiente")).toEqual(["Foto o PDF"]));
    expect(await filaDeGasto(pendiente)).toMatchObject({ estado: "anulado", motivo: "duplicado" });
  });

  test("el detalle cambia vencimiento, número y notas sin tocar proyecto ni cliente; uno anulado solo se mira", async () => {
    const cliente = await guardarCliente({ nombre: "Cliente cargado" });
    const proyecto = await crearProyecto("Obra", cliente);
    const gasto = await registrar({
      descripcion: "Andamios",
      proyecto_id: proyecto,
      cliente_id: cliente,
      numero: "A-1",
    });
    puente(pasarela());
    mostrar();
    fireEvent.dblClick(await waitFor(() => fila("Andamios")));
    const d = dialogo();
    expect(screen.getByRole("dialog").querySelector("h2")!.textContent).toBe("Andamios");
    expect(
      d.getByText(
        "Los montos y la categoría no se cambian una vez registrado, porque ya están en tus libros. Si algo quedó mal, anulá el gasto y registralo de nuevo.",
      ),
    ).toBeTruthy();
    expect((d.getByLabelText("Número de factura del proveedor") as HTMLInputElement).value).toBe("A-1");
    expect(d.getByRole("heading", { name: "Foto o PDF" })).toBeTruthy();
    expect(await d.findByRole("heading", { name: "Sin adjuntos" })).toBeTruthy();
    // A due date that is no real day holds the save instead of clearing the stored one.
    escribir(d.getByLabelText("Vence"), "31/02/2025");
    expect(d.getByText("Esa fecha no existe. Escribila como día/mes/año.")).toBeTruthy();
    expect((d.getByRole("button", { name: "Guardar" }) as HTMLButtonElement).disabled).toBe(true);
    escribir(d.getByLabelText("Vence"), "30/06/2025");
    escribir(d.getByLabelText("Número de factura del proveedor"), " B-2 ");
    escribir(d.getByLabelText("Notas"), "Devolver en junio");
    fireEvent.click(d.getByRole("button", { name: "Guardar" }));
    expect(await screen.findByText("Listo, quedó guardado.")).toBeTruthy();
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(await filaDeGasto(gasto)).toMatchObject({
      vence: "2025-06-30",
      numero: "B-2",
      notas: "Devolver en junio",
      proyecto_id: proyecto,
      cliente_id: cliente,
    });

    fireEvent.dblClick(fila("Anulado viejo"));
    expect(await dialogo().findByRole("heading", { name: "Sin adjuntos" })).toBeTruthy();
    expect(dialogo().queryByRole("button", { name: "Guardar" })).toBeNull();
    expect((dialogo().getByLabelText("Notas") as HTMLTextAreaElement).disabled).toBe(true);
  });

  test("el «Cerrar» del pie pregunta antes de perder las notas del detalle o el monto y la referencia del pago", async () => {
    await cuentaDePrueba("CRC", { nombre: "Caja chica" });
    await registrar({ descripcion: "Tablones", fecha: "2025-03-05" });
    puente(pasarela());
    mostrar();
    const cerrarDelPie = () =>
      fireEvent.click(
        within(screen.getAllByRole("dialog").at(-1)!.querySelector<HTMLElement>(".pie-dialogo")!).getByRole("button", {
          name: "Cerrar",
        }),
      );
    const preguntaYSigue = () => {
      const pregunta = within(screen.getByRole("dialog", { name: "¿Descartar los cambios?" }));
      fireEvent.click(pregunta.getByRole("button", { name: "Seguir editando" }));
    };

    fireEvent.dblClick(await waitFor(() => fila("Tablones")));
    escribir(dialogo().getByLabelText("Notas"), "Devolver en junio");
    cerrarDelPie();
    preguntaYSigue();
    expect((dialogo().getByLabelText("Notas") as HTMLTextAreaElement).value).toBe("Devolver en junio");
    cerrarDelPie();
    fireEvent.click(screen.getByRole("button", { name: "Descartar" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());

    fireEvent.click(within(fila("Tablones")).getByRole("button", { name: "Pagar" }));
    escribir(await dialogo().findByLabelText("Monto"), "400");
    escribir(dialogo().getByLabelText("Referencia del pago"), "TRF-9");
    cerrarDelPie();
    preguntaYSigue();
    expect((dialogo().getByLabelText("Referencia del pago") as HTMLInputElement).value).toBe("TRF-9");
    expect((dialogo().getByLabelText("Monto") as HTMLInputElement).value).not.toBe("1.000,00");
  });
});

describirCompras("proveedores", (pasarela) => {
  test("nuevo, repetido, archivar, ver archivados, editar uno archivado sin restaurarlo, y restaurar", async () => {
    const p = puente(pasarela());
    mostrar("Proveedores");
    expect(await screen.findByRole("heading", { name: "Todavía no tenés proveedores" })).toBeTruthy();
    fireEvent.click(screen.getAllByRole("button", { name: "Nuevo proveedor" }).at(-1)!);
    escribir(dialogo().getByLabelText("Nombre"), "ACME");
    escribir(dialogo().getByLabelText("Correo"), "ventas@acme.cr");
    escribir(dialogo().getByLabelText("Teléfono"), "2222-0000");
    escribir(dialogo().getByLabelText("Días para pagar"), "30");
    fireEvent.click(dialogo().getByRole("button", { name: "Guardar" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(await waitFor(() => celdas("ACME"))).toEqual(["ACME", "", "ventas@acme.cr", "2222-0000", "30"]);

    fireEvent.click(screen.getByRole("button", { name: "Nuevo proveedor" }));
    escribir(dialogo().getByLabelText("Nombre"), "acme");
    fireEvent.click(dialogo().getByRole("button", { name: "Guardar" }));
    expect(await screen.findByText("Ya tenés un proveedor con ese nombre.")).toBeTruthy();
    expect((dialogo().getByLabelText("Nombre") as HTMLInputElement).value).toBe("acme");
    // What was typed is not thrown away without a question.
    fireEvent.click(dialogo().getByRole("button", { name: "Cancelar" }));
    fireEvent.click(screen.getByRole("button", { name: "Descartar" }));

    fireEvent.click(within(fila("ACME")).getByRole("button", { name: "Archivar" }));
    expect(await screen.findByText("Listo, quedó guardado.")).toBeTruthy();
    expect(await screen.findByRole("heading", { name: "Todavía no tenés proveedores" })).toBeTruthy();
    fireEvent.click(screen.getByLabelText("Ver archivados"));
    const archivado = await waitFor(() => fila("ACME"));
    expect(within(archivado).queryByRole("button", { name: "Archivar" })).toBeNull();

    fireEvent.dblClick(archivado);
    expect(screen.getByRole("dialog").querySelector("h2")!.textContent).toBe("Editar proveedor");
    escribir(dialogo().getByLabelText("Teléfono"), "8888-1111");
    fireEvent.click(dialogo().getByRole("button", { name: "Guardar" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    await waitFor(() => expect(celdas("ACME")[3]).toBe("8888-1111"));
    expect(await consultarUno("SELECT archivado FROM zelto_proveedores WHERE nombre = 'ACME'")).toEqual({
      archivado: 1,
    });

    fireEvent.click(within(fila("ACME")).getByRole("button", { name: "Restaurar" }));
    await waitFor(() => expect(within(fila("ACME")).getByRole("button", { name: "Archivar" })).toBeTruthy());
    expect(await consultarUno("SELECT archivado FROM zelto_proveedores WHERE nombre = 'ACME'")).toEqual({
      archivado: 0,
    });
    // New, edit, archive and restore: one batch each; the repeated name sent nothing.
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(4);
  });
});

describirCompras("cuentas por pagar", (pasarela) => {
  test("una fila de cifras por moneda con cada saldo en su tramo, y los días vencidos con su color", async () => {
    const proveedor = await guardarProveedor({ nombre: "Distribuidora Norte" });
    await registrar({
      descripcion: "Mercadería",
      proveedor_id: proveedor,
      numero: "FE-45",
      vence: sumarDias(hoy, -45),
    });
    await registrar({ descripcion: "Hosting", moneda: "USD", subtotal_c: 2_500, vence: sumarDias(hoy, 10) });
    await registrar({ descripcion: "Seguro", subtotal_c: 30_000, vence: sumarDias(hoy, -75) });
    await registrar({ descripcion: "Sin fecha de vencimiento", fecha: hoy, subtotal_c: 5_000 });
    puente(pasarela());
    mostrar("Cuentas por pagar");
    await screen.findByText("Distribuidora Norte");
    const filasDeCifras = Array.from(document.querySelectorAll(".cifras-por-pagar"), (f) =>
      Array.from(f.querySelectorAll(".cifra"), (c) => [
        c.querySelector(".rotulo-cifra")!.textContent,
        c.querySelector(".valor-cifra")!.textContent!.replace(/\s+/g, " "),
      ]),
    );
    expect(filasDeCifras).toEqual([
      [
        ["Al día", colones(5_000)],
        ["1 a 30 días", colones(0)],
        ["31 a 60 días", colones(100_000)],
        ["61 a 90 días", colones(30_000)],
        ["Más de 90 días", colones(0)],
      ],
      [
        ["Al día", dolares(2_500)],
        ["1 a 30 días", dolares(0)],
        ["31 a 60 días", dolares(0)],
        ["61 a 90 días", dolares(0)],
        ["Más de 90 días", dolares(0)],
      ],
    ]);
    // In order of due date; an expense without a supplier goes by its description.
    expect(
      Array.from(document.querySelectorAll<HTMLTableRowElement>("tbody tr"), (tr) => tr.cells[0]!.textContent),
    ).toEqual(["Seguro", "Distribuidora Norte", "Sin fecha de vencimiento", "Hosting"]);
    expect(Array.from(fila("Distribuidora Norte").cells, (c) => c.textContent!.replace(/\s+/g, " ")).slice(1)).toEqual([
      "FE-45",
      formatearFecha(sumarDias(hoy, -45)),
      "45",
      colones(100_000),
    ]);
    expect(within(fila("Distribuidora Norte")).getByText("45").className).toBe("etiqueta ambar");
    expect(within(fila("Seguro")).getByText("75").className).toBe("etiqueta rojo");
    expect(fila("Hosting").cells[3]!.textContent).toBe("0");
    expect(fila("Hosting").cells[3]!.querySelector(".etiqueta")).toBeNull();
    expect(fila("Hosting").cells[4]!.textContent!.replace(/\s+/g, " ")).toBe(dolares(2_500));
  });
});
