// Test helper: groups of tax tests against the real gateway, after each of which the
// books, the funds accounts and purchases hold their invariants, and so do the rates and
// the tax records: every rate above zero between two different currency codes in
// capitals, every record with its period in order, no amount below zero, in colones.
import { afterEach, expect } from "vitest";

import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { consultar } from "../capaDatos/sql";
import { describirCompras } from "../cuentasPorPagar/comprasDePrueba";

const FALLAS: { que: string; sql: string }[] = [
  {
    que: "tipo de cambio que no es una tasa positiva entre dos monedas distintas en mayúsculas",
    sql:
      "SELECT id, de, a, tasa FROM zelto_tipos_cambio WHERE tasa <= 0 OR de = a OR de <> upper(de) OR a <> upper(a) " +
      "OR length(de) <> 3 OR length(a) <> 3",
  },
  {
    que: "registro fiscal con su período al revés, un monto negativo o en otra moneda",
    sql:
      "SELECT id, desde, hasta, monto_c, moneda FROM zelto_registros_fiscales " +
      "WHERE hasta < desde OR monto_c < 0 OR typeof(monto_c) <> 'integer' OR moneda <> 'CRC'",
  },
];

export async function fallasDeImpuestos(): Promise<string[]> {
  const fallas: string[] = [];
  for (const { que, sql } of FALLAS) {
    for (const fila of await consultar(sql)) fallas.push(`${que}: ${JSON.stringify(fila)}`);
  }
  return fallas;
}

export function describirImpuestos(nombre: string, cuerpo: (pasarela: () => Pasarela) => void): void {
  describirCompras(nombre, (pasarela) => {
    afterEach(async () => {
      expect(await fallasDeImpuestos()).toEqual([]);
    });
    cuerpo(pasarela);
  });
}
