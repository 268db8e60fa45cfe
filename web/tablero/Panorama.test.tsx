// The panorama in the shell over the real gateway: the profile chooser and the sections
// each profile hides, the first steps ticking as records appear and their farewell, the
// figures, the first four alerts, the chart's bars for known figures, and a failed
// reload that keeps what was shown under one notice.
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
import { expect, test } from "vitest";

import { ProveedorApp } from "../armazon/contexto";
import { Marco } from "../armazon/Marco";
import type { Modulos } from "../armazon/modulos";
import { guardarAjuste, leerAjustes, type Ajustes } from "../capaDatos/ajustes";
import { avisarCambio } from "../capaDatos/cambio";
import { fechaDeHoy, inicioMes, mesAnterior } from "../capaDatos/fechas";
import { formatearDinero } from "../capaDatos/montos";
import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { ponerPuenteDePrueba, reenviar, type PuenteDePrueba } from "../capaDatos/puenteDePrueba";
import { guardarCliente } from "../maestros";
import { cuenta, describirTablero, entrada, factura, gastoDe, salida } from "./librosDeTablero";
import Panorama from "./Panorama";
import SeccionPresupuesto from "./SeccionPresupuesto";

const modulos: Modulos = {
  secciones: {
    panorama: async () => ({ default: Panorama }),
    presupuesto: async () => ({ default: SeccionPresupuesto }),
  },
};

// The database commands reach the real gateway; `fallar` refuses the reads while set.
function puente(pasarela: Pasarela, fallar: { ahora: boolean } = { ahora: false }): PuenteDePrueba {
  return ponerPuenteDePrueba({
    ...reenviar(pasarela.puente, ["zelto_consultar", "zelto_ejecutar"], (comando) => {
      if (fallar.ahora && comando === "zelto_consultar") throw "base_no_abierta";
    }),
    zelto_bitacora_anotar: null,
    zelto_ia_estado: { estado: "ausente" },
  });
}

async function mostrar(ajustes: Partial<Ajustes> = {}) {
  // The shell starts from the settings the books hold, as the start-up does.
  const guardados = await leerAjustes();
  render(
    <ProveedorApp ajustes={{ ...guardados, ...ajustes }} tienda={false}>
      <Marco modulos={modulos} />
    </ProveedorApp>,
  );
}

const menu = () => Array.from(screen.getByRole("navigation").querySelectorAll("button")).map((b) => b.textContent);
const colones = (c: number) => formatearDinero(c, "CRC", "es-CR").replace(/\s+/g, " ");
const llano = (e: Element) => (e.textContent ?? "").replace(/\s+/g, " ").trim();
const tarjeta = (titulo: string | RegExp) => screen.getByRole("heading", { name: titulo }).closest("section")!;
const cifra = (rotulo: string) => screen.getByText(rotulo).closest(".cifra")!;

