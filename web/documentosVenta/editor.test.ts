// The editor's arithmetic and checks from the typed texts: totals recomputed as lines
// change, what an unreadable field counts, what a product or a client brings, when a
// save is allowed (and why not), and the input the save sends.
import { describe, expect, test } from "vitest";

import type { FilaDocumento, FilaLinea } from "./consultas";
import {
  calcularLineaEditor,
  cambiarFecha,
  camposDeDocumento,
  camposIniciales,
  elegirCliente,
  elegirProducto,
  entradaDeEditor,
  escribirVence,
  facturasParaRebajar,
  leerDescuento,
  lineaVacia,
  revisarEditor,
  tasasDeLinea,
  textoDeTasa,
  totalesEditor,
  type CamposEditor,
  type LineaEditor,
} from "./editor";

const TASAS = [
  { id: "imp-13", tasa: 13 },
  { id: "imp-4", tasa: 4 },
  { id: "imp-0", tasa: 0 },
];
const AJUSTES = { moneda: "CRC", plazoPago: 30, pieFactura: "Cuenta IBAN CR00" };

const conLinea = (cambio: Partial<LineaEditor>): LineaEditor => ({
  ...lineaVacia(),
  descripcion: "Servicio",
  ...cambio,
});

test("los totales siguen a cada cambio de los renglones", () => {
  const pasos: [string, LineaEditor[], [number, number, number, number]][] = [
    ["un renglón vacío", [lineaVacia()], [0, 0, 0, 0]],
    ["precio escrito con miles y decimales", [conLinea({ precio: "1.234,56" })], [123_456, 0, 16_049, 139_505]],
    ["cantidad con coma decimal", [conLinea({ precio: "1.234,56", cantidad: "1,5" })], [185_184, 0, 24_074, 209_258]],
    [
      "descuento del 10 %",
      [conLinea({ precio: "1.234,56", cantidad: "1,5", descuento: "10" })],
      [166_666, 18_518, 21_667, 188_333],
    ],
    [
      "un segundo renglón exento",
      [
        conLinea({ precio: "1.234,56", cantidad: "1,5", descuento: "10" }),
        conLinea({ precio: "500", impuesto_id: "imp-0" }),
      ],
      [216_666, 18_518, 21_667, 238_333],
    ],
    [
      "una tasa que ya no está cuenta 0",
      [conLinea({ precio: "100", impuesto_id: "imp-viejo" })],
      [10_000, 0, 0, 10_000],
    ],
    ["lo que no se lee cuenta 0", [conLinea({ precio: "diez", cantidad: "dos", descuento: "mucho" })], [0, 0, 0, 0]],
  ];
  for (const [que, lineas, [subtotal_c, descuento_c, impuesto_c, total_c]] of pasos) {
    expect(totalesEditor(lineas, TASAS), que).toMatchObject({ subtotal_c, descuento_c, impuesto_c, total_c });
  }
});

// The discount as a line keeps it (its field writes a point for decimals): nothing is
// 0 %, and what is no percentage from 0 to 100 is none, never taken as 0 % or 100 %.
test.each([
  ["1.5", 1.5],
  ["2", 2],
  [" 3 ", 3],
  ["0.29", 0.29],
  ["", 0],
  ["100", 100],
  ["abc", null],
  ["1,5,2", null],
  ["-5", null],
  ["150", null],
  ["12.345", null],
])("el descuento %j se lee %s", (texto, n) => {
  expect(leerDescuento(texto)).toBe(n);
});

// A quantity is no money: at ₡1.000 and 13 %, 1,125 kg is ₡1 271,25, never a thousand
// times that; what is no quantity counts nothing. The line keeps the text its field
// writes: a point for decimals, no grouping.
test.each([
  ["1.125", 1.125, 112_500, 127_125],
  ["0.125", 0.125, 12_500, 14_125],
  ["1125", 1125, 112_500_000, 127_125_000],
  ["2", 2, 200_000, 226_000],
  ["", 0, 0, 0],
  ["abc", 0, 0, 0],
  ["1.000.5", 0, 0, 0],
  ["-1", -1, -100_000, -113_000],
])("la cantidad %j se lee %d y el renglón da %d de subtotal y %d de total", (cantidad, leida, subtotal_c, total_c) => {
  expect(calcularLineaEditor(conLinea({ cantidad, precio: "1.000" }), TASAS)).toMatchObject({
    cantidad: leida,
    subtotal_c,
    total_c,
  });
});

