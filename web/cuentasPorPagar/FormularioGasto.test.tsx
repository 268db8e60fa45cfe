// The new-expense dialog over the real gateway: what each profile starts with and
// shows, the tax computed until it is typed, the due date a supplier's credit days set
// and their following of the date (a supplier created from the form included), texts
// past their limit, the paid box with no account to pay
// from, and the checks that keep anything from being sent.
import { fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
import { expect, test } from "vitest";

import { ProveedorApp, usarMarco } from "../armazon/contexto";
import { ajustesIniciales, type Ajustes } from "../capaDatos/ajustes";
import { escribirFecha, fechaDeHoy, sumarDias } from "../capaDatos/fechas";
import { formatearDinero } from "../capaDatos/montos";
import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { ponerPuenteDePrueba, reenviar, type PuenteDePrueba } from "../capaDatos/puenteDePrueba";
import { consultarUno } from "../capaDatos/sql";
import { crearProyecto, guardarCliente } from "../maestros";
import { cuentaDePrueba, describirCompras, saldoDeCuenta } from "./comprasDePrueba";
import { FormularioGasto } from "./FormularioGasto";
import { guardarProveedor } from "./proveedores";

function Sonda() {
  const { seccion, vista } = usarMarco();
  return <p>{`en ${seccion}/${vista ?? ""}`}</p>;
}

let cerrado = false;

function abrir(ajustes: Partial<Ajustes> = {}) {
  cerrado = false;
  render(
    <ProveedorApp ajustes={{ ...ajustesIniciales(), ...ajustes }} tienda={false}>
      <FormularioGasto alCerrar={() => (cerrado = true)} />
      <Sonda />
    </ProveedorApp>,
  );
}

function puente(pasarela: Pasarela): PuenteDePrueba {
  return ponerPuenteDePrueba({
    ...reenviar(pasarela.puente, ["zelto_consultar", "zelto_ejecutar"]),
    zelto_bitacora_anotar: null,
  });
}

const d = () => within(screen.getAllByRole("dialog").at(-1)!);
const campo = <T extends HTMLElement = HTMLInputElement>(rotulo: string) => d().getByLabelText(rotulo) as T;
const escribir = (rotulo: string, valor: string) => fireEvent.input(campo(rotulo), { target: { value: valor } });
const elegir = (rotulo: string, valor: string) => fireEvent.change(campo(rotulo), { target: { value: valor } });
const registrar = () => fireEvent.click(screen.getByRole("button", { name: "Registrar gasto" }));
// As a text query sees it: the formatter's no-break spaces read as plain ones.
const total = (c: number, moneda = "CRC") => `Total: ${formatearDinero(c, moneda).replace(/\s+/g, " ")}`;

describirCompras("formulario de gasto", (pasarela) => {
  test("sin una cuenta en la moneda del gasto, pagado no se puede registrar y ofrece crearla", async () => {
    const p = puente(pasarela());
    abrir({ monedas: ["CRC", "USD"] });
    const aviso = await d().findByText("Necesitás una cuenta de banco o caja en CRC para registrarlo.");
    expect(d().queryByLabelText("Pagado desde")).toBeNull();
    escribir("Descripción", "Luz");
    escribir("Monto", "1000");
    registrar();
    // Nothing but the notice tells what is missing; nothing is sent.
    await waitFor(() => expect(d().queryByText("Escribí en qué gastaste.")).toBeNull());
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);

    fireEvent.click(campo("Ya lo pagué"));
    expect(d().queryByText(aviso.textContent!)).toBeNull();
    expect(campo("Vence").value).toBe("");
    fireEvent.click(campo("Ya lo pagué"));
    fireEvent.click(d().getByRole("button", { name: "Crear cuenta" }));
    expect(cerrado).toBe(true);
    expect(screen.getByText("en bancos/cuentas")).toBeTruthy();
  });

  test.each([
    // perfil, IVA, tax boxes and supplier's invoice number, project and charged client
    ["personal", "0", false, false],
    ["individual", "13", true, false],
    ["empresa", "13", true, true],
    [null, "13", true, false],
  ] as const)(
    "el perfil %s empieza con IVA %s; casillas %s; proyecto y cliente %s",
    async (perfil, iva, casillas, empresa) => {
      await cuentaDePrueba("CRC", { nombre: `Caja ${String(perfil)}` });
      puente(pasarela());
      abrir({ perfil, moneda: "CRC" });
      await d().findByLabelText("Pagado desde");
      expect(campo<HTMLSelectElement>("IVA").value).toBe(iva);
      expect(Array.from(campo<HTMLSelectElement>("IVA").options).map((o) => o.text)).toEqual([
        "13%",
        "4%",
        "2%",
        "1%",
        "0%",
      ]);
      expect(campo<HTMLSelectElement>("Categoría").value).toBe("cat-otros-gastos");
      expect(campo<HTMLSelectElement>("Moneda").value).toBe("CRC");
      expect(campo("Fecha").value).toBe(escribirFecha(fechaDeHoy()));
      expect(campo("Ya lo pagué").checked).toBe(true);
      expect(campo<HTMLSelectElement>("Proveedor").selectedOptions[0]!.text).toBe("Sin proveedor");
      for (const rotulo of ["El IVA me da crédito fiscal", "Deducible de la renta"]) {
        const casilla = d().queryByLabelText(rotulo) as HTMLInputElement | null;
        expect(casilla !== null).toBe(casillas);
        if (casilla) expect(casilla.checked).toBe(true);
      }
      expect(d().queryByLabelText("Número de factura del proveedor") !== null).toBe(casillas);
      expect(d().queryByLabelText("Proyecto") !== null).toBe(empresa);
      expect(d().queryByLabelText("Cliente al que se le carga") !== null).toBe(empresa);
    },
  );

  test("el impuesto se calcula hasta que se escribe; cambiar la tasa descarta lo escrito", async () => {
    const cuenta = await cuentaDePrueba("CRC", { nombre: "Banco del impuesto" });
    const p = puente(pasarela());
    abrir({ perfil: "individual" });
    await d().findByLabelText("Pagado desde");
    expect(campo("Impuesto").value).toBe("0,00");
    escribir("Monto", "10.000");
    expect(campo("Impuesto").value).toBe("1\u00a0300,00");
    expect(d().getByText(total(1_130_000))).toBeTruthy();
    escribir("Impuesto", "1.250");
    expect(d().getByText(total(1_125_000))).toBeTruthy();
    // A new amount leaves the typed tax as it is.
    escribir("Monto", "20000");
    expect(campo("Impuesto").value).toBe("1.250");
    expect(d().getByText(total(2_125_000))).toBeTruthy();
    elegir("IVA", "4");
    expect(campo("Impuesto").value).toBe("800,00");
    escribir("Impuesto", "1250");
    elegir("Pagado desde", cuenta);
    fireEvent.click(campo("El IVA me da crédito fiscal"));
    escribir("Descripción", "  Tóner  ");
    escribir("Número de factura del proveedor", " FE-77 ");
    registrar();
    await waitFor(() => expect(cerrado).toBe(true));
    expect(await screen.findByText("Listo: el gasto quedó registrado.")).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(1);
    expect(
      await consultarUno(
        "SELECT descripcion, numero, subtotal_c, tasa, impuesto_c, total_c, estado, iva_acreditable, deducible " +
          "FROM zelto_gastos WHERE descripcion = 'Tóner'",
      ),
    ).toEqual({
      descripcion: "Tóner",
      numero: "FE-77",
      subtotal_c: 2_000_000,
      tasa: 4,
      impuesto_c: 125_000,
      total_c: 2_125_000,
      estado: "pagado",
      iva_acreditable: 0,
      deducible: 1,
    });
    expect(
      await consultarUno(
        "SELECT metodo FROM zelto_pagos p JOIN zelto_gastos g ON g.id = p.gasto_id WHERE g.descripcion = 'Tóner'",
      ),
    ).toEqual({ metodo: "Pagado al registrar" });
    expect(await saldoDeCuenta(cuenta)).toBe(-2_125_000);
  });

  test("un gasto personal manda las dos casillas en falso, así que el impuesto va al gasto", async () => {
    puente(pasarela());
    abrir({ perfil: "personal" });
    await d().findByLabelText("Pagado desde");
    escribir("Descripción", "Supermercado");
    escribir("Monto", "5000");
    escribir("Impuesto", "650");
    registrar();
    await waitFor(() => expect(cerrado).toBe(true));
    expect(
      await consultarUno(
        "SELECT tasa, impuesto_c, iva_acreditable, deducible, numero, proyecto_id FROM zelto_gastos WHERE descripcion = 'Supermercado'",
      ),
    ).toEqual({ tasa: 0, impuesto_c: 65_000, iva_acreditable: 0, deducible: 0, numero: null, proyecto_id: null });
    // No tax credit: the whole amount is the expense.
    expect(
      await consultarUno(
        "SELECT sum(l.debe_c) AS debe FROM zelto_asiento_lineas l JOIN zelto_gastos g ON g.asiento_id = l.asiento_id " +
          "JOIN zelto_categorias c ON c.id = g.categoria_id AND c.cuenta_contable_id = l.cuenta_id " +
          "WHERE g.descripcion = 'Supermercado'",
      ),
    ).toEqual({ debe: 565_000 });
  });

  test("lo que falta se marca al intentar y no se manda nada", async () => {
    const p = puente(pasarela());
    abrir({ perfil: "individual" });
    await d().findByLabelText("Pagado desde");
    expect(d().queryByText("Escribí en qué gastaste.")).toBeNull();
    escribir("Descripción", "   ");
    escribir("Monto", "0");
    escribir("Impuesto", "-5");
    registrar();
    expect(await d().findByText("Escribí en qué gastaste.")).toBeTruthy();
    expect(d().getByText("Revisá el monto: tiene que ser un número mayor que cero.")).toBeTruthy();
    expect(d().getByText("Revisá el impuesto: tiene que ser un número, cero o mayor.")).toBeTruthy();
    escribir("Monto", "diez");
    registrar();
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
    expect(cerrado).toBe(false);
  });

  test.each([
    ["", "Escribí la fecha."],
    ["31/02/2026", "Esa fecha no existe. Escribila como día/mes/año."],
    ["2026-13-01", "Esa fecha no existe. Escribila como día/mes/año."],
  ])("con la fecha %j el botón espera, el campo dice %j y no se manda nada", async (fecha, aviso) => {
    const p = puente(pasarela());
    abrir({ perfil: "individual" });
    await d().findByLabelText("Pagado desde");
    escribir("Descripción", "Luz");
    escribir("Monto", "1000");
    escribir("Fecha", fecha);
    expect(d().getByText(aviso)).toBeTruthy();
    const boton = d().getByRole("button", { name: "Registrar gasto" }) as HTMLButtonElement;
    expect(boton.disabled).toBe(true);
    registrar();
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
    escribir("Fecha", "31/03/2026");
    expect(boton.disabled).toBe(false);
  });

  test("un vencimiento escrito que no existe detiene el gasto pendiente; vacío, se registra sin vencimiento", async () => {
    const p = puente(pasarela());
    abrir({ perfil: "individual" });
    await d().findByLabelText("Pagado desde");
    escribir("Descripción", "Luz");
    escribir("Monto", "1000");
    fireEvent.click(campo("Ya lo pagué"));
    escribir("Vence", "31/04/2026");
    expect(d().getByText("Esa fecha no existe. Escribila como día/mes/año.")).toBeTruthy();
    const boton = d().getByRole("button", { name: "Registrar gasto" }) as HTMLButtonElement;
    expect(boton.disabled).toBe(true);
    registrar();
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
    escribir("Vence", "");
    expect(boton.disabled).toBe(false);
  });

  test("una fecha atrás mueve el vencimiento del proveedor; uno escrito antes de la fecha se rechaza bajo el campo", async () => {
    await guardarProveedor({ nombre: "Imprenta", dias_credito: 15 });
    const p = puente(pasarela());
    abrir();
    await d().findByLabelText("Pagado desde");
    fireEvent.click(campo("Ya lo pagué"));
    const proveedor = campo<HTMLSelectElement>("Proveedor");
    elegir("Proveedor", Array.from(proveedor.options).find((o) => o.text === "Imprenta")!.value);
    expect(campo("Vence").value).toBe(escribirFecha(sumarDias(fechaDeHoy(), 15)));
    escribir("Fecha", "02/11/2026");
    expect(campo("Vence").value).toBe("17/11/2026");
    escribir("Descripción", "Volantes");
    escribir("Monto", "100");

    escribir("Vence", "01/11/2026");
    const vence = campo("Vence").closest(".campo") as HTMLElement;
    expect(within(vence).getByRole("alert").textContent).toBe(
      "El vencimiento no puede ser anterior a la fecha del documento.",
    );
    const boton = screen.getByRole("button", { name: "Registrar gasto" }) as HTMLButtonElement;
    expect(boton.disabled).toBe(true);
    registrar();
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
    // Typed by hand, it stays when the date moves again.
    escribir("Vence", "20/11/2026");
    escribir("Fecha", "03/11/2026");
    expect(campo("Vence").value).toBe("20/11/2026");
    registrar();
    await waitFor(() => expect(cerrado).toBe(true));
    expect(await consultarUno("SELECT fecha, vence FROM zelto_gastos WHERE descripcion = 'Volantes'")).toEqual({
      fecha: "2026-11-03",
      vence: "2026-11-20",
    });
  });

  test("una descripción de 500 caracteres queda entera, lo dice bajo el campo y no se registra hasta acortarla", async () => {
    const p = puente(pasarela());
    abrir();
    await d().findByLabelText("Pagado desde");
    const larga = "a".repeat(500);
    escribir("Descripción", larga);
    escribir("Monto", "100");
    expect(campo("Descripción").value).toBe(larga);
    expect(d().getByText("Es demasiado largo: caben 200 caracteres.")).toBeTruthy();
    const boton = screen.getByRole("button", { name: "Registrar gasto" }) as HTMLButtonElement;
    expect(boton.disabled).toBe(true);
    registrar();
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
    escribir("Descripción", "a".repeat(200));
    expect(boton.disabled).toBe(false);
  });

  test("un proveedor con días de crédito pone el vencimiento; el que se crea desde el formulario queda elegido", async () => {
    await guardarProveedor({ nombre: "Contado", dias_credito: 0 });
    await guardarProveedor({ nombre: "Ferretería", dias_credito: 30 });
    const cliente = await guardarCliente({ nombre: "Cliente del proyecto" });
    await crearProyecto("Remodelación", cliente);
    puente(pasarela());
    abrir({ perfil: "empresa" });
    await d().findByLabelText("Pagado desde");
    fireEvent.click(campo("Ya lo pagué"));
    fireEvent.input(campo("Fecha"), { target: { value: "2025-03-04" } });
    const proveedor = campo<HTMLSelectElement>("Proveedor");
    const id = (nombre: string) => Array.from(proveedor.options).find((o) => o.text === nombre)!.value;
    elegir("Proveedor", id("Ferretería"));
    expect(campo("Vence").value).toBe("03/04/2025");
    // The due date follows a later date; a supplier without credit days leaves none.
    fireEvent.input(campo("Fecha"), { target: { value: "2025-03-10" } });
    expect(campo("Vence").value).toBe("09/04/2025");
    elegir("Proveedor", id("Contado"));
    expect(campo("Vence").value).toBe("");

    fireEvent.click(d().getByRole("button", { name: "Nuevo proveedor" }));
    expect(screen.getAllByRole("dialog").at(-1)!.querySelector("h2")!.textContent).toBe("Nuevo proveedor");
    escribir("Nombre", "Servicios Quince");
    escribir("Días para pagar", "15");
    fireEvent.click(d().getByRole("button", { name: "Guardar" }));
    await waitFor(() => expect(screen.getAllByRole("dialog")).toHaveLength(1));
    await waitFor(() =>
      expect(campo<HTMLSelectElement>("Proveedor").selectedOptions[0]!.text).toBe("Servicios Quince"),
    );
    expect(campo("Vence").value).toBe("25/03/2025");

    elegir("Proyecto", campo<HTMLSelectElement>("Proyecto").options[1]!.value);
    elegir("Cliente al que se le carga", cliente);
    escribir("Descripción", "Cemento");
    escribir("Monto", "100");
    registrar();
    await waitFor(() => expect(cerrado).toBe(true));
    expect(
      await consultarUno(
        "SELECT g.vence, g.estado, p.nombre AS proveedor, r.nombre AS proyecto, g.cliente_id FROM zelto_gastos g " +
          "JOIN zelto_proveedores p ON p.id = g.proveedor_id JOIN zelto_proyectos r ON r.id = g.proyecto_id " +
          "WHERE g.descripcion = 'Cemento'",
      ),
    ).toEqual({
      vence: "2025-03-25",
      estado: "pendiente",
      proveedor: "Servicios Quince",
      proyecto: "Remodelación",
      cliente_id: cliente,
    });
  });
});
