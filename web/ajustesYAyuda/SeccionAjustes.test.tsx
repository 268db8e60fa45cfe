// The settings pages with the books in the real gateway: each page's fields start from
// what is stored, a save stores what was typed (read back from the table, not from the
// cache) and the page shows it again when it opens; the page list navigates.
import { configure, fireEvent, render, screen, waitFor } from "@testing-library/preact";
import { afterEach, expect, test } from "vitest";

import { ProveedorApp, usarMarco } from "../armazon/contexto";
import { ajustesIniciales, leerAjustes, olvidarAjustes, type Ajustes } from "../capaDatos/ajustes";
import { leerContadores } from "../capaDatos/contadores";
import { describirConPasarela } from "../capaDatos/pasarelaDePrueba";
import { ejecutarLote } from "../capaDatos/sql";
import SeccionAjustes from "./SeccionAjustes";

configure({ asyncUtilTimeout: 10_000 });

function ConNavegacion() {
  const { vista } = usarMarco();
  return <SeccionAjustes vista={vista} />;
}

async function mostrar() {
  olvidarAjustes();
  const ajustes: Ajustes = await leerAjustes();
  return render(
    <ProveedorApp ajustes={ajustes} tienda={false}>
      <ConNavegacion />
    </ProveedorApp>,
  );
}

const escribir = (etiqueta: string | RegExp, valor: string) =>
  fireEvent.input(screen.getByLabelText(etiqueta), { target: { value: valor } });
const valor = (etiqueta: string | RegExp) => (screen.getByLabelText(etiqueta) as HTMLInputElement).value;
const pagina = (nombre: string) => fireEvent.click(screen.getByRole("button", { name: nombre }));

// What is stored, read past the cache.
async function guardados(): Promise<Ajustes> {
  olvidarAjustes();
  return leerAjustes();
}

