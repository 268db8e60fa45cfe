// A row's actions, pressed as a person presses them, in the real program at the default
// window (1240 × 800) and at the narrowest (900 × 700), in Spanish and in English, over
// books with twelve clients of eighty-letter names, eight invoices, six collections, six
// expenses, ten budgets and a journal of 300 entries: on the first row of each list every
// action (in sight or in its "Más" menu) takes WebDriver's element click, which refuses
// an element another one covers, and acts on that row; the last row's menu opens inside
// the window; no list or tab strip runs sideways at 1240. The journal's time from the
// click on its tab until its rows are drawn is printed at both sizes. Pictures of each
// list with the first row's menu open go to build/menus/.
import assert from "node:assert/strict";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { boton, elegirPestana, pestana, enCadaVentanaEIdioma } from "./pagina.mjs";
import { Sesion, esperar, escribirRegistros } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");
const raiz = join(dirname(fileURLToPath(import.meta.url)), "..");
const capturas = join(raiz, "build", "menus");


const TEXTOS = {
  es: {
    mas: "Más",
    ventas: "Ventas y cobros",
    facturas: "Facturas",
    cobros: "Cobros",
    gastosYPagos: "Gastos y pagos",
    gastos: "Gastos",
    clientes: "Clientes",
    contabilidad: "Contabilidad",
    asientos: "Asientos",
    plan: "Plan de cuentas",
    presupuesto: "Presupuesto y proyección",
    presupuestos: "Presupuestos",
    reportes: "Reportes",
    impuestos: "Impuestos",
  },
  en: {
    mas: "More",
    ventas: "Sales and collections",
    facturas: "Invoices",
    cobros: "Collections",
    gastosYPagos: "Expenses and payments",
    gastos: "Expenses",
    clientes: "Clients",
    contabilidad: "Accounting",
    asientos: "Entries",
    plan: "Chart of accounts",
    presupuesto: "Budget and forecast",
    presupuestos: "Budgets",
    reportes: "Reports",
    impuestos: "Taxes",
  },
};

// The lists, each with the way to it from the side bar and its tab.
// The journal first: voiding a collection or an expense puts its reversal on top of it.
const LISTAS = [
  { nombre: "asientos", seccion: "contabilidad", pestana: "asientos" },
  { nombre: "facturas", seccion: "ventas", pestana: "facturas" },
  { nombre: "cobros", seccion: "ventas", pestana: "cobros" },
  { nombre: "gastos", seccion: "gastosYPagos", pestana: "gastos" },
  { nombre: "clientes", seccion: "clientes" },
  { nombre: "presupuestos", seccion: "presupuesto", pestana: "presupuestos" },
];

const pausa = (ms) => new Promise((listo) => setTimeout(listo, ms));

// The list in sight, drawn and settled, with at least `minimo` rows.
async function listaLista(sesion, minimo, que) {
  await esperar(
    () =>
      sesion.ejecutar(
        `return document.querySelector(".cargando") === null &&
           document.querySelectorAll(".envoltura-tabla tbody tr:not([data-relleno])").length >= arguments[0];`,
        minimo,
      ),
    { que },
  );
  await pausa(300);
}

async function ir(sesion, x, lista) {
  await sesion.pulsarXpath(boton(x[lista.seccion]));
  if (lista.pestana) await elegirPestana(sesion, x[lista.pestana]);
  await listaLista(sesion, 5, `cinco filas o más en ${lista.nombre}`);
}

// A row of the list by its place (0 the first, -1 the last): its cells' texts, its
// actions in sight (by text or label) and whether it has a "Más" menu.
const FILA = `
  const filas = [...document.querySelectorAll(".envoltura-tabla tbody tr:not([data-relleno])")];
  const tr = filas.at(arguments[0]);
  const texto = (el) => (el.getAttribute("aria-label") ?? el.textContent).replace(/\\s+/g, " ").trim();
  const mas = tr.querySelector(".mas-acciones button");
  return {
    filas: filas.length,
    celdas: [...tr.cells].filter((c) => !c.classList.contains("acciones")).map(texto),
    vistas: [...tr.querySelectorAll(".acciones-fila button")].filter((b) => b !== mas && !b.disabled).map(texto),
    mas: mas !== null,
  };
`;

