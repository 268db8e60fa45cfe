// The reconciliation tab over the real gateway: the upload through the import command
// and its failures, the review (columns chosen again, lines that could not be read,
// repeated lines kept only when ticked, nothing stored before "Guardar las líneas"),
// the bank's text shown as text, and the cards with their candidates, where a second
// click on the same line sends nothing.
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
import { expect, test } from "vitest";

import { ProveedorApp } from "../armazon/contexto";
import { ajustesIniciales } from "../capaDatos/ajustes";
import { formatearFecha } from "../capaDatos/fechas";
import { formatearDinero } from "../capaDatos/montos";
import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { ponerPuenteDePrueba, reenviar, type Respuesta } from "../capaDatos/puenteDePrueba";
import { consultar } from "../capaDatos/sql";
import { cuentaDePrueba, registrar } from "../cuentasPorPagar/comprasDePrueba";
import { leerDocumento } from "../documentosVenta";
import { crearCliente, facturaEmitida, linea as renglon } from "../documentosVenta/ventasDePrueba";
import PantallaBancos from "../tesoreria/PantallaBancos";
import {
  cobrosDeUnaTransferencia,
  describirConciliacion,
  filaDeLinea,
  filaDeMovimiento,
  importar,
  movimientoDePrueba,
} from "./conciliacionDePrueba";

// The section as the shell first opens it, on its reconciliation tab; then the account
// to look at, when one is given.
async function mostrar(cuenta?: string) {
  render(
    <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
      <PantallaBancos vista={null} />
    </ProveedorApp>,
  );
  if (cuenta !== undefined) elegir(await screen.findByLabelText("Cuenta"), cuenta);
}

// The database commands reach the real gateway (`antes` may hold one); the import
// command answers what the person picked in the native dialog.
function puente(pasarela: Pasarela, leerTexto: Respuesta = null, antes?: Parameters<typeof reenviar>[2]) {
  return ponerPuenteDePrueba({
    ...reenviar(pasarela.puente, ["zelto_consultar", "zelto_ejecutar"], antes),
    zelto_bitacora_anotar: null,
    zelto_leer_texto: leerTexto,
  });
}

const dialogo = () => within(screen.getByRole("dialog"));
const elegir = (campo: HTMLElement, valor: string) => fireEvent.change(campo, { target: { value: valor } });
const opcionesDe = (campo: HTMLElement) => Array.from((campo as HTMLSelectElement).options, (o) => o.text);
const elegido = (campo: HTMLElement) => (campo as HTMLSelectElement).selectedOptions[0]!.text;
// The cells of the review's rows, the check box as its state.
const filasRevisadas = () =>
  dialogo()
    .getAllByRole("row")
    .slice(1)
    .map((tr) =>
      Array.from(tr.querySelectorAll("td"), (td) => {
        const casilla = td.querySelector("input[type=checkbox]") as HTMLInputElement | null;
        return casilla ? (casilla.checked ? "[x]" : "[ ]") : td.textContent;
      }),
    );
const tarjetas = () => Array.from(document.querySelectorAll<HTMLElement>(".linea-banco"));
const tarjeta = (texto: string) => {
  const hallada = tarjetas().find((t) => t.textContent!.includes(texto));
  if (!hallada) throw new Error(`no hay tarjeta con «${texto}»`);
  return hallada;
};
// As a text query sees it: the formatter's no-break spaces read as plain ones.
const dinero = (c: number, moneda = "CRC") => formatearDinero(c, moneda, "es-CR").replace(/\s+/g, " ");
const dia = (fecha: string) => formatearFecha(fecha, "es-CR");
const llano = (e: HTMLElement) => e.textContent!.replace(/\s+/g, " ");