// A line's VAT choice reads its percentage first, so the reduced rates of 1 %, 2 % and
// 4 % never look alike, even where the choice is cut; a percentage the name repeats at
// its end is said once.
test.each([
  ["IVA reducido 4 %", 4, "es-CR", "4% · IVA reducido"],
  ["IVA reducido 1 %", 1, "en-US", "1% · IVA reducido"],
  ["IVA general 13 %", 13, "fr-FR", "13 % · IVA general"],
  ["Exento", 0, "es-CR", "0% · Exento"],
  ["Tarifa 4,5%", 4.5, "es-CR", "4,5% · Tarifa"],
  ["IVA reducido 4 %", 5, "es-CR", "5% · IVA reducido 4 %"],
  ["13 %", 13, "en-US", "13%"],
])("la tasa %j de %d en %s se lee %j", (nombre, porcentaje, locale, texto) => {
  expect(textoDeTasa(nombre, porcentaje, locale).replace(/[\u00a0\u202f]/g, " ")).toBe(texto);
});

test("una tasa desactivada se ofrece solo al renglón que la tiene, con el porcentaje que guardó", () => {
  const tasas = [
    { id: "imp-4", tasa: 5, activo: 0 },
    { id: "imp-1", tasa: 1, activo: 1 },
  ];
  expect(
    tasasDeLinea(tasas, { impuesto_id: "imp-4", tasa: 4 }).map((x) => [x.tasa.id, x.inactiva, x.porcentaje]),
  ).toEqual([
    ["imp-4", true, 4],
    ["imp-1", false, 1],
  ]);
  expect(tasasDeLinea(tasas, { impuesto_id: "imp-1" }).map((x) => x.porcentaje)).toEqual([1]);
});

test("el renglón calculado lleva la tasa de su impuesto y el descuento acotado", () => {
  const c = calcularLineaEditor(conLinea({ precio: "10", descuento: "150", impuesto_id: "imp-4" }), TASAS);
  expect(c).toMatchObject({ precio_c: 1000, tasa: 4, descuento_pct: 100, total_c: 0 });
});

describe("elegir", () => {
  test("un producto llena descripción, precio e impuesto; «Escribir a mano» solo quita el producto", () => {
    const conProducto = elegirProducto(conLinea({ cantidad: "3" }), {
      id: "p-1",
      nombre: "Saco",
      precio_c: 250_050,
      impuesto_id: "imp-4",
    });
    expect(conProducto).toEqual({
      producto_id: "p-1",
      descripcion: "Saco",
      cantidad: "3",
      precio: "2500.50",
      descuento: "0",
      impuesto_id: "imp-4",
    });
    expect(elegirProducto(conProducto, null)).toEqual({ ...conProducto, producto_id: null });
    // A product without a rate keeps the line's.
    expect(
      elegirProducto(conLinea({}), { id: "p-2", nombre: "Libro", precio_c: 100, impuesto_id: null }).impuesto_id,
    ).toBe("imp-13");
  });

  test("un cliente trae su moneda y, en una factura, su plazo (o el plazo de los ajustes)", () => {
    const factura = camposIniciales("factura", AJUSTES, "2025-03-04");
    expect(elegirCliente(factura, "c-1", { moneda: "USD", dias_credito: 15 }, 30)).toMatchObject({
      cliente_id: "c-1",
      moneda: "USD",
      vence: "2025-03-19",
    });
    expect(elegirCliente(factura, "c-2", { moneda: null, dias_credito: 0 }, 45)).toMatchObject({
      moneda: "CRC",
      vence: "2025-04-18",
    });
    const cotizacion = camposIniciales("cotizacion", AJUSTES, "2025-03-04");
    expect(elegirCliente(cotizacion, "c-1", { moneda: "USD", dias_credito: 15 }, 30)).toMatchObject({
      moneda: "USD",
      vence: "2025-04-03",
    });
  });
});

test("un documento nuevo: hoy, el plazo y el pie de los ajustes, un renglón vacío; desde una factura, su cliente y moneda", () => {
  expect(camposIniciales("factura", AJUSTES, "2025-03-04")).toEqual({
    id: null,
    tipo: "factura",
    cliente_id: "",
    proyecto_id: null,
    fecha: "2025-03-04",
    vence: "2025-04-03",
    plazo: 30,
    moneda: "CRC",
    referencia_id: null,
    notas: "",
    terminos: "Cuenta IBAN CR00",
    motivo: "",
    lineas: [{ producto_id: null, descripcion: "", cantidad: "1", precio: "", descuento: "0", impuesto_id: "imp-13" }],
  });
  expect(
    camposIniciales("nota_credito", AJUSTES, "2025-03-04", { id: "f-1", cliente_id: "c-9", moneda: "USD" }),
  ).toMatchObject({
    cliente_id: "c-9",
    moneda: "USD",
    referencia_id: "f-1",
  });
});

