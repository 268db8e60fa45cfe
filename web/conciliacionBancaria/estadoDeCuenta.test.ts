// Reading whole statement files without the books: the shapes banks export (fixtures
// beside this file), the header found below title lines, the columns chosen by hand,
// the amounts of debit, credit and type columns, repeated lines, and every refusal with
// the line number the person sees.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { describe, expect, test } from "vitest";

import { t } from "../tablasDeTexto/textos";
import { leerTextoDeEstado, type ErrorDeFila, type LineaLeida, type Mapa } from "./estadoDeCuenta";
import { selectoresDeRevision } from "./revision";

const MUESTRAS = join(dirname(fileURLToPath(import.meta.url)), "muestras");
const muestra = (nombre: string) => readFileSync(join(MUESTRAS, nombre), "utf8");

type Esperada = [fila: number, fecha: string, monto_c: number, descripcion: string, referencia: string];

const resumen = (lineas: LineaLeida[]): Esperada[] =>
  lineas.map((l) => [l.fila, l.fecha, l.monto_c, l.descripcion, l.referencia]);

function codigoDe(lectura: () => unknown): string {
  try {
    lectura();
  } catch (falla) {
    return (falla as { codigo?: string }).codigo ?? String(falla);
  }
  return "se leyó";
}

describe("las formas que exportan los bancos", () => {
  const CASOS: { archivo: string; columnas: string[]; mapa: Mapa; lineas: Esperada[]; errores: ErrorDeFila[] }[] = [
    {
      archivo: "punto-y-coma.csv",
      columnas: ["Fecha", "Descripción", "Débitos", "Créditos", "Saldo", "Referencia"],
      mapa: { fecha: 0, descripcion: 1, debito: 2, credito: 3, referencia: 5 },
      lineas: [
        [3, "2024-03-05", -1_500_000, "Pago de luz CNFL", "0042"],
        [4, "2024-03-08", 25_000_000, "Depósito SINPE Juan Pérez", "SP-991"],
        [5, "2024-03-15", -113_000, "Comisión por transferencia", ""],
      ],
      // The opening balance has neither a debit nor a credit.
      errores: [{ fila: 2, motivo: "monto" }],
    },
    {
      archivo: "comillas.csv",
      columnas: ["Date", "Description", "Amount", "Reference"],
      mapa: { fecha: 0, descripcion: 1, monto: 2, referencia: 3 },
      lineas: [
        [2, "2024-03-05", -150_000, 'Pago "Super Más", San José', "A-1"],
        [3, "2024-03-06", 1_234_567, "Transferencia; recibida", ""],
        [4, "2024-03-07", 25_000, "Sin comillas", "X"],
      ],
      errores: [],
    },
    {
      archivo: "tabulador-crlf.txt",
      columnas: ["Fecha", "Concepto", "Monto", "Comprobante"],
      mapa: { fecha: 0, descripcion: 1, monto: 2, referencia: 3 },
      // Blank lines (a tab alone among them) are left out, and count among the file's
      // lines as an editor numbers them.
      lineas: [
        [3, "2024-04-02", -123_456, "Retiro cajero automático", "778"],
        [5, "2024-04-03", 50_000_000, "Salario abril", ""],
        [7, "2024-04-04", -1_250_000, "Compra POS", "9901"],
      ],
      errores: [],
    },
    {
      archivo: "barra-anio-primero.txt",
      columnas: ["Fecha Contable", "Detalle", "Tipo", "Importe", "Numero Documento"],
      mapa: { fecha: 0, descripcion: 1, tipo: 2, monto: 3, referencia: 4 },
      lineas: [
        [2, "2024-03-05", 150_000, "Transferencia recibida", "123"],
        [3, "2024-03-06", -2_000_000, "Pago tarjeta", "124"],
        [4, "2024-03-07", 30_000, "Depósito en efectivo", "125"],
        [5, "2024-03-08", -4_550, "Cargo automático", "126"],
        [6, "2024-03-09", 9_999, "Devolución compra", "127"],
      ],
      errores: [],
    },
    {
      archivo: "titulos-arriba.csv",
      columnas: ["Fecha", "Fecha Valor", "Descripción", "Débito", "Crédito", "Referencia"],
      mapa: { fecha: 0, descripcion: 2, debito: 3, credito: 4, referencia: 5 },
      // Four title lines and a blank one above the header, which is the file's sixth
      // line; the first date carries a time.
      lineas: [
        [7, "2024-03-05", -1_500_000, "Pago de luz", "0042"],
        [8, "2024-03-06", 10_000, "Depósito", ""],
      ],
      errores: [
        { fila: 9, motivo: "fecha" },
        { fila: 10, motivo: "monto" },
      ],
    },
  ];

  test.each(CASOS)("$archivo", ({ archivo, columnas, mapa, lineas, errores }) => {
    const leido = leerTextoDeEstado(muestra(archivo));
    expect(leido.columnas).toEqual(columnas);
    expect(leido.mapa).toEqual(mapa);
    expect(resumen(leido.lineas)).toEqual(lineas);
    expect(leido.errores).toEqual(errores);
    expect(leido.lineas.every((l) => !l.duplicada)).toBe(true);
  });

  test("la línea de ejemplo con débito y crédito separados, con su huella", () => {
    const leido = leerTextoDeEstado(
      "Fecha;Descripción;Débito;Crédito;Referencia\n15/03/2024;Pago de luz;15.000,00;;0042",
    );
    expect(leido.lineas).toEqual([
      {
        fila: 2,
        posicion: 2,
        fecha: "2024-03-15",
        monto_c: -1_500_000,
        descripcion: "Pago de luz",
        referencia: "0042",
        huella: "2024-03-15|-1500000|pagodeluz|0042",
        duplicada: false,
      },
    ]);
  });
  // A file written with NULs among its characters (a UTF-16 file without its mark read
  // byte by byte looks the same) reads as the text without them.
  test("los caracteres nulos no llegan a la descripción, la referencia ni la huella", () => {
    const leido = leerTextoDeEstado(
      "Fe\0cha;Descripci\0ón;Monto;Referencia\n15/03/2024;Pago\0 de luz;-15.000,00;00\u000042\0",
    );
    expect(leido.lineas).toEqual([
      {
        fila: 2,
        posicion: 2,
        fecha: "2024-03-15",
        monto_c: -1_500_000,
        descripcion: "Pago de luz",
        referencia: "0042",
        huella: "2024-03-15|-1500000|pagodeluz|0042",
        duplicada: false,
      },
    ]);
  });
});