describirConciliacion("pantalla de conciliación", (pasarela) => {
  test("sin cuentas solo pide la primera", async () => {
    puente(pasarela());
    await mostrar();
    expect(await screen.findByRole("heading", { name: "Agregá tu primera cuenta" })).toBeTruthy();
    expect(screen.getByText("Primero agregá tu cuenta de banco en la pestaña Cuentas.")).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Subir estado de cuenta" })).toBeNull();
    expect(screen.queryByText("¿Qué es conciliar?")).toBeNull();
  });

  test.each([
    { que: "el diálogo cancelado no hace nada", respuesta: null, aviso: null },
    {
      que: "un archivo sin filas",
      respuesta: ["vacio.csv", "Fecha;Monto\n\n  \n"],
      aviso: "El archivo está vacío o no tiene filas.",
    },
    {
      que: "más de 500 líneas",
      respuesta: ["largo.csv", `Fecha;Monto\n${"01/03/2025;1,00\n".repeat(501)}`],
      aviso: "El estado de cuenta tiene más de 500 líneas: bajalo por períodos más cortos.",
    },
    {
      // Each of its columns would be offered in every selector of the review.
      que: "un encabezado de 5.000 columnas",
      respuesta: [
        "ancho.csv",
        `Fecha;Monto;${Array.from({ length: 4_998 }, (_, i) => `c${i}`).join(";")}\n01/03/2025;1,00\n`,
      ],
      aviso: "Ese archivo tiene demasiadas columnas para ser un estado de cuenta.",
    },
    {
      que: "un archivo que el programa no lee",
      respuesta: () => Promise.reject("archivo_grande"),
      aviso: "El archivo es demasiado grande.",
    },
  ])("subir: $que", async ({ respuesta, aviso }) => {
    const cuenta = await cuentaDePrueba();
    const p = puente(pasarela(), respuesta);
    await mostrar(cuenta);
    fireEvent.click(await screen.findByRole("button", { name: "Subir estado de cuenta" }));
    await waitFor(() => expect(p.llamadasA("zelto_leer_texto")).toHaveLength(1));
    if (aviso !== null) expect(await screen.findByText(aviso)).toBeTruthy();
    await waitFor(() =>
      expect((screen.getByRole("button", { name: "Subir estado de cuenta" }) as HTMLButtonElement).disabled).toBe(
        false,
      ),
    );
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
  });

  test("la revisión: las columnas elegidas de nuevo, las filas que no se leen, las repetidas solo si se marcan", async () => {
    const cuenta = await cuentaDePrueba();
    // The bank's day column has a name nobody recognises, and one line is stored already.
    await importar(cuenta, "Fecha;Detalle;Monto;Referencia\n03/03/2025;Depósito SINPE;150.000,00;A-1\n");
    const marcado = "<img src=x onerror=alert(1)><b>Comisión</b>";
    const texto = [
      "Día;Detalle;Monto;Referencia",
      "03/03/2025;Depósito SINPE;150.000,00;A-1",
      `05/03/2025;${marcado};-2.500,00;`,
      "31/02/2025;Fecha imposible;-1,00;",
      "06/03/2025;Monto malo;abc;",
      "07/03/2025;Cuota préstamo;-80.000,00;P-7",
      "07/03/2025;Cuota préstamo;-80.000,00;P-7",
    ].join("\r\n");
    // The next call of this command fails, as if the books had closed or the engine had
    // refused the batch.
    let fallar: { comando: string; error: string } | null = null;
    const p = puente(pasarela(), ["extracto-marzo.csv", texto], (comando) => {
      if (comando !== fallar?.comando) return;
      const { error } = fallar;
      fallar = null;
      throw error;
    });
    await mostrar(cuenta);
    const subir = await screen.findByRole("button", { name: "Subir estado de cuenta" });

    // Closed without saving: nothing is stored.
    fireEvent.click(subir);
    await screen.findByRole("dialog");
    fireEvent.click(dialogo().getByRole("button", { name: "Cancelar" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);

    fireEvent.click(subir);
    const d = within(await screen.findByRole("dialog"));
    expect(screen.getByRole("dialog").querySelector("h2")!.textContent).toBe("Revisar extracto-marzo.csv");
    expect(
      d.getByText("Revisá qué columna es cada dato. Las reconocemos solas; corregí la que no esté bien."),
    ).toBeTruthy();
    const fecha = d.getByLabelText("Fecha");
    expect(opcionesDe(fecha)).toEqual(["Omitir esta columna", "Día", "Detalle", "Monto", "Referencia"]);
    expect(
      ["Fecha", "Descripción", "Monto (con signo)", "Débitos (salidas)", "Créditos (entradas)", "Referencia"].map((c) =>
        elegido(d.getByLabelText(c)),
      ),
    ).toEqual(["Omitir esta columna", "Detalle", "Monto", "Omitir esta columna", "Omitir esta columna", "Referencia"]);
    expect(d.getByText("1 fila no se pudo leer")).toBeTruthy();
    expect(d.getByText("fila 1: faltan las columnas de fecha o monto")).toBeTruthy();
    expect(d.queryByRole("table")).toBeNull();
    const guardar = d.getByRole("button", { name: "Guardar las líneas" }) as HTMLButtonElement;
    expect(guardar.disabled).toBe(true);

    // The day column chosen: the text is read again with it.
    elegir(fecha, "0");
    expect(await d.findByText("2 filas no se pudieron leer")).toBeTruthy();
    expect(d.getByText("fila 4: fecha no válida · fila 5: monto vacío o no válido")).toBeTruthy();
    // Each day in the app's own date format.
    expect(filasRevisadas()).toEqual([
      ["2", "03 mar 2025", "Depósito SINPE", "150\u00a0000,00", "[ ]"],
      ["3", "05 mar 2025", marcado, "-2\u00a0500,00", ""],
      ["6", "07 mar 2025", "Cuota préstamo", "-80\u00a0000,00", ""],
      ["7", "07 mar 2025", "Cuota préstamo", "-80\u00a0000,00", "[ ]"],
    ]);
    // Stored before, or only repeated inside this file: each says which.
    expect(within(d.getAllByRole("row")[1]!).getByLabelText("Ya estaba: guardarla igual")).toBeTruthy();
    expect(within(d.getAllByRole("row")[4]!).getByLabelText("Repetida en este archivo: guardarla igual")).toBeTruthy();
    // The bank's text is only text.
    expect(screen.getByRole("dialog").querySelector("img, b")).toBeNull();
    expect(guardar.disabled).toBe(false);

    // Without the reference the stored line no longer matches; with it back, it does.
    elegir(d.getByLabelText("Referencia"), "-1");
    await waitFor(() => expect(filasRevisadas()[0]![4]).toBe(""));
    elegir(d.getByLabelText("Referencia"), "3");
    await waitFor(() => expect(filasRevisadas()[0]![4]).toBe("[ ]"));
    // A reading that fails leaves the review as it was.
    fallar = { comando: "zelto_consultar", error: "base_no_abierta" };
    elegir(d.getByLabelText("Descripción"), "3");
    expect(await screen.findByText("Tus datos todavía no están abiertos. Cerrá y abrí la app.")).toBeTruthy();
    expect(elegido(d.getByLabelText("Descripción"))).toBe("Detalle");
    expect(filasRevisadas()[1]![2]).toBe(marcado);

    fireEvent.click(within(d.getAllByRole("row")[1]!).getByLabelText("Ya estaba: guardarla igual"));
    expect(filasRevisadas().map((f) => f[4])).toEqual(["[x]", "", "", "[ ]"]);
    // A refused save keeps the dialog and what was chosen in it.
    fallar = { comando: "zelto_ejecutar", error: "sentencia 2: disk I/O error" };
    fireEvent.click(guardar);
    expect(await screen.findByText(/^Algo no salió como esperábamos\./)).toBeTruthy();
    expect(screen.getByRole("dialog")).toBeTruthy();
    expect(filasRevisadas().map((f) => f[4])).toEqual(["[x]", "", "", "[ ]"]);
    fireEvent.click(guardar);
    expect(await screen.findByText("Listo: se guardaron 3 líneas.")).toBeTruthy();
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(2);

    await waitFor(() => expect(tarjetas()).toHaveLength(4));
    const comision = tarjeta("Comisión");
    expect(llano(comision)).toContain(`\u2212${dinero(250_000)} · ${dia("2025-03-05")} · ${marcado}`);
    expect(comision.querySelector("img, b")).toBeNull();
    expect(llano(tarjeta("Cuota préstamo"))).toContain("Cuota préstamo · P-7");
    // The bank's texts, cut when long, are whole on hover.
    expect(tarjeta("Cuota préstamo").querySelector(".texto-linea")!.getAttribute("title")).toBe("Cuota préstamo · P-7");
    const guardadas = await consultar<{ huella: string; archivo: string | null }>(
      "SELECT huella, archivo FROM zelto_lineas_banco WHERE cuenta_banco_id = ?1 ORDER BY huella",
      [cuenta],
    );
    expect(guardadas.map((l) => l.huella)).toEqual([
      "2025-03-03|15000000|depositosinpe|a1",
      "2025-03-03|15000000|depositosinpe|a1|extracto-marzo.csv|2",
      `2025-03-05|-250000|imgsrcxonerroralert1bcomisionb|`,
      "2025-03-07|-8000000|cuotaprestamo|p7",
    ]);
  });

  // A file as a person keeps it: a blank line after the header and between lines, and a
  // credit cell with a stray letter. The review names each line as the file numbers it,
  // and the garbled one is left out, never stored as the amount its digits spell.
  test("la revisión nombra cada línea por su número en el archivo y deja fuera una celda con una letra", async () => {
    const cuenta = await cuentaDePrueba();
    const texto = [
      "Fecha;Detalle;Débito;Crédito",
      "",
      "02/11/2026;Pago de luz;15.000,50;",
      "03/11/2026;Depósito;;1.234,5x",
      "",
      "",
      "05/11/2026;Depósito SINPE;;345.631,31",
    ].join("\n");
    const p = puente(pasarela(), ["noviembre.csv", texto]);
    await mostrar(cuenta);
    fireEvent.click(await screen.findByRole("button", { name: "Subir estado de cuenta" }));
    const d = within(await screen.findByRole("dialog"));
    expect(d.getByText("1 fila no se pudo leer")).toBeTruthy();
    expect(d.getByText("fila 4: monto vacío o no válido")).toBeTruthy();
    expect(filasRevisadas()).toEqual([
      ["3", "02 nov 2026", "Pago de luz", "-15\u00a0000,50", ""],
      ["7", "05 nov 2026", "Depósito SINPE", "345\u00a0631,31", ""],
    ]);
    fireEvent.click(d.getByRole("button", { name: "Guardar las líneas" }));
    expect(await screen.findByText("Listo: se guardaron 2 líneas.")).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(1);
    const guardadas = await consultar<{ monto_c: number }>(
      "SELECT monto_c FROM zelto_lineas_banco WHERE cuenta_banco_id = ?1 ORDER BY fecha",
      [cuenta],
    );
    expect(guardadas.map((l) => l.monto_c)).toEqual([-1_500_050, 34_563_131]);
  });

  test("los candidatos de una línea, y «Es este» dos veces sobre dos candidatos", async () => {
    const cuenta = await cuentaDePrueba();
    const cerca = await movimientoDePrueba(cuenta, "egreso", 2_500_000, "2025-03-09", "Alquiler local");
    const lejos = await movimientoDePrueba(cuenta, "egreso", 2_500_000, "2025-03-20", "Alquiler bodega");
    await registrar({ descripcion: "Alquiler atrasado", fecha: "2025-01-10", subtotal_c: 2_500_000 });
    const [linea] = await importar(cuenta, "Fecha;Detalle;Monto\n10/03/2025;PAGO ALQUILER;-25.000,00\n");
    let soltar: (() => void) | null = null;
    const p = puente(pasarela(), null, (comando, args) => {
      // The reconciliation's batch is held, so the second click meets the first one still running.
      const lote = args.lote as { sql: string }[] | undefined;
      if (comando === "zelto_ejecutar" && lote?.some((s) => s.sql.includes("SET conciliado = 1"))) {
        return new Promise<void>((listo) => (soltar = listo));
      }
    });
    await mostrar(cuenta);
    const deLinea = within(await waitFor(() => tarjeta("PAGO ALQUILER")));
    expect(llano(tarjeta("PAGO ALQUILER"))).toContain(
      `\u2212${dinero(2_500_000)} · ${dia("2025-03-10")} · PAGO ALQUILER`,
    );
    fireEvent.click(deLinea.getByRole("button", { name: "Buscar coincidencia" }));

    const filas = await waitFor(() => {
      const halladas = Array.from(tarjeta("PAGO ALQUILER").querySelectorAll<HTMLElement>(".candidato"));
      expect(halladas).toHaveLength(3);
      return halladas;
    });
    expect(filas.map(llano)).toEqual([
      `SugeridaMovimientoAlquiler local${dia("2025-03-09")} · 1 día de diferenciaEs este`,
      `MovimientoAlquiler bodega${dia("2025-03-20")} · 10 días de diferenciaEs este`,
      `Gasto por pagarAlquiler atrasado${dia("2025-01-10")} · 59 días de diferenciaRegistrar el pago`,
    ]);
    expect(filas.map((f) => f.querySelector(".texto-candidato")!.getAttribute("title"))).toEqual([
      "Alquiler local",
      "Alquiler bodega",
      "Alquiler atrasado",
    ]);
    const [esCerca, esLejos] = filas.map((f) => within(f).getByRole("button"));
    expect(esCerca!.className).toContain("primario");
    expect(esLejos!.className).not.toContain("primario");
    // Only outgo categories for an outgo.
    const categorias = await consultar<{ nombre: string }>(
      "SELECT nombre FROM zelto_categorias WHERE activa = 1 AND tipo = 'egreso' ORDER BY nombre COLLATE NOCASE, id",
    );
    expect(opcionesDe(deLinea.getByLabelText("¿No está? Crealo con la categoría:"))).toEqual(
      categorias.map((c) => c.nombre),
    );

    fireEvent.click(esCerca!);
    await waitFor(() => expect(soltar).not.toBeNull());
    // While the first runs, the other candidate and the other actions of the line send nothing.
    fireEvent.click(esLejos!);
    fireEvent.click(deLinea.getByRole("button", { name: "Ignorar" }));
    fireEvent.click(deLinea.getByRole("button", { name: "Crear y conciliar" }));
    await act(async () => soltar!());
    expect(await screen.findByText("Listo: quedó conciliada.")).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(1);
    expect(await screen.findByRole("heading", { name: "Nada por conciliar" })).toBeTruthy();
    expect(await filaDeLinea(linea!.id)).toMatchObject({ estado: "conciliada", movimiento_id: cerca });
    expect((await filaDeMovimiento(lejos)).conciliado).toBe(0);

    // "Corregir" from the reconciled lines puts it back among the pending ones.
    elegir(screen.getByLabelText("Estado"), "conciliada");
    const conciliada = within(await waitFor(() => tarjeta("PAGO ALQUILER")));
    expect(conciliada.getByText("Conciliada").className).toContain("verde");
    fireEvent.click(conciliada.getByRole("button", { name: "Corregir" }));
    expect(await screen.findByText("Listo, quedó guardado.")).toBeTruthy();
    expect(await screen.findByRole("heading", { name: "Nada por conciliar" })).toBeTruthy();
    expect(await filaDeLinea(linea!.id)).toMatchObject({ estado: "pendiente", movimiento_id: null });
    expect((await filaDeMovimiento(cerca)).conciliado).toBe(0);
  });

  test("cobrar una factura, crear un movimiento, ignorar, y una cuenta en dólares", async () => {
    const cuenta = await cuentaDePrueba();
    const dolares = await cuentaDePrueba("USD");
    const factura = await facturaEmitida(await crearCliente("Café Esquina"), [renglon("Café", 1, 2_034_000, 0)]);
    const { numero } = (await leerDocumento(factura))!;
    await importar(
      cuenta,
      "Fecha;Detalle;Monto;Referencia\n" +
        "12/03/2025;TRANSF CAFE ESQUINA;20.340,00;\n" +
        "13/03/2025;INTERESES;1.234,50;INT-3\n" +
        "14/03/2025;CARGO REPETIDO;-99,00;\n",
    );
    await importar(dolares, "Fecha;Detalle;Monto\n15/03/2025;WIRE IN;1,234.56\n");
    puente(pasarela());
    await mostrar(cuenta);

    const cafe = within(await waitFor(() => tarjeta("TRANSF CAFE ESQUINA")));
    expect(llano(tarjeta("TRANSF CAFE ESQUINA"))).toContain(`+${dinero(2_034_000)}`);
    fireEvent.click(cafe.getByRole("button", { name: "Buscar coincidencia" }));
    expect(await cafe.findByText(`${numero} · Café Esquina`)).toBeTruthy();
    expect(cafe.getByText("Factura por cobrar").className).toContain("azul");
    expect(cafe.queryByText("Sugerida")).toBeNull();
    fireEvent.click(cafe.getByRole("button", { name: "Registrar el cobro" }));
    expect(await screen.findByText("Listo: quedó conciliada.")).toBeTruthy();
    await waitFor(() => expect(tarjetas()).toHaveLength(2));
    expect(await leerDocumento(factura)).toMatchObject({ estado: "pagada" });

    const intereses = within(tarjeta("INTERESES"));
    expect(llano(tarjeta("INTERESES"))).toContain("INTERESES · INT-3");
    fireEvent.click(intereses.getByRole("button", { name: "Buscar coincidencia" }));
    expect(
      await intereses.findByText("No encontramos un movimiento, factura o gasto con este monto exacto."),
    ).toBeTruthy();
    const categoria = intereses.getByLabelText("¿No está? Crealo con la categoría:");
    const ingresos = await consultar<{ id: string }>(
      "SELECT id FROM zelto_categorias WHERE activa = 1 AND tipo = 'ingreso'",
    );
    expect(Array.from((categoria as HTMLSelectElement).options, (o) => o.value).sort()).toEqual(
      ingresos.map((c) => c.id).sort(),
    );
    elegir(categoria, "cat-intereses");
    fireEvent.click(intereses.getByRole("button", { name: "Crear y conciliar" }));
    await waitFor(() => expect(tarjetas()).toHaveLength(1));
    const [creado] = await consultar<Record<string, unknown>>(
      "SELECT m.categoria_id, m.monto_c, m.tipo, m.conciliado FROM zelto_lineas_banco l " +
        "JOIN zelto_movimientos m ON m.id = l.movimiento_id WHERE l.descripcion = 'INTERESES'",
    );
    expect(creado).toEqual({ categoria_id: "cat-intereses", monto_c: 123_450, tipo: "ingreso", conciliado: 1 });

    fireEvent.click(within(tarjeta("CARGO REPETIDO")).getByRole("button", { name: "Ignorar" }));
    expect(await screen.findByRole("heading", { name: "Nada por conciliar" })).toBeTruthy();
    elegir(screen.getByLabelText("Estado"), "todas");
    await waitFor(() => expect(tarjetas()).toHaveLength(3));
    const ignorada = tarjeta("CARGO REPETIDO");
    expect(within(ignorada).getByText("Ignorada").className).toContain("gris");
    expect(within(ignorada).queryByRole("button")).toBeNull();
    expect(within(tarjeta("INTERESES")).getByText("Conciliada")).toBeTruthy();

    // A dollar account's lines in dollars, whatever the main currency.
    elegir(screen.getByLabelText("Cuenta"), dolares);
    await waitFor(() => expect(llano(tarjeta("WIRE IN"))).toContain(`+${dinero(123_456, "USD")}`));
  });

  test("un depósito que pagó dos facturas: «Son estos» concilia los dos cobros y «Corregir» los suelta", async () => {
    const cuenta = await cuentaDePrueba();
    const { cobros } = await cobrosDeUnaTransferencia(cuenta, [20_000_000, 14_563_131], {
      cliente: "Quesera Los Alpes",
    });
    const [linea] = await importar(cuenta, "Fecha;Detalle;Monto;Referencia\n04/11/2026;DEPOSITO;345.631,31;TR-88\n");
    const p = puente(pasarela());
    await mostrar(cuenta);
    const deposito = within(await waitFor(() => tarjeta("DEPOSITO")));
    fireEvent.click(deposito.getByRole("button", { name: "Buscar coincidencia" }));
    const [fila] = await waitFor(() => {
      const halladas = Array.from(tarjeta("DEPOSITO").querySelectorAll<HTMLElement>(".candidato"));
      expect(halladas).toHaveLength(1);
      return halladas;
    });
    expect(llano(fila!)).toMatch(
      new RegExp(
        `^Cobros juntosCobro FAC-\\d+ · Quesera Los Alpes \\+ Cobro FAC-\\d+ · Quesera Los Alpes${dia("2026-11-03")} · 1 día de diferenciaSon estos$`,
      ),
    );
    fireEvent.click(within(fila!).getByRole("button", { name: "Son estos" }));
    expect(await screen.findByText("Listo: quedó conciliada.")).toBeTruthy();
    expect(await screen.findByRole("heading", { name: "Nada por conciliar" })).toBeTruthy();
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(1);
    const marcas = () =>
      consultar<{ conciliado: number }>(
        "SELECT conciliado FROM zelto_movimientos WHERE origen = 'cobro' AND origen_id IN (?1, ?2)",
        cobros,
      );
    expect((await marcas()).map((m) => m.conciliado)).toEqual([1, 1]);
    expect((await filaDeLinea(linea!.id)).estado).toBe("conciliada");

    elegir(screen.getByLabelText("Estado"), "conciliada");
    fireEvent.click(within(await waitFor(() => tarjeta("DEPOSITO"))).getByRole("button", { name: "Corregir" }));
    expect(await screen.findByText("Listo, quedó guardado.")).toBeTruthy();
    expect(await screen.findByRole("heading", { name: "Nada por conciliar" })).toBeTruthy();
    expect((await marcas()).map((m) => m.conciliado)).toEqual([0, 0]);
    expect(await filaDeLinea(linea!.id)).toMatchObject({ estado: "pendiente", movimiento_id: null });
  });
});
