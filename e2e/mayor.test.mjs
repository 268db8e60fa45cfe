// The ledger of a busy account in the real program: books with one bank account of
// 25,000 journal lines (LINEAS_MAYOR=… for another size), its ledger chosen shows its
// first line at once and, scrolled to the end, its last line with the account's
// balance; only the rows near the view are in the page. It prints the time from the
// choice until the first rows are painted, for that account and for another busy one
// chosen after it (printed figures, not checked). Switched back and forth between the
// two, no frame shows the other account's rows: the list's loading state until the
// chosen one's come.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { rmSync } from "node:fs";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { boton, pestana, verTexto } from "./pagina.mjs";
import { Sesion, esperar, servidorDeEntorno } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");
const web = join(dirname(fileURLToPath(import.meta.url)), "..", "web");
const LINEAS = process.env.LINEAS_MAYOR ?? "25000";

// Chooses the account whose option names `nombre` and answers, in ms, how long the page
// took from the choice until its first rows, described `primeras`, were painted.
const elegirYMedir = (sesion, nombre, primeras) =>
  sesion.ejecutarAsincrono(
    `const [nombre, primeras, listo] = arguments;
    const select = [...document.querySelectorAll("select")].find((s) =>
      [...s.options].some((o) => o.textContent.endsWith(" · " + nombre)));
    const opcion = [...select.options].find((o) => o.textContent.endsWith(" · " + nombre));
    const t0 = performance.now();
    select.value = opcion.value;
    select.dispatchEvent(new Event("change", { bubbles: true }));
    const mirar = () => {
      const filas = [...document.querySelectorAll("tbody tr:not([data-relleno])")].slice(0, primeras.length);
      const hay = filas.map((tr) => tr.children[2]?.textContent).join("|") === primeras.join("|");
      // The frame after the one that drew the row: that one has been painted.
      if (hay) requestAnimationFrame(() => requestAnimationFrame(() => listo(performance.now() - t0)));
      else requestAnimationFrame(mirar);
    };
    mirar();`,
    nombre,
    primeras,
  );

// Chooses the account whose option names `nombre` and records, each frame from then on
// until its whole ledger has come and a few frames after, whose rows the list shows and
// whether its loading state is up. The bank's first lines are its deposits in the debit
// column and its payments; the revenue account's, the same sales in the credit column.
const elegirYMuestrear = (sesion, nombre) =>
  sesion.ejecutarAsincrono(
    `const [nombre, listo] = arguments;
    const select = [...document.querySelectorAll("select")].find((s) =>
      [...s.options].some((o) => o.textContent.endsWith(" · " + nombre)));
    const opcion = [...select.options].find((o) => o.textContent.endsWith(" · " + nombre));
    const deQuien = (celdas) => {
      const [, , descripcion = "", debe = "", haber = ""] = celdas;
      if (/^Pago /.test(descripcion)) return "banco";
      if (/^Venta /.test(descripcion)) return debe.trim() !== "" ? "banco" : haber.trim() !== "" ? "ingresos" : "?";
      return "?";
    };
    const muestra = () => {
      const filas = [...document.querySelectorAll("section tbody tr:not([data-relleno])")]
        .slice(0, 20)
        .map((tr) => deQuien([...tr.children].map((td) => td.textContent)));
      const cuentas = [...new Set(filas)];
      return {
        cuenta: cuentas.length === 0 ? null : cuentas.length === 1 ? cuentas[0] : cuentas.join("+"),
        cargando: !!document.querySelector("section .cargando"),
      };
    };
    const cuadros = [];
    let despues = 0;
    const t0 = performance.now();
    select.value = opcion.value;
    select.dispatchEvent(new Event("change", { bubbles: true }));
    const mirar = () => {
      const m = muestra();
      cuadros.push(m);
      const entero = m.cuenta !== null && !m.cargando;
      if ((entero && ++despues > 10) || performance.now() - t0 > 120000) listo(cuadros);
      else requestAnimationFrame(mirar);
    };
    requestAnimationFrame(mirar);`,
    nombre,
  );

// The drawn rows as [description, balance] and the stand-ins' heights.
const filas = (sesion) =>
  sesion.ejecutar(`
    const cuerpo = document.querySelector("tbody");
    return {
      filas: [...cuerpo.querySelectorAll("tr:not([data-relleno])")].map((tr) => {
        const td = [...tr.querySelectorAll("td")];
        return [td[2].textContent, td[5].textContent];
      }),
      rellenos: [...cuerpo.querySelectorAll("tr[data-relleno]")].map((tr) => tr.getBoundingClientRect().height),
      alto: cuerpo.getBoundingClientRect().height,
      cargando: !!document.querySelector("section .cargando"),
    };`);

// An amount as shown ("₡12 345,67", "-₡5,00") in cents.
const centimos = (texto) => (/[-−]/.test(texto) ? -1 : 1) * Number(texto.replace(/[^0-9]/g, ""));

