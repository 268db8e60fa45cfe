// The catalogue and the rates over the real gateway: the dialog's defaults (the rate a
// new product starts with among the active ones), its checks before anything is sent,
// the tabs by kind, and edits that keep what the dialogs do not show.
import type { ComponentChildren } from "preact";
import { fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
import { expect, test } from "vitest";

import { ajustesIniciales } from "../capaDatos/ajustes";
import { formatearDinero } from "../capaDatos/montos";
import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { ponerPuenteDePrueba, reenviar, type PuenteDePrueba } from "../capaDatos/puenteDePrueba";
import { consultarUno, ejecutarLote } from "../capaDatos/sql";
import { ProveedorApp } from "../armazon/contexto";
import { confirmarPregunta } from "../armazon/kit/listaDePrueba";
import { describirLibros } from "../motorContable/librosDePrueba";
import PantallaCatalogo from "./PantallaCatalogo";
import { PantallaImpuestos } from "./PantallaImpuestos";

function conApp(hijos: ComponentChildren) {
  return render(
    <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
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
const elegida = (campo: HTMLElement) => (campo as HTMLSelectElement).selectedOptions[0]!.text;
const ofrecidas = (campo: HTMLElement) => Array.from((campo as HTMLSelectElement).options).map((o) => o.text);
const tasa = (id: string) =>
  consultarUno("SELECT nombre, tasa, codigo, por_defecto, activo FROM zelto_impuestos WHERE id = ?1", [id]);

describirLibros("pantalla del catálogo", (pasarela) => {
  test("el primer producto: el diálogo marca nombre y precio sin mandar nada, y guarda el precio a la costarricense", async () => {
    const p = puente(pasarela());
    conApp(<PantallaCatalogo vista={null} />);
    expect(await screen.findByRole("heading", { name: "Tu catálogo está vacío" })).toBeTruthy();
    fireEvent.click(screen.getAllByRole("button", { name: "Nuevo producto o servicio" }).at(-1)!);
    const d = dialogo();
    expect(elegida(d.getByLabelText("Tipo"))).toBe("Servicio");
    expect(elegida(d.getByLabelText("Impuesto"))).toBe("IVA general 13 %");
    expect((d.getByLabelText("Moneda") as HTMLSelectElement).value).toBe("CRC");

    for (const [nombre, precio, errores] of [
      ["", "", ["Escribí el nombre.", "Revisá el monto: tiene que ser un número mayor que cero."]],
      ["Consultoría", "-1", ["Revisá el monto: tiene que ser un número mayor que cero."]],
      [" ", "25", ["Escribí el nombre."]],
    ] as const) {
      escribir(d.getByLabelText("Nombre"), nombre);
      escribir(d.getByLabelText("Precio"), precio);
      fireEvent.click(d.getByRole("button", { name: "Guardar" }));
      await waitFor(() =>
        expect(
          Array.from(screen.getByRole("dialog").querySelectorAll(".error-campo")).map((e) => e.textContent),
        ).toEqual(errores),
      );
    }
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);

    escribir(d.getByLabelText("Nombre"), "Consultoría");
    escribir(d.getByLabelText("Precio"), "25.000,50");
    escribir(d.getByLabelText("Unidad"), "hora");
    fireEvent.click(d.getByRole("button", { name: "Guardar" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    const renglon = await waitFor(() => fila("Consultoría"));
    expect(within(renglon).getByText("Servicio").className).toContain("verde");
    expect(within(renglon).getByText("IVA general 13 %")).toBeTruthy();
    expect(within(renglon).getByText(dinero(2_500_050, "CRC"))).toBeTruthy();
    expect(
      await consultarUno(
        "SELECT precio_c, impuesto_id, unidad, tipo FROM zelto_productos WHERE nombre = 'Consultoría'",
      ),
    ).toEqual({ precio_c: 2_500_050, impuesto_id: "imp-13", unidad: "hora", tipo: "servicio" });

    // The tabs filter by kind; a kind with nothing shows the card.
    fireEvent.click(screen.getByRole("tab", { name: "Productos" }));
    expect(await screen.findByRole("heading", { name: "Tu catálogo está vacío" })).toBeTruthy();
    fireEvent.click(screen.getByRole("tab", { name: "Servicios" }));
    expect(await screen.findByText("Consultoría")).toBeTruthy();
  });

  test("editar un producto lo muestra con dos decimales y deja su recurrencia", async () => {
    await ejecutarLote([{ sql: "UPDATE zelto_productos SET recurrente = 'mensual' WHERE nombre = 'Consultoría'" }]);
    puente(pasarela());
    conApp(<PantallaCatalogo vista={null} />);
    fireEvent.dblClick(await waitFor(() => fila("Consultoría")));
    const d = dialogo();
    expect(screen.getByRole("dialog").querySelector("h2")!.textContent).toBe("Editar producto o servicio");
    expect((d.getByLabelText("Precio") as HTMLInputElement).value).toBe("25\u00a0000,50");
    // Its help gives the example as the field writes it.
    expect(d.getByText(/^Sin impuesto\./).textContent).toBe("Sin impuesto. Por ejemplo: 25000 o 25\u00a0000,50");
    fireEvent.change(d.getByLabelText("Tipo"), { target: { value: "producto" } });
    fireEvent.click(d.getByRole("button", { name: "Guardar" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(
      await consultarUno("SELECT tipo, recurrente, activo, precio_c FROM zelto_productos WHERE nombre = 'Consultoría'"),
    ).toEqual({ tipo: "producto", recurrente: "mensual", activo: 1, precio_c: 2_500_050 });
  });

  test("con la tasa general desactivada, un producto nuevo empieza con la primera activa y la desactivada no se ofrece", async () => {
    await ejecutarLote([{ sql: "UPDATE zelto_impuestos SET activo = 0 WHERE id IN ('imp-13', 'imp-4')" }]);
    try {
      puente(pasarela());
      conApp(<PantallaCatalogo vista={null} />);
      await screen.findByText("Consultoría");
      fireEvent.click(screen.getByRole("button", { name: "Nuevo producto o servicio" }));
      const impuesto = dialogo().getByLabelText("Impuesto");
      expect(elegida(impuesto)).toBe("IVA reducido 2 %");
      expect(ofrecidas(impuesto)).toEqual(["IVA reducido 2 %", "IVA reducido 1 %", "Exento"]);
      fireEvent.click(dialogo().getByRole("button", { name: "Cancelar" }));
      // A product that has the deactivated rate still shows it as its own.
      fireEvent.dblClick(fila("Consultoría"));
      expect(elegida(dialogo().getByLabelText("Impuesto"))).toBe("IVA general 13 %");
    } finally {
      await ejecutarLote([{ sql: "UPDATE zelto_impuestos SET activo = 1 WHERE id IN ('imp-13', 'imp-4')" }]);
    }
  });

  test("un producto usado en una factura sale del catálogo; uno sin usar se borra", async () => {
    await ejecutarLote([
      { sql: "INSERT INTO zelto_clientes (id, nombre) VALUES ('cli-1', 'Ana')" },
      {
        sql:
          "INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado) " +
          "VALUES ('doc-1', 'factura', 'cli-1', '2025-03-01', 'CRC', 'borrador')",
      },
      {
        sql:
          "INSERT INTO zelto_documento_lineas (id, documento_id, producto_id, descripcion, cantidad, precio_c, subtotal_c, total_c) " +
          "SELECT 'lin-1', 'doc-1', id, nombre, 1, precio_c, precio_c, precio_c FROM zelto_productos WHERE nombre = 'Consultoría'",
      },
      {
        sql: "INSERT INTO zelto_productos (id, tipo, nombre, precio_c, moneda) VALUES ('p-2', 'producto', 'Muestra', 0, 'CRC')",
      },
    ]);
    puente(pasarela());
    conApp(<PantallaCatalogo vista={null} />);
    for (const nombre of ["Consultoría", "Muestra"]) {
      fireEvent.click(within(await waitFor(() => fila(nombre))).getByRole("button", { name: "Eliminar" }));
      expect(screen.getByText("Eliminar producto o servicio")).toBeTruthy();
      confirmarPregunta(`«${nombre}» sale del catálogo. Las facturas que ya lo tienen no cambian.`);
      await waitFor(() => expect(screen.queryByText(nombre)).toBeNull());
    }
    expect(await screen.findAllByText("Listo, se eliminó.")).toHaveLength(2);
    expect(await consultarUno("SELECT activo FROM zelto_productos WHERE nombre = 'Consultoría'")).toEqual({
      activo: 0,
    });
    expect(await consultarUno("SELECT count(*) AS n FROM zelto_productos WHERE id = 'p-2'")).toEqual({ n: 0 });
  });
});

describirLibros("pantalla de tasas", (pasarela) => {
  test("editar la tasa general por su diálogo deja su código; desactivarla deja código y marca", async () => {
    const p = puente(pasarela());
    conApp(<PantallaImpuestos />);
    const general = await waitFor(() => fila("IVA general 13 %"));
    expect(within(general).getByText("Predeterminada").className).toContain("verde");
    expect(within(general).getByText("13%")).toBeTruthy();
    fireEvent.click(within(general).getByRole("button", { name: "Editar" }));
    const d = dialogo();
    expect((d.getByLabelText("Tasa (%)") as HTMLInputElement).value).toBe("13");
    expect((d.getByLabelText("Predeterminada") as HTMLInputElement).checked).toBe(true);
    escribir(d.getByLabelText("Nombre"), "IVA 13 %");
    fireEvent.click(d.getByRole("button", { name: "Guardar" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(await tasa("imp-13")).toEqual({ nombre: "IVA 13 %", tasa: 13, codigo: "08", por_defecto: 1, activo: 1 });

    fireEvent.click(within(await waitFor(() => fila("IVA 13 %"))).getByRole("button", { name: "Desactivar" }));
    await waitFor(() => expect(within(fila("IVA 13 %")).getByText("Inactivo")).toBeTruthy());
    expect(await tasa("imp-13")).toEqual({ nombre: "IVA 13 %", tasa: 13, codigo: "08", por_defecto: 1, activo: 0 });
    fireEvent.click(within(fila("IVA 13 %")).getByRole("button", { name: "Activar" }));
    await waitFor(() => expect(within(fila("IVA 13 %")).getByText("Activo")).toBeTruthy());
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(3);
  });

  // The rate's own field says what it refuses, at once, and the save waits for it.
  test.each([
    ["100,5", "Tiene que estar entre 0 y 100."],
    ["-1", "Tiene que estar entre 0 y 100."],
    ["trece", "No entendemos ese número. Escribilo con cifras y una coma para los decimales, por ejemplo 12,5."],
  ])("una tasa nueva de %j no se guarda: %s", async (texto, error) => {
    const p = puente(pasarela());
    conApp(<PantallaImpuestos />);
    fireEvent.click(await screen.findByRole("button", { name: "Nueva tasa" }));
    const d = dialogo();
    expect((d.getByLabelText("Tasa (%)") as HTMLInputElement).value).toBe("13");
    escribir(d.getByLabelText("Nombre"), "Especial");
    escribir(d.getByLabelText("Tasa (%)"), texto);
    const campo = d.getByLabelText("Tasa (%)").closest(".campo") as HTMLElement;
    expect(within(campo).getByRole("alert").textContent).toBe(error);
    const guardar = d.getByRole("button", { name: "Guardar" }) as HTMLButtonElement;
    expect(guardar.disabled).toBe(true);
    fireEvent.click(guardar);
    expect(screen.getByRole("dialog")).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
  });

  test("una tasa nueva de 0,5 marcada predeterminada le quita la marca a la anterior", async () => {
    puente(pasarela());
    conApp(<PantallaImpuestos />);
    fireEvent.click(await screen.findByRole("button", { name: "Nueva tasa" }));
    const d = dialogo();
    escribir(d.getByLabelText("Nombre"), "Mínima");
    escribir(d.getByLabelText("Tasa (%)"), "0,5");
    fireEvent.click(d.getByLabelText("Predeterminada"));
    fireEvent.click(d.getByRole("button", { name: "Guardar" }));
    const minima = await waitFor(() => fila("Mínima"));
    expect(within(minima).getByText("0,5%")).toBeTruthy();
    await waitFor(() => expect(screen.getAllByText("Predeterminada")).toHaveLength(1));
    expect(within(fila("Mínima")).getByText("Predeterminada")).toBeTruthy();
    expect((await tasa("imp-13"))?.por_defecto).toBe(0);
  });
});
