// Importing statements through the real test host: files picked in its native dialog and
// decoded there (the same statement in each encoding and line end a program may write,
// Latin-1, Windows-1252, a short UTF-8 file with one bad byte, a binary file, one too big),
// lines stored once per account, the same file imported twice, a repeated line kept on
// purpose, a line stored by another import in between, and the account's list.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { afterAll, describe, expect, test } from "vitest";

import { textoDeError } from "../capaDatos/errores";
import { consultar } from "../capaDatos/sql";
import { cuentaDePrueba } from "../cuentasPorPagar/comprasDePrueba";
import { listarCuentasBanco } from "../tesoreria";
import { describirConciliacion, filaDeLinea, importar } from "./conciliacionDePrueba";
import { ignorarLinea } from "./conciliar";
import { elegirArchivoDeEstado, leerEstadoCuenta } from "./estadoDeCuenta";
import { guardarLineas, listarLineas } from "./lineas";

const MUESTRAS = join(dirname(fileURLToPath(import.meta.url)), "muestras");
const muestra = (nombre: string) => join(MUESTRAS, nombre);

const lugar = mkdtempSync(join(tmpdir(), "zelto-estados-"));
afterAll(() => rmSync(lugar, { recursive: true, force: true }));

function archivo(nombre: string, contenido: Buffer | string): string {
  const ruta = join(lugar, nombre);
  writeFileSync(ruta, contenido);
  return ruta;
}

const lineasGuardadas = (cuenta: string) =>
  consultar<{ huella: string; fecha: string; monto_c: number; archivo: string; estado: string }>(
    "SELECT huella, fecha, monto_c, archivo, estado FROM zelto_lineas_banco WHERE cuenta_banco_id = ?1 ORDER BY rowid",
    [cuenta],
  );

function falla(promesa: Promise<unknown>): Promise<string> {
  return promesa.then(
    () => "pasó",
    (e: unknown) => (e as { codigo?: string }).codigo ?? String(e),
  );
}

