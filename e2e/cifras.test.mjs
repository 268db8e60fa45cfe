// Every list that shows amounts, in the real program at the default window (1240 × 800)
// and at the narrowest (900 × 700), in Spanish and in English, on a computer whose
// locale is not Spanish, over books with the figures of a busy firm (millions of
// colones, dollars, long names). As each list first shows, every figure and header is,
// character by character, either whole in sight or wholly beyond the list's edge (under
// its shade, under the actions held at the right, out of its box), never some digits of
// it in sight; at 900 × 700 each row's main figure (a total, an amount, a balance) is
// whole in sight without scrolling. Each lies wholly inside its cell and on top of
// everything else in sight or a sideways scroll away; a list that scrolls sideways has
// folded its rows' actions first and shows at its edge that it goes on. The invoice
// editor's VAT choice shows its whole text, and a line's quantity and price of millions
// show whole in their fields. Each picture is saved under build/cifras/
// for a person to look at.
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { boton, DIALOGO, elegirPestana, enCadaVentanaEIdioma, sinDialogo } from "./pagina.mjs";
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
    cotizaciones: "Cotizaciones",
    cobros: "Cobros",
    notas: "Notas de crédito",
    tasas: "Tasas de impuesto",
    cuentas: "Cuentas",
    clientes: "Clientes",
    catalogo: "Catálogo",
    impuestos: "Impuestos",
    cambio: "Tipos de cambio",
    declaraciones: "Declaraciones y pagos",
    reportes: "Reportes",
    resultados: "Estado de resultados",
    balance: "Balance general",
    flujo: "Flujo de efectivo",
    comprobacion: "Balance de comprobación",
    rentabilidad: "Rentabilidad",
    nuevaFactura: "Nueva factura",
    impuesto: "Impuesto",
    renglonAncho: [
      ["Cant.", "1250,5"],
      ["Precio", "12.345.678,90"],
    ],
    cancelar: "Cancelar",
    descartar: "Descartar",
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
    cotizaciones: "Quotes",
    cobros: "Collections",
    notas: "Credit notes",
    tasas: "Tax rates",
    cuentas: "Accounts",
    clientes: "Clients",
    catalogo: "Catalogue",
    impuestos: "Taxes",
    cambio: "Exchange rates",
    declaraciones: "Returns and payments",
    reportes: "Reports",
    resultados: "Income statement",
    balance: "Balance sheet",
    flujo: "Cash flow",
    comprobacion: "Trial balance",
    rentabilidad: "Profitability",
    nuevaFactura: "New invoice",
    impuesto: "Tax",
    renglonAncho: [
      ["Qty.", "1250.5"],
      ["Price", "12,345,678.90"],
    ],
    cancelar: "Cancel",
    descartar: "Discard",
  },
};