test(`el mayor de una cuenta de ${LINEAS} líneas: la primera al elegirla, la última con su saldo al final`, async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const sesion = await Sesion.abrir();
  try {
    await verTexto(sesion, "¿Cómo vas a usar Finanzas?");
    await sesion.pulsarXpath("//button[.//strong[normalize-space(.)='Empresa con equipo']]");
    await verTexto(sesion, "Contabilidad");
    const salida = execFileSync(join(web, "node_modules", ".bin", "vite-node"), ["../e2e/cuentaConcurrida.ts"], {
      cwd: web,
      env: { ...process.env, ZELTO_SESION: sesion.id, ZELTO_WEBDRIVER: servidorDeEntorno(), LINEAS },
      stdio: ["ignore", "pipe", "inherit"],
      encoding: "utf8",
    });
    const cuenta = JSON.parse(salida.trim().split("\n").at(-1));

    await sesion.pulsarXpath(boton("Contabilidad"));
    await esperar(() => sesion.buscarXpath(pestana("Libro mayor")), { que: "la pestaña Libro mayor" });
    await sesion.pulsarXpath(pestana("Libro mayor"));
    await esperar(() => sesion.buscarXpath("//option[contains(., 'Banco concurrido')]"), { que: "la cuenta" });

    const primera = await elegirYMedir(sesion, "Banco concurrido", ["Venta 1", "Venta 2", "Pago 3"]);
    const inicio = await filas(sesion);
    assert.deepEqual(inicio.filas[0].slice(0, 1), ["Venta 1"]);
    assert.equal(centimos(inicio.filas[0][1]), 10_000);

    // The whole ledger has come: its height is that of every line, few rows are drawn.
    let ultimo = null;
    const entero = await esperar(async () => {
      const f = await filas(sesion);
      ultimo = f;
      return !f.cargando && f.rellenos.length > 0 && f;
    }, { que: "el mayor entero", limite: 120_000 }).catch((e) => {
      throw new Error(`${e.message}: ${JSON.stringify({ ...ultimo, filas: ultimo?.filas.length })}`);
    });
    const altoFila = (entero.alto - entero.rellenos.reduce((s, h) => s + h, 0)) / entero.filas.length;
    assert.ok(Math.abs(entero.alto - altoFila * Number(LINEAS)) < Number(LINEAS) * 0.01 + 2, `alto ${entero.alto}`);
    assert.ok(entero.filas.length < 200, `${entero.filas.length} filas dibujadas`);

    // Sixty wheel steps down from the middle, one a frame: how long each frame took,
    // beside sixty frames of the page at rest (the display's own pace).
    const medirCuadros = (paso) =>
      sesion.ejecutarAsincrono(
        `const [paso, listo] = arguments;
      const c = document.querySelector(".contenido");
      c.scrollTop = c.scrollHeight / 2;
      const tiempos = [];
      let antes = 0;
      let n = 0;
      const siguiente = (ahora) => {
        if (antes > 0) tiempos.push(ahora - antes);
        antes = ahora;
        if (n++ === 60) return listo(tiempos.sort((a, b) => a - b));
        c.scrollTop += paso;
        requestAnimationFrame(siguiente);
      };
      requestAnimationFrame(siguiente);`,
        paso,
      );
    const quieta = await medirCuadros(0);
    const orden = await medirCuadros(120);

    // Scrolled to the end: the last line, with the account's balance.
    const fin = await esperar(async () => {
      await sesion.ejecutar("const c = document.querySelector('.contenido'); c.scrollTop = c.scrollHeight;");
      const f = await filas(sesion);
      return f.filas.at(-1)?.[0] === cuenta.ultima.descripcion && f;
    }, { que: "la última línea" });
    assert.equal(centimos(fin.filas.at(-1)[1]), cuenta.saldo_c);
    assert.equal(fin.filas.some(([d]) => d === "Venta 1"), false);
    // Rows out of view are not in the page: neither WebDriver's text nor the page's own
    // find sees them.
    assert.doesNotMatch(await sesion.texto("body"), /Venta 1(?!\d)/);
    assert.equal(await sesion.ejecutar("return window.find('Venta 4')"), false);

    // Back at the top, where the account is chosen, another busy account.
    await sesion.ejecutar("document.querySelector('.contenido').scrollTop = 0;");
    const otra = await elegirYMedir(sesion, "Prestación de servicios", ["Venta 1", "Venta 2", "Venta 4"]);
    // Switched between the two busy accounts, every frame from the choice until the
    // chosen account's whole ledger has come shows the chosen account's rows or the
    // list's loading state, never the other account's rows.
    await sesion.pedir("POST", "/timeouts", { script: 180_000 });
    for (const [vuelta, elegida] of ["Banco concurrido", "Prestación de servicios", "Banco concurrido", "Prestación de servicios"].entries()) {
      const cuadros = await elegirYMuestrear(sesion, elegida);
      const propia = elegida === "Banco concurrido" ? "banco" : "ingresos";
      const ajenos = cuadros.filter((c) => c.cuenta !== null && c.cuenta !== propia);
      assert.deepEqual(ajenos, [], `vuelta ${vuelta + 1} (${elegida}): cuadros con las filas de otra cuenta`);
      const vacios = cuadros.filter((c) => c.cuenta === null);
      assert.ok(vacios.every((c) => c.cargando), `vuelta ${vuelta + 1}: un cuadro sin filas ni carga`);
      assert.ok(cuadros.some((c) => c.cuenta === propia), `vuelta ${vuelta + 1}: nunca se vieron sus filas`);
      console.log(
        `Vuelta ${vuelta + 1} a ${elegida}: ${cuadros.length} cuadros, ${vacios.length} con la carga antes de sus filas`,
      );
    }

    console.log(
      `Libro mayor de ${Number(LINEAS).toLocaleString("en-US")} líneas: primeras filas pintadas en ${primera.toFixed(0)} ms; ` +
        `otra cuenta después, en ${otra.toFixed(0)} ms; al desplazar, cuadros de ${orden[orden.length >> 1].toFixed(1)} ms ` +
        `(mediana) y ${orden.at(-1).toFixed(1)} ms (el más largo), quieta ${quieta[quieta.length >> 1].toFixed(1)} ms y ` +
        `${quieta.at(-1).toFixed(1)} ms`,
    );
  } finally {
    await sesion.cerrar();
  }
});
