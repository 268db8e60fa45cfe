// Every list that shows amounts, in the real program at the default window (1240 × 800)
// and at the narrowest (900 × 700), in Spanish and in English, over books with the
// figures of a busy firm (millions of colones, dollars, long names): each figure and
// each header lies wholly inside its cell and on top of everything else, in sight or a
// sideways scroll away; a list that scrolls sideways has folded its rows' actions first
// and shows at its edge that it goes on. Each list's picture is saved under
// build/cifras/ for a person to look at.
import assert from "node:assert/strict";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { boton, elegirPestana, enCadaVentanaEIdioma } from "./pagina.mjs";
import { Sesion, esperar, escribirRegistros } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");
const raiz = join(dirname(fileURLToPath(import.meta.url)), "..");
const capturas = join(raiz, "build", "cifras");

const TEXTOS = {
  es: {
    ventas: "Ventas y cobros",
    facturas: "Facturas",
    porCobrar: "Cuentas por cobrar",
    gastosYPagos: "Gastos y pagos",
    gastos: "Gastos",
    porPagar: "Cuentas por pagar",
    bancos: "Bancos y movimientos",
    movimientos: "Movimientos",
    contabilidad: "Contabilidad",
    mayor: "Libro mayor",
    asientos: "Asientos",
    presupuesto: "Presupuesto y proyección",
    presupuestos: "Presupuestos",
  },
  en: {
    ventas: "Sales and collections",
    facturas: "Invoices",
    porCobrar: "Receivables",
    gastosYPagos: "Expenses and payments",
    gastos: "Expenses",
    porPagar: "Accounts payable",
    bancos: "Banks and transactions",
    movimientos: "Transactions",
    contabilidad: "Accounting",
    mayor: "General ledger",
    asientos: "Entries",
    presupuesto: "Budget and forecast",
    presupuestos: "Budgets",
  },
};

// Each list with the way to it and the rows it shows at least.
const LISTAS = [
  { nombre: "facturas", seccion: "ventas", pestana: "facturas", filas: 20 },
  { nombre: "por-cobrar", seccion: "ventas", pestana: "porCobrar", filas: 10 },
  { nombre: "gastos", seccion: "gastosYPagos", pestana: "gastos", filas: 12 },
  { nombre: "por-pagar", seccion: "gastosYPagos", pestana: "porPagar", filas: 10 },
  { nombre: "movimientos", seccion: "bancos", pestana: "movimientos", filas: 12 },
  { nombre: "mayor", seccion: "contabilidad", pestana: "mayor", filas: 12, cuenta: "Banco Nacional" },
  { nombre: "asientos", seccion: "contabilidad", pestana: "asientos", filas: 12 },
  { nombre: "presupuestos", seccion: "presupuesto", pestana: "presupuestos", filas: 2 },
];

// Of each list in sight: every header and every figure of the rows in the window (the
// cells that are not long texts, which may give way) looked at with the list where it
// starts and at each scroll that brings a column to its left edge, then at the far end.
// A text passes where, at one of them, it lies inside its cell, inside the list's
// visible box and the window, no edge's fade lies over it, and the page's element at
// both its ends is the cell or inside it. Said back: the failures, the lists and cells
// looked at, and the lists that scroll sideways.
const MEDIR = `
  const listo = arguments[arguments.length - 1];
  const cuadro = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  const nombre = (el) => el.textContent.replace(/\\s+/g, " ").trim().slice(0, 40);
  const visible = (el) => Number(getComputedStyle(el).opacity) > 0 && el.getBoundingClientRect().width > 0;
  (async () => {
    const fallas = [];
    let celdas = 0;
    let deLado = 0;
    // How far each list runs past its box, in px.
    const sobra = [];
    const vista = document.querySelector(".contenido").getBoundingClientRect();
    const listas = [...document.querySelectorAll(".envoltura-tabla")].filter((e) => e.offsetParent !== null);
    for (const lista of listas) {
      lista.scrollLeft = 0;
      await cuadro();
      const titulo = nombre(lista.querySelector("thead") ?? lista);
      const bordes = [...lista.parentElement.querySelectorAll(".borde-desborde")];
      sobra.push(lista.scrollWidth - lista.clientWidth);
      if (lista.scrollWidth > lista.clientWidth + 1) {
        deLado++;
        // The sign at the edge that more of the list lies to the right.
        const borde = lista.parentElement.querySelector(".borde-desborde.derecha");
        const caja = lista.getBoundingClientRect();
        const r = borde?.getBoundingClientRect();
        if (!borde || !visible(borde) || r.left < caja.left || r.right > caja.right + 1 || r.bottom < caja.top + 40)
          fallas.push("se corre de lado sin mostrarlo: " + titulo);
        // Folded to the end before it scrolls: one button a row at most, its icon alone.
        for (const a of lista.querySelectorAll("tbody .acciones-fila"))
          if (a.querySelectorAll("button").length > 1 || a.querySelector("button:not(.solo-icono)")) {
            fallas.push("se corre de lado con las acciones sin plegar: " + titulo);
            break;
          }
      }
      const filas = [...lista.querySelectorAll("tbody tr:not([data-relleno])")].filter((tr) => {
        const r = tr.getBoundingClientRect();
        return r.top >= vista.top && r.bottom <= Math.min(vista.bottom, innerHeight);
      });
      const cabeza = [...(lista.querySelector("thead tr")?.cells ?? [])].filter((c) => !c.classList.contains("acciones"));
      const deFilas = filas.flatMap((tr) =>
        [...tr.cells].filter((c) => !c.classList.contains("larga") && !c.classList.contains("acciones")),
      );
      const mirar = (celda, rango) => {
        const c = celda.getBoundingClientRect();
        const t = rango.getBoundingClientRect();
        if (t.left < c.left - 0.5 || t.right > c.right + 0.5) return "se sale de su celda";
        const a = lista.getBoundingClientRect();
        if (t.left < Math.max(a.left, 0) - 0.5 || t.right > Math.min(a.right, innerWidth) + 0.5)
          return "fuera de la vista de la lista";
        for (const b of bordes) {
          const r = b.getBoundingClientRect();
          if (visible(b) && r.left < t.right && r.right > t.left) return "bajo el borde que se desvanece";
        }
        const y = t.top + t.height / 2;
        for (const x of [t.left + 1, t.right - 1]) {
          const en = document.elementFromPoint(x, y);
          if (!en || !celda.contains(en)) return "tapada por " + (en ? en.tagName.toLowerCase() + "." + en.className : "nada");
        }
        return null;
      };
      const porVer = new Map();
      for (const celda of [...cabeza, ...deFilas]) {
        if (celda.textContent.trim() === "") continue;
        celdas++;
        const rango = document.createRange();
        rango.selectNodeContents(celda);
        porVer.set(celda, { rango, falla: null });
      }
      const lugares = [0, ...new Set(cabeza.map((c) => c.offsetLeft)), lista.scrollWidth];
      for (const lugar of lugares) {
        if (porVer.size === 0) break;
        lista.scrollLeft = lugar;
        await cuadro();
        for (const [celda, p] of porVer) {
          p.falla = mirar(celda, p.rango);
          if (p.falla === null) porVer.delete(celda);
        }
      }
      lista.scrollLeft = 0;
      await cuadro();
      for (const [celda, p] of porVer) fallas.push(p.falla + ": «" + nombre(celda) + "» en " + titulo);
    }
    return { fallas, listas: listas.length, celdas, deLado, sobra };
  })().then(listo, (e) => listo({ fallas: [String(e)], listas: 0, celdas: 0, deLado: 0, sobra: [] }));
`;

