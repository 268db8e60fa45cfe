// The contact rules clients and suppliers share: which e-mails pass, how credit days
// are read, what a save stores, what a new record starts with, and which names count
// as repeated.
import { describe, expect, test } from "vitest";

import { ejecutarLote } from "../capaDatos/sql";
import { describirLibros } from "../motorContable/librosDePrueba";
import {
  contactoNuevo,
  diasDeCredito,
  esCorreoValido,
  limpiarContacto,
  nombreRepetido,
  revisarContacto,
  type CamposContacto,
} from "./contactos";
import { ErrorVentas } from "./errorVentas";

describe("reglas del contacto", () => {
  test.each([
    ["ana@ejemplo.cr", true],
    ["a.b-c+d@sub.ejemplo.co.cr", true],
    ["ñandú@café.cr", true],
    ["ana@ejemplo", false],
    ["@ejemplo.cr", false],
    ["ana@.cr", false],
    ["ana@ejemplo.", false],
    ["ana@@ejemplo.cr", false],
    ["ana@eje@mplo.cr", false],
    ["ana maria@ejemplo.cr", false],
    ["ana@ejemplo.cr ", false],
    ["anaejemplo.cr", false],
  ])("el correo %j es válido: %s", (correo, valido) => {
    expect(esCorreoValido(correo)).toBe(valido);
  });

  test.each<[CamposContacto["dias_credito"], number]>([
    [30, 30],
    [-3, 0],
    [12.7, 12],
    [0, 0],
    ["15", 15],
    ["", 0],
    ["abc", 0],
    [Number.NaN, 0],
    [Number.POSITIVE_INFINITY, 0],
    [null, 0],
    [undefined, 0],
  ])("los días %j se guardan como %d", (dias, guardados) => {
    expect(diasDeCredito(dias)).toBe(guardados);
  });

  test("lo guardado va sin blancos alrededor y lo vacío como nulo", () => {
    expect(
      limpiarContacto({
        nombre: "  Café Ñandú  ",
        tipo_identificacion: "juridica",
        identificacion: " 3-101-123456 ",
        correo: "  ",
        telefono: " 2222-3333 ",
        direccion: "",
        contacto: null,
        moneda: " USD ",
        dias_credito: 12.7,
        notas: "\n",
      }),
    ).toEqual({
      nombre: "Café Ñandú",
      tipo_identificacion: "juridica",
      identificacion: "3-101-123456",
      correo: null,
      telefono: "2222-3333",
      direccion: null,
      contacto: null,
      moneda: "USD",
      dias_credito: 12,
      notas: null,
    });
    expect(limpiarContacto({ nombre: "X", tipo_identificacion: "" }).tipo_identificacion).toBeNull();
  });

  test.each<[string, string, CamposContacto]>([
    ["nombre en blanco", "nombre_requerido", { nombre: "  ", correo: "malo" }],
    ["correo sin punto después de la arroba", "correo_invalido", { nombre: "Ana", correo: "ana@ejemplo" }],
  ])("%s: %s", (_, codigo, campos) => {
    expect(() => limpiarContacto(campos)).toThrow(new ErrorVentas(codigo));
  });

  test("un tipo que no está en la lista no pasa, sin texto propio", () => {
    let falla: unknown = null;
    try {
      limpiarContacto({ nombre: "Ana", tipo_identificacion: "pasaporte" });
    } catch (e) {
      falla = e;
    }
    expect(falla).toBeInstanceOf(Error);
    expect(falla).not.toHaveProperty("codigo");
  });

  // Each text at its limit passes whole; one character more is refused, never cut.
  test.each([
    ["nombre", 160],
    ["identificacion", 40],
    ["correo", 254],
    ["telefono", 40],
    ["contacto", 120],
    ["direccion", 300],
    ["notas", 2000],
  ] as const)("%s: %d caracteres pasan enteros, uno más se rechaza", (campo, largo) => {
    // Counted as characters, not as UTF-16 units.
    const justo = campo === "correo" ? `${"a".repeat(largo - 6)}@b.com` : "ñ".repeat(largo - 1) + "😀";
    const limpio = limpiarContacto({ nombre: "Ana", [campo]: justo });
    expect(limpio[campo]).toBe(justo);
    const largoDeMas = campo === "correo" ? `a${justo}` : `${justo}x`;
    expect(() => limpiarContacto({ nombre: "Ana", [campo]: largoDeMas })).toThrow(
      expect.objectContaining({ codigo: "texto_fuera_de_largo" }),
    );
  });

  test("un cliente nuevo empieza con el plazo de pago y la moneda principal; un proveedor con 0 días", () => {
    const ajustes = { plazoPago: 45, moneda: "USD" };
    expect(contactoNuevo("cliente", ajustes)).toMatchObject({
      nombre: "",
      dias_credito: 45,
      moneda: "USD",
      tipo_identificacion: null,
    });
    expect(contactoNuevo("proveedor", ajustes)).toMatchObject({ nombre: "", dias_credito: 0 });
  });

  test("el diálogo solo se detiene por un nombre en blanco", () => {
    expect(revisarContacto({ nombre: "   " })).toEqual({ nombre: "errores.nombre_requerido" });
    expect(revisarContacto({ nombre: "Ana" })).toEqual({});
  });
});

describirLibros("nombres repetidos", () => {
  test("cuenta otro registro con el mismo nombre en letras ASCII, archivado o no, y no a sí mismo", async () => {
    await ejecutarLote([
      {
        sql: "INSERT INTO zelto_proveedores (id, nombre, archivado) VALUES ('p1', 'Ferretería Sur', 0), ('p2', 'Papelera', 1)",
      },
    ]);
    expect(await nombreRepetido("proveedor", " FERRETERíA SUR ")).toBe(true);
    expect(await nombreRepetido("proveedor", "papelera")).toBe(true);
    expect(await nombreRepetido("proveedor", "FERRETERÍA SUR")).toBe(false);
    expect(await nombreRepetido("proveedor", "Ferretería Sur", "p1")).toBe(false);
    expect(await nombreRepetido("proveedor", "Ferretería Sur", "p2")).toBe(true);
    expect(await nombreRepetido("cliente", "Papelera")).toBe(false);
  });
});
