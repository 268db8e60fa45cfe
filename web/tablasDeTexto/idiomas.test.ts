// Choosing the language at start, looking texts up through the fallback chains, and
// switching the language.
import { describe, expect, test, vi } from "vitest";

import { CLAVE_IDIOMA, elegirIdioma, idiomaInicial, localeDe } from "./idiomas";
import { type ClaveTexto, agregarTexto, cambiarIdioma, idiomaActual, t, aplicarIdioma } from "./textos";

describe("elegirIdioma", () => {
  test.each([
    [null, ["pt-BR", "fr-CA"], "fr"],
    [null, ["es-ES"], "es-ES"],
    [null, ["ES-es"], "es-ES"],
    [null, ["es-MX"], "es"],
    [null, ["de"], "es"],
    [null, [], "es"],
    [null, ["en-GB", "es"], "en"],
    [null, ["zh-TW"], "zh"],
    [null, ["it"], "it"],
    ["de", ["fr-FR"], "fr"],
    ["en", ["fr-FR"], "en"],
    ["es-ES", ["en"], "es-ES"],
    ["ES", ["it"], "it"],
  ] as const)("guardado %s, preferidos %j → %s", (guardado, preferidos, esperado) => {
    expect(elegirIdioma(guardado, preferidos)).toBe(esperado);
  });

  test("el almacenamiento que falla cuenta como sin valor", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("storage disabled");
    });
    vi.spyOn(navigator, "languages", "get").mockReturnValue(["it-IT"]);
    expect(idiomaInicial()).toBe("it");
  });

  test("lo guardado gana sobre el navegador", () => {
    window.localStorage.setItem(CLAVE_IDIOMA, "zh");
    vi.spyOn(navigator, "languages", "get").mockReturnValue(["en-US"]);
    expect(idiomaInicial()).toBe("zh");
  });

  test("sin lista de preferidos usa el idioma único del navegador", () => {
    vi.spyOn(navigator, "languages", "get").mockReturnValue([]);
    vi.spyOn(navigator, "language", "get").mockReturnValue("fr-BE");
    expect(idiomaInicial()).toBe("fr");
  });
});

describe("búsqueda de textos", () => {
  test("los marcadores se reemplazan sin escapar nada", () => {
    expect(t("comun.minimoLetras", { n: 5 })).toBe("Al menos 5 letras.");
    expect(t("barra.iaConectada", { nombre: "<b>&" })).toBe("<b>& conectado");
  });

  test("una clave que no existe en ningún lado sale entre corchetes", () => {
    expect(t("no.existe" as ClaveTexto)).toBe("[no.existe]");
  });

  test("es-ES cae en es y los demás caen en en", () => {
    agregarTexto("es", "prueba.soloEs", "solo en es");
    agregarTexto("en", "prueba.enIngles", "in English");
    aplicarIdioma("es-ES");
    expect(t("prueba.soloEs" as ClaveTexto)).toBe("solo en es");
    aplicarIdioma("en");
    expect(t("prueba.soloEs" as ClaveTexto)).toBe("[prueba.soloEs]");
    aplicarIdioma("zh");
    expect(t("prueba.enIngles" as ClaveTexto)).toBe("in English");
    expect(t("prueba.soloEs" as ClaveTexto)).toBe("[prueba.soloEs]");
  });

  test("cambiar el idioma lo guarda, cambia los textos y el idioma del documento", () => {
    cambiarIdioma("fr");
    expect(idiomaActual()).toBe("fr");
    expect(window.localStorage.getItem(CLAVE_IDIOMA)).toBe("fr");
    expect(document.documentElement.lang).toBe("fr-FR");
    expect(t("comun.cancelar")).toBe("Annuler");
    cambiarIdioma("es-ES");
    expect(document.documentElement.lang).toBe("es-ES");
    expect(t("errores.nombre_requerido")).toBe("Escribe el nombre.");
  });

  test("un almacenamiento lleno no impide cambiar el idioma", () => {
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("QuotaExceededError");
    });
    cambiarIdioma("it");
    expect(t("comun.cerrar")).toBe("Chiudi");
  });

  test.each([
    ["es", "es-CR"],
    ["zh", "zh-CN"],
    ["de", "es-CR"],
    ["", "es-CR"],
  ])("el locale de %s es %s", (idioma, locale) => {
    expect(localeDe(idioma)).toBe(locale);
  });
});
