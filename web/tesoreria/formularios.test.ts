// The dialogs' own rules, case by case: how fields are read, when "Guardar" acts,
// which accounts and categories are offered, and which movements can be voided.
import { describe, expect, test } from "vitest";

import {
  categoriaElegida,
  destinosDeTraslado,
  esAnulable,
  leerAlerta,
  puedeGuardarMovimiento,
  revisarCuenta,
  soloUltimos4,
  vistaDeBancos,
  type FormularioMovimiento,
} from "./formularios";

describe("campos de la cuenta", () => {
  test.each([
    ["4821", "4821"],
    ["48-21-99", "4821"],
    ["•• 12a3", "123"],
    ["", ""],
  ])("los últimos 4 de %j son %j", (texto, digitos) => {
    expect(soloUltimos4(texto)).toBe(digitos);
  });

  test.each([
    ["", null],
    ["   ", null],
    ["no sé", null],
    ["50.000", 5_000_000],
    ["-100", -10_000],
    ["0", 0],
  ])("la alerta %j es %s", (texto, centimos) => {
    expect(leerAlerta(texto)).toBe(centimos);
  });

  test.each<[string, string, string, boolean, object]>([
    ["todo bien", "Caja", "0", true, {}],
    ["nombre en blanco", "  ", "0", true, { nombre: "errores.nombre_requerido" }],
    ["saldo que no se lee", "Caja", "abc", true, { saldo: "errores.monto_invalido" }],
    ["saldo vacío", "Caja", "", true, { saldo: "errores.monto_invalido" }],
    ["saldo negativo vale", "Caja", "-300", true, {}],
    ["al editar no se mira el saldo", "Caja", "abc", false, {}],
    ["los dos", "", "x", true, { nombre: "errores.nombre_requerido", saldo: "errores.monto_invalido" }],
  ])("%s", (_, nombre, saldo, creando, errores) => {
    expect(revisarCuenta({ nombre, saldo }, creando)).toEqual(errores);
  });
});

describe("diálogo de movimiento", () => {
  const cuentas = [
    { id: "a", moneda: "CRC" },
    { id: "b", moneda: "USD" },
    { id: "c", moneda: "CRC" },
    { id: "d", moneda: "CRC" },
  ];

  test.each([
    ["a", ["c", "d"]],
    ["b", []],
    ["x", []],
  ])("un traslado desde %s puede ir a %j", (desde, destinos) => {
    expect(destinosDeTraslado(cuentas, desde).map((c) => c.id)).toEqual(destinos);
  });

  test.each([
    ["la elegida mientras se ofrezca", ["x", "y"], "y", "y"],
    ["la primera si la elegida no se ofrece", ["x", "y"], "z", "x"],
    ["la primera si no hay elegida", ["x", "y"], null, "x"],
    ["ninguna si no se ofrece ninguna", [], "x", null],
  ])("%s", (_, ofrecidas, elegida, mostrada) => {
    expect(
      categoriaElegida(
        ofrecidas.map((id) => ({ id })),
        elegida,
      ),
    ).toBe(mostrada);
  });

  const base: FormularioMovimiento = {
    tipo: "egreso",
    cuenta: "a",
    hacia: null,
    categoria: "cat-alquiler",
    monto: "100",
  };
  test.each<[string, Partial<FormularioMovimiento>, boolean]>([
    ["gasto completo", {}, true],
    ["sin cuenta", { cuenta: null }, false],
    ["monto cero", { monto: "0" }, false],
    ["monto negativo", { monto: "-5" }, false],
    ["monto que no se lee", { monto: "cien" }, false],
    ["sin categoría", { categoria: null }, false],
    ["traslado con destino", { tipo: "traslado", hacia: "c", categoria: null }, true],
    ["traslado sin destino", { tipo: "traslado", hacia: null }, false],
    ["traslado a la misma cuenta", { tipo: "traslado", hacia: "a" }, false],
  ])("%s: se puede guardar %s", (_, cambios, puede) => {
    expect(puedeGuardarMovimiento({ ...base, ...cambios })).toBe(puede);
  });
});

describe("lista de movimientos", () => {
  test.each<[string | null, string, boolean]>([
    [null, "manual", true],
    [null, "traslado", true],
    [null, "cobro", false],
    [null, "pago", false],
    [null, "apertura", false],
    ["2025-03-01T10:00:00.000Z", "manual", false],
  ])("anulado %s, origen %s: se ofrece anular %s", (anulado, origen, ofrece) => {
    expect(esAnulable({ anulado, origen: origen as never })).toBe(ofrece);
  });

  test.each([
    ["cuentas", "cuentas"],
    ["categorias", "categorias"],
    [null, "conciliacion"],
    ["otra", "conciliacion"],
  ])("la vista %s muestra %s", (vista, mostrada) => {
    expect(vistaDeBancos(vista)).toBe(mostrada);
  });
});
