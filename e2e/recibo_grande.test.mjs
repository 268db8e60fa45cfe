// A receipt of the largest size viewed in the real program while the page reads the
// books: the view comes whole (as does a long reply of many rows), and the time each
// read takes meanwhile, through the page's own bridge, is printed as the benchmark
// figure beside the reads alone.
import assert from "node:assert/strict";
import { randomBytes } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import { abrirPortal } from "./portal.mjs";
import { verTexto } from "./pagina.mjs";
import { Sesion } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");
const TAMANO = 15 * 1024 * 1024;

test("las lecturas de los libros no esperan a un recibo de 15 MiB", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const lugar = mkdtempSync(join(tmpdir(), "zelto-recibo-grande-"));
  const recibo = join(lugar, "recibo.pdf");
  writeFileSync(recibo, randomBytes(TAMANO));
  const portal = await abrirPortal();
  const entorno = join(lugar, "entorno");
  writeFileSync(entorno, portal.entorno);
  const sesion = await Sesion.conEntorno(entorno);
  try {
    await verTexto(sesion, "Panorama");
    portal.responder(recibo);
    const r = await sesion.ejecutarAsincrono(`
      const listo = arguments[arguments.length - 1];
      const { invocar } = window.__ZELTO__;
      const leer = async () => {
        const inicio = performance.now();
        await invocar("zelto_consultar", { sql: "SELECT count(*) AS n FROM zelto_cuentas_contables", params: [] });
        return performance.now() - inicio;
      };
      const pausa = () => new Promise((l) => setTimeout(l, 1));
      (async () => {
        const { id } = await invocar("zelto_adjunto_elegir", {});
        const solas = [];
        for (let i = 0; i < 100; i++) { solas.push(await leer()); await pausa(); }
        const durante = [], vistas = [], largos = [];
        for (let v = 0; v < 5; v++) {
          let hecha = false;
          const inicio = performance.now();
          const vista = invocar("zelto_adjunto_ver", { id }).then((b64) => {
            hecha = true;
            vistas.push(performance.now() - inicio);
            largos.push([b64.length, b64.slice(0, 64), b64.slice(-64)]);
          });
          while (!hecha) { durante.push(await leer()); await pausa(); }
          await vista;
        }
        // A long reply that is not one text (many rows) comes back as the engine gave it.
        const filas = await invocar("zelto_consultar", {
          sql: "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) " +
            "SELECT i, 'línea «' || i || '» \\"cita\\" ñ ' || hex(randomblob(20)) AS t FROM n",
          params: [],
        });
        return { solas, durante, vistas, largos, filas: [filas.length, filas[0], filas[19999].i] };
      })().then(listo, (e) => listo({ error: String(e) }));`);
    assert.equal(r.error, undefined, r.error);
    const b64 = readFileSync(recibo).toString("base64");
    for (const visto of r.largos) assert.deepEqual(visto, [b64.length, b64.slice(0, 64), b64.slice(-64)]);
    assert.equal(r.filas[0], 20000);
    assert.equal(r.filas[1].i, 1);
    assert.match(r.filas[1].t, /^línea «1» "cita" ñ [0-9A-F]{40}$/);
    assert.equal(r.filas[2], 20000);
    const cifras = (t) => {
      const o = [...t].sort((a, b) => a - b);
      const q = (p) => o[Math.min(o.length - 1, Math.floor(p * o.length))].toFixed(2);
      return `mediana ${q(0.5)} ms, p99 ${q(0.99)} ms, máximo ${o.at(-1).toFixed(2)} ms (${o.length})`;
    };
    console.log(`Lectura de los libros sola, por la página: ${cifras(r.solas)}`);
    console.log(`Lectura mientras se ve un recibo de 15 MiB, por la página: ${cifras(r.durante)}`);
    console.log(`La vista misma: ${cifras(r.vistas)}`);
  } finally {
    await sesion.cerrar();
    await portal.cerrar();
    rmSync(lugar, { recursive: true, force: true });
  }
});