describe("revisarEditor", () => {
  const bien = (): CamposEditor => ({
    ...camposIniciales("factura", AJUSTES, "2025-03-04"),
    cliente_id: "c-1",
    lineas: [conLinea({ precio: "100" })],
  });

  test.each([
    ["todo bien", {}, { sinCliente: false, lineasIncompletas: false, totalCero: false, valido: true }],
    ["sin cliente", { cliente_id: "" }, { sinCliente: true, valido: false }],
    [
      "un renglón sin descripción",
      { lineas: [conLinea({ precio: "100", descripcion: "  " })] },
      { lineasIncompletas: true, valido: false },
    ],
    [
      "una cantidad de 0",
      { lineas: [conLinea({ precio: "100", cantidad: "0" })] },
      { lineasIncompletas: true, valido: false },
    ],
    [
      "una cantidad ilegible",
      { lineas: [conLinea({ precio: "100", cantidad: "x" })] },
      { lineasIncompletas: true, valido: false },
    ],
    [
      "un precio vacío",
      { lineas: [conLinea({ precio: "" })] },
      { lineasIncompletas: true, totalCero: false, valido: false },
    ],
    ["un precio ilegible", { lineas: [conLinea({ precio: "cien" })] }, { lineasIncompletas: true, valido: false }],
    // What the line's own field already says it cannot read is not blamed on the line.
    [
      "un precio que su campo no lee",
      { lineas: [conLinea({ precio: "", precioIlegible: true })] },
      { lineasIncompletas: false, renglonIlegible: true, totalCero: false, valido: false },
    ],
    [
      "una cantidad que su campo no lee",
      { lineas: [conLinea({ precio: "100", cantidad: "", cantidadIlegible: true })] },
      { lineasIncompletas: false, renglonIlegible: true, totalCero: false, valido: false },
    ],
    [
      "un precio que su campo no lee en un renglón sin descripción",
      { lineas: [conLinea({ precio: "", precioIlegible: true, descripcion: "" })] },
      { lineasIncompletas: true, renglonIlegible: true, valido: false },
    ],
    ["un vencimiento antes de la fecha", { vence: "2025-03-03" }, { venceAntes: true, valido: false }],
    ["un vencimiento el mismo día", { vence: "2025-03-04" }, { venceAntes: false, valido: true }],
    // A complete document whose total is zero or less says so instead of doing nothing.
    [
      "un total de 0",
      { lineas: [conLinea({ precio: "0" })] },
      { lineasIncompletas: false, totalCero: true, valido: false },
    ],
    [
      "un descuento del 100 %",
      { lineas: [conLinea({ precio: "100", descuento: "100" })] },
      { totalCero: true, valido: false },
    ],
    [
      "un precio negativo que deja el total bajo 0",
      { lineas: [conLinea({ precio: "-5" })] },
      { totalCero: true, valido: false },
    ],
    ["sin fecha", { fecha: "" }, { sinFecha: true, valido: false }],
    ["una fecha que no existe", { fecha: "2025-02-31" }, { sinFecha: true, valido: false }],
    ["un vencimiento que no existe", { vence: "2025-04-31" }, { venceInvalida: true, valido: false }],
    ["sin vencimiento", { vence: "" }, { venceInvalida: false, valido: true }],
    [
      "un descuento sobre 100 %",
      { lineas: [conLinea({ precio: "100", descuento: "150" })] },
      { descuentoFuera: true, valido: false },
    ],
    [
      "un descuento negativo",
      { lineas: [conLinea({ precio: "100", descuento: "-5" })] },
      { descuentoFuera: true, valido: false },
    ],
  ] as [string, Partial<CamposEditor>, object][])("%s", (_, cambio, esperado) => {
    expect(revisarEditor({ ...bien(), ...cambio }, TASAS)).toMatchObject(esperado);
  });
});

describe("entradaDeEditor", () => {
  const campos = (tipo: CamposEditor["tipo"], cambio: Partial<CamposEditor> = {}): CamposEditor => ({
    ...camposIniciales(tipo, AJUSTES, "2025-03-04"),
    cliente_id: "c-1",
    notas: "n",
    motivo: "devolución",
    lineas: [
      conLinea({ producto_id: "p-1", cantidad: "2,5", precio: "1.000,50", descuento: "120", impuesto_id: "imp-4" }),
    ],
    ...cambio,
  });

  test("cada renglón con su cantidad leída, su precio en céntimos, su descuento acotado y su tasa", () => {
    expect(entradaDeEditor(campos("factura"), TASAS)).toMatchObject({
      tipo: "factura",
      vence: "2025-04-03",
      motivo: null,
      lineas: [
        {
          producto_id: "p-1",
          descripcion: "Servicio",
          cantidad: 2.5,
          precio_c: 100_050,
          descuento_pct: 100,
          impuesto_id: "imp-4",
          tasa: 4,
        },
      ],
    });
  });

  test("una nota de crédito va sin vencimiento y con su motivo; un vencimiento vacío va como ninguno", () => {
    expect(entradaDeEditor(campos("nota_credito"), TASAS)).toMatchObject({ vence: null, motivo: "devolución" });
    expect(entradaDeEditor(campos("factura", { vence: "" }), TASAS).vence).toBeNull();
  });
});

