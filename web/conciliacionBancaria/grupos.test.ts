// Which collections or payments are offered together for one statement line: a table of
// small account states, each with the groups it must give.
import { describe, expect, test } from "vitest";

import { gruposQueSuman, type MovimientoAgrupable } from "./grupos";

// A deposit of ₡345 631,31 on 4 November into account "b".
const DEPOSITO = { cuenta_banco_id: "b", fecha: "2026-11-04", monto_c: 34_563_131 };

// A collection of client "ana" on 3 November with reference "TR-88" unless told.
function mov(id: string, monto_c: number, otros: Partial<MovimientoAgrupable> = {}): MovimientoAgrupable {
  return {
    id,
    cuenta_banco_id: "b",
    fecha: "2026-11-03",
    tipo: "ingreso",
    monto_c,
    referencia: "TR-88",
    tercero: "ana",
    texto: `Cobro ${id}`,
    conciliado: 0,
    anulado: null,
    ...otros,
  };
}

const ids = (m: MovimientoAgrupable[]) => gruposQueSuman(DEPOSITO, m).map((g) => g.movimientos);

describe("gruposQueSuman", () => {
  test.each<[string, MovimientoAgrupable[], string[][]]>([
    [
      "dos cobros de la misma fecha y referencia, de dos clientes",
      [mov("a", 20_000_000, { tercero: "ana" }), mov("b", 14_563_131, { tercero: "beto" })],
      [["a", "b"]],
    ],
    [
      "la misma referencia escrita de otra forma",
      [mov("a", 20_000_000, { tercero: null }), mov("b", 14_563_131, { tercero: null, referencia: " tr-88 " })],
      [["a", "b"]],
    ],
    [
      "un mismo cliente dentro de los días de la línea, sin referencias, en dos fechas",
      [
        mov("a", 20_000_000, { referencia: null, fecha: "2026-10-20" }),
        mov("b", 14_563_131, { referencia: "", fecha: "2026-11-02" }),
      ],
      [["a", "b"]],
    ],
    [
      "el día de un cliente suma aunque su mes no",
      [
        mov("viejo", 5_000_000, { referencia: null, fecha: "2026-10-15" }),
        mov("a", 20_000_000, { referencia: null }),
        mov("b", 14_563_131, { referencia: null }),
      ],
      [["a", "b"]],
    ],
    ["montos que no suman", [mov("a", 20_000_000), mov("b", 14_563_130)], []],
    [
      "un tercero de la misma referencia que el depósito no trajo",
      [mov("a", 20_000_000), mov("b", 14_563_131), mov("c", 1, { tercero: "otro" })],
      [["a", "b"]],
    ],
    ["un movimiento solo no es un grupo", [mov("a", 34_563_131)], []],
    ["uno anulado", [mov("a", 20_000_000), mov("b", 14_563_131, { anulado: "2026-11-05T10:00:00Z" })], []],
    ["uno ya conciliado", [mov("a", 20_000_000), mov("b", 14_563_131, { conciliado: 1 })], []],
    ["de otra cuenta", [mov("a", 20_000_000), mov("b", 14_563_131, { cuenta_banco_id: "otra" })], []],
    ["una salida, en vez de una entrada", [mov("a", 20_000_000), mov("b", 14_563_131, { tipo: "egreso" })], []],
    ["a 31 días de la línea", [mov("a", 20_000_000), mov("b", 14_563_131, { fecha: "2026-10-04" })], []],
    [
      "fechas distintas, sin referencia ni cliente en común",
      [
        mov("a", 20_000_000, { tercero: "ana" }),
        mov("b", 14_563_131, { tercero: "beto", fecha: "2026-11-02", referencia: "TR-89" }),
      ],
      [],
    ],
  ])("%s", (_caso, movimientos, esperados) => {
    expect(ids(movimientos)).toEqual(esperados);
  });

  test("un grupo da su fecha más temprana, su distancia mayor, los textos de sus partes y el monto de la línea", () => {
    const grupos = gruposQueSuman(DEPOSITO, [
      mov("a", 20_000_000, { referencia: null, fecha: "2026-10-30", texto: "Cobro FAC-00001 · Ana" }),
      mov("b", 14_563_131, { referencia: null, fecha: "2026-11-06", texto: "Cobro FAC-00002 · Ana" }),
    ]);
    expect(grupos).toEqual([
      {
        movimientos: ["a", "b"],
        fecha: "2026-10-30",
        dias: 5,
        texto: "Cobro FAC-00001 · Ana + Cobro FAC-00002 · Ana",
        monto_c: 34_563_131,
      },
    ]);
  });

  test("los mismos movimientos hallados de dos maneras se ofrecen una vez; los grupos cercanos primero", () => {
    const pagos = [
      mov("lejos-1", 1_000, { tipo: "egreso", tercero: "proveedor", referencia: null, fecha: "2026-10-10" }),
      mov("lejos-2", 2_000, { tipo: "egreso", tercero: "proveedor", referencia: null, fecha: "2026-10-10" }),
      mov("cerca-1", 1_000, { tipo: "egreso", tercero: null, referencia: "CH-1", fecha: "2026-11-04" }),
      mov("cerca-2", 2_000, { tipo: "egreso", tercero: null, referencia: "CH-1", fecha: "2026-11-04" }),
    ];
    const salida = { ...DEPOSITO, monto_c: -3_000 };
    expect(gruposQueSuman(salida, pagos).map((g) => [g.movimientos, g.dias])).toEqual([
      [["cerca-1", "cerca-2"], 0],
      [["lejos-1", "lejos-2"], 25],
    ]);
  });
});