describe("el encabezado bajo las líneas de título", () => {
  const titulos = (n: number) => Array.from({ length: n }, (_, i) => `Título ${i + 1}: Banco de Prueba`).join("\n");

  test("se busca entre las primeras 30 líneas no vacías y la fila sigue contando desde la primera", () => {
    const leido = leerTextoDeEstado(`${titulos(29)}\n\nFecha;Monto\n01/03/2024;10,00`);
    expect(leido.mapa).toEqual({ fecha: 0, monto: 1 });
    // The blank line counts: the data line is the file's 32nd.
    expect(resumen(leido.lineas)).toEqual([[32, "2024-03-01", 1000, "", ""]]);
  });

  test("más abajo ya no es encabezado: la primera línea lo es, sin columnas", () => {
    const leido = leerTextoDeEstado(`${titulos(30)}\nFecha;Monto\n01/03/2024;10,00`);
    expect(leido.columnas).toEqual(["Título 1: Banco de Prueba"]);
    expect(leido.lineas).toEqual([]);
    expect(leido.errores).toEqual([{ fila: 1, motivo: "columnas" }]);
  });

  test("una línea con fecha pero sin monto no es el encabezado", () => {
    const leido = leerTextoDeEstado("Fecha de corte;31/03/2024\nFecha;Detalle;Monto\n01/03/2024;Uno;5,00");
    expect(leido.columnas).toEqual(["Fecha", "Detalle", "Monto"]);
    expect(resumen(leido.lineas)).toEqual([[3, "2024-03-01", 500, "Uno", ""]]);
  });

  // A bank that names its columns its own way: no leading line names both a date and an
  // amount this reader knows, and the review must offer the statement's own header, not
  // the first title line, with the title lines above it left out of the data.
  describe("cuando ninguna línea nombra fecha y monto", () => {
    const ARCHIVO = "encabezado-sin-nombres-conocidos.csv";
    const NOMBRES = [
      "Transaction date",
      "Transaction reference",
      "Transaction codes",
      "Description of transactions",
      "Transaction debit",
      "Transaction credit",
      "Transaction balance",
    ];

    test("ofrece el encabezado del estado, sobre las líneas del ancho de los datos", () => {
      const leido = leerTextoDeEstado(muestra(ARCHIVO));
      expect(leido.columnas).toEqual(NOMBRES);
      expect(leido.mapa).toEqual({ fecha: 0 });
      expect(leido.lineas).toEqual([]);
      // Six title lines and a blank one above it, one of them with a date and amounts of
      // its own.
      expect(leido.errores).toEqual([{ fila: 8, motivo: "columnas" }]);
      for (const selector of selectoresDeRevision(leido))
        expect(selector.opciones.map((o) => o.texto)).toEqual([t("conciliacion.omitirColumna"), ...NOMBRES]);
    });

    test("elegidas las columnas por sus nombres, se leen solo las líneas de datos", () => {
      const leido = leerTextoDeEstado(muestra(ARCHIVO), { descripcion: 3, debito: 4, credito: 5, referencia: 1 });
      expect(resumen(leido.lineas)).toEqual([
        [9, "2026-11-02", 5_000_000, "Transferencia recibida", "000123"],
        [10, "2026-11-05", -1_500_050, "Pago de luz", "000124"],
        [11, "2026-11-18", -5_500_000, "Pago de agua", "000125"],
        [12, "2026-11-28", 7_000_000, "Depósito", "000126"],
      ]);
      expect(leido.errores).toEqual([]);
    });

    test.each([
      {
        que: "datos que terminan en separador: el encabezado es la línea sobre ellos",
        texto:
          "Banco de Prueba\nSaldo al 01/03/2024;1.000,00\nDía;Detalle;Cargo\n15/03/2024;Pago;10,00;\n16/03/2024;Cobro;20,00;",
        columnas: ["Día", "Detalle", "Cargo"],
        fila: 3,
      },
      {
        que: "sin nombres sobre las líneas de datos: la primera línea",
        texto: "01/03/2024;1,00\n02/03/2024;2,00\n03/03/2024;3,00",
        columnas: ["01/03/2024;1", "00"],
        fila: 1,
      },
      {
        que: "líneas sin un ancho en común: la primera línea",
        texto: "Banco de Prueba\nDía;Detalle;Cargo\n15/03/2024;Pago",
        columnas: ["Banco de Prueba"],
        fila: 1,
      },
    ])("$que", ({ texto, columnas, fila }) => {
      const leido = leerTextoDeEstado(texto);
      expect(leido.columnas).toEqual(columnas);
      expect(leido.errores).toEqual([{ fila, motivo: "columnas" }]);
    });
  });

  test("la primera columna que nombra un campo se lo queda", () => {
    const leido = leerTextoDeEstado(
      "Fecha;Fecha Valor;Monto;Importe;Detalle;Concepto\n01/03/2024;02/03/2024;1,00;2,00;a;b",
    );
    expect(leido.mapa).toEqual({ fecha: 0, monto: 2, descripcion: 4 });
    expect(resumen(leido.lineas)).toEqual([[2, "2024-03-01", 100, "a", ""]]);
  });
});

