// The lessons read: what the storage holds is trusted only as far as it names lessons,
// each once, and a storage that cannot be written never stops the course.
import { expect, test, vi } from "vitest";

import { CLAVE_LECCIONES, leerLeidas, marcarLeida } from "./lecciones";

test.each([
  ["nada guardado", null, []],
  ["un texto que no es JSON", "[empezar", []],
  ["un objeto en vez de una lista", '{"empezar":true}', []],
  ["repetidas y desconocidas", '["banco","x","banco",3,"empezar"]', ["banco", "empezar"]],
])("%s", (_, guardado, leidas) => {
  if (guardado !== null) window.localStorage.setItem(CLAVE_LECCIONES, guardado);
  expect(leerLeidas()).toEqual(leidas);
});

test("marcar guarda enseguida, sin repetir", () => {
  marcarLeida("factura");
  marcarLeida("datos");
  marcarLeida("factura");
  expect(JSON.parse(window.localStorage.getItem(CLAVE_LECCIONES)!)).toEqual(["factura", "datos"]);
});

test("si el almacenamiento no deja escribir, la lección igual cuenta en esta página", () => {
  vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
    throw new Error("lleno");
  });
  expect(marcarLeida("gasto")).toEqual(["gasto"]);
});