const elemento = (sesion, guion, ...args) =>
  esperar(() => sesion.elementoDe(guion, ...args), { que: guion.slice(0, 80) });

// WebDriver's element click, once: a covered element fails it ("element click
// intercepted"), as a person's click would land on what covers it.
const pulsarUnaVez = async (sesion, id) => sesion.pedir("POST", `/element/${id}/click`, {});

// The row's "Más" pressed, and its menu's place and items once it is drawn.
async function abrirMenu(sesion, lugar) {
  const id = await elemento(
    sesion,
    `return [...document.querySelectorAll(".envoltura-tabla tbody tr:not([data-relleno])")].at(arguments[0]).querySelector(".mas-acciones button");`,
    lugar,
  );
  await pulsarUnaVez(sesion, id);
  return esperar(
    () =>
      sesion.ejecutar(`
        const m = document.querySelector("[role=menu]");
        if (!m || m.style.visibility !== "visible") return null;
        const r = m.getBoundingClientRect();
        const items = [...m.querySelectorAll("[role=menuitem]")];
        // Each item is what the window shows at its middle: nothing lies over it.
        const enCima = items.every((b) => {
          const c = b.getBoundingClientRect();
          return b.contains(document.elementFromPoint(c.left + c.width / 2, c.top + c.height / 2));
        });
        return {
          caja: { top: r.top, left: r.left, bottom: r.bottom, right: r.right },
          ventana: { ancho: document.documentElement.clientWidth, alto: document.documentElement.clientHeight },
          items: items.filter((b) => !b.disabled).map((b) => b.querySelector(":scope > span").childNodes[0].textContent.trim()),
          enCima,
        };
      `),
    { que: "el menú de la fila" },
  );
}

const cerrarMenu = (sesion) =>
  sesion.ejecutar(`document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }));`);

// What a pressed action showed: the open dialog's text and fields, else nothing.
const DIALOGO_ABIERTO = `
  const d = [...document.querySelectorAll("[role=dialog]")].at(-1);
  if (!d) return null;
  const campos = [...d.querySelectorAll("input, textarea, select")].map((c) => c.value);
  return [d.textContent, ...campos].join(" ").replace(/\\s+/g, " ");
`;

async function cerrarDialogos(sesion) {
  await esperar(
    async () => {
      const quedan = await sesion.ejecutar(`
        const d = [...document.querySelectorAll("[role=dialog]")].at(-1);
        if (!d) return 0;
        (d.querySelector(".cabeza-dialogo button") ?? document).dispatchEvent(
          new KeyboardEvent("keydown", { key: "Escape", bubbles: true }),
        );
        return document.querySelectorAll("[role=dialog]").length;
      `);
      await pausa(150);
      return quedan === 0 || (await sesion.ejecutar(`return document.querySelector("[role=dialog]") === null`));
    },
    { que: "que se cierren los diálogos" },
  );
}

// The cells of the row that holds this text, or null when none does.
const CELDAS_CON = `
  const tr = [...document.querySelectorAll(".envoltura-tabla tbody tr:not([data-relleno])")].find((tr) =>
    tr.textContent.replace(/\\s+/g, " ").includes(arguments[0]));
  return tr ? [...tr.cells].filter((c) => !c.classList.contains("acciones")).map((c) => c.textContent.replace(/\\s+/g, " ").trim()) : null;
`;