describe("las columnas elegidas a mano", () => {
  const SIN_FECHA = "Día;Detalle;Monto\n15/03/2024;Pago;-10,00\n16/03/2024;Cobro;20,00";

  test("sin columna de fecha: ninguna línea y un solo error, en la fila del encabezado", () => {
    expect(leerTextoDeEstado(SIN_FECHA)).toEqual({
      columnas: ["Día", "Detalle", "Monto"],
      mapa: { descripcion: 1, monto: 2 },
      lineas: [],
      errores: [{ fila: 1, motivo: "columnas" }],
    });
  });

  test("elegir la columna de fecha lee el texto otra vez", () => {
    const leido = leerTextoDeEstado(SIN_FECHA, { fecha: 0 });
    expect(leido.mapa).toEqual({ fecha: 0, descripcion: 1, monto: 2 });
    expect(resumen(leido.lineas)).toEqual([
      [2, "2024-03-15", -1000, "Pago", ""],
      [3, "2024-03-16", 2000, "Cobro", ""],
    ]);
  });

  test("−1 quita un campo; un índice más allá de la línea se lee vacío", () => {
    const texto = "Fecha;Detalle;Débito;Crédito\n15/03/2024;Pago;10,00;\n16/03/2024;Cobro;;20,00";
    expect(resumen(leerTextoDeEstado(texto, { descripcion: -1, credito: -1 }).lineas)).toEqual([
      [2, "2024-03-15", -1000, "", ""],
    ]);
    expect(leerTextoDeEstado(texto, { credito: -1 }).errores).toEqual([{ fila: 3, motivo: "monto" }]);
    expect(resumen(leerTextoDeEstado(texto, { referencia: 9 }).lineas)).toEqual([
      [2, "2024-03-15", -1000, "Pago", ""],
      [3, "2024-03-16", 2000, "Cobro", ""],
    ]);
  });

  test("quitar la fecha de un encabezado hallado bajo títulos señala la fila del encabezado", () => {
    const leido = leerTextoDeEstado("Banco\nFecha;Monto\n15/03/2024;1,00", { fecha: -1 });
    expect(leido.errores).toEqual([{ fila: 2, motivo: "columnas" }]);
  });
});