// Each list with the way to it, the rows it shows at least (and, for a report whose rows
// hold one figure each, the figures), and the header of its main figure in each language.
const LISTAS = [
  { nombre: "facturas", seccion: "ventas", pestana: "facturas", filas: 20, principal: { es: "Total", en: "Total" } },
  { nombre: "por-cobrar", seccion: "ventas", pestana: "porCobrar", filas: 10, principal: { es: "Saldo", en: "Balance" } },
  { nombre: "gastos", seccion: "gastosYPagos", pestana: "gastos", filas: 12, principal: { es: "Total", en: "Total" } },
  {
    nombre: "por-pagar",
    seccion: "gastosYPagos",
    pestana: "porPagar",
    filas: 10,
    principal: { es: "Saldo", en: "Balance" },
  },
  {
    nombre: "movimientos",
    seccion: "bancos",
    pestana: "movimientos",
    filas: 12,
    principal: { es: "Monto", en: "Amount" },
  },
  {
    nombre: "mayor",
    seccion: "contabilidad",
    pestana: "mayor",
    filas: 12,
    elegir: "Banco Nacional",
    principal: { es: "Saldo", en: "Balance" },
  },
  // A dollar account's ledger, in dollars.
  {
    nombre: "mayor-dolares",
    seccion: "contabilidad",
    pestana: "mayor",
    filas: 11,
    elegir: "cuenta corriente en dólares",
    principal: { es: "Saldo", en: "Balance" },
  },
  {
    nombre: "asientos",
    seccion: "contabilidad",
    pestana: "asientos",
    filas: 12,
    principal: { es: "Monto", en: "Amount" },
  },
  {
    nombre: "asientos-dolares",
    seccion: "contabilidad",
    pestana: "asientos",
    filas: 12,
    elegir: "USD",
    principal: { es: "Monto", en: "Amount" },
  },
  {
    nombre: "presupuestos",
    seccion: "presupuesto",
    pestana: "presupuestos",
    filas: 2,
    principal: { es: "Diferencia", en: "Difference" },
  },
  { nombre: "cotizaciones", seccion: "ventas", pestana: "cotizaciones", filas: 12, principal: { es: "Total", en: "Total" } },
  { nombre: "cobros", seccion: "ventas", pestana: "cobros", filas: 12, principal: { es: "Monto", en: "Amount" } },
  { nombre: "notas", seccion: "ventas", pestana: "notas", filas: 10, principal: { es: "Total", en: "Total" } },
  { nombre: "tasas", seccion: "ventas", pestana: "tasas", filas: 4, principal: { es: "Tasa (%)", en: "Rate (%)" } },
  { nombre: "clientes", seccion: "clientes", filas: 4, principal: { es: "Te debe", en: "Owes you" } },
  { nombre: "catalogo", seccion: "catalogo", filas: 12, principal: { es: "Precio", en: "Price" } },
  { nombre: "cuentas", seccion: "bancos", pestana: "cuentas", filas: 2, principal: { es: "Saldo", en: "Balance" } },
  { nombre: "cambio", seccion: "impuestos", pestana: "cambio", filas: 12, principal: { es: "Tasa", en: "Rate" } },
  {
    nombre: "declaraciones",
    seccion: "impuestos",
    pestana: "declaraciones",
    filas: 10,
    principal: { es: "Monto en colones", en: "Amount in colones" },
  },
  {
    nombre: "resultados",
    seccion: "reportes",
    pestana: "resultados",
    filas: 2,
    cifras: 4,
    principal: { es: "Monto", en: "Amount" },
  },
  { nombre: "balance", seccion: "reportes", pestana: "balance", filas: 6, principal: { es: "Monto", en: "Amount" } },
  {
    nombre: "flujo",
    seccion: "reportes",
    pestana: "flujo",
    filas: 2,
    cifras: 4,
    principal: { es: "Entradas", en: "Inflows" },
  },
  {
    nombre: "comprobacion",
    seccion: "reportes",
    pestana: "comprobacion",
    filas: 10,
    principal: { es: "Saldo", en: "Balance" },
  },
  {
    nombre: "rentabilidad",
    seccion: "reportes",
    pestana: "rentabilidad",
    filas: 4,
    principal: { es: "Resultado", en: "Result" },
  },
];

