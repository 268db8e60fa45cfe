// The receipts of an expense through the real test host, whose file dialogs the test
// answers: attaching (and cancelling), the card of each receipt, the viewer for a PDF,
// a photo and a format the web view cannot decode, a plain copy, a stored file that
// was altered, and removal, which asks first.
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fireEvent, render, screen, waitFor, within } from "@testing-library/preact";
import { afterAll, beforeEach, expect, test, vi } from "vitest";

import { ProveedorApp } from "../armazon/contexto";
import { ajustesIniciales } from "../capaDatos/ajustes";
import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { ponerPuenteDePrueba, reenviar, type PuenteDePrueba } from "../capaDatos/puenteDePrueba";
import { listarAdjuntos } from "./adjuntos";
import { describirCompras, registrar } from "./comprasDePrueba";
import { ListaAdjuntos } from "./ListaAdjuntos";

const COMANDOS = [
  "zelto_consultar",
  "zelto_ejecutar",
  "zelto_adjunto_elegir",
  "zelto_adjunto_ver",
  "zelto_adjunto_descargar",
  "zelto_adjunto_borrar",
];

function puente(pasarela: Pasarela): PuenteDePrueba {
  return ponerPuenteDePrueba({ ...reenviar(pasarela.puente, COMANDOS), zelto_bitacora_anotar: null });
}

const lugar = mkdtempSync(join(tmpdir(), "zelto-lista-recibos-"));
afterAll(() => rmSync(lugar, { recursive: true, force: true }));

function archivo(nombre: string, contenido: Buffer | string): string {
  const ruta = join(lugar, nombre);
  writeFileSync(ruta, contenido);
  return ruta;
}

// 1,025 bytes, a byte past one kilobyte, with bytes no text round trip would keep.
const PDF = Buffer.concat([Buffer.from("%PDF-1.4\n"), Buffer.alloc(1_025 - 9, 0xfe)]);
const JPEG = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0, 16, 0x4a, 0x46, 0x49, 0x46]);

let blobs: Blob[] = [];
beforeEach(() => {
  blobs = [];
  // The simulated document has no object addresses; these keep what the viewer made.
  Object.assign(URL, {
    createObjectURL: vi.fn((b: Blob) => {
      blobs.push(b);
      return `blob:zelto://app/${blobs.length}`;
    }),
    revokeObjectURL: vi.fn(),
  });
});

function mostrar(gasto: string) {
  render(
    <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
      <ListaAdjuntos entidad="gasto" id={gasto} />
    </ProveedorApp>,
  );
}

function bytesDe(blob: Blob): Promise<Buffer> {
  return new Promise((listo) => {
    const lector = new FileReader();
    lector.onload = () => listo(Buffer.from(lector.result as ArrayBuffer));
    lector.readAsArrayBuffer(blob);
  });
}

const tostadas = () => Array.from(document.querySelectorAll(".tostada"), (t) => t.textContent);
const visor = () => within(screen.getAllByRole("dialog").at(-1)!);
const tarjeta = (nombre: string) => within(screen.getByText(nombre).closest(".tarjeta") as HTMLElement);