describe("el vencimiento sigue a la fecha", () => {
  const CLIENTE = { moneda: null, dias_credito: 15 };

  test("una factura con fecha atrás, escrita antes o después de elegir el cliente, vence a su plazo", () => {
    const nueva = camposIniciales("factura", AJUSTES, "2026-12-16");
    const despues = cambiarFecha(elegirCliente(nueva, "c-1", CLIENTE, 30), "2026-11-02");
    expect(despues).toMatchObject({ fecha: "2026-11-02", vence: "2026-11-17", plazo: 15 });
    const antes = elegirCliente(cambiarFecha(nueva, "2026-11-02"), "c-1", CLIENTE, 30);
    expect(antes).toMatchObject({ fecha: "2026-11-02", vence: "2026-11-17", plazo: 15 });
    // While the typed date is no day the due date stays where it was.
    expect(cambiarFecha(despues, "")).toMatchObject({ fecha: "", vence: "2026-11-17" });
  });

  test("la validez de una cotización sigue a su fecha con el plazo de los ajustes", () => {
    const cotizacion = elegirCliente(camposIniciales("cotizacion", AJUSTES, "2026-12-16"), "c-1", CLIENTE, 30);
    expect(cambiarFecha(cotizacion, "2026-11-18")).toMatchObject({ vence: "2026-12-18", plazo: 30 });
  });

  test("un vencimiento escrito a mano ya no se mueve con la fecha ni con el cliente", () => {
    const escrita = escribirVence(camposIniciales("factura", AJUSTES, "2026-11-02"), "2026-11-30");
    expect(escrita.plazo).toBeNull();
    const movida = elegirCliente(cambiarFecha(escrita, "2026-11-10"), "c-1", CLIENTE, 30);
    expect(movida).toMatchObject({ fecha: "2026-11-10", vence: "2026-11-30", plazo: null });
  });

  test("un documento guardado sigue a su fecha por los días entre ambas; sin vencimiento, no", () => {
    const doc = {
      id: "d",
      tipo: "factura",
      cliente_id: "c",
      fecha: "2026-11-02",
      vence: "2026-11-17",
    } as FilaDocumento;
    const campos = camposDeDocumento(doc, []);
    expect(campos.plazo).toBe(15);
    expect(cambiarFecha(campos, "2026-11-05").vence).toBe("2026-11-20");
    expect(camposDeDocumento({ ...doc, vence: null }, []).plazo).toBeNull();
    expect(camposDeDocumento({ ...doc, tipo: "nota_credito" }, []).plazo).toBeNull();
  });
});

test("un documento guardado vuelve al editor con sus textos: el precio con dos decimales", () => {
  const doc = {
    id: "d-1",
    tipo: "cotizacion",
    cliente_id: "c-1",
    proyecto_id: null,
    fecha: "2025-03-04",
    vence: null,
    moneda: "CRC",
    referencia_id: null,
    notas: null,
    terminos: "t",
    motivo: null,
  } as FilaDocumento;
  const lineas = [
    { producto_id: null, descripcion: "x", cantidad: 1.5, precio_c: 5000, descuento_pct: 12.5, impuesto_id: "imp-13" },
  ] as FilaLinea[];
  expect(camposDeDocumento(doc, lineas)).toMatchObject({
    id: "d-1",
    vence: "",
    notas: "",
    terminos: "t",
    lineas: [
      {
        producto_id: null,
        descripcion: "x",
        cantidad: "1.5",
        precio: "50.00",
        descuento: "12.5",
        impuesto_id: "imp-13",
      },
    ],
  });
});

test("las facturas que una nota puede rebajar: la referida primero, luego las abiertas del cliente", () => {
  const f = (id: string, cliente_id: string) => ({ id, cliente_id }) as FilaDocumento;
  const abiertas = [f("a", "c-1"), f("b", "c-2"), f("r", "c-1"), f("c", "c-1")];
  expect(facturasParaRebajar(abiertas, "c-1", f("r", "c-1")).map((x) => x.id)).toEqual(["r", "a", "c"]);
  expect(facturasParaRebajar(abiertas, "c-2", null).map((x) => x.id)).toEqual(["b"]);
});
