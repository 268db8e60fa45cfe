// The page reads only the tables of the language in use: the one it starts in, then each
// one the person switches to, each read once however many ask for it at the same time.
import { beforeEach, describe, expect, test, vi } from "vitest";

type Textos = typeof import("./textos");

// A copy of the lookup as the page starts it, with no table read yet (the tests' setup
// reads all six into the shared one).
async function textosNuevos(): Promise<Textos> {
  vi.resetModules();
  return import("./textos");
}

describe("las tablas que se leen", () => {
  let textos: Textos;
  beforeEach(async () => {
    textos = await textosNuevos();
  });

  test.each([["es"], ["fr"], ["zh"], ["es-ES"]] as const)("al arrancar en %s solo se lee esa tabla", async (idioma) => {
    expect(textos.idiomasCargados()).toEqual([]);
    await textos.cargarIdioma(idioma);
    textos.aplicarIdioma(idioma);
    expect(textos.idiomasCargados()).toEqual([idioma]);
    expect(textos.t("app.nombre")).toBe("Velmar Zelto");
    expect(textos.esClaveTexto("comun.cancelar")).toBe(true);
    expect(textos.esClaveTexto("comun")).toBe(false);
  });

  test("un texto pedido antes de leer su tabla sale entre corchetes, y una vez leída, con su texto", async () => {
    expect(textos.t("comun.cancelar")).toBe("[comun.cancelar]");
    await textos.cargarIdioma("es");
    expect(textos.t("comun.cancelar")).toBe("Cancelar");
    const tarde = "prueba.tarde" as Parameters<Textos["t"]>[0];
    expect(textos.t(tarde)).toBe("[prueba.tarde]");
    textos.agregarTexto("es", tarde, "llegó tarde");
    expect(textos.t(tarde)).toBe("llegó tarde");
  });

  test("cambiar de idioma lee la tabla nueva antes de cambiar, y la de antes sigue sin leerse otra vez", async () => {
    await textos.cargarIdioma("es");
    textos.aplicarIdioma("es");
    const cambio = textos.cambiarIdioma("fr");
    // Until the French table is here the texts stay Spanish, never "[key]".
    expect(textos.t("comun.cancelar")).toBe("Cancelar");
    await cambio;
    expect(textos.idiomaActual()).toBe("fr");
    expect(textos.t("comun.cancelar")).toBe("Annuler");
    expect(textos.idiomasCargados().sort()).toEqual(["es", "fr"]);
    // Back to one already read: at once.
    void textos.cambiarIdioma("es");
    expect(textos.t("comun.cancelar")).toBe("Cancelar");
  });

  test("dos pedidos a la vez de la misma tabla esperan la misma lectura", async () => {
    const a = textos.cargarIdioma("it");
    const b = textos.cargarIdioma("it");
    expect(b).toBe(a);
    await Promise.all([a, b]);
    expect(textos.idiomasCargados()).toEqual(["it"]);
  });
});
