// Receipts through the real test host, whose file dialog is answered by the test: the
// whole round trip of a receipt, the refusals of the native side that leave nothing
// behind, the stored file removed again when its row cannot be written, and a stored
// file that is gone or altered.
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, truncateSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, test } from "vitest";

import { textoDeError } from "../capaDatos/errores";
import { abrirPasarela, hayPasarela, type Pasarela } from "../capaDatos/pasarelaDePrueba";
import { conteos, describirCompras, registrar } from "./comprasDePrueba";
import {
  agregarAdjunto,
  guardarCopiaAdjunto,
  kilobytes,
  listarAdjuntos,
  quitarAdjunto,
  verAdjunto,
  type Entidad,
} from "./adjuntos";
import { listarGastos } from "./gastos";

describe("tamaño que se muestra", () => {
  test.each([
    [0, 0],
    [1, 1],
    [1024, 1],
    [1025, 2],
    [15_728_640, 15_360],
  ])("%i bytes son %i KB", (bytes, kb) => {
    expect(kilobytes(bytes)).toBe(kb);
  });
});

const lugar = mkdtempSync(join(tmpdir(), "zelto-recibos-"));
afterAll(() => rmSync(lugar, { recursive: true, force: true }));

function archivo(nombre: string, contenido: Buffer | string): string {
  const ruta = join(lugar, nombre);
  writeFileSync(ruta, contenido);
  return ruta;
}

// A few bytes that would not survive a text round trip.
const PDF = Buffer.concat([
  Buffer.from("%PDF-1.4\n"),
  Buffer.from([0, 1, 2, 250, 251, 252, 253, 254, 255]),
  Buffer.from("\n%%EOF\n"),
]);

const DOS_GIB = 2 * 1024 ** 3;

describirCompras("adjuntos por la pasarela de prueba", (pasarela) => {
  const guardados = () => {
    try {
      return readdirSync(join(pasarela().carpeta, "adjuntos")).sort();
    } catch {
      return [];
    }
  };
  const rutaGuardada = (id: string) => join(pasarela().carpeta, "adjuntos", `${id}.bin`);

  async function adjuntar(gasto: string, ruta: string | null): Promise<boolean> {
    await pasarela().dialogo(ruta);
    return agregarAdjunto("gasto", gasto);
  }

  test("elegir, listar, ver, guardar una copia y quitar un recibo", async () => {
    const gasto = await registrar();
    expect(await adjuntar(gasto, archivo("recibo.PDF", PDF))).toBe(true);

    const [fila, ...otras] = await listarAdjuntos("gasto", gasto);
    expect(otras).toEqual([]);
    expect(fila).toMatchObject({
      entidad: "gasto",
      entidad_id: gasto,
      nombre: "recibo.PDF",
      tipo: "application/pdf",
      tamano: PDF.length,
    });
    expect(fila!.id).toMatch(/^[0-9a-f]{32}$/);
    // Stored encrypted: nonce and tag around a ciphertext as long as the content.
    const cifrado = readFileSync(rutaGuardada(fila!.id));
    expect(cifrado.length).toBe(PDF.length + 28);
    expect(cifrado.includes(Buffer.from("%PDF"))).toBe(false);
    expect((await listarGastos()).find((g) => g.id === gasto)!.adjuntos).toBe(1);

    expect(Buffer.from(await verAdjunto(fila!.id), "base64")).toEqual(PDF);

    const copia = join(lugar, "copia.pdf");
    await pasarela().dialogo(copia);
    expect(await guardarCopiaAdjunto(fila!.id, fila!.nombre)).toBe(true);
    expect(readFileSync(copia)).toEqual(PDF);
    await pasarela().dialogo(null);
    expect(await guardarCopiaAdjunto(fila!.id, fila!.nombre)).toBe(false);

    await quitarAdjunto(fila!.id);
    expect(await listarAdjuntos("gasto", gasto)).toEqual([]);
    expect(guardados()).not.toContain(`${fila!.id}.bin`);
    // A receipt already gone is no error.
    await quitarAdjunto(fila!.id);
  });

  test("los adjuntos de un gasto salen en el orden en que se agregaron", async () => {
    const gasto = await registrar();
    await adjuntar(gasto, archivo("primero.png", "png"));
    await adjuntar(gasto, archivo("segundo.jpeg", "jpeg"));
    await adjuntar(gasto, archivo("tercero.webp", "webp"));
    expect((await listarAdjuntos("gasto", gasto)).map((a) => [a.nombre, a.tipo])).toEqual([
      ["primero.png", "image/png"],
      ["segundo.jpeg", "image/jpeg"],
      ["tercero.webp", "image/webp"],
    ]);
    expect(await listarAdjuntos("gasto", await registrar())).toEqual([]);
  });

  test("cancelar el diálogo no escribe nada", async () => {
    const gasto = await registrar();
    const antes = { filas: await conteos(), archivos: guardados() };
    expect(await adjuntar(gasto, null)).toBe(false);
    expect({ filas: await conteos(), archivos: guardados() }).toEqual(antes);
  });

  const carpetaPdf = join(lugar, "carpeta.pdf");
  mkdirSync(carpetaPdf, { recursive: true });
  test.each([
    [
      "más de 15 MiB",
      () => archivo("grande.pdf", Buffer.alloc(15_728_641, 7)),
      "archivo_grande",
      "El archivo es demasiado grande.",
    ],
    [
      "una extensión que no se acepta",
      () => archivo("foto.jpe", "x"),
      "archivo_no_valido",
      "Ese tipo de archivo no se puede adjuntar",
    ],
    [
      "una carpeta en vez de un archivo",
      () => carpetaPdf,
      "archivo_no_valido",
      "Ese tipo de archivo no se puede adjuntar",
    ],
  ])("%s: %s, con su texto, y nada guardado", async (_que, ruta, codigo, texto) => {
    const gasto = await registrar();
    const antes = { filas: await conteos(), archivos: guardados() };
    const falla = await adjuntar(gasto, ruta()).catch((e: unknown) => e);
    expect(falla).toBe(codigo);
    expect(textoDeError(falla, "adjunto")).toContain(texto);
    expect({ filas: await conteos(), archivos: guardados() }).toEqual(antes);
  });

  test("cuando la fila no se puede escribir, el archivo recién guardado se borra", async () => {
    const gasto = await registrar();
    const antes = { filas: await conteos(), archivos: guardados() };
    await pasarela().dialogo(archivo("huerfano.pdf", PDF));
    // An entity the table does not take: the row's batch is refused by the database.
    const falla = await agregarAdjunto("factura" as Entidad, gasto).catch((e: unknown) => e);
    expect(falla).toMatch(/^sentencia 1: CHECK constraint failed/);
    expect({ filas: await conteos(), archivos: guardados() }).toEqual(antes);
  });

  describe("un archivo guardado que falta o fue alterado", () => {
    const ALTERACIONES: [que: string, dano: (ruta: string) => void, codigo: string][] = [
      ["borrado", (ruta) => rmSync(ruta), "adjunto_ausente"],
      ["cortado a 12 bytes", (ruta) => truncateSync(ruta, 12), "adjunto_danado"],
      ["cortado a 20 bytes", (ruta) => truncateSync(ruta, 20), "adjunto_danado"],
      // Longer than any receipt ever stored: refused from its size, unread.
      ["agrandado a 2 GiB (disperso)", (ruta) => truncateSync(ruta, DOS_GIB), "adjunto_danado"],
      [
        "con un byte cambiado",
        (ruta) => {
          const b = readFileSync(ruta);
          b[15] = b[15]! ^ 1;
          writeFileSync(ruta, b);
        },
        "adjunto_danado",
      ],
    ];

    test.each(ALTERACIONES)("%s: ver y guardar una copia fallan con %s", async (_que, danar, codigo) => {
      const gasto = await registrar();
      await adjuntar(gasto, archivo("dañable.png", PDF));
      const [fila] = await listarAdjuntos("gasto", gasto);
      danar(rutaGuardada(fila!.id));
      await expect(verAdjunto(fila!.id)).rejects.toMatchObject({ codigo });
      await expect(guardarCopiaAdjunto(fila!.id, "copia.png")).rejects.toMatchObject({ codigo });
      // Removing it still works and leaves nothing.
      await quitarAdjunto(fila!.id);
      expect(await listarAdjuntos("gasto", gasto)).toEqual([]);
    });
  });
});

