// The new-expense form's rules: its start per profile, the tax computed until typed, the
// due date from the supplier's credit days, what blocks a save, and what it records;
// the last checked through the real gateway for each profile.
import { describe, expect, test } from "vitest";

import { ajustesIniciales } from "../capaDatos/ajustes";
import { consultar } from "../capaDatos/sql";
import { cuentaDePrueba, describirCompras, filaDeGasto } from "./comprasDePrueba";
import {
  cambiarFechaGasto,
  cambiarTasa,
  camposDelPerfil,
  cuentaQuePaga,
  datosDeForma,
  elegirProveedor,
  escribirVenceGasto,
  formaInicial,
  formaLista,
  impuestoDeForma,
  revisarForma,
  textoImpuesto,
  totalDeForma,
  type CuentaParaPagar,
  type FormaGasto,
  type Perfil,
} from "./formularioGasto";
import { registrarGasto } from "./gastos";

const HOY = "2025-03-04";
const inicial = (perfil: Perfil, moneda = "CRC") => formaInicial({ ...ajustesIniciales(), perfil, moneda }, HOY);

describe("cómo empieza el formulario", () => {
  test.each([
    ["personal", 0, { impuestos: false, proyectoYCliente: false }],
    ["individual", 13, { impuestos: true, proyectoYCliente: false }],
    ["empresa", 13, { impuestos: true, proyectoYCliente: true }],
    [null, 13, { impuestos: true, proyectoYCliente: false }],
  ] as const)("perfil %s: IVA %i y los campos %o", (perfil, tasa, campos) => {
    expect(inicial(perfil)).toMatchObject({
      tasa,
      categoria_id: "cat-otros-gastos",
      fecha: HOY,
      pagado: true,
      iva_acreditable: true,
      deducible: true,
      impuesto: null,
      vence: "",
    });
    expect(camposDelPerfil(perfil)).toEqual(campos);
  });

  test("la moneda es la principal de los ajustes", () => {
    expect(inicial("empresa", "USD").moneda).toBe("USD");
  });
});

describe("el impuesto se calcula hasta que se escribe", () => {
  const con = (cambios: Partial<FormaGasto>) => ({ ...inicial("empresa"), ...cambios });
  test.each([
    ["monto al 13 %", { monto: "10.000,00" }, 130_000, "1300.00"],
    ["monto que todavía no se lee", { monto: "10,000,0x" }, null, "0.00"],
    ["sin monto", { monto: "" }, null, "0.00"],
    ["al 4 %, redondeado", { monto: "10,05", tasa: 4 }, 40, "0.40"],
    ["escrito", { monto: "10000", impuesto: "1.250" }, 125_000, "1.250"],
    ["escrito en blanco", { monto: "10000", impuesto: "" }, null, ""],
    ["escrito sin monto", { monto: "", impuesto: "5" }, 500, "5"],
  ] as const)("%s", (_que, cambios, impuesto, texto) => {
    const forma = con(cambios);
    expect(impuestoDeForma(forma)).toBe(impuesto);
    expect(textoImpuesto(forma)).toBe(texto);
  });

  test("cambiar la tasa descarta lo escrito y vuelve a calcular", () => {
    const escrito = { ...inicial("empresa"), monto: "10000", impuesto: "1250" };
    expect(totalDeForma(escrito)).toBe(1_125_000);
    const otraTasa = cambiarTasa(escrito, 4);
    expect(otraTasa.impuesto).toBeNull();
    expect(impuestoDeForma(otraTasa)).toBe(40_000);
    expect(totalDeForma(otraTasa)).toBe(1_040_000);
  });
});

