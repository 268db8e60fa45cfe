// Reversals through the real gateway: the mirror copies every line with the sides
// swapped, the original turns "revertido" and nothing else of it changes, both count and
// cancel out per account, and an entry that is not posted is refused before any
// statement exists.
import { expect, test } from "vitest";

import { ponerPuenteDePrueba } from "../capaDatos/puenteDePrueba";
import { consultar, consultarUno, ejecutarLote } from "../capaDatos/sql";
import { armarAsiento } from "./asientos";
import { ErrorContable } from "./errorContable";
import { sumasPorCuenta } from "./lectura";
import { asiento, describirLibros, L, mayorizar, rechazo, siguienteAsiento } from "./librosDePrueba";
import { armarReversa } from "./reversa";

const lineasDe = (id: string) =>
  consultar<{ id: string; orden: number; cuenta_id: string; debe_c: number; haber_c: number; detalle: string | null }>(
    "SELECT id, orden, cuenta_id, debe_c, haber_c, detalle FROM zelto_asiento_lineas WHERE asiento_id = ?1 ORDER BY orden",
    [id],
  );
const cabecera = (id: string) => consultarUno("SELECT * FROM zelto_asientos WHERE id = ?1", [id]);

// A sale in dollars with tax and a discount: five lines, two on the same account.
const venta = [
  L(11300, 0, "cc-1.1.03", "cliente"),
  L(1000, 0, "cc-4.1.03"),
  L(0, 10000, "cc-4.1.01", "bienes"),
  L(0, 1000, "cc-4.1.01", "más bienes"),
  L(0, 1300, "cc-2.1.03"),
];

describirLibros("reversión de un asiento mayorizado", () => {
  test("copia cada línea con los lados cambiados y deja el original revertido sin otro cambio", async () => {
    const original = await mayorizar(venta, { moneda: "USD", fecha: "2025-02-10", descripcion: "Factura a Sol" });
    const antes = await cabecera(original);
    const n = await siguienteAsiento();
    const reversa = await armarReversa(original, "2025-03-01", "Anulación: error", "factura_anulada", "fac-1");
    await ejecutarLote(reversa.sentencias);

    expect(await cabecera(original)).toEqual({ ...antes, estado: "revertido" });
    expect(await cabecera(reversa.id)).toMatchObject({
      numero: n,
      fecha: "2025-03-01",
      descripcion: "Anulación: error",
      estado: "mayorizado",
      origen: "factura_anulada",
      origen_id: "fac-1",
      revierte_id: original,
      moneda: "USD",
    });
    const de = await lineasDe(original);
    const espejo = await lineasDe(reversa.id);
    expect(espejo.map(({ id: _, ...l }) => l)).toEqual(
      de.map(({ id: _, ...l }) => ({ ...l, debe_c: l.haber_c, haber_c: l.debe_c })),
    );
    for (const l of espejo) expect(l.id).toMatch(/^[0-9a-f]{32}$/);
    expect(await siguienteAsiento()).toBe(n + 1);

    // Both count and cancel: every account the sale touched nets to zero in its currency.
    const sumas = await sumasPorCuenta("USD", null, "2025-12-31");
    expect(sumas.map((s) => s.codigo)).toEqual(["1.1.03", "2.1.03", "4.1.01", "4.1.03"]);
    for (const s of sumas) expect(s.debe_c).toBe(s.haber_c);
    expect(await sumasPorCuenta("USD", null, "2025-02-28")).toHaveLength(4);
  });

  test("sin origen, el de la reversión queda nulo; revertir la reversión también es un espejo", async () => {
    const original = await mayorizar([L(500, 0, "cc-1.1.01"), L(0, 500, "cc-3.1")]);
    const primera = await armarReversa(original, "2025-03-05", "Reversa", "reversa");
    await ejecutarLote(primera.sentencias);
    expect(await cabecera(primera.id)).toMatchObject({ origen_id: null, revierte_id: original });
    const segunda = await armarReversa(primera.id, "2025-03-06", "Reversa de la reversa", "reversa", primera.id);
    await ejecutarLote(segunda.sentencias);
    expect((await lineasDe(segunda.id)).map((l) => [l.cuenta_id, l.debe_c, l.haber_c])).toEqual([
      ["cc-1.1.01", 500, 0],
      ["cc-3.1", 0, 500],
    ]);
  });

  test("revertir lo ya revertido, un borrador o lo que no existe se rechaza antes de armar nada", async () => {
    const revertido = await mayorizar([L(100, 0, "cc-1.1.01"), L(0, 100, "cc-3.1")]);
    await ejecutarLote((await armarReversa(revertido, "2025-03-05", "Reversa", "reversa")).sentencias);
    const borrador = armarAsiento(asiento([L(100, 0, "cc-1.1.01")], { mayorizar: false }));
    const vacio = armarAsiento(asiento([], { mayorizar: false }));
    await ejecutarLote([...borrador.sentencias, ...vacio.sentencias]);
    const n = await siguienteAsiento();

    for (const id of [revertido, borrador.id, vacio.id, "no-existe"]) {
      await expect(armarReversa(id, "2025-03-06", "otra vez", "reversa")).rejects.toEqual(
        new ErrorContable("asiento_no_mayorizado"),
      );
    }
    expect(await siguienteAsiento()).toBe(n);
    await ejecutarLote([{ sql: "DELETE FROM zelto_asientos WHERE id IN (?1, ?2)", params: [borrador.id, vacio.id] }]);
  });

  test("dos reversiones armadas a la vez: la segunda se rechaza entera y no gasta número", async () => {
    const original = await mayorizar([L(250, 0, "cc-1.1.02"), L(0, 250, "cc-3.1")]);
    const una = await armarReversa(original, "2025-03-05", "una", "reversa");
    const otra = await armarReversa(original, "2025-03-05", "otra", "reversa");
    await ejecutarLote(una.sentencias);
    const n = await siguienteAsiento();
    expect(String(await rechazo(otra.sentencias))).toBe("sentencia 3: FOREIGN KEY constraint failed");
    expect(await siguienteAsiento()).toBe(n);
    expect(await consultar("SELECT id FROM zelto_asientos WHERE revierte_id = ?1", [original])).toEqual([
      { id: una.id },
    ]);
  });
});

test("un asiento mayorizado sin líneas no se revierte (sólo puede venir de fuera del motor)", async () => {
  const puente = ponerPuenteDePrueba({ zelto_consultar: [{ estado: "mayorizado", lineas: 0 }] });
  await expect(armarReversa("a-1", "2025-03-06", "x", "reversa")).rejects.toEqual(new ErrorContable("asiento_vacio"));
  expect(puente.llamadasA("zelto_ejecutar")).toEqual([]);
});
