// Two fields that tell the person how they read what was typed, in the real program at
// the default window (1240 × 800) and at the narrowest (900 × 700), in Spanish and in
// English: an invoice line's quantity whose one mark has three digits after it ("1.000",
// "1,000") says under itself how it reads it ("Se lee 1 000" for the thousands mark of
// the language, "Se lee 1: la coma separa los decimales." for its decimal mark), and
// nothing for "1,5"; the VAT screen's month field answers a month that does not exist by asking for
// month and year. Each picture is saved under build/pantallas-lecturas/ for a person to
// look at.
import assert from "node:assert/strict";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { boton, campo, DIALOGO, elegirPestana, llano, sinDialogo, enCadaVentanaEIdioma } from "./pagina.mjs";
import { Sesion, esperar } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");
const raiz = join(dirname(fileURLToPath(import.meta.url)), "..");
const capturas = join(raiz, "build", "pantallas-lecturas");

const TEXTOS = {
  es: {
    ventas: "Ventas y cobros",
    facturas: "Facturas",
    nueva: "Nueva factura",
    cantidad: "Cant.",
    cancelar: "Cancelar",
    descartar: "Descartar",
    impuestos: "Impuestos",
    iva: "IVA del mes",
    mes: "Mes",
    // typed → said under the quantity field
    lecturas: [
      ["1.000", "Se lee 1 000"],
      ["1,000", "Se lee 1: la coma separa los decimales."],
      ["2.500", "Se lee 2 500"],
      ["1,5", null],
    ],
    mesInexistente: "Ese mes no existe. Escribilo como mes/año.",
  },
  en: {
    ventas: "Sales and collections",
    facturas: "Invoices",
    nueva: "New invoice",
    cantidad: "Qty.",
    cancelar: "Cancel",
    descartar: "Discard",
    impuestos: "Taxes",
    iva: "Monthly VAT",
    mes: "Month",
    lecturas: [
      ["1,000", "Read as 1 000"],
      ["1.000", "Read as 1: the point marks the decimals."],
      ["2,500", "Read as 2 500"],
      ["1,5", null],
    ],
    mesInexistente: "That month does not exist. Type it as month/year.",
  },
};

// Types over what the field holds, as a person does: back over every character from the
// end, then the new text (the month field takes its text from keystrokes alone).
const escribirSobre = (sesion, xpath, texto) => sesion.escribirXpath(xpath, `${"\uE003".repeat(20)}${texto}`);

// The help and error lines under the field found by `xpath`, as the person reads them.
const bajoElCampo = (sesion, xpath) =>
  sesion.ejecutar(
    `const el = document.evaluate(arguments[0], document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null)
       .singleNodeValue;
     const c = el && el.closest(".campo");
     if (!c) return null;
     const texto = (s) => c.querySelector(s)?.textContent.replace(/\\s+/g, " ").trim() ?? null;
     const caja = c.querySelector(".ayuda")?.getBoundingClientRect();
     return { ayuda: texto(".ayuda"), error: texto(".error-campo"),
       visible: !caja || (caja.width > 0 && caja.right <= innerWidth + 1 && caja.bottom <= innerHeight + 1) };`,
    xpath,
  );

test("la cantidad que podría ser de miles dice cómo se lee y el mes del IVA pide mes/año, a 1240 y a 900 px, en español y en inglés", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  rmSync(capturas, { recursive: true, force: true });
  mkdirSync(capturas, { recursive: true });
  const sesion = await Sesion.abrir();
  try {
    await esperar(async () => (await sesion.ejecutar("return !!document.querySelector('.marco')")) === true, {
      que: "el marco",
    });
    await enCadaVentanaEIdioma(sesion, async ({ ancho, alto, idioma }) => {
      const x = TEXTOS[idioma];
      const nombre = (pantalla) => `${ancho}x${alto}-${idioma}-${pantalla}`;

      await sesion.pulsarXpath(boton(x.ventas));
      await elegirPestana(sesion, x.facturas);
      await sesion.pulsarXpath(boton(x.nueva));
      const cantidad = campo(x.cantidad, DIALOGO);
      await esperar(() => sesion.buscarXpath(cantidad), { que: "el editor de la factura" });
      for (const [escrito, dicho] of x.lecturas) {
        await sesion.escribirXpath(cantidad, escrito, { limpiar: true });
        const bajo = await esperar(
          async () => {
            const b = await bajoElCampo(sesion, cantidad);
            return b && b.ayuda === dicho && b;
          },
          { que: `«${dicho}» bajo la cantidad ${escrito}` },
        ).catch(async (e) => {
          throw new Error(`${e.message}: ${JSON.stringify(await bajoElCampo(sesion, cantidad))}`);
        });
        assert.equal(bajo.error, null, `${nombre("cantidad")} ${escrito}`);
        assert.ok(bajo.visible, `${nombre("cantidad")} ${escrito}: la lectura fuera de la ventana`);
        if (escrito === x.lecturas[0][0])
          writeFileSync(join(capturas, `${nombre("cantidad")}.png`), await sesion.captura());
      }
      await sesion.pulsarXpath(boton(x.cancelar, `${DIALOGO}//footer`));
      await esperar(() => sesion.buscarXpath(boton(x.descartar)), { que: "la pregunta de descartar" });
      await sesion.pulsarXpath(boton(x.descartar));
      await sinDialogo(sesion);

      await sesion.pulsarXpath(boton(x.impuestos));
      await elegirPestana(sesion, x.iva);
      const mes = campo(x.mes);
      await esperar(() => sesion.buscarXpath(mes), { que: "el mes del IVA" });
      await escribirSobre(sesion, mes, "13/2026");
      const bajo = await esperar(
        async () => {
          const b = await bajoElCampo(sesion, mes);
          return b && b.error !== null && b;
        },
        { que: "el aviso del mes" },
      );
      assert.equal(llano(bajo.error), x.mesInexistente);
      writeFileSync(join(capturas, `${nombre("mes-del-iva")}.png`), await sesion.captura());
      await escribirSobre(sesion, mes, "11/2026");
      await esperar(async () => (await bajoElCampo(sesion, mes))?.error === null, { que: "el mes bueno" });
    });
  } catch (falla) {
    writeFileSync(join(capturas, "fallo.png"), await sesion.captura());
    throw falla;
  } finally {
    await sesion.cerrar();
  }
});
