// The collection and receivable screens over the real gateway: the collection dialog's
// checks, an invoice collected in two parts and one collection voided, customer credit
// used on another invoice, the receivables by age, and a reminder that counts only once
// the mail program opened.
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
import { beforeAll, expect, test, vi } from "vitest";

import { ProveedorApp, usarMarco } from "../armazon/contexto";
import { ajustesIniciales, type Ajustes } from "../capaDatos/ajustes";
import { escribirFecha, fechaDeHoy, formatearFecha, sumarDias } from "../capaDatos/fechas";
import { formatearDinero } from "../capaDatos/montos";
import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { ponerPuenteDePrueba, reenviar, type Respuesta } from "../capaDatos/puenteDePrueba";
import { consultarUno } from "../capaDatos/sql";
import { emitirNotaCredito, guardarDocumento } from "../documentosVenta";
import {
  crearCliente,
  crearCuenta,
  describirVentas,
  documento,
  facturaEmitida,
  linea,
} from "../documentosVenta/ventasDePrueba";
import VentasYCobros from "../documentosVenta/VentasYCobros";
import { listarCuentasBanco } from "../tesoreria";

const llano = (t: string) => t.replace(/\s+/g, " ").trim();
const dinero = (c: number, moneda = "CRC") => llano(formatearDinero(c, moneda, "es-CR"));

// The section as the shell shows it, and where the navigation stands.
function Seccion() {
  const { seccion, vista } = usarMarco();
  return (
    <>
      <output data-testid="navegacion">{`${seccion}/${vista ?? ""}`}</output>
      <VentasYCobros vista={vista} />
    </>
  );
}

const PESTANAS = {
  facturas: "Facturas",
  cobros: "Cobros",
  notas: "Notas de crédito",
  porCobrar: "Cuentas por cobrar",
} as const;

function mostrar(vista: keyof typeof PESTANAS, ajustes: Partial<Ajustes> = {}) {
  render(
    <ProveedorApp ajustes={{ ...ajustesIniciales(), ...ajustes }} tienda={false}>
      <Seccion />
    </ProveedorApp>,
  );
  fireEvent.click(screen.getByRole("tab", { name: PESTANAS[vista] }));
}

function puente(pasarela: Pasarela, otros: Record<string, Respuesta> = {}, antes?: Parameters<typeof reenviar>[2]) {
  return ponerPuenteDePrueba({
    ...reenviar(pasarela.puente, ["zelto_consultar", "zelto_ejecutar"], antes),
    zelto_bitacora_anotar: null,
    ...otros,
  });
}

const dialogo = () => within(screen.getAllByRole("dialog").at(-1)!);
const escribir = (campo: HTMLElement, valor: string) => fireEvent.input(campo, { target: { value: valor } });
const elegir = (campo: HTMLElement, valor: string) => fireEvent.change(campo, { target: { value: valor } });
const filaDe = (texto: string) => screen.getByText(texto, { selector: "td" }).closest("tr") as HTMLTableRowElement;
const celdas = (tr: HTMLTableRowElement) => Array.from(tr.cells, (c) => llano(c.textContent!));
const numeroDe = async (id: string) =>
  (await consultarUno<{ numero: string }>("SELECT numero FROM zelto_documentos WHERE id = ?1", [id]))!.numero;
const saldoDeCuenta = async (nombre: string) => (await listarCuentasBanco()).find((c) => c.nombre === nombre)!.saldo_c;

