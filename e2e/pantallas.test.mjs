// The screens a bookkeeper spends the day in, with the real program at the default
// window (1240 × 800) and at the narrowest (900 × 700), in Spanish and in English, over
// a dozen issued invoices of ₡123 456 794,00 for a client with a seventy-letter name: no
// list scrolls sideways at 1240, no figure, date or amount wraps or leaves its box, every
// row action is in reach at 900, the tiles hold their figures, and Escape on a dialog
// with typed text asks first. Each screen's picture is saved under build/pantallas/ for
// a person to look at.
import assert from "node:assert/strict";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { boton, campo, elegirPestana, pestana, DIALOGO, sinDialogo, enCadaVentanaEIdioma } from "./pagina.mjs";
import { Sesion, esperar, escribirRegistros } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");
const raiz = join(dirname(fileURLToPath(import.meta.url)), "..");
const capturas = join(raiz, "build", "pantallas");


// The texts of each language the journey goes by.
const TEXTOS = {
  es: {
    ventas: "Ventas y cobros",
    facturas: "Facturas",
    cobros: "Cobros",
    porCobrar: "Cuentas por cobrar",
    clientes: "Clientes",
    reportes: "Reportes",
    panorama: "Panorama",
    contabilidad: "Contabilidad",
    asientos: "Asientos",
    nuevoCliente: "Nuevo cliente",
    nombre: "Nombre",
    pregunta: "¿Descartar los cambios?",
    seguir: "Seguir editando",
    descartar: "Descartar",
    flujo: "Flujo de efectivo",
    bancos: "Bancos y movimientos",
    conciliacion: "Conciliación",
    buscar: "Buscar coincidencia",
    presupuesto: "Presupuesto y proyección",
    presupuestos: "Presupuestos",
  },
  en: {
    ventas: "Sales and collections",
    facturas: "Invoices",
    cobros: "Collections",
    porCobrar: "Receivables",
    clientes: "Clients",
    reportes: "Reports",
    panorama: "Overview",
    contabilidad: "Accounting",
    asientos: "Entries",
    nuevoCliente: "New client",
    nombre: "Name",
    pregunta: "Discard your changes?",
    seguir: "Keep editing",
    descartar: "Discard",
    flujo: "Cash flow",
    bancos: "Banks and transactions",
    conciliacion: "Reconciliation",
    buscar: "Find a match",
    presupuesto: "Budget and forecast",
    presupuestos: "Budgets",
  },
};

