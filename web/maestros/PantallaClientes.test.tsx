// The clients section and the shared contact dialog over the real gateway: the empty
// card, a blank name or a bad e-mail that writes nothing and keeps what was typed, the
// search, deletion that archives a client the books refer to, and the supplier's form.
import type { ComponentChildren } from "preact";
import { fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
import { expect, test, vi } from "vitest";

import { ajustesIniciales, type Ajustes } from "../capaDatos/ajustes";
import { formatearDinero } from "../capaDatos/montos";
import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { ponerPuenteDePrueba, reenviar, type PuenteDePrueba } from "../capaDatos/puenteDePrueba";
import { consultarUno } from "../capaDatos/sql";
import { ProveedorApp } from "../armazon/contexto";
import { accionesDe, confirmarPregunta, pulsarAccion, sinLugar } from "../armazon/kit/listaDePrueba";
import { describirLibros } from "../motorContable/librosDePrueba";
import { registrarCobro } from "../cuentasPorCobrar/cobros";
import { crearCuenta, facturaEmitida, linea } from "../documentosVenta/ventasDePrueba";
import { guardarCliente } from "./clientes";
import { FormularioContacto } from "./FormularioContacto";
import PantallaClientes from "./PantallaClientes";

const ARCHIVADO = "Ese cliente tiene documentos, así que quedó archivado en vez de borrarse.";
const ELIMINAR = (nombre: string) =>
  `«${nombre}» se borra. Si tiene documentos, queda archivado y sus documentos no cambian.`;

function conApp(hijos: ComponentChildren, ajustes: Partial<Ajustes> = {}) {
  return render(
    <ProveedorApp ajustes={{ ...ajustesIniciales(), ...ajustes }} tienda={false}>
      {hijos}
    </ProveedorApp>,
  );
}

function puente(pasarela: Pasarela): PuenteDePrueba {
  return ponerPuenteDePrueba({
    ...reenviar(pasarela.puente, ["zelto_consultar", "zelto_ejecutar"]),
    zelto_bitacora_anotar: null,
  });
}

// An amount as a text query sees it: the formatter's no-break spaces read as plain ones.
const dinero = (c: number, moneda: string) => formatearDinero(c, moneda).replace(/\s+/g, " ");
const dialogo = () => within(screen.getByRole("dialog"));
const escribir = (campo: HTMLElement, valor: string) => fireEvent.input(campo, { target: { value: valor } });
const fila = (texto: string) => screen.getByText(texto).closest("tr")!;
const nombres = () =>
  Array.from(document.querySelectorAll("tbody tr")).map((tr) => tr.querySelector("td")!.firstChild!.textContent);

describirLibros("pantalla de clientes", (pasarela) => {
  test("el primer cliente: nombre en blanco o correo malo no escriben nada y el diálogo se queda con lo escrito", async () => {
    const p = puente(pasarela());
    conApp(<PantallaClientes vista={null} />, { plazoPago: 45, moneda: "USD" });
    expect(await screen.findByRole("heading", { name: "Todavía no tenés clientes" })).toBeTruthy();
    expect(screen.queryByLabelText("Buscar")).toBeNull();
    fireEvent.click(screen.getAllByRole("button", { name: "Nuevo cliente" }).at(-1)!);
    const d = dialogo();
    expect(screen.getByRole("dialog").querySelector("h2")!.textContent).toBe("Nuevo cliente");
    // A new client starts with the usual payment term and the main currency.
    expect((d.getByLabelText("Días para pagar") as HTMLInputElement).value).toBe("45");
    expect((d.getByLabelText("Moneda") as HTMLSelectElement).value).toBe("USD");
    expect((d.getByLabelText("Tipo de identificación") as HTMLSelectElement).selectedOptions[0]!.text).toBe(
      "Elegí una opción",
    );

    escribir(d.getByLabelText("Nombre"), "   ");
    fireEvent.click(d.getByRole("button", { name: "Guardar" }));
    expect(await d.findByText("Escribí el nombre.")).toBeTruthy();

    escribir(d.getByLabelText("Nombre"), "Café Ñandú");
    escribir(d.getByLabelText("Correo"), "ventas@nandu");
    fireEvent.change(d.getByLabelText("Tipo de identificación"), { target: { value: "juridica" } });
    escribir(d.getByLabelText("Identificación"), "3-101-123456");
    escribir(d.getByLabelText("Días para pagar"), "");
    fireEvent.click(d.getByRole("button", { name: "Guardar" }));
    expect(await screen.findByText("Ese correo no parece válido.")).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
    expect((dialogo().getByLabelText("Nombre") as HTMLInputElement).value).toBe("Café Ñandú");

    escribir(dialogo().getByLabelText("Correo"), "ventas@nandu.cr");
    fireEvent.click(dialogo().getByRole("button", { name: "Guardar" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(await screen.findByText("Listo, quedó guardado.")).toBeTruthy();
    const renglon = await waitFor(() => fila("Café Ñandú"));
    expect(within(renglon).getByText("ventas@nandu.cr")).toBeTruthy();
    expect(within(renglon).getByText("—")).toBeTruthy();
    expect(
      await consultarUno(
        "SELECT tipo_identificacion, identificacion, dias_credito, moneda FROM zelto_clientes WHERE nombre = 'Café Ñandú'",
      ),
    ).toEqual({ tipo_identificacion: "juridica", identificacion: "3-101-123456", dias_credito: 0, moneda: "USD" });
  });

  test("la búsqueda, lo que debe cada uno, y eliminar: archiva al que tiene documentos y borra al que no", async () => {
    const ana = await guardarCliente({ nombre: "Ana Mora", correo: "ana@ejemplo.cr", identificacion: "1-1234-5678" });
    await guardarCliente({ nombre: "beto sin nada" });
    // Issued and collected in part as the program does it.
    const banco = (await crearCuenta("Banco de Ana")).id;
    const f1 = await facturaEmitida(ana, [linea("Servicio", 1, 10_000, 0)]);
    await registrarCobro({
      documento_id: f1,
      fecha: "2025-03-01",
      monto_c: 2_500,
      cuenta_banco_id: banco,
      metodo: "Efectivo",
      referencia: null,
      notas: null,
      confirmado: true,
    });
    await facturaEmitida(ana, [linea("Servicio", 1, 700, 0)], { moneda: "USD" });
    const p = puente(pasarela());
    conApp(<PantallaClientes vista={null} />);
    await screen.findByText("Ana Mora");
    expect(nombres()).toEqual(["Ana Mora", "beto sin nada", "Café Ñandú"]);
    expect(within(fila("Ana Mora")).getByText(`${dinero(7500, "CRC")} · ${dinero(700, "USD")}`)).toBeTruthy();

    for (const [buscado, quedan] of [
      ["5678", ["Ana Mora"]],
      ["BETO", ["beto sin nada"]],
      ["@ejemplo", ["Ana Mora"]],
      ["", ["Ana Mora", "beto sin nada", "Café Ñandú"]],
    ] as const) {
      escribir(screen.getByLabelText("Buscar"), buscado);
      await waitFor(() => expect(nombres()).toEqual(quedan));
    }

    fireEvent.click(within(fila("Ana Mora")).getByRole("button", { name: "Eliminar" }));
    // Asked first, naming the client; a No leaves it as it was.
    fireEvent.click(within(screen.getByRole("dialog")).getByRole("button", { name: "Cancelar" }));
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(0);
    fireEvent.click(within(fila("Ana Mora")).getByRole("button", { name: "Eliminar" }));
    confirmarPregunta(ELIMINAR("Ana Mora"));
    expect(await screen.findByText(ARCHIVADO)).toBeTruthy();
    await waitFor(() => expect(nombres()).toEqual(["beto sin nada", "Café Ñandú"]));
    fireEvent.click(within(fila("beto sin nada")).getByRole("button", { name: "Eliminar" }));
    confirmarPregunta(ELIMINAR("beto sin nada"));
    expect(await screen.findByText("Listo, se eliminó.")).toBeTruthy();
    await waitFor(() => expect(nombres()).toEqual(["Café Ñandú"]));
    expect(await consultarUno("SELECT count(*) AS n FROM zelto_clientes WHERE nombre = 'beto sin nada'")).toEqual({
      n: 0,
    });

    fireEvent.click(screen.getByLabelText("Ver archivados"));
    const archivada = await waitFor(() => fila("Ana Mora"));
    expect(within(archivada).getByText("Archivado")).toBeTruthy();
    fireEvent.click(within(archivada).getByRole("button", { name: "Restaurar" }));
    await waitFor(() => expect(within(fila("Ana Mora")).queryByText("Archivado")).toBeNull());
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(3);
  });

  test("con poco lugar, las acciones de la fila van a su menú y desde ahí eliminan", async () => {
    await guardarCliente({ nombre: "Dora Angosta" });
    puente(pasarela());
    sinLugar(true);
    try {
      conApp(<PantallaClientes vista={null} />);
      const renglon = await waitFor(() => fila("Dora Angosta"));
      expect(
        within(renglon)
          .getAllByRole("button")
          .map((b) => b.getAttribute("aria-label")),
      ).toEqual(["Más"]);
      expect(accionesDe(renglon)).toEqual(["Editar", "Eliminar"]);
      pulsarAccion(renglon, "Eliminar");
      confirmarPregunta(ELIMINAR("Dora Angosta"));
      expect(await screen.findByText("Listo, se eliminó.")).toBeTruthy();
      await waitFor(() => expect(screen.queryByText("Dora Angosta")).toBeNull());
    } finally {
      vi.restoreAllMocks();
    }
  });

  test("editar desde la lista (doble clic) cambia lo que se muestra, no guarda días que no se leen y deja la marca de archivado", async () => {
    puente(pasarela());
    conApp(<PantallaClientes vista={null} />);
    fireEvent.dblClick(await waitFor(() => fila("Café Ñandú")));
    const d = dialogo();
    expect(screen.getByRole("dialog").querySelector("h2")!.textContent).toBe("Editar cliente");
    expect((d.getByLabelText("Correo") as HTMLInputElement).value).toBe("ventas@nandu.cr");
    escribir(d.getByLabelText("Dirección"), "San José");
    // Days the field refuses say why under it and hold the save.
    const dias = d.getByLabelText("Días para pagar");
    const guardar = d.getByRole("button", { name: "Guardar" }) as HTMLButtonElement;
    for (const [texto, palabras] of [
      ["366", "Tiene que estar entre 0 y 365."],
      ["-1", "Tiene que estar entre 0 y 365."],
      ["treinta", "Escribilo con cifras, sin decimales, por ejemplo 30."],
      ["12,7", "Escribilo con cifras, sin decimales, por ejemplo 30."],
    ]) {
      escribir(dias, texto!);
      expect(dias.closest(".campo")!.textContent).toContain(palabras);
      expect(guardar.disabled).toBe(true);
    }
    escribir(dias, "12");
    fireEvent.click(guardar);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(
      await consultarUno("SELECT direccion, dias_credito, archivado FROM zelto_clientes WHERE nombre = 'Café Ñandú'"),
    ).toEqual({ direccion: "San José", dias_credito: 12, archivado: 0 });
  });
});

test("el diálogo de proveedor: su título, 0 días, sin moneda, y guarda por el guardado que le dan", async () => {
  ponerPuenteDePrueba({ zelto_bitacora_anotar: null });
  const guardar = vi.fn(async () => "prov-1");
  const alGuardar = vi.fn();
  const alCerrar = vi.fn();
  conApp(<FormularioContacto clase="proveedor" guardar={guardar} alGuardar={alGuardar} alCerrar={alCerrar} />);
  const d = dialogo();
  expect(screen.getByRole("dialog").querySelector("h2")!.textContent).toBe("Nuevo proveedor");
  expect((d.getByLabelText("Días para pagar") as HTMLInputElement).value).toBe("0");
  expect(d.queryByLabelText("Moneda")).toBeNull();
  escribir(d.getByLabelText("Nombre"), " Ferretería Sur ");
  fireEvent.click(d.getByRole("button", { name: "Guardar" }));
  await waitFor(() => expect(alCerrar).toHaveBeenCalledOnce());
  expect(guardar).toHaveBeenCalledWith(
    expect.objectContaining({ id: null, nombre: " Ferretería Sur ", dias_credito: 0, moneda: null }),
  );
  expect(alGuardar).toHaveBeenCalledWith("prov-1");
});