describe("el monto de cada línea", () => {
  const leerUna = (encabezado: string, linea: string) => {
    const leido = leerTextoDeEstado(`${encabezado}\n${linea}`);
    return leido.lineas[0]?.monto_c ?? leido.errores[0]?.motivo;
  };

  test.each([
    ["débito 100.00 y crédito vacío", "100.00;", -10_000],
    ["crédito 30.00 y débito vacío", ";30.00", 3_000],
    ["débito 100.00 y crédito 30.00", "100.00;30.00", -7_000],
    ["débito escrito con signo", "-100.00;", -10_000],
    ["los dos vacíos", ";", "monto"],
    ["los dos en cero", "0,00;0,00", "monto"],
    ["débito y crédito iguales", "5,00;5,00", "monto"],
    // A cell that is not an amount is never taken for an empty one.
    ["débito ilegible", "â\u0082¡100,00;30,00", "monto"],
  ])("columnas de débito y crédito: %s", (_que, celdas, esperado) => {
    expect(leerUna("Fecha;Débito;Crédito", `01/03/2024;${celdas}`)).toBe(esperado);
  });

  test.each([
    ["500,00", "Débito", -50_000],
    ["500,00", "Cargo", -50_000],
    ["500,00", "Retiro", -50_000],
    ["500,00", "D", -50_000],
    ["500,00", "DB", -50_000],
    ["500,00", "Crédito", 50_000],
    ["500,00", "Abono", 50_000],
    ["500,00", "Depósito", 50_000],
    ["500,00", "Deposit", 50_000],
    ["500,00", "Devolución", 50_000],
    ["500,00", "", 50_000],
    ["-500,00", "Crédito", -50_000],
    ["-500,00", "Débito", -50_000],
    ["0,00", "Crédito", "monto"],
    ["", "Débito", "monto"],
    ["+500,00", "Crédito", "monto"],
  ])("monto %j con tipo %j", (monto, tipo, esperado) => {
    expect(leerUna("Fecha;Monto;Tipo", `01/03/2024;${monto};${tipo}`)).toBe(esperado);
  });

  test("sin columna de tipo, la palabra no cuenta", () => {
    expect(leerUna("Fecha;Monto;Nota", "01/03/2024;500,00;Débito")).toBe(50_000);
  });
});

describe("textos de cada línea", () => {
  test("la descripción se corta en 300 caracteres y la referencia en 120, sin partir un carácter", () => {
    const larga = "ñ".repeat(299) + "😀" + "resto";
    const leido = leerTextoDeEstado(`Fecha;Detalle;Monto;Ref\n01/03/2024;${larga};1,00;${"7".repeat(130)}`);
    expect(Array.from(leido.lineas[0]!.descripcion)).toHaveLength(300);
    expect(leido.lineas[0]!.descripcion.endsWith("😀")).toBe(true);
    expect(leido.lineas[0]!.referencia).toBe("7".repeat(120));
  });
});

