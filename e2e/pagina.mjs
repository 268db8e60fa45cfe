// What the journeys look for on the page, by what a person sees: XPaths of a button by
// its text or label, a field by its caption, an option of a select, a tab, the open
// dialog and a table row by one cell; and the waits for a text, for the dialog to
// close and for a row's cells; choosing a tab, the window's size and the language;
// and what a toast lies over.
import assert from "node:assert/strict";

import { esperar } from "./webdriver.mjs";

// A text as an XPath literal, apostrophes included.
export const literal = (t) => (t.includes("'") ? `concat('${t.split("'").join(`', "'", '`)}')` : `'${t}'`);
export const boton = (texto, dentro = "") =>
  `(${dentro}//button[normalize-space(.)=${literal(texto)} or @aria-label=${literal(texto)}])[1]`;
export const campo = (rotulo, dentro = "") =>
  `${dentro}//label[span[@class='rotulo' and normalize-space(.)=${literal(rotulo)}]]//*[self::input or self::select or self::textarea]`;
export const opcion = (rotulo, texto, dentro = "") =>
  `${campo(rotulo, dentro)}/option[normalize-space(.)=${literal(texto)}]`;
export const pestana = (texto) => `//button[@role='tab' and normalize-space(.)=${literal(texto)}]`;
export const DIALOGO = "//div[@role='dialog']";
export const fila = (celda) => `//tr[td[normalize-space(.)=${literal(celda)}]]`;

// The formatter's no-break spaces read as plain ones.
export const llano = (t) => t.replace(/\s+/g, " ").trim();

export const verTexto = (sesion, buscado) =>
  esperar(async () => llano(await sesion.texto("body")).includes(buscado), { que: `el texto «${buscado}»` });

export const sinDialogo = (sesion) =>
  esperar(async () => (await sesion.ejecutar("return document.querySelector('[role=dialog]') === null")) === true, {
    que: "que se cierre el diálogo",
  });

// The texts of the cells of the row that has a cell with this text.
export const celdas = (sesion, celda) =>
  esperar(
    () =>
      sesion.ejecutar(
        `const tr = document.evaluate(arguments[0], document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null)
           .singleNodeValue;
         return tr && Array.from(tr.cells, (c) => c.textContent.replace(/\\s+/g, " ").trim());`,
        fila(celda),
      ),
    { que: `la fila de «${celda}»` },
  );

// A row's action by its text: in sight, or in the row's "Más" menu when the row, short
// of room, folded it there.
export async function accionDeFila(sesion, texto, celda, mas = "Más") {
  const directo = boton(texto, fila(celda));
  const plegado = boton(mas, fila(celda));
  const donde = await esperar(
    () =>
      sesion.ejecutar(
        `const hay = (x) => document.evaluate(x, document, null, 9, null).singleNodeValue !== null;
         return hay(arguments[0]) ? "directo" : hay(arguments[1]) ? "plegado" : null;`,
        directo,
        plegado,
      ),
    { que: `la acción «${texto}» de «${celda}»` },
  );
  if (donde === "directo") return sesion.pulsarXpath(directo);
  await sesion.pulsarXpath(plegado);
  await sesion.pulsarXpath(`//div[@role='menu']//button[@role='menuitem' and normalize-space(.)=${literal(texto)}]`);
}

// A new account from the "Cuentas" tab, as a person fills its dialog: each field by its
// caption (an amount typed over what the field starts with), then "Guardar".
export async function agregarCuenta(sesion, campos) {
  await sesion.pulsarXpath(boton("Nueva cuenta"));
  await esperar(() => sesion.buscarXpath(DIALOGO), { que: "el diálogo de la cuenta" });
  for (const [rotulo, texto] of Object.entries(campos))
    await sesion.escribirXpath(campo(rotulo, DIALOGO), texto, { limpiar: rotulo !== "Nombre" });
  await sesion.pulsarXpath(boton("Guardar", DIALOGO));
  await sinDialogo(sesion);
}

// A tab is chosen when it is not the one shown already: the page presses it, again
// until the section has drawn it.
export async function elegirPestana(sesion, texto) {
  await esperar(
    () =>
      sesion.ejecutar(
        `const b = document.evaluate(arguments[0], document, null, 9, null).singleNodeValue;
         if (b && b.getAttribute("aria-selected") !== "true") b.click();
         return b !== null && b.getAttribute("aria-selected") === "true";`,
        pestana(texto),
      ),
    { que: `la pestaña ${texto}` },
  );
}

export async function ponerVentana(sesion, ancho, alto) {
  await sesion.pedir("POST", "/window/rect", { width: ancho, height: alto });
  await esperar(async () => (await sesion.ejecutar("return innerWidth")) === ancho, {
    que: `la ventana de ${ancho} px`,
  });
}

export async function ponerIdioma(sesion, idioma) {
  await sesion.ejecutar(
    `const s = document.querySelector(".selector-idioma select");
     s.value = arguments[0];
     s.dispatchEvent(new Event("change", { bubbles: true }));`,
    idioma,
  );
  await esperar(async () => (await sesion.ejecutar("return document.documentElement.lang")).startsWith(idioma), {
    que: `el idioma ${idioma}`,
  });
}

// Each window size the journeys judge screens at, and each language in it: the window set
// and the language chosen before `cuerpo` runs. The language choice outlives the program
// in the web view's own storage, beside the books, so Spanish is put back however the
// loop ends: the journeys after this one read Spanish.
export async function enCadaVentanaEIdioma(sesion, cuerpo) {
  try {
    for (const [ancho, alto] of [
      [1240, 800],
      [900, 700],
    ]) {
      await ponerVentana(sesion, ancho, alto);
      for (const idioma of ["es", "en"]) {
        await ponerIdioma(sesion, idioma);
        await cuerpo({ ancho, alto, idioma });
      }
    }
  } finally {
    await ponerIdioma(sesion, "es").catch(() => {});
  }
}

// What the toasts on screen lie over: each thing a person could press or type in (a
// button, link, field, tab or menu entry) as much of it as shows through the boxes that
// clip it (a scrolled list, the content area, the window); with a dialog open, only the
// dialog's own, the rest lying under its backdrop. Answers their names.
const TAPADO_POR_TOSTADAS = `
  const recortar = (a, b) => {
    const c = { l: Math.max(a.l, b.left), t: Math.max(a.t, b.top), r: Math.min(a.r, b.right), b: Math.min(a.b, b.bottom) };
    return c.r > c.l && c.b > c.t ? c : null;
  };
  const tostadas = Array.from(document.querySelectorAll(".tostada"), (t) => t.getBoundingClientRect());
  const dialogos = document.querySelectorAll("[role=dialog]");
  const ambito = dialogos.length > 0 ? dialogos[dialogos.length - 1] : document;
  const acciones = ambito.querySelectorAll(
    "button, a[href], input, select, textarea, summary, [role=tab], [role=menuitem], [role=button], [role=checkbox]",
  );
  const tapadas = [];
  for (const el of acciones) {
    if (el.closest(".tostadas") || getComputedStyle(el).visibility === "hidden") continue;
    const r = el.getBoundingClientRect();
    let caja = recortar({ l: r.left, t: r.top, r: r.right, b: r.bottom }, { left: 0, top: 0, right: innerWidth, bottom: innerHeight });
    for (let p = el.parentElement; p && caja; p = p.parentElement) {
      const e = getComputedStyle(p);
      if (e.overflowX !== "visible" || e.overflowY !== "visible") caja = recortar(caja, p.getBoundingClientRect());
    }
    if (!caja) continue;
    if (tostadas.some((t) => caja.l < t.right && t.left < caja.r && caja.t < t.bottom && t.top < caja.b))
      tapadas.push((el.getAttribute("aria-label") || el.textContent || el.tagName).replace(/\\s+/g, " ").trim());
  }
  return tapadas;`;

// Waits for a toast with this text and holds that no toast lies over anything to press.
export async function verTostada(sesion, texto) {
  await esperar(
    async () =>
      (
        await sesion.ejecutar(
          `return Array.from(document.querySelectorAll(".tostada"), (t) => t.textContent.replace(/\\s+/g, " ").trim());`,
        )
      ).includes(texto),
    { que: `la tostada «${texto}»` },
  );
  assert.deepEqual(await sesion.ejecutar(TAPADO_POR_TOSTADAS), [], `lo que tapa la tostada «${texto}»`);
}