// What the page shows of its own fit: sideways scroll of the page, of the content and
// of each list; figures (table cells other than long texts, tile values) on more than
// one line or wider than their box; row actions out of reach of the window.
const MEDIR = `
  // On one line: every piece of text in it sits at about the same height.
  const unaLinea = (el) => {
    const andador = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
    const tops = [];
    for (let n = andador.nextNode(); n; n = andador.nextNode()) {
      if (n.textContent.trim() === "") continue;
      const r = document.createRange();
      r.selectNodeContents(n);
      for (const x of r.getClientRects()) if (x.width > 0) tops.push(x.top);
    }
    return tops.length === 0 || Math.max(...tops) - Math.min(...tops) < 8;
  };
  const nombre = (el) => el.textContent.replace(/\\s+/g, " ").trim().slice(0, 60);
  const fallas = [];
  const doc = document.documentElement;
  if (doc.scrollWidth > innerWidth + 1) fallas.push("la página se corre de lado");
  const contenido = document.querySelector(".contenido");
  if (contenido && contenido.scrollWidth > contenido.clientWidth + 1) fallas.push("el contenido se corre de lado");
  const listas = [...document.querySelectorAll(".envoltura-tabla")].filter((e) => e.offsetParent !== null);
  const deLado = listas.filter((e) => e.scrollWidth > e.clientWidth + 1).length;
  for (const td of document.querySelectorAll(".tabla td:not(.larga):not(.envuelve), .tabla th")) {
    if (td.offsetParent === null || td.textContent.trim() === "") continue;
    if (!unaLinea(td)) fallas.push("partida en dos líneas: " + nombre(td));
  }
  for (const td of document.querySelectorAll(".tabla td.numerica")) {
    if (td.scrollWidth > td.clientWidth + 1) fallas.push("se sale de su celda: " + nombre(td));
  }
  for (const v of document.querySelectorAll(".valor-cifra")) {
    if (v.offsetParent === null) continue;
    if (v.scrollWidth > v.clientWidth + 1) fallas.push("la cifra no cabe: " + nombre(v));
    if (!unaLinea(v)) fallas.push("la cifra se parte: " + nombre(v));
    const caja = v.closest(".cifra").getBoundingClientRect();
    const r = document.createRange();
    r.selectNodeContents(v);
    const t = r.getBoundingClientRect();
    if (t.right > caja.right + 1 || t.left < caja.left - 1) fallas.push("la cifra sale de su recuadro: " + nombre(v));
  }
  // The statement lines are cards: a line's head (amount, date, bank texts, actions) and
  // each of its candidates on one line, and nothing of a card past its edge or the window's.
  for (const el of document.querySelectorAll(".linea-banco .cabeza-linea, .linea-banco .candidato")) {
    if (el.offsetParent === null || el.textContent.trim() === "") continue;
    if (!unaLinea(el)) fallas.push("partida en dos líneas: " + nombre(el));
  }
  for (const t of document.querySelectorAll(".linea-banco")) {
    if (t.scrollWidth > t.clientWidth + 1) fallas.push("se corre de lado: " + nombre(t));
    const caja = t.getBoundingClientRect();
    for (const el of t.querySelectorAll(".cabeza-linea > * > *, .candidato > *, button")) {
      const r = el.getBoundingClientRect();
      if (r.width === 0) continue;
      if (r.right > Math.min(innerWidth, caja.right) + 1 || r.left < caja.left - 1) fallas.push("se sale de su tarjeta: " + nombre(el));
    }
  }
  let fueraDeAlcance = 0;
  for (const b of document.querySelectorAll(".tabla .acciones-fila button")) {
    const r = b.getBoundingClientRect();
    if (r.width === 0) continue;
    const lista = b.closest(".envoltura-tabla").getBoundingClientRect();
    if (r.right > Math.min(innerWidth, lista.right) + 1 || r.left < lista.left - 1) fueraDeAlcance++;
  }
  return { fallas, deLado, listas: listas.length, fueraDeAlcance, cifras: document.querySelectorAll(".valor-cifra").length };
`;

// The screen drawn (no loading bar left), measured and photographed.
async function mirar(sesion, nombre, { ancho }) {
  await esperar(async () => (await sesion.ejecutar("return document.querySelector('.cargando') === null")) === true, {
    que: `que cargue ${nombre}`,
  });
  // The fitting of the tiles and the folding of the actions settle over a frame or two.
  await new Promise((listo) => setTimeout(listo, 400));
  const medida = await sesion.ejecutar(MEDIR);
  medida.errores = await sesion.ejecutar("return window.__erroresDePagina ?? []");
  writeFileSync(join(capturas, `${nombre}.png`), await sesion.captura());
  assert.deepEqual(medida.fallas, [], `${nombre}: ${medida.fallas.join("; ")}`);
  // Nothing the page failed to catch on the way (it would show as an error toast).
  assert.deepEqual(medida.errores, [], `${nombre}: errores de la página`);
  if (ancho >= 1240) assert.equal(medida.deLado, 0, `${nombre}: una lista se corre de lado a ${ancho} px`);
  assert.equal(medida.fueraDeAlcance, 0, `${nombre}: acciones fuera de alcance a ${ancho} px`);
  return medida;
}