// A confirmation carried through: a reason typed where it asks for one, its button
// pressed, and the row that held the text changed (or gone).
async function confirmar(sesion, antes, distintivo) {
  const campo = await sesion
    .elementoDe(
      `const d = [...document.querySelectorAll("[role=dialog]")].at(-1);
       return d.querySelector("textarea, input[type=text], input:not([type])") ?? null;`,
    )
    .catch(() => null);
  if (campo) await sesion.pedir("POST", `/element/${campo}/value`, { text: "Prueba de la fila" });
  const id = await elemento(
    sesion,
    `const d = [...document.querySelectorAll("[role=dialog]")].at(-1);
     return [...d.querySelectorAll(".pie-dialogo button.peligro, .pie-dialogo button.primario")].filter((b) => !b.disabled).at(-1) ?? null;`,
  );
  await pulsarUnaVez(sesion, id);
  await esperar(
    async () => (await sesion.ejecutar(`return document.querySelector("[role=dialog]") === null`)) === true,
    {
      que: "que se cierre la confirmación",
    },
  );
  const despues = await esperar(
    async () => {
      const celdas = await sesion.ejecutar(CELDAS_CON, distintivo);
      return celdas === null || celdas.join("|") !== antes.celdas.join("|") ? { celdas } : null;
    },
    { que: `que cambie la fila de «${distintivo.slice(0, 30)}»` },
  );
  if (despues.celdas === null) return "confirmada: la fila se fue";
  const cambios = despues.celdas.flatMap((c, i) =>
    c === antes.celdas[i] ? [] : [`«${antes.celdas[i] ?? ""}» → «${c}»`],
  );
  return `confirmada: en la fila, ${cambios.join(", ")}`;
}

// Presses one action of the first row and tells how it showed that row: a dialog that
// names it (closed again), a confirmation that does not (cancelled, or with `aFondo`
// carried through and the row seen changed), or the row changed.
async function pulsarAccion(sesion, accion, antes, distintivos, aFondo) {
  if (accion.enMenu) {
    await abrirMenu(sesion, 0);
    const id = await elemento(
      sesion,
      `return [...document.querySelectorAll("[role=menu] [role=menuitem]")].find((b) => b.textContent.trim().startsWith(arguments[0])) ?? null;`,
      accion.texto,
    );
    await pulsarUnaVez(sesion, id);
  } else {
    const id = await elemento(
      sesion,
      `const tr = document.querySelector(".envoltura-tabla tbody tr:not([data-relleno])");
       return [...tr.querySelectorAll(".acciones-fila button")].find((b) =>
         (b.getAttribute("aria-label") ?? b.textContent).replace(/\\s+/g, " ").trim() === arguments[0]) ?? null;`,
      accion.texto,
    );
    await pulsarUnaVez(sesion, id);
  }
  const visto = await esperar(
    async () => {
      const dialogo = await sesion.ejecutar(DIALOGO_ABIERTO);
      if (dialogo !== null) return { dialogo };
      const ahora = await sesion.ejecutar(FILA, 0).catch(() => null);
      if (ahora === null || ahora.filas !== antes.filas || ahora.celdas.join("|") !== antes.celdas.join("|"))
        return { cambio: ahora };
      return null;
    },
    { que: `lo que hizo «${accion.texto}»` },
  );
  if (visto.dialogo !== undefined) {
    // The dialog may still be reading its record: give it a moment to show it.
    let texto = visto.dialogo;
    await esperar(
      async () => {
        texto = (await sesion.ejecutar(DIALOGO_ABIERTO)) ?? texto;
        return distintivos.some((d) => texto.includes(d));
      },
      { limite: 3000, que: "el diálogo con la fila" },
    ).catch(() => {});
    const nombra = distintivos.find((d) => texto.includes(d));
    if (!nombra && aFondo) return confirmar(sesion, antes, distintivos[0]);
    await cerrarDialogos(sesion);
    return nombra ? `diálogo con «${nombra.slice(0, 30)}»` : "confirmación sin el nombre de la fila, cancelada";
  }
  // Done at once: the row changed or left the list, and the second row is still there.
  const ahora = await sesion.ejecutar(FILA, 0);
  const sigue = ahora.celdas.join("|") === antes.celdas.join("|");
  assert.ok(!sigue, `«${accion.texto}» no cambió la primera fila`);
  return "la fila cambió";
}