describirVentas("el cobro de una factura", (pasarela) => {
  const ids: Record<string, string> = {};
  beforeAll(async () => {
    await crearCuenta("Banco Nacional");
    ids.colones = await facturaEmitida(
      await crearCliente("Café Ñandú"),
      [linea("Mesa", 2, 10_000_000, 13, { descuento_pct: 10 })],
      { vence: "2999-01-01" },
    );
    ids.dolares = await facturaEmitida(await crearCliente("Dólar S.A."), [linea("Asesoría", 1, 10_000)], {
      moneda: "USD",
    });
  });

  test("sin cobros la pestaña lo dice; sin cuenta en la moneda de la factura, el diálogo lleva a crearla", async () => {
    puente(pasarela());
    mostrar("cobros");
    expect(
      screen.getByText(
        "Los cobros se registran desde cada factura con el botón «Cobrar», o desde la conciliación bancaria.",
      ),
    ).toBeTruthy();
    expect(await screen.findByRole("heading", { name: "Todavía no registraste cobros" })).toBeTruthy();

    fireEvent.click(screen.getByRole("tab", { name: "Facturas" }));
    fireEvent.click(within(await waitFor(() => filaDe("Dólar S.A."))).getByRole("button", { name: "Cobrar" }));
    const aviso = await dialogo().findByText("Necesitás una cuenta de banco o caja en USD para registrarlo.");
    expect(dialogo().queryByLabelText("Monto")).toBeNull();
    expect((dialogo().getByRole("button", { name: "Registrar cobro recibido" }) as HTMLButtonElement).disabled).toBe(
      true,
    );
    fireEvent.click(within(aviso.closest(".aviso") as HTMLElement).getByRole("button", { name: "Crear cuenta" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(screen.getByTestId("navegacion").textContent).toBe("bancos/cuentas");
  });

  test("la mitad y luego el resto: el botón espera un monto válido y la confirmación, y cada cobro corre una vez", async () => {
    const total = 20_340_000;
    const saldoAntes = await saldoDeCuenta("Banco Nacional");
    let soltar: (() => void) | null = null;
    let retener = true;
    const p = puente(pasarela(), {}, (comando, args) => {
      const lote = args.lote as { sql: string }[] | undefined;
      if (retener && comando === "zelto_ejecutar" && lote?.some((s) => s.sql.includes("INSERT INTO zelto_cobros"))) {
        return new Promise<void>((listo) => (soltar = listo));
      }
    });
    mostrar("facturas");
    fireEvent.click(within(await waitFor(() => filaDe("Café Ñandú"))).getByRole("button", { name: "Cobrar" }));
    const d = dialogo();
    const numero = await numeroDe(ids.colones!);
    expect(
      await d.findByText(`Factura ${numero} de Café Ñandú. Saldo: ${dinero(total)}.`, { normalizer: llano }),
    ).toBeTruthy();
    const monto = (await d.findByLabelText("Monto")) as HTMLInputElement;
    expect(monto.value).toBe("203\u00a0400,00");
    expect((d.getByLabelText("Fecha") as HTMLInputElement).value).toBe(escribirFecha(fechaDeHoy()));
    expect((d.getByLabelText("Cuenta donde entró") as HTMLSelectElement).selectedOptions[0]!.text).toBe(
      "Banco Nacional (CRC)",
    );
    expect((d.getByLabelText("Método") as HTMLSelectElement).value).toBe("Transferencia");
    const registrar = d.getByRole("button", { name: "Registrar cobro recibido" }) as HTMLButtonElement;
    expect(registrar.disabled).toBe(true);
    fireEvent.click(d.getByLabelText("Confirmo que este cobro realmente se recibió"));
    expect(registrar.disabled).toBe(false);
    escribir(monto, "203400.01");
    expect(d.getByText("El monto es mayor que el saldo pendiente.")).toBeTruthy();
    expect(registrar.disabled).toBe(true);
    escribir(monto, "0");
    expect(registrar.disabled).toBe(true);
    escribir(monto, "100000");
    expect(d.queryByText("El monto es mayor que el saldo pendiente.")).toBeNull();
    // An empty or impossible date holds the button, and says which.
    for (const [fecha, aviso] of [
      ["", "Escribí la fecha."],
      ["31/02/2026", "Esa fecha no existe. Escribila como día/mes/año."],
    ] as const) {
      escribir(d.getByLabelText("Fecha"), fecha);
      expect(registrar.disabled, fecha).toBe(true);
      expect(d.getByText(aviso)).toBeTruthy();
    }
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);
    escribir(d.getByLabelText("Fecha"), escribirFecha(fechaDeHoy()));
    expect(registrar.disabled).toBe(false);
    elegir(d.getByLabelText("Método"), "SINPE Móvil");
    escribir(d.getByLabelText("Referencia"), "  SINPE 4455 ");
    fireEvent.click(registrar);
    await waitFor(() => expect(soltar).not.toBeNull());
    fireEvent.click(registrar);
    retener = false;
    await act(async () => soltar!());
    expect(await screen.findByText("Listo: el cobro quedó registrado.")).toBeTruthy();
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(p.llamadasA("zelto_ejecutar")).toHaveLength(1);
    await waitFor(() => expect(within(filaDe("Café Ñandú")).getByText("Parcial")).toBeTruthy());
    expect(celdas(filaDe("Café Ñandú"))[6]).toBe(dinero(total - 10_000_000));

    // The rest: the dialog starts at what is left.
    fireEvent.click(within(filaDe("Café Ñandú")).getByRole("button", { name: "Cobrar" }));
    expect(((await dialogo().findByLabelText("Monto")) as HTMLInputElement).value).toBe("103\u00a0400,00");
    fireEvent.click(dialogo().getByLabelText("Confirmo que este cobro realmente se recibió"));
    fireEvent.click(dialogo().getByRole("button", { name: "Registrar cobro recibido" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    await waitFor(() => expect(within(filaDe("Café Ñandú")).getByText("Pagada")).toBeTruthy());
    expect(within(filaDe("Café Ñandú")).queryByRole("button", { name: "Cobrar" })).toBeNull();

    fireEvent.click(screen.getByRole("tab", { name: "Cuentas por cobrar" }));
    expect(await screen.findByText("Dólar S.A.")).toBeTruthy();
    expect(screen.queryByText("Café Ñandú")).toBeNull();
    expect(await saldoDeCuenta("Banco Nacional")).toBe(saldoAntes + total);
    expect(await consultarUno("SELECT metodo, referencia FROM zelto_cobros WHERE monto_c = 10000000")).toEqual({
      metodo: "SINPE Móvil",
      referencia: "SINPE 4455",
    });
  });

  test("un cobro anulado desde la lista queda gris y la factura vuelve a tener saldo", async () => {
    puente(pasarela());
    mostrar("cobros");
    const numero = await numeroDe(ids.colones!);
    await waitFor(() => expect(screen.getAllByText(numero, { selector: "td" })).toHaveLength(2));
    const primero = filaDe("SINPE Móvil");
    expect(celdas(primero).slice(1, 7)).toEqual([
      "Café Ñandú",
      numero,
      "SINPE Móvil",
      "Banco Nacional",
      "Recibido",
      dinero(10_000_000),
    ]);
    expect(within(primero).getByText("Recibido").className).toBe("etiqueta verde");
    fireEvent.click(within(primero).getByRole("button", { name: "Anular cobro" }));
    expect(dialogo().getByText(/El cobro se anula, la factura vuelve a quedar con saldo/)).toBeTruthy();
    fireEvent.click(dialogo().getByRole("button", { name: "Anular cobro" }));
    expect(await screen.findByText("Listo, quedó guardado.")).toBeTruthy();
    await waitFor(() => expect(screen.getAllByText("Anulado")).toHaveLength(1));
    expect(screen.getByText("Anulado").className).toBe("etiqueta gris");
    expect(screen.getAllByRole("button", { name: "Anular cobro" })).toHaveLength(1);
    expect(await consultarUno("SELECT estado, aplicado_c FROM zelto_documentos WHERE id = ?1", [ids.colones!])).toEqual(
      { estado: "emitida", aplicado_c: 10_340_000 },
    );
  });
});

describirVentas("lo que te deben", (pasarela) => {
  const hoy = fechaDeHoy();
  const ids: Record<string, string> = {};
  beforeAll(async () => {
    const luna = await crearCliente("Taller Luna", { correo: "pagos@luna.cr" });
    const sol = await crearCliente("Sol Ltda.");
    const servicio = [linea("Servicio", 1, 1_000_000)];
    ids.vencida45 = await facturaEmitida(luna, servicio, { fecha: sumarDias(hoy, -75), vence: sumarDias(hoy, -45) });
    ids.vencida70 = await facturaEmitida(sol, servicio, { fecha: sumarDias(hoy, -100), vence: sumarDias(hoy, -70) });
    ids.dolares = await facturaEmitida(luna, [linea("Hosting", 1, 5_000, 0)], {
      fecha: hoy,
      vence: sumarDias(hoy, 10),
      moneda: "USD",
    });
    // A credit note of nobody's invoice: all of it is the client's credit.
    ids.nota = await guardarDocumento(documento("nota_credito", luna, [linea("Devolución", 1, 200_000, 0)]));
    await emitirNotaCredito(ids.nota);
  });

  test("por moneda, cinco cifras por antigüedad; cada factura con sus días; y los saldos a favor aparte", async () => {
    puente(pasarela());
    mostrar("porCobrar");
    const colones = await screen.findByLabelText("CRC");
    expect(Array.from(colones.querySelectorAll(".cifra"), (c) => llano(c.textContent!))).toEqual([
      `Al día${dinero(0)}`,
      `1 a 30 días${dinero(0)}`,
      `31 a 60 días${dinero(1_130_000)}`,
      `61 a 90 días${dinero(1_130_000)}`,
      `Más de 90 días${dinero(0)}`,
    ]);
    expect(llano(screen.getByLabelText("USD").querySelector(".cifra")!.textContent!)).toBe(
      `Al día${dinero(5_000, "USD")}`,
    );

    const n45 = await numeroDe(ids.vencida45!);
    const tr45 = filaDe(n45);
    expect(celdas(tr45).slice(0, 6)).toEqual([
      n45,
      "Taller Luna",
      llano(formatearFecha(sumarDias(hoy, -45), "es-CR")),
      "45",
      dinero(1_130_000),
      "",
    ]);
    expect(within(tr45).getByText("45").className).toBe("etiqueta ambar");
    expect(within(filaDe(await numeroDe(ids.vencida70!))).getByText("70").className).toBe("etiqueta rojo");
    expect(celdas(filaDe(await numeroDe(ids.dolares!)))[3]).toBe("0");

    expect(screen.getByRole("heading", { name: "Saldos a favor de clientes" })).toBeTruthy();
    const nota = await numeroDe(ids.nota!);
    expect(celdas(filaDe(nota))).toEqual([nota, "Taller Luna", dinero(200_000), dinero(200_000)]);
  });

  test("el saldo a favor paga otra factura del cliente en su moneda, hasta donde alcanza", async () => {
    puente(pasarela());
    mostrar("notas");
    fireEvent.click(
      within(await waitFor(() => filaDe("Taller Luna"))).getByRole("button", { name: "Usar el saldo a favor" }),
    );
    const d = dialogo();
    expect(
      d.getByText(`Taller Luna tiene ${dinero(200_000)} a favor. Elegí la factura que querés pagar con ese saldo.`, {
        normalizer: llano,
      }),
    ).toBeTruthy();
    const factura = (await d.findByLabelText("Factura")) as HTMLSelectElement;
    const n45 = await numeroDe(ids.vencida45!);
    // Only this client's invoices in colones: not Sol's, not the one in dollars.
    expect(Array.from(factura.options, (o) => llano(o.text))).toEqual([
      "Elegí una opción",
      `${n45} · ${dinero(1_130_000)}`,
    ]);
    const aplicar = d.getByRole("button", { name: "Aplicar" }) as HTMLButtonElement;
    expect(aplicar.disabled).toBe(true);
    elegir(factura, ids.vencida45!);
    fireEvent.click(aplicar);
    expect(await screen.findByText("Listo, quedó guardado.")).toBeTruthy();
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    // Used up: nothing left on the note, and nothing more to use.
    await waitFor(() => expect(celdas(filaDe("Taller Luna"))[5]).toBe(dinero(0)));
    expect(within(filaDe("Taller Luna")).queryByRole("button", { name: "Usar el saldo a favor" })).toBeNull();
    expect(await consultarUno("SELECT aplicado_c FROM zelto_documentos WHERE id = ?1", [ids.vencida45!])).toEqual({
      aplicado_c: 200_000,
    });
  });

  test("un recordatorio rechazado por el enlace se avisa y no se marca; abierto, se marca y cierra", async () => {
    let rechazar = true;
    const escrito = vi.fn(async () => {});
    Object.defineProperty(navigator, "clipboard", { value: { writeText: escrito }, configurable: true });
    const p = puente(pasarela(), {
      zelto_abrir_enlace: () => {
        if (rechazar) throw "enlace_no_permitido";
        return null;
      },
    });
    mostrar("porCobrar", {
      empresa: { nombre: "Velas Doña Ana", identificacion: "", direccion: "", telefono: "", correo: "" },
    });
    const n45 = await numeroDe(ids.vencida45!);
    fireEvent.click(within(await waitFor(() => filaDe(n45))).getByRole("button", { name: "Enviar recordatorio" }));
    const mensaje = dialogo().getByLabelText("Mensaje") as HTMLTextAreaElement;
    const saldo = dinero(1_130_000 - 200_000);
    expect(llano(mensaje.value)).toBe(
      `Hola, Taller Luna: Te escribo para recordarte que la factura ${n45} tiene un saldo pendiente de ${saldo} ` +
        "y lleva 45 días vencida. Si ya hiciste el pago, por favor ignorá este mensaje y disculpá la molestia. " +
        "Si tenés alguna duda, con gusto la conversamos. Muchas gracias, Velas Doña Ana",
    );
    escribir(mensaje, "Hola, Taller Luna: ¿nos ayudás con el pago?");

    fireEvent.click(dialogo().getByRole("button", { name: "Abrir mi correo" }));
    expect(await screen.findByText("Ese enlace no se puede abrir desde la app.")).toBeTruthy();
    expect(screen.getByRole("dialog")).toBeTruthy();
    expect(await consultarUno("SELECT recordatorio FROM zelto_documentos WHERE id = ?1", [ids.vencida45!])).toEqual({
      recordatorio: null,
    });

    rechazar = false;
    fireEvent.click(dialogo().getByRole("button", { name: "Abrir mi correo" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    const [, enlace] = p.llamadasA("zelto_abrir_enlace");
    expect(enlace).toEqual({
      url:
        "mailto:pagos%40luna.cr?subject=" +
        encodeURIComponent(`Recordatorio de pago · factura ${n45}`) +
        "&body=" +
        encodeURIComponent("Hola, Taller Luna: ¿nos ayudás con el pago?"),
    });
    await waitFor(() => expect(celdas(filaDe(n45))[5]).toBe(llano(formatearFecha(hoy, "es-CR"))));

    // Copying counts as sent too, and the dialog stays for the person to paste it.
    const n70 = await numeroDe(ids.vencida70!);
    fireEvent.click(within(filaDe(n70)).getByRole("button", { name: "Enviar recordatorio" }));
    fireEvent.click(dialogo().getByRole("button", { name: "Copiar el texto" }));
    expect(await screen.findByText("Copiado. Pegalo en WhatsApp o en tu correo.")).toBeTruthy();
    expect(escrito).toHaveBeenCalledWith((dialogo().getByLabelText("Mensaje") as HTMLTextAreaElement).value);
    expect(screen.getByRole("dialog")).toBeTruthy();
    expect(await consultarUno("SELECT recordatorio FROM zelto_documentos WHERE id = ?1", [ids.vencida70!])).toEqual({
      recordatorio: hoy,
    });
  });
});