test("las pantallas caben a 1240 y a 900 px, en español y en inglés, y un diálogo con texto pregunta antes de cerrarse", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  rmSync(capturas, { recursive: true, force: true });
  mkdirSync(capturas, { recursive: true });
  const sesion = await Sesion.abrir();
  try {
    await esperar(async () => (await sesion.ejecutar("return !!document.querySelector('.marco')")) === true, {
      que: "el marco",
    });
    await sesion.ejecutar(`window.__erroresDePagina = [];
      addEventListener("error", (e) => window.__erroresDePagina.push(String(e.message)));
      addEventListener("unhandledrejection", (e) => window.__erroresDePagina.push(String(e.reason)));`);
    escribirRegistros(sesion, { lote: "pantallas" });

    await enCadaVentanaEIdioma(sesion, async ({ ancho, alto, idioma }) => {
      const x = TEXTOS[idioma];
      const nombre = (pantalla) => `${ancho}x${alto}-${idioma}-${pantalla}`;

      await sesion.pulsarXpath(boton(x.ventas));
      await elegirPestana(sesion, x.facturas);
      await esperar(async () => (await sesion.ejecutar("return document.querySelectorAll('.tabla tbody tr').length")) === 12, {
        que: "las doce facturas",
      });
      const facturas = await mirar(sesion, nombre("facturas"), { ancho });
      assert.equal(facturas.listas, 1);

      await elegirPestana(sesion, x.cobros);
      await mirar(sesion, nombre("cobros"), { ancho });
      await elegirPestana(sesion, x.porCobrar);
      const porCobrar = await mirar(sesion, nombre("por-cobrar"), { ancho });
      assert.ok(porCobrar.cifras > 0, "los recuadros de cuentas por cobrar");

      await sesion.pulsarXpath(boton(x.reportes));
      await elegirPestana(sesion, x.flujo);
      await esperar(async () => (await sesion.ejecutar("return document.querySelectorAll('.valor-cifra').length")) >= 3, {
        que: "los recuadros del flujo de caja",
      });
      await mirar(sesion, nombre("flujo-de-caja"), { ancho });

      await sesion.pulsarXpath(boton(x.panorama));
      await mirar(sesion, nombre("panorama"), { ancho });

      await sesion.pulsarXpath(boton(x.contabilidad));
      await mirar(sesion, nombre("asientos"), { ancho });

      // The statement lines, each with its candidates open.
      await sesion.pulsarXpath(boton(x.bancos));
      await elegirPestana(sesion, x.conciliacion);
      await esperar(async () => (await sesion.ejecutar("return document.querySelectorAll('.linea-banco').length")) === 3, {
        que: "las tres líneas del estado de cuenta",
      });
      await sesion.ejecutar(
        `for (const b of document.querySelectorAll(".linea-banco .acciones-fila button"))
           if (b.textContent.trim() === arguments[0]) b.click();`,
        x.buscar,
      );
      await esperar(async () => (await sesion.ejecutar("return document.querySelectorAll('.candidatos').length")) === 3, {
        que: "los candidatos de las tres líneas",
      });
      await mirar(sesion, nombre("conciliacion"), { ancho });
      assert.ok(
        await sesion.ejecutar("return document.querySelectorAll('.candidato').length >= 2"),
        "los cobros como candidatos",
      );

      await sesion.pulsarXpath(boton(x.presupuesto));
      await elegirPestana(sesion, x.presupuestos);
      await esperar(async () => (await sesion.ejecutar("return document.querySelectorAll('.tabla tbody tr').length")) === 2, {
        que: "los dos presupuestos",
      });
      const presupuestos = await mirar(sesion, nombre("presupuestos"), { ancho });
      assert.equal(presupuestos.listas, 1);

      await sesion.pulsarXpath(boton(x.clientes));
      await mirar(sesion, nombre("clientes"), { ancho });

      // Typed work is not lost to a stray Escape.
      await sesion.pulsarXpath(boton(x.nuevoCliente));
      await esperar(() => sesion.buscarXpath(campo(x.nombre, DIALOGO)), { que: "el diálogo del cliente" });
      await sesion.escribirXpath(campo(x.nombre, DIALOGO), "Ana Quesada");
      const id = await sesion.buscarXpath(campo(x.nombre, DIALOGO));
      await sesion.pedir("POST", `/element/${id}/value`, { text: "\uE00C" });
      await esperar(() => sesion.buscarXpath(`//div[@role='dialog' and .//h2[normalize-space(.)='${x.pregunta}']]`), {
        que: "la pregunta antes de descartar",
      });
      writeFileSync(join(capturas, `${nombre("descartar")}.png`), await sesion.captura());
      await sesion.pulsarXpath(boton(x.seguir));
      assert.equal(
        await sesion.ejecutar(`return document.querySelector("[role=dialog] input").value`),
        "Ana Quesada",
        "el texto sigue ahí",
      );
      await sesion.pulsarXpath(`${DIALOGO}//footer//button[1]`);
      await sesion.pulsarXpath(boton(x.descartar));
      await sinDialogo(sesion);
    });
  } catch (falla) {
    // What the window showed when the journey stopped, for whoever reads the failure;
    // the failure itself is told first, in case the window no longer answers.
    console.error(falla);
    writeFileSync(join(capturas, "fallo.png"), await sesion.captura());
    throw falla;
  } finally {
    await sesion.cerrar();
  }
});