describe("el vencimiento sale de los días del proveedor y sigue a la fecha", () => {
  test("con días de crédito, la fecha más los días; cambiar la fecha después lo mueve con ella", () => {
    const forma = elegirProveedor({ ...inicial("empresa"), fecha: "2025-12-15" }, { id: "p1", dias_credito: 30 });
    expect(forma).toMatchObject({ proveedor_id: "p1", vence: "2026-01-14", plazo: 30 });
    expect(cambiarFechaGasto(forma, "2025-11-02").vence).toBe("2025-12-02");
    // While the typed date is no day the due date stays.
    expect(cambiarFechaGasto(forma, "").vence).toBe("2026-01-14");
    // The date first, then the supplier: the same.
    const antes = elegirProveedor(cambiarFechaGasto(inicial("empresa"), "2025-11-02"), { id: "p1", dias_credito: 30 });
    expect(antes.vence).toBe("2025-12-02");
  });

  test("sin días de crédito no hay vencimiento que seguir; sin proveedor, queda como estaba", () => {
    const conPlazo = elegirProveedor({ ...inicial("empresa"), fecha: "2025-04-01" }, { id: "p1", dias_credito: 30 });
    const contado = elegirProveedor(conPlazo, { id: "p2", dias_credito: 0 });
    expect(contado).toMatchObject({ proveedor_id: "p2", vence: "", plazo: null });
    expect(cambiarFechaGasto(contado, "2025-04-10").vence).toBe("");
    expect(elegirProveedor(conPlazo, null)).toMatchObject({ proveedor_id: null, vence: "2025-05-01" });
  });

  test("un vencimiento escrito a mano se queda aunque cambien la fecha o el proveedor", () => {
    const escrito = escribirVenceGasto({ ...inicial("empresa"), fecha: "2025-04-01" }, "2025-04-20");
    const movido = elegirProveedor(cambiarFechaGasto(escrito, "2025-04-05"), { id: "p1", dias_credito: 30 });
    expect(movido).toMatchObject({ fecha: "2025-04-05", vence: "2025-04-20", proveedor_id: "p1" });
  });
});

const CUENTAS: CuentaParaPagar[] = [
  { id: "usd-1", moneda: "USD" },
  { id: "crc-cerrada", moneda: "CRC", activa: 0 },
  { id: "crc-1", moneda: "CRC" },
  { id: "crc-2", moneda: "CRC", activa: 1 },
];

describe("qué detiene el registro", () => {
  const lista = { ...inicial("empresa"), descripcion: "Papel", monto: "1000" };
  test.each([
    ["todo en orden", {}, []],
    ["descripción en blanco", { descripcion: "   " }, ["descripcion"]],
    ["monto que no se lee", { monto: "abc" }, ["monto"]],
    ["monto cero", { monto: "0" }, ["monto"]],
    ["monto negativo", { monto: "-5" }, ["monto"]],
    ["impuesto negativo", { impuesto: "-1" }, ["impuesto"]],
    ["impuesto que no se lee", { impuesto: "uno" }, ["impuesto"]],
    ["pagado sin cuenta en esa moneda", { moneda: "EUR" }, ["cuenta"]],
    ["sin pagar no pide cuenta", { moneda: "EUR", pagado: false }, []],
    ["sin fecha", { fecha: "" }, ["fecha"]],
    ["una fecha que no existe", { fecha: "2026-02-31" }, ["fecha"]],
    ["una fecha como se escribe, no como se guarda", { fecha: "31/03/2026" }, ["fecha"]],
    [
      "sin pagar, un vencimiento antes de la fecha",
      { pagado: false, fecha: "2026-03-10", vence: "2026-03-09" },
      ["venceAntes"],
    ],
    ["sin pagar, un vencimiento el mismo día", { pagado: false, fecha: "2026-03-10", vence: "2026-03-10" }, []],
    ["pagado, el vencimiento oculto no cuenta", { fecha: "2026-03-10", vence: "2026-03-09" }, []],
    ["una descripción de 201 caracteres", { descripcion: "a".repeat(201) }, ["largo"]],
    ["una descripción de 200", { descripcion: "a".repeat(200) }, []],
    ["un número de 61", { numero: "1".repeat(61) }, ["largo"]],
    ["notas de 1001", { notas: "n".repeat(1001) }, ["largo"]],
  ] as const)("%s", (_que, cambios, fallas) => {
    const revisado = revisarForma({ ...lista, ...cambios } as FormaGasto, CUENTAS);
    expect(
      Object.entries(revisado)
        .filter(([, mal]) => mal)
        .map(([campo]) => campo),
    ).toEqual(fallas);
    expect(formaLista(revisado)).toBe(fallas.length === 0);
  });

  test("paga desde la cuenta elegida mientras sea de la moneda y esté activa, si no desde la primera", () => {
    const con = (moneda: string, cuenta: string | null) =>
      cuentaQuePaga({ ...lista, moneda, cuenta_banco_id: cuenta }, CUENTAS);
    expect(con("CRC", null)).toBe("crc-1");
    expect(con("CRC", "crc-2")).toBe("crc-2");
    expect(con("CRC", "crc-cerrada")).toBe("crc-1");
    expect(con("USD", "crc-2")).toBe("usd-1");
    expect(con("EUR", "usd-1")).toBeNull();
  });
});