const pausa = (ms) => new Promise((listo) => setTimeout(listo, ms));

async function ir(sesion, x, lista) {
  await sesion.pulsarXpath(boton(x[lista.seccion]));
  await elegirPestana(sesion, x[lista.pestana]);
  if (lista.cuenta)
    await esperar(
      () =>
        sesion.ejecutar(
          `const select = [...document.querySelectorAll("select")].find((s) =>
             [...s.options].some((o) => o.textContent.includes(arguments[0])));
           if (!select) return false;
           const opcion = [...select.options].find((o) => o.textContent.includes(arguments[0]));
           if (select.value !== opcion.value) {
             select.value = opcion.value;
             select.dispatchEvent(new Event("change", { bubbles: true }));
           }
           return true;`,
          lista.cuenta,
        ),
      { que: `la cuenta ${lista.cuenta}` },
    );
  await esperar(
    () =>
      sesion.ejecutar(
        `return document.querySelector(".cargando") === null && document.querySelector(".faltan-filas") === null &&
           document.querySelectorAll(".envoltura-tabla tbody tr:not([data-relleno])").length >= arguments[0];`,
        lista.filas,
      ),
    { que: `${lista.filas} filas o más en ${lista.nombre}` },
  );
  // The folding of the actions settles over a frame or two.
  await pausa(400);
}

test("cada cifra de cada lista se ve entera y encima, a 1240 y a 900 px, en español y en inglés", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  rmSync(capturas, { recursive: true, force: true });
  mkdirSync(capturas, { recursive: true });
  const sesion = await Sesion.abrir();
  const fallas = [];
  try {
    await esperar(async () => (await sesion.ejecutar("return !!document.querySelector('.marco')")) === true, {
      que: "el marco",
    });
    escribirRegistros(sesion, { lote: "cifras" });
    await enCadaVentanaEIdioma(sesion, async ({ ancho, alto, idioma }) => {
      const x = TEXTOS[idioma];
      for (const lista of LISTAS) {
        const nombre = `${ancho}x${alto}-${idioma}-${lista.nombre}`;
        await ir(sesion, x, lista);
        const medida = await sesion.ejecutarAsincrono(MEDIR);
        writeFileSync(join(capturas, `${nombre}.png`), await sesion.captura());
        console.log(`${nombre}: ${medida.celdas} cifras, de más ${medida.sobra.join(", ")} px`);
        // And as the person sees it scrolled to the far end.
        if (medida.deLado > 0) {
          await sesion.ejecutar(
            `for (const l of document.querySelectorAll(".envoltura-tabla")) l.scrollLeft = l.scrollWidth;`,
          );
          await pausa(200);
          writeFileSync(join(capturas, `${nombre}-al-final.png`), await sesion.captura());
          await sesion.ejecutar(`for (const l of document.querySelectorAll(".envoltura-tabla")) l.scrollLeft = 0;`);
        }
        assert.ok(medida.listas >= 1 && medida.celdas >= 10, `${nombre}: ${JSON.stringify(medida)}`);
        for (const f of medida.fallas) fallas.push(`${nombre}: ${f}`);
      }
    });
    assert.deepEqual(fallas, []);
  } catch (falla) {
    console.error(falla);
    writeFileSync(join(capturas, "fallo.png"), await sesion.captura());
    throw falla;
  } finally {
    await sesion.cerrar();
  }
});