describe("líneas repetidas", () => {
  const TEXTO = "Fecha;Detalle;Monto\n01/03/2024;Café;-5,00\n01/03/2024;CAFÉ ;-5,00\n01/03/2024;Café;-5,01\n";

  test("dentro del archivo, la primera es nueva y la que la repite no", () => {
    expect(leerTextoDeEstado(TEXTO).lineas.map((l) => [l.fila, l.duplicada])).toEqual([
      [2, false],
      [3, true],
      [4, false],
    ]);
  });

  test("una huella ya guardada marca la línea", () => {
    const guardadas = new Set(["2024-03-01|-501|cafe|"]);
    expect(leerTextoDeEstado(TEXTO, undefined, guardadas).lineas.map((l) => l.duplicada)).toEqual([false, true, true]);
  });

  test.each([
    ["sin nada guardado, la que repite otra del archivo", new Set<string>(), [undefined, true, undefined]],
    [
      "guardada antes, ya estaba aunque también se repita",
      new Set(["2024-03-01|-500|cafe|"]),
      [undefined, undefined, undefined],
    ],
    [
      "otra guardada, la del archivo sigue siendo del archivo",
      new Set(["2024-03-01|-501|cafe|"]),
      [undefined, true, undefined],
    ],
  ])("%s se marca como repetida en el archivo", (_, guardadas, enElArchivo) => {
    expect(leerTextoDeEstado(TEXTO, undefined, guardadas).lineas.map((l) => l.enElArchivo)).toEqual(enElArchivo);
  });

  test("una línea que no se pudo leer no cuenta como vista", () => {
    const leido = leerTextoDeEstado("Fecha;Monto\n31/02/2024;1,00\n29/02/2024;1,00");
    expect(leido.errores).toEqual([{ fila: 2, motivo: "fecha" }]);
    expect(leido.lineas.map((l) => l.duplicada)).toEqual([false]);
  });
});

describe("lo que no se lee", () => {
  test.each([
    { que: "un texto vacío", texto: "", codigo: "archivo_vacio" },
    { que: "solo líneas en blanco", texto: " \n\t\r\n\r\n", codigo: "archivo_vacio" },
    { que: "solo el encabezado", texto: "Fecha;Monto\n\n", codigo: "archivo_vacio" },
    { que: "títulos y el encabezado, sin filas", texto: "Banco de Prueba\nFecha;Monto\n", codigo: "archivo_vacio" },
    { que: "retornos de carro solos y nada más", texto: "\r\r \r", codigo: "archivo_vacio" },
    { que: "un carácter más que el límite", texto: "x".repeat(2_097_153), codigo: "archivo_grande" },
    // A character outside the Basic Multilingual Plane counts twice.
    { que: "el límite en unidades de UTF-16", texto: "😀".repeat(1_048_577), codigo: "archivo_grande" },
  ])("$que: $codigo", ({ texto, codigo }) => {
    expect(codigoDe(() => leerTextoDeEstado(texto))).toBe(codigo);
  });

  test("un texto de exactamente el límite se lee", () => {
    const cuerpo = "Fecha;Monto\n01/03/2024;1,00\n";
    const leido = leerTextoDeEstado(cuerpo + " ".repeat(2_097_152 - cuerpo.length));
    expect(leido.lineas).toHaveLength(1);
  });

  test("columnas sin nombre conocido: un error en la fila 1", () => {
    expect(leerTextoDeEstado("a,b,c\n1,2,3").errores).toEqual([{ fila: 1, motivo: "columnas" }]);
  });
});

describe("los finales de línea", () => {
  const LINEAS = ["Fecha;Detalle;Monto", "01/03/2024;Uno;1,00", "", "02/03/2024;Dos;-2,00", "03/03/2024;Tres;3,00"];

  // Whatever program wrote the file, the same lines get the same numbers and fingerprints;
  // the blank line is left out and counted.
  test.each([
    ["salto de línea", "\n"],
    ["retorno de carro y salto de línea", "\r\n"],
    ["retorno de carro solo", "\r"],
  ])("%s", (_que, fin) => {
    const leido = leerTextoDeEstado(LINEAS.join(fin) + fin);
    expect(leido.lineas.map((l) => [l.fila, l.descripcion, l.huella])).toEqual([
      [2, "Uno", "2024-03-01|100|uno|"],
      [4, "Dos", "2024-03-02|-200|dos|"],
      [5, "Tres", "2024-03-03|300|tres|"],
    ]);
    expect(leido.errores).toEqual([]);
  });

  test("mezclados en un mismo archivo, cada uno termina una línea y ninguno queda en un campo", () => {
    const leido = leerTextoDeEstado(
      "Fecha;Detalle;Monto\r01/03/2024;Uno;1,00\r\n02/03/2024;Dos;2,00\n\r\r03/03/2024;Tres;3,00",
    );
    // "\n\r\r" ends a line and two empty ones.
    expect(leido.lineas.map((l) => [l.fila, l.descripcion, l.monto_c])).toEqual([
      [2, "Uno", 100],
      [3, "Dos", 200],
      [6, "Tres", 300],
    ]);
  });
});

