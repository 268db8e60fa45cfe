// The update screen: download with progress, install and restart; retries; and the
// installer download after three failures or when the in-app update cannot work.
import { fireEvent, render, screen, waitFor } from "@testing-library/preact";
import { describe, expect, test, vi } from "vitest";

import { ponerPuenteDePrueba, type PuenteDePrueba, type Respuesta } from "../capaDatos/puenteDePrueba";
import { CANAL_DESCARGA } from "./actualizador";
import { PantallaActualizacion } from "./PantallaActualizacion";

const ACTUALIZACION = { version: "0.2.0" };

// `descarga` answers the download call; it may send progress events through the bridge.
function nativo(descarga: (p: PuenteDePrueba, args: unknown) => unknown, extra: Record<string, Respuesta> = {}) {
  const p: PuenteDePrueba = ponerPuenteDePrueba({
    zelto_actualizacion_aptitud: { integradaPosible: true, motivo: "" },
    "plugin:updater|download_and_install": (args: Record<string, unknown>) => descarga(p, args),
    "plugin:process|restart": null,
    zelto_abrir_enlace: null,
    zelto_bitacora_anotar: null,
    ...extra,
  });
  return p;
}

const boton = (nombre: string) => screen.getByRole("button", { name: nombre });

describe("PantallaActualizacion", () => {
  test("descarga con su avance, instala y reinicia", async () => {
    const p = nativo(async (p, args) => {
      expect(args).toEqual({ version: "0.2.0", canal: CANAL_DESCARGA });
      p.emitir(CANAL_DESCARGA, { event: "Started", data: { contentLength: 1000 } });
      p.emitir(CANAL_DESCARGA, { event: "Progress", data: { chunkLength: 400 } });
      await new Promise((r) => setTimeout(r, 0));
      p.emitir(CANAL_DESCARGA, { event: "Progress", data: { chunkLength: 600 } });
      p.emitir(CANAL_DESCARGA, { event: "Finished" });
      return null;
    });
    render(<PantallaActualizacion actualizacion={ACTUALIZACION} />);
    expect(screen.getByText("Nueva versión:").parentElement!.textContent).toBe("Nueva versión: 0.2.0");
    fireEvent.click(boton("Actualizar y reiniciar"));
    await screen.findByText("Descargando…");
    await screen.findByText("Instalando y preparando el reinicio…");
    await waitFor(() => expect(p.llamadasA("plugin:process|restart")).toHaveLength(1));
  });

  test("sin tamaño anunciado se queda descargando con la barra indeterminada", async () => {
    nativo((p) => {
      p.emitir(CANAL_DESCARGA, { event: "Started", data: {} });
      p.emitir(CANAL_DESCARGA, { event: "Progress", data: { chunkLength: 5_000_000 } });
      return new Promise(() => {});
    });
    render(<PantallaActualizacion actualizacion={ACTUALIZACION} />);
    fireEvent.click(boton("Actualizar y reiniciar"));
    await screen.findByText("Descargando…");
    const barra = screen.getByRole("progressbar");
    expect(barra.getAttribute("aria-valuenow")).toBeNull();
    expect(barra.className).toContain("indeterminada");
    expect(boton("Actualizar y reiniciar").hasAttribute("disabled")).toBe(true);
  });

  test("cada falla se cuenta; a la tercera solo queda el instalador", async () => {
    const p = nativo(() => {
      throw "la firma no coincide";
    });
    render(<PantallaActualizacion actualizacion={ACTUALIZACION} />);
    fireEvent.click(boton("Actualizar y reiniciar"));
    await screen.findByText(/^La actualización no se pudo completar todavía/);
    fireEvent.click(boton("Reintentar"));
    await waitFor(() => expect(p.llamadasA("plugin:updater|download_and_install")).toHaveLength(2));
    await screen.findByText(/^La actualización no se pudo completar todavía/);
    fireEvent.click(boton("Reintentar"));
    await screen.findByText(/^La actualización integrada falló tres veces/);
    expect(screen.queryByText(/^La actualización no se pudo completar todavía/)).toBeNull();
    expect(screen.queryByRole("button", { name: "Reintentar" })).toBeNull();
    fireEvent.click(boton("Descargar instalador"));
    await waitFor(() =>
      expect(p.llamadasA("zelto_abrir_enlace")).toEqual([
        { url: "https://zelto.velmar.cr/downloads/apps/linux/velmar_zelto/Velmar_Zelto_latest_x86_64.tar.gz" },
      ]),
    );
    expect(p.llamadasA("plugin:process|restart")).toEqual([]);
  });

  test("cuando la actualización integrada no es posible solo ofrece el instalador", async () => {
    nativo(() => null, { zelto_actualizacion_aptitud: { integradaPosible: false, motivo: "solo_lectura" } });
    render(<PantallaActualizacion actualizacion={ACTUALIZACION} />);
    await screen.findByRole("button", { name: "Descargar instalador" });
    expect(screen.getByText(/^Esta instalación no se puede actualizar desde la app/)).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Actualizar y reiniciar" })).toBeNull();
  });

  test("si la aptitud no responde se intenta la actualización integrada", async () => {
    nativo(() => null, {
      zelto_actualizacion_aptitud: () => {
        throw "Command not found";
      },
    });
    render(<PantallaActualizacion actualizacion={ACTUALIZACION} />);
    await new Promise((r) => setTimeout(r, 0));
    expect(boton("Actualizar y reiniciar")).toBeTruthy();
  });

  test("con una acción para después muestra Más tarde", () => {
    nativo(() => null);
    const despues = vi.fn();
    render(<PantallaActualizacion actualizacion={ACTUALIZACION} alPosponer={despues} />);
    fireEvent.click(boton("Más tarde"));
    expect(despues).toHaveBeenCalled();
  });
});