// Of each list in sight, every header and every figure of the rows in the window (the
// cells that are not long texts, which may give way):
// - as the list first shows, each character on its own: in sight where it lies inside
//   the list's visible box and the window, under no edge's shade, and the page's element
//   at its middle is the cell or inside it. A text with some characters in sight and
//   others not fails, and so does a main figure (the column headed by the text given)
//   not wholly in sight;
// - looked at with the list where it starts and at each scroll that brings a column to
//   its left edge, then at the far end: it passes where, at one of them, it lies inside
//   its cell and is in sight whole.
// Said back: the failures, the lists and cells looked at, and the lists that scroll
// sideways.
const MEDIR = `
  const listo = arguments[arguments.length - 1];
  const buscada = arguments.length > 1 ? arguments[0] : null;
  const cuadro = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  const nombre = (el) => el.textContent.replace(/\\s+/g, " ").trim().slice(0, 40);
  const visible = (el) => Number(getComputedStyle(el).opacity) > 0 && el.getBoundingClientRect().width > 0;
  (async () => {
    const fallas = [];
    let celdas = 0;
    let deLado = 0;
    // The lists that have the column of the main figure.
    let conPrincipal = 0;
    // How far each list runs past its box, in px.
    const sobra = [];
    const vista = document.querySelector(".contenido").getBoundingClientRect();
    const listas = [...document.querySelectorAll(".envoltura-tabla")].filter((e) => e.offsetParent !== null);
    for (const lista of listas) {
      // A report's second table may lie below the window: brought into sight as a person
      // scrolls down to it.
      lista.scrollIntoView({ block: "nearest" });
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
      const bordesVistos = () => bordes.filter(visible).map((b) => b.getBoundingClientRect());
      // Where a character is hidden ("a medias: …" where only part of it is), or null
      // where it is in sight: looked at a pixel apart across its width.
      const oculto = (celda, t, sombras) => {
        const a = lista.getBoundingClientRect();
        const izquierda = Math.max(a.left, 0);
        const derecha = Math.min(a.right, innerWidth);
        const y = t.top + t.height / 2;
        const enPunto = (x) => {
          if (x < izquierda || x > derecha) return "fuera de la vista de la lista";
          if (sombras.some((r) => x >= r.left && x <= r.right)) return "bajo el borde que se desvanece";
          const en = document.elementFromPoint(x, y);
          return !en || !celda.contains(en) ? "tapada por " + (en ? en.tagName.toLowerCase() + "." + en.className : "nada") : null;
        };
        const puntos = [];
        for (let x = t.left + 0.5; x < t.right; x += 1) puntos.push(enPunto(x));
        const vistos = puntos.filter((p) => p === null).length;
        if (vistos === puntos.length) return null;
        const causa = puntos.find((p) => p !== null);
        return vistos === 0 ? causa : "a medias: " + causa;
      };
      const mirar = (celda, rango) => {
        const c = celda.getBoundingClientRect();
        const t = rango.getBoundingClientRect();
        if (t.left < c.left - 0.5 || t.right > c.right + 0.5) return "se sale de su celda";
        const a = lista.getBoundingClientRect();
        if (t.left < Math.max(a.left, 0) - 0.5 || t.right > Math.min(a.right, innerWidth) + 0.5)
          return "fuera de la vista de la lista";
        for (const r of bordesVistos()) if (r.left < t.right && r.right > t.left) return "bajo el borde que se desvanece";
        const y = t.top + t.height / 2;
        for (const x of [t.left + 1, t.right - 1]) {
          const en = document.elementFromPoint(x, y);
          if (!en || !celda.contains(en)) return "tapada por " + (en ? en.tagName.toLowerCase() + "." + en.className : "nada");
        }
        return null;
      };
      // Each character of the cell's text with whether it is in sight as the list stands.
      const letras = (celda) => {
        const sombras = bordesVistos();
        const andador = document.createTreeWalker(celda, NodeFilter.SHOW_TEXT);
        const dicho = [];
        for (let n = andador.nextNode(); n; n = andador.nextNode()) {
          const texto = n.textContent;
          for (let i = 0; i < texto.length; i++) {
            if (/\s/.test(texto[i])) continue;
            const r = document.createRange();
            r.setStart(n, i);
            r.setEnd(n, i + 1);
            const t = r.getBoundingClientRect();
            if (t.width === 0) continue;
            dicho.push({ letra: texto[i], falla: oculto(celda, t, sombras) });
          }
        }
        return dicho;
      };
      const principal = buscada ? cabeza.findIndex((c) => nombre(c) === buscada) : -1;
      if (principal >= 0) conPrincipal++;
      const deLaPrincipal = new Set(principal < 0 ? [] : filas.map((tr) => tr.cells[principal]));
      for (const celda of new Set([...cabeza, ...deFilas, ...deLaPrincipal])) {
        if (!celda || celda.textContent.trim() === "") continue;
        const dicho = letras(celda);
        const vistas = dicho.filter((l) => l.falla === null);
        const esPrincipal = deLaPrincipal.has(celda);
        const medias = dicho.find((l) => l.falla?.startsWith("a medias"));
        if (medias)
          fallas.push("una letra a medias: «" + medias.letra + "» de «" + nombre(celda) + "» (" + medias.falla + ") en " + titulo);
        else if (vistas.length > 0 && vistas.length < dicho.length)
          fallas.push("en parte: se ve «" + vistas.map((l) => l.letra).join("") + "» de «" + nombre(celda) + "» (" +
            dicho.find((l) => l.falla !== null).falla + ") en " + titulo);
        else if (esPrincipal && vistas.length === 0 && dicho.length > 0)
          fallas.push("la cifra principal no se ve sin correr la lista: «" + nombre(celda) + "» (" + dicho[0].falla +
            ") en " + titulo);
      }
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
    return { fallas, listas: listas.length, celdas, deLado, sobra, conPrincipal };
  })().then(listo, (e) => listo({ fallas: [String(e)], listas: 0, celdas: 0, deLado: 0, sobra: [], conPrincipal: 0 }));
`;