describe("lo que registra según el perfil", () => {
  const llena: FormaGasto = {
    ...inicial("empresa"),
    descripcion: "Almuerzo con cliente",
    proveedor_id: "prov",
    monto: "20.000",
    impuesto: "2.600",
    vence: "2025-04-03",
    numero: " F-9 ",
    proyecto_id: "proy",
    cliente_id: "cli",
    notas: "  ",
    iva_acreditable: true,
    deducible: false,
  };

  test.each([
    ["empresa", { iva_acreditable: true, deducible: false, numero: " F-9 ", proyecto_id: "proy", cliente_id: "cli" }],
    ["individual", { iva_acreditable: true, deducible: false, numero: " F-9 ", proyecto_id: null, cliente_id: null }],
    ["personal", { iva_acreditable: false, deducible: false, numero: null, proyecto_id: null, cliente_id: null }],
  ] as const)("%s", (perfil, esperado) => {
    expect(datosDeForma(llena, perfil, CUENTAS, "Pagado al registrar")).toEqual({
      descripcion: "Almuerzo con cliente",
      proveedor_id: "prov",
      categoria_id: "cat-otros-gastos",
      fecha: HOY,
      vence: "2025-04-03",
      moneda: "CRC",
      subtotal_c: 2_000_000,
      tasa: 13,
      impuesto_c: 260_000,
      notas: null,
      pagado: { cuenta_banco_id: "crc-1", metodo: "Pagado al registrar" },
      ...esperado,
    });
  });

  test("sin pagar no manda pago, y un vencimiento vacío va nulo", () => {
    expect(datosDeForma({ ...llena, pagado: false, vence: "" }, "empresa", CUENTAS, "x")).toMatchObject({
      pagado: null,
      vence: null,
    });
  });
});

describirCompras("el formulario registra en la base real", () => {
  test("perfil personal: el impuesto escrito va a la categoría, sin crédito ni deducción, pagado desde la cuenta", async () => {
    const cuenta = await cuentaDePrueba("CRC");
    const forma: FormaGasto = {
      ...inicial("personal"),
      descripcion: "Farmacia",
      monto: "20000",
      impuesto: "2600",
      cuenta_banco_id: cuenta,
    };
    const id = await registrarGasto(
      datosDeForma(forma, "personal", [{ id: cuenta, moneda: "CRC" }], "Pagado al registrar"),
    );
    const g = await filaDeGasto(id);
    expect(g).toMatchObject({
      iva_acreditable: 0,
      deducible: 0,
      tasa: 0,
      impuesto_c: 260_000,
      total_c: 2_260_000,
      estado: "pagado",
    });
    expect(
      await consultar(
        "SELECT l.cuenta_id, l.debe_c FROM zelto_asiento_lineas l WHERE l.asiento_id = ?1 AND l.debe_c > 0",
        [g.asiento_id as string],
      ),
    ).toEqual([{ cuenta_id: "cc-5.4.02", debe_c: 2_260_000 }]);
    expect(await consultar("SELECT metodo FROM zelto_pagos WHERE gasto_id = ?1", [id])).toEqual([
      { metodo: "Pagado al registrar" },
    ]);
  });
});