describirConciliacion("estados de cuenta importados por la pasarela real", (pasarela) => {
  async function elegir(ruta: string | null) {
    await pasarela().dialogo(ruta);
    return elegirArchivoDeEstado();
  }

  describe("lo que decodifica el comando de importación", () => {
    test("un archivo Latin-1 llega con sus acentos y su ¢, y se lee", async () => {
      const cuenta = await cuentaDePrueba();
      const elegido = await elegir(muestra("latin1.csv"));
      expect(elegido?.archivo).toBe("latin1.csv");
      expect(elegido?.texto.split("\n")[0]).toBe("Fecha;Descripción;Monto");
      const leido = await leerEstadoCuenta(cuenta, elegido!.texto);
      expect(leido.errores).toEqual([]);
      expect(leido.lineas.map((l) => [l.fila, l.fecha, l.monto_c, l.descripcion])).toEqual([
        [2, "2024-03-15", -150_000, "Pago electricidad"],
        [3, "2024-03-16", 2_500_000, "Depósito en colones"],
      ]);
    });

    // One of its four non-ASCII sequences is a stray byte: the other three stay UTF-8.
    test("un UTF-8 corto con un byte malo conserva su encabezado y su ₡; el byte suelto es su carácter 1252", async () => {
      const cuenta = await cuentaDePrueba();
      const elegido = await elegir(muestra("utf8-un-byte-malo.csv"));
      expect(elegido?.texto.split("\n")[0]).toBe("Fecha;Descripción;Monto");
      const leido = await leerEstadoCuenta(cuenta, elegido!.texto);
      expect(leido.errores).toEqual([]);
      expect(leido.lineas.map((l) => [l.fila, l.monto_c, l.descripcion])).toEqual([
        [2, 150_000, "Café"],
        [3, -20_000, "Pago ÿ"],
      ]);
    });

    test("tres movimientos en UTF-8 y luego en Windows-1252: llegan con € “ ” – Š ž Œ Ÿ y se guardan una vez", async () => {
      const cuenta = await cuentaDePrueba();
      const utf8 = await leerEstadoCuenta(cuenta, (await elegir(muestra("tres-utf8.csv")))!.texto);
      expect(utf8.errores).toEqual([]);
      expect(await guardarLineas(cuenta, "tres-utf8.csv", utf8.lineas)).toBe(3);
      const elegido = await elegir(muestra("tres-1252.csv"));
      const w1252 = await leerEstadoCuenta(cuenta, elegido!.texto);
      expect(w1252.lineas.map((l) => l.descripcion)).toEqual([
        "Pago “Librería Šárka” – € 20",
        "Depósito Žofie Œuvre",
        "Comisión žeton Ÿ — ajuste",
      ]);
      expect(w1252.lineas.map((l) => [l.huella, l.duplicada])).toEqual(utf8.lineas.map((l) => [l.huella, true]));
      expect(await guardarLineas(cuenta, "tres-1252.csv", w1252.lineas)).toBe(0);
      expect(await lineasGuardadas(cuenta)).toHaveLength(3);
    });

    // The same statement as each program may write it: every one reads to the same
    // lines with the same fingerprints as the plain UTF-8 file.
    test.each([
      "codificacion-utf8-marca.csv",
      "codificacion-utf8-byte-suelto.csv",
      "codificacion-latin1.csv",
      "codificacion-utf16le.csv",
      "codificacion-utf16be.csv",
      "codificacion-cr.csv",
      "codificacion-crlf.csv",
    ])("%s se lee como el mismo estado en UTF-8", async (nombre) => {
      const cuenta = await cuentaDePrueba();
      const base = await leerEstadoCuenta(cuenta, (await elegir(muestra("codificacion-utf8.csv")))!.texto);
      expect(base.errores).toEqual([]);
      expect(base.lineas).toHaveLength(20);
      expect(base.lineas[5]).toMatchObject({
        descripcion: "Devolución de compra · Almacén El Éxito, Cartago",
        huella: "2024-03-08|999000|devoluciondecompraalmacenelexitocartago|dev553",
      });
      const elegido = await elegir(muestra(nombre));
      expect(elegido?.archivo).toBe(nombre);
      const leido = await leerEstadoCuenta(cuenta, elegido!.texto);
      expect(leido.columnas).toEqual(["Fecha", "Descripción", "Débito", "Crédito", "Referencia"]);
      expect(leido.errores).toEqual([]);
      expect(leido.lineas).toEqual(base.lineas);
    });

    test("lo guardado desde el UTF-8 no se guarda otra vez desde el mismo archivo con un byte suelto", async () => {
      const cuenta = await cuentaDePrueba();
      const primero = await leerEstadoCuenta(cuenta, (await elegir(muestra("codificacion-utf8.csv")))!.texto);
      expect(await guardarLineas(cuenta, "marzo.csv", primero.lineas)).toBe(20);
      const segundo = await leerEstadoCuenta(
        cuenta,
        (await elegir(muestra("codificacion-utf8-byte-suelto.csv")))!.texto,
      );
      expect(segundo.errores).toEqual([]);
      expect(segundo.lineas.map((l) => [l.huella, l.duplicada])).toEqual(primero.lineas.map((l) => [l.huella, true]));
      expect(await guardarLineas(cuenta, "marzo (1).csv", segundo.lineas)).toBe(0);
      expect(await lineasGuardadas(cuenta)).toHaveLength(20);
    });

    test("un archivo binario no tiene columnas; uno vacío no tiene filas", async () => {
      const cuenta = await cuentaDePrueba();
      const png = Buffer.from([
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d, 0x49, 0x48, 0x44, 0x52, 0xff, 0xd8,
      ]);
      const binario = await elegir(archivo("imagen.csv", png));
      expect((await leerEstadoCuenta(cuenta, binario!.texto)).errores).toEqual([{ fila: 1, motivo: "columnas" }]);

      const vacio = await elegir(archivo("vacio.csv", ""));
      expect(await falla(leerEstadoCuenta(cuenta, vacio!.texto))).toBe("archivo_vacio");
      expect(await lineasGuardadas(cuenta)).toEqual([]);
    });

    test("un archivo de más de 5 MiB se rechaza con su texto; un diálogo cancelado no es error", async () => {
      const grande = archivo("grande.csv", Buffer.alloc(5_242_881, 0x41));
      const rechazo = await falla(elegir(grande));
      expect(rechazo).toBe("archivo_grande");
      expect(textoDeError(rechazo, "conciliacion")).toBe("El archivo es demasiado grande.");
      expect(await elegir(null)).toBeNull();
    });
  });

  test("el mismo archivo dos veces: la segunda vez todo es repetido y nada se guarda dos veces", async () => {
    const cuenta = await cuentaDePrueba();
    const texto = readFileSync(muestra("punto-y-coma.csv"), "utf8");
    const primero = await leerEstadoCuenta(cuenta, texto);
    expect(await guardarLineas(cuenta, "marzo.csv", primero.lineas)).toBe(3);
    const guardadas = await lineasGuardadas(cuenta);
    expect(guardadas).toEqual([
      {
        huella: "2024-03-05|-1500000|pagodeluzcnfl|0042",
        fecha: "2024-03-05",
        monto_c: -1_500_000,
        archivo: "marzo.csv",
        estado: "pendiente",
      },
      {
        huella: "2024-03-08|25000000|depositosinpejuanperez|sp991",
        fecha: "2024-03-08",
        monto_c: 25_000_000,
        archivo: "marzo.csv",
        estado: "pendiente",
      },
      {
        huella: "2024-03-15|-113000|comisionportransferencia|",
        fecha: "2024-03-15",
        monto_c: -113_000,
        archivo: "marzo.csv",
        estado: "pendiente",
      },
    ]);

    const segundo = await leerEstadoCuenta(cuenta, texto);
    expect(segundo.lineas.map((l) => l.duplicada)).toEqual([true, true, true]);
    expect(await guardarLineas(cuenta, "marzo.csv", segundo.lineas)).toBe(0);
    expect(await lineasGuardadas(cuenta)).toEqual(guardadas);

    // Kept on purpose: stored beside the line it repeats, under a wider fingerprint.
    expect(await guardarLineas(cuenta, "marzo (1).csv", segundo.lineas, new Set([4]))).toBe(1);
    const conRepetida = await lineasGuardadas(cuenta);
    expect(conRepetida).toHaveLength(4);
    expect(conRepetida[3]).toMatchObject({
      huella: "2024-03-08|25000000|depositosinpejuanperez|sp991|marzo (1).csv|4",
      monto_c: 25_000_000,
      archivo: "marzo (1).csv",
    });

    // A third import still sees the line as repeated; kept again from the same file and
    // line, its fingerprint is already there and nothing more is stored.
    const tercero = await leerEstadoCuenta(cuenta, texto);
    expect(tercero.lineas.map((l) => l.duplicada)).toEqual([true, true, true]);
    expect(await guardarLineas(cuenta, "marzo (1).csv", tercero.lineas, new Set([4]))).toBe(1);
    expect(await lineasGuardadas(cuenta)).toEqual(conRepetida);
  });

  test("dos líneas iguales en un archivo nuevo: la segunda se guarda solo si se elige", async () => {
    const texto = "Fecha;Detalle;Monto\n01/03/2024;Café;-5,00\n01/03/2024;Café;-5,00\n";
    const cuenta = await cuentaDePrueba();
    const leido = await leerEstadoCuenta(cuenta, texto);
    expect(leido.lineas.map((l) => l.duplicada)).toEqual([false, true]);
    expect(await guardarLineas(cuenta, "a.csv", leido.lineas)).toBe(1);
    expect(await lineasGuardadas(cuenta)).toHaveLength(1);

    const otra = await cuentaDePrueba();
    const deOtra = await leerEstadoCuenta(otra, texto);
    expect(await guardarLineas(otra, "a.csv", deOtra.lineas, new Set([3]))).toBe(2);
    expect((await lineasGuardadas(otra)).map((l) => l.huella)).toEqual([
      "2024-03-01|-500|cafe|",
      "2024-03-01|-500|cafe||a.csv|3",
    ]);
  });

  test("una línea que otra importación guardó entretanto se ignora sin error, y se cuenta", async () => {
    const cuenta = await cuentaDePrueba();
    const texto = "Fecha;Detalle;Monto\n01/03/2024;Uno;1,00\n02/03/2024;Dos;2,00\n";
    const leido = await leerEstadoCuenta(cuenta, texto);
    await importar(cuenta, "Fecha;Detalle;Monto\n02/03/2024;Dos;2,00\n", "otro.csv");
    expect(await guardarLineas(cuenta, "a.csv", leido.lineas)).toBe(2);
    expect((await lineasGuardadas(cuenta)).map((l) => [l.fecha, l.archivo])).toEqual([
      ["2024-03-02", "otro.csv"],
      ["2024-03-01", "a.csv"],
    ]);
  });

  test("la misma huella en otra cuenta no es repetida allí", async () => {
    const [a, b] = [await cuentaDePrueba(), await cuentaDePrueba()];
    const texto = "Fecha;Monto\n01/03/2024;1,00\n";
    await importar(a, texto);
    expect((await leerEstadoCuenta(b, texto)).lineas[0]!.duplicada).toBe(false);
    expect((await leerEstadoCuenta(a, texto)).lineas[0]!.duplicada).toBe(true);
  });

  test("la lista de la cuenta: fecha más nueva primero, por estado, y lo que queda por conciliar", async () => {
    const cuenta = await cuentaDePrueba();
    const otra = await cuentaDePrueba();
    await importar(otra, "Fecha;Monto\n09/03/2024;9,00\n");
    await importar(cuenta, "Fecha;Detalle;Monto\n05/03/2024;A;1,00\n07/03/2024;B;2,00\n05/03/2024;C;3,00\n");
    await importar(cuenta, "Fecha;Detalle;Monto\n05/03/2024;D;4,00\n", "segundo.csv");

    const todas = await listarLineas(cuenta);
    expect(todas.map((l) => l.descripcion)).toEqual(["B", "D", "C", "A"]);
    expect(todas.every((l) => l.estado === "pendiente" && l.movimiento_id === null)).toBe(true);

    await ignorarLinea(todas[0]!.id);
    expect((await filaDeLinea(todas[0]!.id)).estado).toBe("ignorada");
    expect((await listarLineas(cuenta, "ignorada")).map((l) => l.descripcion)).toEqual(["B"]);
    expect((await listarLineas(cuenta, "pendiente")).map((l) => l.descripcion)).toEqual(["D", "C", "A"]);
    expect((await listarLineas(cuenta, "conciliada")).length).toBe(0);
    const cuentas = await listarCuentasBanco();
    expect(cuentas.find((c) => c.id === cuenta)?.por_conciliar).toBe(3);
    expect(cuentas.find((c) => c.id === otra)?.por_conciliar).toBe(1);
  });
});