const pausa = (ms) => new Promise((listo) => setTimeout(listo, ms));

async function ir(sesion, x, lista) {
  await sesion.pulsarXpath(boton(x[lista.seccion]));
  if (lista.pestana) await elegirPestana(sesion, x[lista.pestana]);
  // The option the list is of (an account, a currency), in the select that offers it.
  if (lista.elegir)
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
          lista.elegir,
        ),
      { que: `la opción ${lista.elegir}` },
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

// The new invoice's line, its VAT choice on each rate in turn: the choice as wide as
// its longest text (so none of them is cut), and the line's texts and figures in sight.
// Said back: what is cut, and the texts offered.
const MEDIR_TASA = `
  const s = document.querySelector("[role=dialog] select[aria-label='" + arguments[0] + "']");
  if (!s) return { fallas: ["sin la elección de la tasa"], textos: [] };
  const fallas = [];
  const textos = [...s.options].map((o) => o.textContent);
  const suelto = s.cloneNode(true);
  suelto.style.width = "auto";
  suelto.style.minWidth = "0";
  suelto.style.maxWidth = "none";
  s.parentElement.append(suelto);
  const necesita = suelto.getBoundingClientRect().width;
  suelto.remove();
  const tiene = s.getBoundingClientRect();
  if (tiene.width + 0.5 < necesita) fallas.push("la tasa se corta: " + Math.round(tiene.width) + " de " + Math.round(necesita) + " px");
  const caja = s.closest("[role=dialog]").getBoundingClientRect();
  if (tiene.left < caja.left || tiene.right > Math.min(caja.right, innerWidth)) fallas.push("la tasa sale del diálogo");
  const lista = s.closest(".envoltura-tabla");
  if (lista.scrollWidth > lista.clientWidth + 1) fallas.push("los renglones se corren de lado");
  return { fallas, textos };
`;

// The number fields of the new invoice's first line: each shows all it holds, and the
// lines do not run sideways. Said back: what is cut.
const MEDIR_RENGLON = `
  const fallas = [];
  for (const i of document.querySelectorAll("[role=dialog] tbody tr:first-child input.numero-renglon"))
    if (i.scrollWidth > i.clientWidth + 1)
      fallas.push("«" + i.value + "» no cabe en su campo: " + i.clientWidth + " de " + i.scrollWidth + " px");
  const lista = document.querySelector("[role=dialog] .envoltura-tabla");
  if (lista.scrollWidth > lista.clientWidth + 1) fallas.push("los renglones se corren de lado");
  return fallas;
`;