describirCompras("adjuntos en pantalla", (pasarela) => {
  const guardados = () => {
    try {
      return readdirSync(join(pasarela().carpeta, "adjuntos"));
    } catch {
      return [];
    }
  };

  test("sin adjuntos, cancelar no dice nada; un PDF se adjunta, se ve en su marco y se suelta al cerrar", async () => {
    const gasto = await registrar();
    const p = puente(pasarela());
    mostrar(gasto);
    expect(await screen.findByRole("heading", { name: "Sin adjuntos" })).toBeTruthy();
    expect(screen.getByText("Adjuntá la foto o el PDF de la factura para tenerla a mano.")).toBeTruthy();
    expect(
      screen.getByText("Los adjuntos se guardan cifrados en esta computadora. Máximo 15 MB por archivo."),
    ).toBeTruthy();

    await pasarela().dialogo(null);
    fireEvent.click(screen.getByRole("button", { name: "Adjuntar foto o PDF" }));
    await waitFor(() => expect(p.llamadasA("zelto_adjunto_elegir")).toHaveLength(1));
    await new Promise((listo) => setTimeout(listo, 200));
    expect(screen.queryByRole("status")?.textContent ?? "").toBe("");
    expect(p.llamadasA("zelto_ejecutar")).toEqual([]);

    await pasarela().dialogo(archivo("factura.pdf", PDF));
    fireEvent.click(screen.getByRole("button", { name: "Adjuntar foto o PDF" }));
    expect(await screen.findByText("Listo: quedó adjunto.")).toBeTruthy();
    expect(await screen.findByText("factura.pdf")).toBeTruthy();
    expect(tarjeta("factura.pdf").getByText("2 KB")).toBeTruthy();

    const antes = tostadas();
    fireEvent.click(tarjeta("factura.pdf").getByRole("button", { name: "Ver" }));
    await waitFor(() => expect(screen.getAllByRole("dialog")).toHaveLength(1));
    expect(screen.getByRole("dialog").querySelector("h2")!.textContent).toBe("factura.pdf");
    expect(screen.getByRole("dialog").className).toContain("ancho");
    const marco = screen.getByRole("dialog").querySelector("iframe")!;
    expect(marco.getAttribute("src")).toBe("blob:zelto://app/1");
    expect(blobs[0]!.type).toBe("application/pdf");
    expect(await bytesDe(blobs[0]!)).toEqual(PDF);
    // No success text for viewing.
    expect(tostadas()).toEqual(antes);
    fireEvent.click(visor().getAllByRole("button", { name: "Cerrar" }).at(-1)!);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(URL.revokeObjectURL).toHaveBeenCalledWith("blob:zelto://app/1");
  });

  test("un PDF cerrado en cuanto se abre también suelta su dirección", async () => {
    const gasto = await registrar();
    await pasarela().dialogo(archivo("rapido.pdf", PDF));
    puente(pasarela());
    mostrar(gasto);
    await screen.findByRole("heading", { name: "Sin adjuntos" });
    fireEvent.click(screen.getByRole("button", { name: "Adjuntar foto o PDF" }));
    const ver = await waitFor(() => tarjeta("rapido.pdf").getByRole("button", { name: "Ver" }));
    fireEvent.click(ver);
    await waitFor(() => expect(screen.getByRole("dialog").querySelector("iframe")).toBeTruthy());
    // Closed in the same turn it was drawn, before any paint.
    fireEvent.click(visor().getAllByRole("button", { name: "Cerrar" }).at(-1)!);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(URL.revokeObjectURL).toHaveBeenCalledWith("blob:zelto://app/1");
  });

  test("una foto se ve como imagen; la que la vista no sabe mostrar lo dice y ofrece guardar una copia", async () => {
    const gasto = await registrar();
    await pasarela().dialogo(archivo("foto.JPG", JPEG));
    puente(pasarela());
    mostrar(gasto);
    await screen.findByRole("heading", { name: "Sin adjuntos" });
    fireEvent.click(screen.getByRole("button", { name: "Adjuntar foto o PDF" }));
    const ver = await waitFor(() => tarjeta("foto.JPG").getByRole("button", { name: "Ver" }));
    const antes = tostadas();
    fireEvent.click(ver);
    await screen.findByRole("dialog");
    const imagen = visor().getByRole("img", { name: "foto.JPG" }) as HTMLImageElement;
    expect(imagen.getAttribute("src")).toBe(`data:image/jpeg;base64,${JPEG.toString("base64")}`);
    expect(blobs).toEqual([]);

    // What the web view cannot decode (a HEIC photo here) fails to load as an image.
    fireEvent.error(imagen);
    expect(
      visor().getByText(
        "Este tipo de archivo no se puede mostrar aquí. Guardá una copia para abrirlo con otro programa.",
      ),
    ).toBeTruthy();
    expect(visor().queryByRole("img", { name: "foto.JPG" })).toBeNull();
    const copia = join(lugar, "copia-de-foto.jpg");
    await pasarela().dialogo(copia);
    fireEvent.click(visor().getByRole("button", { name: "Guardar una copia" }));
    await waitFor(() => expect(readFileSync(copia)).toEqual(JPEG));
    expect(tostadas()).toEqual(antes);
  });

  test("un archivo guardado que fue alterado no se abre y lo dice; eliminar pregunta antes, y luego quita fila y archivo", async () => {
    const gasto = await registrar();
    await pasarela().dialogo(archivo("alterado.png", JPEG));
    puente(pasarela());
    mostrar(gasto);
    await screen.findByRole("heading", { name: "Sin adjuntos" });
    fireEvent.click(screen.getByRole("button", { name: "Adjuntar foto o PDF" }));
    await screen.findByText("alterado.png");
    const [fila] = await listarAdjuntos("gasto", gasto);
    const ruta = join(pasarela().carpeta, "adjuntos", `${fila!.id}.bin`);
    const bytes = readFileSync(ruta);
    bytes[14] = bytes[14]! ^ 1;
    writeFileSync(ruta, bytes);

    fireEvent.click(tarjeta("alterado.png").getByRole("button", { name: "Ver" }));
    expect(await screen.findByText("Ese adjunto está dañado o fue alterado, así que no se puede abrir.")).toBeTruthy();
    expect(screen.queryByRole("dialog")).toBeNull();

    // "Eliminar" asks first: "Cancelar" keeps the file, the dialog's "Eliminar" removes it.
    fireEvent.click(tarjeta("alterado.png").getByRole("button", { name: "Eliminar" }));
    const pregunta = within(await screen.findByRole("dialog"));
    expect(pregunta.getByRole("heading", { name: "Eliminar adjunto" })).toBeTruthy();
    expect(
      pregunta.getByText(
        "«alterado.png» se borra de esta computadora. Si lo necesitás después, vas a tener que adjuntarlo otra vez.",
      ),
    ).toBeTruthy();
    fireEvent.click(pregunta.getByRole("button", { name: "Cancelar" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(screen.getByText("alterado.png")).toBeTruthy();
    expect(guardados()).toContain(`${fila!.id}.bin`);
    expect(await listarAdjuntos("gasto", gasto)).toHaveLength(1);

    fireEvent.click(tarjeta("alterado.png").getByRole("button", { name: "Eliminar" }));
    fireEvent.click(within(await screen.findByRole("dialog")).getByRole("button", { name: "Eliminar" }));
    expect(await screen.findByText("Listo, se eliminó.")).toBeTruthy();
    expect(await screen.findByRole("heading", { name: "Sin adjuntos" })).toBeTruthy();
    expect(guardados()).not.toContain(`${fila!.id}.bin`);
  });

  test("un archivo que no se puede adjuntar dice por qué y no deja nada", async () => {
    const gasto = await registrar();
    const antes = guardados();
    await pasarela().dialogo(archivo("planilla.xlsx", "no es un recibo"));
    puente(pasarela());
    mostrar(gasto);
    await screen.findByRole("heading", { name: "Sin adjuntos" });
    fireEvent.click(screen.getByRole("button", { name: "Adjuntar foto o PDF" }));
    expect(
      await screen.findByText("Ese tipo de archivo no se puede adjuntar: usá PDF, JPG, PNG, HEIC o WEBP."),
    ).toBeTruthy();
    expect(screen.getByRole("heading", { name: "Sin adjuntos" })).toBeTruthy();
    expect(guardados()).toEqual(antes);
  });
});