describirConPasarela("páginas de ajustes", () => {
  afterEach(async () => {
    await ejecutarLote([{ sql: "DELETE FROM zelto_ajustes" }]);
    olvidarAjustes();
  });

  test("la lista lleva a cada página; sin página pedida se ve Empresa", async () => {
    await mostrar();
    const lista = screen.getByRole("navigation", { name: "Ajustes" });
    expect(Array.from(lista.querySelectorAll("button")).map((b) => b.textContent)).toEqual([
      "Empresa y facturación",
      "Monedas",
      "Tu IA",
      "Conexión con Velmar",
      "Copia de mis datos",
      "Idioma y apariencia",
      "Acerca de",
    ]);
    expect(screen.getByRole("button", { name: "Empresa y facturación" }).getAttribute("aria-current")).toBe("page");
    pagina("Conexión con Velmar");
    await screen.findByText("Correo de tu cuenta de Velmar");
    pagina("Tu IA");
    expect(screen.getByRole("heading", { name: "Tu IA" })).toBeTruthy();
    pagina("Acerca de");
    // The test host answers as the program does on this system.
    await screen.findByText("Linux · 64 bits");
    expect(screen.getByText("Versión 0.1.6")).toBeTruthy();
  });

  test("empresa: se guarda tal como se escribe y la página vuelve a abrir con eso", async () => {
    const { unmount } = await mostrar();
    escribir("Nombre o razón social", "Café La Esquina");
    escribir("Identificación", "3-101-123456");
    escribir("Correo", "hola@esquina.cr");
    escribir("Días para pagar (predeterminado)", "");
    escribir("Texto al pie de las facturas", "BN 200-01-000-123456-7");
    fireEvent.click(screen.getByRole("button", { name: "Guardar" }));
    await screen.findByText("Listo, quedó guardado.");

    const a = await guardados();
    expect(a.empresa).toEqual({
      nombre: "Café La Esquina",
      identificacion: "3-101-123456",
      telefono: "",
      correo: "hola@esquina.cr",
      direccion: "",
    });
    expect(a.plazoPago).toBe(0);
    expect(a.pieFactura).toBe("BN 200-01-000-123456-7");

    unmount();
    await mostrar();
    expect(valor("Nombre o razón social")).toBe("Café La Esquina");
    expect(valor("Días para pagar (predeterminado)")).toBe("0");
  });

  test("empresa: días para pagar que el campo no lee se dicen bajo él y no se guardan", async () => {
    await mostrar();
    const antes = (await guardados()).plazoPago;
    const guardar = screen.getAllByRole("button", { name: "Guardar" })[0] as HTMLButtonElement;
    for (const [texto, palabras] of [
      ["400", "Tiene que estar entre 0 y 365."],
      ["1.500", "Tiene que estar entre 0 y 365."],
      ["abc", "Escribilo con cifras, sin decimales, por ejemplo 30."],
      ["12,7", "Escribilo con cifras, sin decimales, por ejemplo 30."],
    ]) {
      escribir("Días para pagar (predeterminado)", texto!);
      expect(screen.getByText(new RegExp(palabras!.replace(/[.()]/g, "\\$&")))).toBeTruthy();
      expect(guardar.disabled).toBe(true);
      fireEvent.click(guardar);
    }
    await new Promise((r) => setTimeout(r, 50));
    expect(screen.queryByText("Listo, quedó guardado.")).toBeNull();
    expect((await guardados()).plazoPago).toBe(antes);
  });

  test("numeración: la vista previa sigue lo escrito, se guarda y el número no baja", async () => {
    await mostrar();
    const fila = async () => (await screen.findByText("Facturas")).closest(".fila-contador") as HTMLElement;
    const campos = async () => Array.from((await fila()).querySelectorAll("input"));
    const [prefijo, siguiente] = await campos();
    fireEvent.input(prefijo!, { target: { value: "FAC-" } });
    fireEvent.input(siguiente!, { target: { value: "42" } });
    expect((await fila()).textContent).toContain("Así se verá: FAC-00042");
    fireEvent.click((await fila()).querySelector("button")!);
    await screen.findByText("Listo, quedó guardado.");
    expect((await leerContadores()).find((c) => c.clave === "factura")).toMatchObject({
      prefijo: "FAC-",
      siguiente: 42,
    });

    // The row starts again from what is stored; a lower number is not taken.
    await waitFor(async () => expect((await campos())[1]!.value).toBe("42"));
    fireEvent.input((await campos())[1]!, { target: { value: "5" } });
    fireEvent.click((await fila()).querySelector("button")!);
    await waitFor(async () => expect(screen.getAllByText("Listo, quedó guardado.")).toHaveLength(2));
    expect((await leerContadores()).find((c) => c.clave === "factura")!.siguiente).toBe(42);
  });

  test.each([
    ["CRC", "usd; eur,,crc  gbp1 CR", ["USD", "EUR", "CRC"]],
    ["EUR", "usd crc", ["EUR", "USD", "CRC"]],
  ])("monedas con principal %s y «%s»", async (principal, texto, lista) => {
    await mostrar();
    pagina("Monedas");
    expect(valor("Monedas que usás")).toBe("CRC, USD, EUR");
    fireEvent.change(screen.getByLabelText("Moneda principal"), { target: { value: principal } });
    escribir("Monedas que usás", texto);
    expect(valor("Monedas que usás")).toBe(texto.toUpperCase());
    fireEvent.click(screen.getByRole("button", { name: "Guardar" }));
    await screen.findByText("Listo, quedó guardado.");
    const a = await guardados();
    expect(a.monedas).toEqual(lista);
    expect(a.moneda).toBe(principal);
  });
});

test("sin la pasarela la página Acerca de no muestra la línea del sistema", async () => {
  render(
    <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
      <SeccionAjustes vista="acerca" />
    </ProveedorApp>,
  );
  expect(screen.getByText("ver. 1310261723")).toBeTruthy();
  await new Promise((listo) => setTimeout(listo, 50));
  expect(screen.queryByText(/·/)).toBeNull();
});
