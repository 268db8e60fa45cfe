// The settings page of the platform account, with the books in the real gateway and the
// account service in the loopback stand-in: sign-in with its failure notice, the linked
// view, one link at a time, and the unlink with and without the service's word. The
// session never shows on the page.
import { configure, fireEvent, render, screen, waitFor } from "@testing-library/preact";
import { afterEach, describe, expect, test } from "vitest";

import { ProveedorApp } from "../armazon/contexto";
import { ajustesIniciales } from "../capaDatos/ajustes";
import { describirConPasarela } from "../capaDatos/pasarelaDePrueba";
import { ejecutarLote } from "../capaDatos/sql";
import { prepararServicioDePrueba } from "./conServicioDePrueba";
import { PaginaCuenta } from "./PaginaCuenta";
import { RUTAS } from "./servicioDePrueba.mjs";

// Each step waits on real network calls and the real gateway; a loaded machine makes
// them slow, not wrong.
configure({ asyncUtilTimeout: 10_000 });

const servicio = prepararServicioDePrueba();
const ANA = { correo: "ana@velmar.cr", clave: "Secreta 1", nombre: "Ana Mora", empresa: "Café La Esquina" };

function mostrar() {
  return render(
    <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
      <PaginaCuenta />
    </ProveedorApp>,
  );
}

const boton = (nombre: string | RegExp) => screen.getByRole("button", { name: nombre }) as HTMLButtonElement;

function escribir(correo: string, clave: string) {
  fireEvent.input(screen.getByLabelText("Correo de tu cuenta de Velmar"), { target: { value: correo } });
  fireEvent.input(screen.getByLabelText("Contraseña de Velmar"), { target: { value: clave } });
}

describirConPasarela("PaginaCuenta", () => {
  afterEach(async () => {
    await ejecutarLote([{ sql: "DELETE FROM zelto_registro" }]);
  });

  test("conectar: el botón espera los dos campos, una falla se explica y deja los campos, y al conectar se ve la cuenta", async () => {
    servicio().agregarCuenta(ANA);
    mostrar();
    await screen.findByText("Tu contraseña no se guarda: solo la sesión, cifrada en esta computadora.");
    expect(boton("Conectar con Velmar").disabled).toBe(true);
    escribir(ANA.correo, "");
    expect(boton("Conectar con Velmar").disabled).toBe(true);

    escribir(ANA.correo, "otra");
    fireEvent.click(boton("Conectar con Velmar"));
    await screen.findByText("El correo o la contraseña de Velmar no coinciden.");
    expect(screen.getByText("La app sigue funcionando con tus datos locales.")).toBeTruthy();
    expect((screen.getByLabelText("Correo de tu cuenta de Velmar") as HTMLInputElement).value).toBe(ANA.correo);
    expect((screen.getByLabelText("Contraseña de Velmar") as HTMLInputElement).value).toBe("otra");

    escribir(ANA.correo, ANA.clave);
    fireEvent.click(boton("Conectar con Velmar"));
    await screen.findByText("Conectado como Ana Mora (ana@velmar.cr)");
    expect(screen.getByText("Empresa: Café La Esquina")).toBeTruthy();
    expect(screen.queryByLabelText("Contraseña de Velmar")).toBeNull();
    const texto = document.body.textContent ?? "";
    for (const token of servicio().tokens()) expect(texto).not.toContain(token);
    expect(document.body.innerHTML).not.toMatch(/acceso-|renovacion-/);
  });

  test.each([
    ["una cuenta deshabilitada", { estado: "deshabilitada" as const }, null, "Tu cuenta de Velmar no está habilitada."],
    ["un servicio caído", {}, { estado: 503 }, "Velmar no respondió en este momento."],
  ])("%s muestra su texto", async (_, cuenta, grant, texto) => {
    servicio().agregarCuenta({ ...ANA, ...cuenta });
    if (grant) servicio().fijar(RUTAS.clave, grant);
    mostrar();
    await screen.findByText(/Tu contraseña no se guarda/);
    escribir(ANA.correo, ANA.clave);
    fireEvent.click(boton("Conectar con Velmar"));
    await screen.findByText(new RegExp(texto));
  });

  test("mientras conecta dice «Un momento…» y un segundo envío no pide nada", async () => {
    servicio().agregarCuenta(ANA);
    let soltar!: () => void;
    const retenida = new Promise<void>((listo) => (soltar = listo));
    servicio().fijar(RUTAS.clave, async () => {
      await retenida;
      return undefined;
    });
    mostrar();
    await screen.findByText(/Tu contraseña no se guarda/);
    escribir(ANA.correo, ANA.clave);
    fireEvent.click(boton("Conectar con Velmar"));
    await waitFor(() => expect(boton("Un momento…").disabled).toBe(true));
    fireEvent.submit(boton("Un momento…").closest("form")!);
    await waitFor(() => expect(servicio().pedidosA(RUTAS.clave)).toHaveLength(1));
    soltar();
    await screen.findByText("Conectado como Ana Mora (ana@velmar.cr)");
    expect(servicio().pedidosA(RUTAS.clave)).toHaveLength(1);
  });

  describe("desconectar", () => {
    async function conectada() {
      servicio().agregarCuenta(ANA);
      mostrar();
      await screen.findByText(/Tu contraseña no se guarda/);
      escribir(ANA.correo, ANA.clave);
      fireEvent.click(boton("Conectar con Velmar"));
      await screen.findByText("Conectado como Ana Mora (ana@velmar.cr)");
    }

    test("vuelve el formulario y se avisa que la app sigue igual", async () => {
      await conectada();
      fireEvent.click(boton("Desconectar"));
      await screen.findByText("Listo: la app sigue funcionando gratis con tus datos de siempre.");
      await screen.findByLabelText("Contraseña de Velmar");
      expect(servicio().vinculos.size).toBe(0);
    });

    test("si el servicio no lo confirma, la app queda desconectada y lo dice", async () => {
      await conectada();
      servicio().fijar(RUTAS.desvincular, { estado: 500 });
      fireEvent.click(boton("Desconectar"));
      await screen.findByLabelText("Contraseña de Velmar");
      expect(screen.getByText(/Velmar no confirmó que quitó el enlace/)).toBeTruthy();
    });
  });
});