describe("el límite de 200 columnas", () => {
  // A header with the date and the amount first, then unnamed columns up to `columnas`.
  function archivo(columnas: number): string {
    const encabezado = ["Fecha", "Monto", ...Array.from({ length: columnas - 2 }, (_, i) => `Columna ${i + 3}`)];
    const fila = ["01/03/2024", "1,00", ...Array.from({ length: columnas - 2 }, () => "x")];
    return `${encabezado.join(";")}\n${fila.join(";")}\n`;
  }

  test("200 se leen y todas llegan a la revisión", () => {
    const leido = leerTextoDeEstado(archivo(200));
    expect(leido.columnas).toHaveLength(200);
    expect(leido.lineas).toHaveLength(1);
    for (const selector of selectoresDeRevision(leido)) expect(selector.opciones).toHaveLength(201);
  });

  test.each([201, 5_000, 100_000])("%i se rechazan con su propio código, sin leer las filas", (columnas) => {
    const texto = archivo(columnas);
    const inicio = performance.now();
    expect(codigoDe(() => leerTextoDeEstado(texto))).toBe("demasiadas_columnas");
    // Generous for a slow machine: the refusal comes well within a second.
    expect(performance.now() - inicio).toBeLessThan(5_000);
  });

  test("una línea de título más ancha que el límite, sobre el encabezado, también se rechaza", () => {
    const texto = `${";".repeat(70_000)}\n`.repeat(29) + "Fecha;Monto\n01/03/2024;1,00\n";
    const inicio = performance.now();
    expect(codigoDe(() => leerTextoDeEstado(texto))).toBe("demasiadas_columnas");
    expect(performance.now() - inicio).toBeLessThan(5_000);
  });

  test("un encabezado no reconocido también cuenta, y el texto lo dice", () => {
    const texto = `${Array.from({ length: 5_000 }, (_, i) => `c${i}`).join(",")}\n1,2,3\n`;
    expect(codigoDe(() => leerTextoDeEstado(texto))).toBe("demasiadas_columnas");
    expect(t("errores.demasiadas_columnas")).toBe(
      "Ese archivo tiene demasiadas columnas para ser un estado de cuenta.",
    );
  });
});

describe("el límite de 500 líneas de datos", () => {
  // Data lines with a blank line after every fifth one, which does not count towards
  // the limit but keeps its number in the file.
  function archivo(lineas: number, encabezado = "Fecha;Detalle;Monto"): string {
    const filas = [encabezado];
    for (let i = 1; i <= lineas; i++) {
      filas.push(`01/03/2024;Línea ${i};${i},00`);
      if (i % 5 === 0) filas.push(i % 10 === 0 ? "   " : "");
    }
    return filas.join("\r\n");
  }

  test("500 se leen, con la última en la línea 600 del archivo", () => {
    const leido = leerTextoDeEstado(archivo(500));
    expect(leido.lineas).toHaveLength(500);
    // The header, 500 data lines and the 99 blank lines before the last.
    expect(leido.lineas.at(-1)).toMatchObject({ fila: 600, descripcion: "Línea 500", monto_c: 50_000 });
  });

  test("501 no", () => {
    expect(codigoDe(() => leerTextoDeEstado(archivo(501)))).toBe("demasiadas_lineas");
  });

  test("sin columnas reconocidas se dice eso antes que el límite", () => {
    expect(leerTextoDeEstado(archivo(501, "Día;Detalle;Monto")).errores).toEqual([{ fila: 1, motivo: "columnas" }]);
  });

  test("las líneas de título no cuentan", () => {
    expect(leerTextoDeEstado(`Banco\nCuenta 001\n${archivo(500)}`).lineas).toHaveLength(500);
  });
});
