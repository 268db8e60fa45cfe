// From any failure to the sentence shown: codes, native texts, trigger words inside a
// batch's error text, and the real code always logged under the caller's area.
import { describe, expect, test } from "vitest";

import { aplicarIdioma } from "../tablasDeTexto/textos";
import { claveDeError, codigoDeFalla, ErrorCodificado, textoDeError } from "./errores";
import { ponerPuenteDePrueba } from "./puenteDePrueba";

const INESPERADO =
  "Algo no salió como esperábamos. No se perdió información. Volvé a intentarlo; si continúa, escribinos desde Ayuda con el diagnóstico.";

describe("codigoDeFalla", () => {
  test.each([
    [new ErrorCodificado("monto_invalido"), "monto_invalido"],
    [{ codigo: "tiene_pagos", message: "otra cosa" }, "tiene_pagos"],
    [new Error("sin_nativo"), "sin_nativo"],
    ["base_no_abierta", "base_no_abierta"],
    [42, "42"],
    [null, "null"],
  ])("%j → %s", (falla, codigo) => {
    expect(codigoDeFalla(falla)).toBe(codigo);
  });
});

describe("claveDeError", () => {
  test.each([
    ["sentencia 3: asiento_descuadrado", "asiento_descuadrado"],
    ["sentencia 1: documento_emitido, asiento_mayorizado", "documento_emitido"],
    ["sentencia 2: asiento_mayorizado y luego documento_emitido", "asiento_mayorizado"],
    ["monto_invalido", "monto_invalido"],
    ["sentencia 4: fecha_invalida", "fecha_invalida"],
    ["sentencia 3: monto_invalido", "monto_invalido"],
    ["no such table: zelto_x", "no such table: zelto_x"],
  ])("%s → %s", (codigo, clave) => {
    expect(claveDeError(codigo)).toBe(clave);
  });
});

describe("textoDeError", () => {
  test.each([
    ["sentencia 3: asiento_descuadrado", "El asiento no cuadra: el debe y el haber tienen que ser iguales."],
    ["sentencia 2: fecha_invalida", "Esa fecha no existe. Escribila como día/mes/año."],
    ["sentencia 3: monto_invalido", "Revisá el monto: tiene que ser un número mayor que cero."],
    [new Error("sin_nativo"), "Esto funciona dentro de la app instalada."],
    [new ErrorCodificado("confirmacion"), "Escribí BORRAR para confirmar."],
    [
      "memoria_insuficiente",
      "No alcanzó la memoria para terminar esa tarea. No se perdió información; cerrá otras aplicaciones y volvé a intentarlo.",
    ],
    [
      "falla_interna",
      "Esa tarea falló por dentro y se detuvo. No se perdió información. Volvé a intentarlo; si continúa, escribinos desde Ayuda con el diagnóstico.",
    ],
    [
      "guardado_incierto",
      "No pudimos confirmar que eso se guardara: el disco falló justo al guardar, así que puede haber quedado guardado o no. Revisá si ya está antes de hacerlo de nuevo, para no tenerlo dos veces.",
    ],
    [
      "lote_demasiado_largo",
      "Guardar eso tardaba demasiado y se detuvo; no se guardó nada. Volvé a intentarlo; si continúa, escribinos desde Ayuda con el diagnóstico.",
    ],
    [
      "disco_lleno",
      "El disco está lleno, así que no se guardó nada. Liberá espacio (borrá o mové archivos que no necesités) y volvé a intentarlo.",
    ],
    [
      "disco_solo_lectura",
      "El disco no deja escribir: quedó en modo de solo lectura, así que no se guardó nada. Si es una memoria USB o un disco externo, revisá que no tenga puesto el seguro contra escritura y conectalo de nuevo; si es el disco de la computadora, reiniciala y volvé a intentarlo.",
    ],
    [
      "disco_con_fallas",
      "El disco falló al leer o escribir, así que eso no se hizo y no se guardó nada. Cerrá y abrí la app y volvé a intentarlo; si sigue fallando, el disco puede estar dañándose: guardá una copia de tus datos en otro disco.",
    ],
    [
      "borrado_fallido",
      "No se borró nada: el disco no dejó quitar tus datos, así que siguen en esta computadora como estaban. Revisá que el disco no esté en solo lectura o fallando y volvé a intentarlo.",
    ],
    [
      "borrado_incompleto",
      "El borrado no terminó: el disco falló a medio camino, así que parte de tus datos puede seguir en esta computadora. Volvé a intentarlo; si sigue fallando, revisá el disco.",
    ],
    ["candado", INESPERADO],
    ["sin_prueba", INESPERADO],
    ["no se pudo escribir: disco lleno", INESPERADO],
    ["sentencia 1: no such table: zelto_nada", INESPERADO],
    [new ErrorCodificado("datos_invalidos"), INESPERADO],
    ["__proto__", INESPERADO],
    ["errores", INESPERADO],
    ["", INESPERADO],
  ])("%j se muestra como su texto", (falla, texto) => {
    ponerPuenteDePrueba({ zelto_bitacora_anotar: null });
    expect(textoDeError(falla, "factura")).toBe(texto);
  });

  test("el código entero va a la bitácora con el área dada", () => {
    const p = ponerPuenteDePrueba({ zelto_bitacora_anotar: null });
    textoDeError("sentencia 2: no such table: zelto_x", "conciliacion");
    expect(p.llamadasA("zelto_bitacora_anotar")).toEqual([
      { area: "conciliacion", mensaje: "sentencia 2: no such table: zelto_x" },
    ]);
  });

  test("el texto sale en el idioma actual", () => {
    ponerPuenteDePrueba({ zelto_bitacora_anotar: null });
    aplicarIdioma("en");
    expect(textoDeError("sentencia 1: documento_emitido", "accion")).toBe(
      "That document has already been issued and cannot be changed. If something is wrong, void it or issue a credit note.",
    );
  });

  test("sin el programa todo rechaza con sin_nativo y se muestra su texto", async () => {
    const { invocar } = await import("./puente");
    const falla = await invocar("zelto_sistema").catch((f: unknown) => f);
    expect(falla).toBeInstanceOf(Error);
    expect(textoDeError(falla, "carga")).toBe("Esto funciona dentro de la app instalada.");
  });
});