describirTablero("el panorama", (pasarela) => {
  test("sin perfil solo pregunta cómo se va a usar; cada perfil esconde sus secciones y nada se borra", async () => {
    puente(pasarela());
    await mostrar();
    expect(await screen.findByRole("heading", { name: "¿Cómo vas a usar Finanzas?" })).toBeTruthy();
    expect(screen.getByRole("heading", { name: "Panorama" })).toBeTruthy();
    expect(screen.queryByText("Primeros pasos")).toBeNull();
    expect(screen.queryByRole("button", { name: "Dejar como estaba" })).toBeNull();
    expect(screen.queryByText("Te deben")).toBeNull();

    fireEvent.click(screen.getByRole("button", { name: /Finanzas personales/ }));
    expect(await screen.findByText("1 de 4 hechos")).toBeTruthy();
    expect(menu()).not.toContain("Clientes");
    expect(menu()).not.toContain("Factura electrónica");
    expect(screen.getByText("Finanzas personales").className).toContain("etiqueta");
    expect(screen.queryByText("Agregar tu primer cliente")).toBeNull();
    // Personal finances have no clients: nobody owes them.
    expect(screen.queryByText("Te deben")).toBeNull();
    expect(screen.getByText("Debés")).toBeTruthy();

    fireEvent.click(screen.getByRole("button", { name: "Cambiar" }));
    const elegir = await screen.findByRole("heading", { name: "¿Cómo vas a usar Finanzas?" });
    const actual = within(elegir.closest("section")!).getByRole("button", { name: /Finanzas personales/ });
    expect(actual.getAttribute("aria-pressed")).toBe("true");
    fireEvent.click(screen.getByRole("button", { name: "Dejar como estaba" }));
    expect(await screen.findByText("1 de 4 hechos")).toBeTruthy();

    fireEvent.click(screen.getByRole("button", { name: "Cambiar" }));
    fireEvent.click(await screen.findByRole("button", { name: /Negocio individual/ }));
    expect(await screen.findByText("1 de 6 hechos")).toBeTruthy();
    expect(menu()).toContain("Clientes");
    expect(menu()).not.toContain("Contabilidad");
    expect(screen.getByText("Te deben")).toBeTruthy();
    expect((await leerAjustes()).perfil).toBe("individual");
  });

  test("los primeros pasos se marcan solos y, al completarlos, se despiden una sola vez", async () => {
    puente(pasarela());
    await mostrar();
    const pasos = await waitFor(() => tarjeta("Primeros pasos"));
    const paso = (texto: string) => within(pasos).getByText(texto).closest("li")!;
    expect(within(paso("Agregar tu primer cliente")).getByText("pendiente")).toBeTruthy();
    expect(within(paso("Elegir cómo vas a usar Finanzas")).getByText("hecho")).toBeTruthy();
    expect(within(paso("Elegir cómo vas a usar Finanzas")).queryByRole("button")).toBeNull();

    await guardarCliente({ nombre: "Aurora" });
    act(() => avisarCambio());
    await waitFor(() => expect(within(paso("Agregar tu primer cliente")).getByText("hecho")).toBeTruthy());
    expect(within(pasos).getByText("2 de 6 hechos")).toBeTruthy();

    // The rest of the steps, through the books and the settings.
    const banco = await cuenta({ nombre: "Banco", saldo_c: 500_000, fecha: "2025-01-01" });
    await salida(banco.id, "2025-01-02", 1_000);
    await factura(10_000, { fecha: "2025-01-03" });
    await guardarAjuste("ia", "codex");
    act(() => avisarCambio());
    const felicidades = await screen.findByText("¡Felicidades! Tus finanzas ya están en marcha.");
    expect(screen.queryByText("Primeros pasos")).toBeNull();
    fireEvent.click(within(felicidades.closest(".aviso")!).getByRole("button", { name: "Entendido" }));
    await waitFor(() => expect(screen.queryByText("¡Felicidades! Tus finanzas ya están en marcha.")).toBeNull());
    expect(screen.queryByText("Primeros pasos")).toBeNull();
    expect((await leerAjustes()).primerosPasos).toEqual({ cerrado: true });
  });

  test("las cifras del día, las primeras cuatro alertas y el paso a la lista entera", async () => {
    // Five accounts under their minimum, one in dollars; the invoice of the test before
    // is long overdue: six alerts, the first four listed.
    await cuenta({ nombre: "Cuenta Cinco", moneda: "USD", saldo_c: 100, minimo_c: 1_000_000 });
    for (const nombre of ["Uno", "Dos", "Tres", "Cuatro"]) {
      await cuenta({ nombre: `Cuenta ${nombre}`, saldo_c: 100, minimo_c: 1_000_000 });
    }
    puente(pasarela());
    await mostrar();
    const alertas = await waitFor(() => tarjeta("Alertas (6)"));
    const lista = within(alertas).getAllByRole("listitem").map(llano);
    expect(lista).toEqual([
      `Cuenta Cinco está por debajo de su mínimo: ${formatearDinero(100, "USD", "es-CR").replace(/\s+/g, " ")}.`,
      `Cuenta Cuatro está por debajo de su mínimo: ${colones(100)}.`,
      `Cuenta Dos está por debajo de su mínimo: ${colones(100)}.`,
      `Cuenta Tres está por debajo de su mínimo: ${colones(100)}.`,
    ]);

    // The bank of the test before: 500,000 less 1,000; four accounts of 100 each.
    expect(llano(cifra("Dinero en tus cuentas"))).toContain(colones(500_000 - 1_000 + 400));
    expect(llano(cifra("Te deben"))).toContain(colones(10_000));
    expect(llano(cifra("Te deben"))).toContain(`${colones(10_000)} ya vencido`);

    fireEvent.click(within(alertas).getByRole("button", { name: "Ver todo" }));
    expect(await screen.findByRole("heading", { name: "Alertas de hoy" })).toBeTruthy();
    expect(screen.getByRole("tab", { name: "Alertas" }).getAttribute("aria-selected")).toBe("true");
  });

  test("cada cifra en colones dice lo que hay en dólares sin sumarlo, y lleva a la lista que lo tiene", async () => {
    // The dollar account of the test before holds 1.00; a dollar invoice of 250.00 and a
    // dollar expense of 40.00, both still owed.
    await factura(25_000, { moneda: "USD", cliente: "Cliente en dólares" });
    await gastoDe(4_000, { moneda: "USD" });
    puente(pasarela());
    await mostrar();
    const dolares = (c: number) => formatearDinero(c, "USD", "es-CR").replace(/\s+/g, " ");
    const fuera = (rotulo: string) => {
      const n = cifra(rotulo).querySelector(".otras-monedas");
      return n && llano(n);
    };
    await waitFor(() => expect(fuera("Te deben")).toBe(`Sin contar lo que está en USD: ${dolares(25_000)} Ver`));
    // The colón figure stays what it was: nothing converted into it.
    expect(llano(cifra("Te deben"))).toContain(`${colones(10_000)} ya vencido`);
    expect(fuera("Debés")).toBe(`Sin contar lo que está en USD: ${dolares(4_000)} Ver`);
    expect(fuera("Dinero en tus cuentas")).toBe(`Sin contar lo que está en USD: ${dolares(100)} Ver`);
    fireEvent.click(within(cifra("Te deben") as HTMLElement).getByRole("button", { name: "Ver" }));
    expect(await screen.findByRole("heading", { name: "Ventas y cobros" })).toBeTruthy();
  });

  test("una recarga que falla deja lo que se veía, con un solo aviso, y lo anota bajo panorama", async () => {
    const fallar = { ahora: false };
    const p = puente(pasarela(), fallar);
    await mostrar();
    await waitFor(() => cifra("Dinero en tus cuentas"));
    fallar.ahora = true;
    act(() => avisarCambio());
    const aviso = await screen.findByRole("alert");
    expect(aviso.textContent).toContain("Tus datos todavía no están abiertos. Cerrá y abrí la app.");
    expect(aviso.textContent).toContain("No se perdió información.");
    expect(screen.getAllByRole("alert")).toHaveLength(1);
    expect(cifra("Dinero en tus cuentas")).toBeTruthy();
    expect(tarjeta(/^Alertas \(/)).toBeTruthy();
    expect(p.llamadasA("zelto_bitacora_anotar")).toContainEqual({ area: "panorama", mensaje: "base_no_abierta" });
    fallar.ahora = false;
    fireEvent.click(within(aviso).getByRole("button", { name: "Reintentar" }));
    await waitFor(() => expect(screen.queryByRole("alert")).toBeNull());
  });
});

describirTablero("el gráfico de seis meses", (pasarela) => {
  test("sin ingresos ni gastos no hay gráfico; con ellos, cada barra es su parte del mayor", async () => {
    puente(pasarela());
    await mostrar({ perfil: "empresa" });
    await waitFor(() => cifra("Resultado del mes"));
    expect(screen.queryByRole("heading", { name: "Ingresos y gastos de los últimos seis meses" })).toBeNull();

    const hoy = fechaDeHoy();
    const este = inicioMes(hoy);
    const hace2 = mesAnterior(mesAnterior(este));
    const banco = await cuenta({ nombre: "Banco", saldo_c: 1_000_000, fecha: mesAnterior(hace2) });
    await entrada(banco.id, este, 40_000);
    await gastoDe(10_000, { fecha: este, pagadoDesde: banco.id });
    await salida(banco.id, hace2, 20_000);
    act(() => avisarCambio());

    const grafico = await screen.findByRole("img", { name: "Ingresos y gastos de los últimos seis meses" });
    const grupos = grafico.querySelectorAll("g");
    expect(grupos).toHaveLength(6);
    const alturas = Array.from(grupos, (g) => Array.from(g.querySelectorAll("rect"), (r) => Number(r.dataset.altura)));
    expect(alturas).toEqual([
      [0, 0],
      [0, 0],
      [0, 0],
      [0, 50],
      [0, 0],
      [100, 25],
    ]);
    const rotulo = (fecha: string) => `${fecha.slice(5, 7)}/${fecha.slice(2, 4)}`;
    expect(grupos[5]!.querySelector("text")!.textContent).toBe(rotulo(este));
    expect(grupos[3]!.querySelector("text")!.textContent).toBe(rotulo(hace2));
    expect(grupos[5]!.querySelector("title")!.textContent!.replace(/\s+/g, " ")).toBe(
      `${este.slice(0, 7)}: ${colones(40_000)} / ${colones(10_000)}`,
    );
    expect(llano(cifra("Resultado del mes"))).toContain(colones(30_000));
    expect(cifra("Resultado del mes").className).toContain("ok");
  });
});