test("cada cifra de cada lista se ve entera o nada de ella, a 1240 y a 900 px, en español y en inglés", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  rmSync(capturas, { recursive: true, force: true });
  mkdirSync(capturas, { recursive: true });
  // A computer whose own locale is not Spanish: the interface's language alone decides.
  const lugar = mkdtempSync(join(tmpdir(), "zelto-cifras-"));
  const entorno = join(lugar, "entorno");
  writeFileSync(entorno, "LANG=C.UTF-8\nLC_ALL=C.UTF-8\n");
  const sesion = await Sesion.conEntorno(entorno);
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
        const medida = await sesion.ejecutarAsincrono(MEDIR, lista.principal[idioma]);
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
        assert.ok(
          medida.listas >= 1 && medida.celdas >= (lista.cifras ?? 10) && medida.conPrincipal >= 1,
          `${nombre}: ${JSON.stringify(medida)}`,
        );
        for (const f of medida.fallas) fallas.push(`${nombre}: ${f}`);
      }

      // The invoice editor's line on each rate.
      await ir(sesion, x, LISTAS[0]);
      await sesion.pulsarXpath(boton(x.nuevaFactura));
      await esperar(
        () =>
          sesion.ejecutar(
            `return document.querySelector("[role=dialog] select[aria-label='" + arguments[0] + "']") !== null`,
            x.impuesto,
          ),
        { que: "el renglón de la factura nueva" },
      );
      const valores = await sesion.ejecutar(
        `return [...document.querySelector("[role=dialog] select[aria-label='" + arguments[0] + "']").options]
           .map((o) => o.value)`,
        x.impuesto,
      );
      for (const valor of valores) {
        await sesion.ejecutar(
          `const s = document.querySelector("[role=dialog] select[aria-label='" + arguments[1] + "']");
           s.value = arguments[0];
           s.dispatchEvent(new Event("change", { bubbles: true }));`,
          valor,
          x.impuesto,
        );
        await pausa(100);
        const medida = await sesion.ejecutar(MEDIR_TASA, x.impuesto);
        for (const f of medida.fallas) fallas.push(`${ancho}x${alto}-${idioma}-editor (${valor}): ${f}`);
        if (valor === "imp-4") {
          writeFileSync(join(capturas, `${ancho}x${alto}-${idioma}-editor.png`), await sesion.captura());
          console.log(`${ancho}x${alto}-${idioma}-editor: ${medida.textos.join(" | ")}`);
        }
      }
      // A line's figures typed as a busy firm bills: each field shows the whole of what
      // it holds once left, and the line still fits the dialog.
      for (const [columna, texto] of x.renglonAncho) {
        const id = await sesion.elementoDe(
          `return [...document.querySelectorAll("[role=dialog] tbody tr:first-child label")]
             .find((l) => l.querySelector(".rotulo")?.textContent.trim() === arguments[0])?.querySelector("input") ?? null`,
          columna,
        );
        await sesion.pedir("POST", `/element/${id}/clear`, {});
        await sesion.pedir("POST", `/element/${id}/value`, { text: texto });
      }
      await sesion.ejecutar("document.activeElement?.blur()");
      await pausa(100);
      for (const f of await sesion.ejecutar(MEDIR_RENGLON))
        fallas.push(`${ancho}x${alto}-${idioma}-editor (renglón): ${f}`);
      writeFileSync(join(capturas, `${ancho}x${alto}-${idioma}-editor-renglon.png`), await sesion.captura());
      // The rate changed, the editor asks before it drops the change.
      await sesion.pulsarXpath(boton(x.cancelar, DIALOGO));
      await sesion.pulsarXpath(boton(x.descartar));
      await sinDialogo(sesion);
    });
    assert.deepEqual(fallas, []);
  } catch (falla) {
    console.error(falla);
    writeFileSync(join(capturas, "fallo.png"), await sesion.captura());
    throw falla;
  } finally {
    await sesion.cerrar();
    rmSync(lugar, { recursive: true, force: true });
  }
});