// The host's peak resident memory, as the kernel counts it.
function picoDeMemoria(pid: number): number {
  const linea = /^VmHWM:\s+(\d+) kB$/m.exec(readFileSync(`/proc/${pid}/status`, "utf8"));
  return Number(linea![1]) * 1024;
}

// Each on a host of its own, so its peak memory is that of the case alone.
describe.skipIf(!hayPasarela)("un recibo grande no detiene los libros ni llena la memoria", () => {
  const LEER_LIBROS = { sql: "SELECT count(*) AS n FROM zelto_lineas_banco", params: [] };

  async function conRecibo(contenido: Buffer, cuerpo: (anfitrion: Pasarela, id: string) => Promise<void>) {
    const anfitrion = await abrirPasarela();
    try {
      await anfitrion.dialogo(archivo("recibo-grande.pdf", contenido));
      const { id } = (await anfitrion.invocar("zelto_adjunto_elegir")) as { id: string };
      await cuerpo(anfitrion, id);
    } finally {
      await anfitrion.cerrar();
    }
  }

  test("uno guardado que creció a 2 GiB se rechaza sin leerlo, mientras los libros responden", async () => {
    await conRecibo(PDF, async (anfitrion, id) => {
      truncateSync(join(anfitrion.carpeta, "adjuntos", `${id}.bin`), DOS_GIB);
      const inicio = performance.now();
      const ver = anfitrion.invocar("zelto_adjunto_ver", { id }).then(
        () => "se leyó",
        (e: unknown) => e,
      );
      expect(await anfitrion.invocar("zelto_consultar", LEER_LIBROS)).toEqual([{ n: 0 }]);
      expect(await ver).toBe("el adjunto está dañado o fue alterado");
      const copia = anfitrion.invocar("zelto_adjunto_descargar", { id, nombre: "copia.pdf" });
      await expect(copia).rejects.toBe("el adjunto está dañado o fue alterado");
      // Generous for a slow machine: the refusals come well within a second.
      expect(performance.now() - inicio).toBeLessThan(5_000);
      expect(picoDeMemoria(anfitrion.pid!)).toBeLessThan(200 * 1024 * 1024);
    });
  });

  test("mientras se descifra uno de 15 MiB, una lectura de los libros responde antes", async () => {
    await conRecibo(Buffer.alloc(15_728_640, 0x5a), async (anfitrion, id) => {
      const orden: string[] = [];
      const ver = anfitrion.invocar("zelto_adjunto_ver", { id }).then((b64) => {
        orden.push("ver");
        return (b64 as string).length;
      });
      const libros = anfitrion.invocar("zelto_consultar", LEER_LIBROS).then((filas) => {
        orden.push("libros");
        return filas;
      });
      expect(await libros).toEqual([{ n: 0 }]);
      expect(await ver).toBe(20_971_520);
      expect(orden).toEqual(["libros", "ver"]);
    });
  });
});
