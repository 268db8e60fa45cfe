// The opening balances of the books through the real gateway: how balances become
// lines with the difference to Capital, one posted entry per currency however often it
// is saved, a second save that starts from the first keeps every balance it did not
// change, and two saves built side by side never leave two opening entries.
import { describe, expect, test } from "vitest";

import { consultar, ejecutarLote } from "../capaDatos/sql";
import { describirLibros, rechazo } from "../motorContable/librosDePrueba";
import { listarCuentas } from "./plan";
import {
  armarSaldoInicial,
  cuentasDeSaldoInicial,
  guardarSaldoInicial,
  leerSaldoInicial,
  lineasDeSaldoInicial,
  type FilaSaldoInicial,
} from "./saldoInicial";

const INVENTARIO = "cc-1.1.05";
const EQUIPO = "cc-1.2.01";
const PRESTAMO = "cc-2.2.01";
const RESERVAS = "cc-3.2";
const CAPITAL = "cc-3.1";

const A = (cuenta_id: string, monto_c: number, tipo: string): FilaSaldoInicial => ({ cuenta_id, monto_c, tipo });

describe("de saldos a renglones", () => {
  test.each<[string, FilaSaldoInicial[], [string, number, number, string?][]]>([
    [
      "un activo solo va al debe y su contrapartida al haber de Capital",
      [A(EQUIPO, 100000, "activo")],
      [
        [EQUIPO, 100000, 0],
        [CAPITAL, 0, 100000, "Contrapartida"],
      ],
    ],
    [
      "un activo y un pasivo iguales no tocan Capital",
      [A(EQUIPO, 100000, "activo"), A(PRESTAMO, 100000, "pasivo")],
      [
        [EQUIPO, 100000, 0],
        [PRESTAMO, 0, 100000],
      ],
    ],
    [
      "un pasivo negativo va al debe",
      [A(PRESTAMO, -5000, "pasivo")],
      [
        [PRESTAMO, 5000, 0],
        [CAPITAL, 0, 5000, "Contrapartida"],
      ],
    ],
    [
      "un activo negativo va al haber y Capital pone la diferencia al debe",
      [A(INVENTARIO, -2000, "activo"), A(RESERVAS, 500, "patrimonio")],
      [
        [INVENTARIO, 0, 2000],
        [RESERVAS, 0, 500],
        [CAPITAL, 2500, 0, "Contrapartida"],
      ],
    ],
    ["los ceros no dan renglón", [A(EQUIPO, 0, "activo"), A(PRESTAMO, 0, "pasivo")], []],
  ])("%s", (_, filas, esperado) => {
    expect(
      lineasDeSaldoInicial(filas, CAPITAL).map((l) => [
        l.cuenta_id,
        l.debe_c,
        l.haber_c,
        ...(l.detalle ? [l.detalle] : []),
      ]),
    ).toEqual(esperado);
  });
});

const saldoIniciales = (moneda: string) =>
  consultar<{
    id: string;
    estado: string;
    origen: string;
    fecha: string;
    revierte_id: string | null;
    descripcion: string;
  }>(
    "SELECT id, estado, origen, fecha, revierte_id, descripcion FROM zelto_asientos " +
      "WHERE origen IN ('saldo_inicial', 'saldo_inicial_reversa') AND moneda = ?1 ORDER BY numero",
    [moneda],
  );