test("las acciones de la primera fila obran sobre ella; el menú de la última cabe en la ventana", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  rmSync(capturas, { recursive: true, force: true });
  mkdirSync(capturas, { recursive: true });
  const sesion = await Sesion.abrir();
  const tiempos = [];
  try {
    await esperar(async () => (await sesion.ejecutar("return !!document.querySelector('.marco')")) === true, {
      que: "el marco",
    });
    escribirRegistros(sesion, { lote: "menus" });

    await enCadaVentanaEIdioma(sesion, async ({ ancho, alto, idioma }) => {
      const x = TEXTOS[idioma];
      const nombre = (que) => `${ancho}x${alto}-${idioma}-${que}`;

      // The journal, from the click on its tab until its rows are drawn (after the
      // frame that shows them).
      await sesion.pulsarXpath(boton(x.contabilidad));
      await elegirPestana(sesion, x.plan);
      await esperar(() => sesion.ejecutar(`return document.querySelector(".cargando") === null`), { que: "el plan" });
      await sesion.ejecutar(
        `window.__diario = null;
         const inicio = performance.now();
         const mirar = () => {
           // A long list draws the rows in sight; it counts every one of them.
           const tabla = document.querySelector(".envoltura-tabla table");
           if (tabla && Number(tabla.getAttribute("aria-rowcount")) > 300 && tabla.querySelector("tbody tr:not([data-relleno])"))
             requestAnimationFrame(() => setTimeout(() => (window.__diario = performance.now() - inicio), 0));
           else requestAnimationFrame(mirar);
         };
         document.evaluate(arguments[0], document, null, 9, null).singleNodeValue.click();
         requestAnimationFrame(mirar);`,
        pestana(x.asientos),
      );
      const ms = await esperar(() => sesion.ejecutar("return window.__diario"), { que: "las filas del diario" });
      tiempos.push(`${ancho}x${alto} ${idioma}: ${Math.round(ms)} ms`);
      console.log(`el diario de 300 asientos se ve en ${Math.round(ms)} ms a ${ancho} × ${alto} (${idioma})`);

      for (const lista of LISTAS) {
        await ir(sesion, x, lista);
        const que = nombre(lista.nombre);
        if (ancho >= 1240) {
          const deLado = await sesion.ejecutar(`
            const fuera = [];
            for (const e of document.querySelectorAll(".envoltura-tabla, .pestanas, .contenido"))
              if (e.offsetParent !== null && e.scrollWidth > e.clientWidth + 1) fuera.push(e.className);
            return fuera;`);
          assert.deepEqual(deLado, [], `${que}: se corre de lado a ${ancho} px`);
        }
        // Every tab of the section's strip in sight, inside the window.
        const tabsFuera = await sesion.ejecutar(`
          return [...document.querySelectorAll(".pestanas [role=tab]")].filter((b) => {
            const r = b.getBoundingClientRect();
            const s = b.parentElement.getBoundingClientRect();
            return r.right > Math.min(innerWidth, s.right) + 1 || r.bottom > s.bottom + 1;
          }).map((b) => b.textContent);`);
        assert.deepEqual(tabsFuera, [], `${que}: pestañas fuera de la vista`);

        const antes = await sesion.ejecutar(FILA, 0);
        const segunda = await sesion.ejecutar(FILA, 1);
        // What tells the first row from the second: the cells that differ.
        // (whole, or the first part of a long one, as a field of its dialog holds it).
        const distintivos = antes.celdas
          .filter((c, i) => c.length > 2 && c !== segunda.celdas[i])
          .flatMap((c) => [c, c.slice(0, 24)])
          .sort((a, b) => b.length - a.length);
        assert.ok(distintivos.length > 0, `${que}: la primera fila no se distingue de la segunda`);
        const acciones = antes.vistas.map((texto) => ({
          texto,
          enMenu: false,
        }));
        if (antes.mas) {
          const menu = await abrirMenu(sesion, 0);
          assert.ok(menu.enCima, `${que}: algo tapa el menú de la primera fila`);
          writeFileSync(join(capturas, `${que}-menu.png`), await sesion.captura());
          await cerrarMenu(sesion);
          acciones.push(...menu.items.map((texto) => ({ texto, enMenu: true })));
        }
        assert.ok(acciones.length > 0, `${que}: la primera fila no tiene acciones`);
        const hechos = [];
        for (const accion of acciones) {
          // On the last round a confirmation that does not name its row is carried
          // through, to see which row it changed.
          const ultimaVuelta = ancho === 900 && idioma === "en";
          const hecho = await pulsarAccion(sesion, accion, antes, distintivos, ultimaVuelta);
          hechos.push(`${accion.enMenu ? "menú" : "fila"} «${accion.texto}»: ${hecho}`);
          if (hecho === "la fila cambió" || hecho.startsWith("confirmada")) break;
        }
        console.log(`${que}: ${hechos.join("; ")}`);

        // The last row's menu, with the row scrolled into sight at the window's bottom
        // (once the notice of what an action did has gone from over it).
        await esperar(() => sesion.ejecutar(`return document.querySelectorAll(".tostadas > *").length === 0`), {
          limite: 30000,
          que: "que se vayan los avisos",
        });
        // A long list draws its last row once scrolled near it; it is in sight when a
        // later look still finds it there (a list reloaded after an action moves it).
        await esperar(
          () =>
            sesion.ejecutar(
              `const tabla = document.querySelector(".envoltura-tabla table");
               const tr = [...tabla.querySelectorAll("tbody tr:not([data-relleno])")].at(-1);
               const r = tr.getBoundingClientRect();
               const ultima = Number(tr.getAttribute("aria-rowindex")) === Number(tabla.getAttribute("aria-rowcount"));
               if (ultima && r.top >= 0 && r.bottom <= document.documentElement.clientHeight + 1) return true;
               tr.scrollIntoView({ block: "end" });
               return false;`,
            ),
          { que: "la última fila a la vista" },
        );
        await pausa(200);
        const ultima = await sesion.ejecutar(FILA, -1);
        if (ultima.mas) {
          const menu = await abrirMenu(sesion, -1);
          const { caja, ventana } = menu;
          assert.ok(
            caja.top >= 0 && caja.left >= 0 && caja.bottom <= ventana.alto && caja.right <= ventana.ancho,
            `${que}: el menú de la última fila sale de la ventana: ${JSON.stringify(menu)}`,
          );
          assert.ok(menu.enCima, `${que}: algo tapa el menú de la última fila`);
          writeFileSync(join(capturas, `${que}-ultima.png`), await sesion.captura());
          await cerrarMenu(sesion);
        } else writeFileSync(join(capturas, `${que}.png`), await sesion.captura());
      }

      // The strips with the most tabs show every one of them.
      for (const seccion of ["reportes", "impuestos", "ventas"]) {
        await sesion.pulsarXpath(boton(x[seccion]));
        await esperar(() => sesion.ejecutar(`return document.querySelectorAll(".pestanas [role=tab]").length > 0`), {
          que: `las pestañas de ${seccion}`,
        });
        const fuera = await sesion.ejecutar(`
          const tira = document.querySelector(".pestanas");
          const s = tira.getBoundingClientRect();
          const tabs = [...tira.querySelectorAll("[role=tab]")];
          return { deLado: tira.scrollWidth > tira.clientWidth + 1, fuera: tabs.filter((b) => {
            const r = b.getBoundingClientRect();
            return r.right > Math.min(innerWidth, s.right) + 1 || r.left < s.left - 1 || r.bottom > s.bottom + 1;
          }).map((b) => b.textContent) };`);
        assert.deepEqual(fuera, { deLado: false, fuera: [] }, `${nombre(seccion)}: pestañas fuera de la vista`);
        writeFileSync(join(capturas, `${nombre(seccion)}-pestanas.png`), await sesion.captura());
      }
    });
    console.log(`el diario, de la pestaña a sus filas: ${tiempos.join("; ")}`);
  } catch (falla) {
    console.error(falla);
    writeFileSync(join(capturas, "fallo.png"), await sesion.captura());
    throw falla;
  } finally {
    await sesion.cerrar();
  }
});