describirLibros("saldo inicial de los libros", () => {
  test("las cuentas que se ofrecen: hojas de balance, sin las de banco, caja, tarjetas, por cobrar ni por pagar", async () => {
    const codigos = (await cuentasDeSaldoInicial()).map((c) => c.codigo);
    expect(codigos).toEqual(expect.arrayContaining(["1.1.04", "1.1.05", "1.2.01", "2.1.02", "2.2.01", "3.1", "3.2"]));
    for (const fuera of ["1", "1.1", "1.1.01", "1.1.02", "1.1.03", "2.1.01", "2.1.08", "4.1.01", "5.2.03"]) {
      expect(codigos).not.toContain(fuera);
    }
    const todas = await listarCuentas(true);
    expect(
      codigos.every((c) => ["activo", "pasivo", "patrimonio"].includes(todas.find((t) => t.codigo === c)!.tipo)),
    ).toBe(true);
  });

  test("guardar dos veces desde lo guardado deja un solo asiento vigente y conserva lo que no se cambió", async () => {
    await guardarSaldoInicial("2025-01-01", "EUR", [A(EQUIPO, 100000, "activo"), A(PRESTAMO, 30000, "pasivo")]);
    const primero = await leerSaldoInicial("EUR");
    expect(primero).toMatchObject({ fecha: "2025-01-01", montos: { [EQUIPO]: 100000, [PRESTAMO]: 30000 } });

    // The page starts from what was saved; only the equipment changes.
    const filas = Object.entries(primero!.montos).map(([cuenta_id, monto_c]) =>
      A(cuenta_id, cuenta_id === EQUIPO ? 120000 : monto_c, cuenta_id === EQUIPO ? "activo" : "pasivo"),
    );
    await guardarSaldoInicial("2025-02-15", "EUR", filas);

    const asientos = await saldoIniciales("EUR");
    expect(asientos.map((a) => [a.origen, a.estado])).toEqual([
      ["saldo_inicial", "revertido"],
      ["saldo_inicial_reversa", "mayorizado"],
      ["saldo_inicial", "mayorizado"],
    ]);
    expect(asientos[1]).toMatchObject({
      fecha: "2025-02-15",
      revierte_id: primero!.id,
      descripcion: "Reemplazo del saldo inicial",
    });
    expect(asientos[2]).toMatchObject({ fecha: "2025-02-15", descripcion: "Saldo inicial" });
    expect((await leerSaldoInicial("EUR"))!.montos).toEqual({ [EQUIPO]: 120000, [PRESTAMO]: 30000 });
  });

  test("un saldo escrito en Capital se lee aparte de su contrapartida", async () => {
    await guardarSaldoInicial("2025-01-01", "USD", [A(CAPITAL, 40000, "patrimonio"), A(INVENTARIO, 10000, "activo")]);
    expect((await leerSaldoInicial("USD"))!.montos).toEqual({ [CAPITAL]: 40000, [INVENTARIO]: 10000 });
  });

  test("guardar todo vacío quita el saldo anterior sin escribir otro; sin nada guardado no escribe nada", async () => {
    await guardarSaldoInicial("2025-01-01", "GBP", [A(EQUIPO, 5000, "activo")]);
    await guardarSaldoInicial("2025-03-01", "GBP", [A(EQUIPO, 0, "activo")]);
    expect((await saldoIniciales("GBP")).map((a) => [a.origen, a.estado])).toEqual([
      ["saldo_inicial", "revertido"],
      ["saldo_inicial_reversa", "mayorizado"],
    ]);
    expect(await leerSaldoInicial("GBP")).toBeNull();
    expect(await armarSaldoInicial("2025-03-02", "GBP", [])).toBeNull();
    expect(await armarSaldoInicial("2025-03-02", "JPY", [A(EQUIPO, 0, "activo")])).toBeNull();
  });

  test.each([
    ["con uno guardado", true],
    ["sin ninguno guardado", false],
  ])("dos guardados armados a la vez, %s: el segundo falla entero", async (_, conPrevio) => {
    const moneda = conPrevio ? "MXN" : "PEN";
    if (conPrevio) await guardarSaldoInicial("2025-01-01", moneda, [A(EQUIPO, 700, "activo")]);
    const uno = await armarSaldoInicial("2025-02-01", moneda, [A(EQUIPO, 800, "activo")]);
    const otro = await armarSaldoInicial("2025-02-01", moneda, [A(EQUIPO, 900, "activo")]);
    await ejecutarLote(uno!.sentencias);
    const antes = await saldoIniciales(moneda);
    expect(await rechazo(otro!.sentencias)).toMatchObject({ codigo: "registro_cambiado" });
    expect(await saldoIniciales(moneda)).toEqual(antes);
    expect((await leerSaldoInicial(moneda))!.montos).toEqual({ [EQUIPO]: 800 });
  });
});
