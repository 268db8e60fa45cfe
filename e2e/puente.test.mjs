// The real program's bridge under messages nested far deeper than any command needs: every
// command, plug-ins included, answers the same refusal and the program keeps answering.
import assert from "node:assert/strict";
import { test } from "node:test";

import { Sesion, esperar } from "./webdriver.mjs";

test("el puente rechaza lo que anida demasiado y sigue atendiendo", async () => {
  const sesion = await Sesion.abrir();
  try {
    await esperar(async () => (await sesion.ejecutar("return document.readyState")) === "complete",
      { que: "la carga de la página" });
    const r = await sesion.ejecutarAsincrono(`
      const listo = arguments[arguments.length - 1];
      (async () => {
        // Straight to the message channel, as the page script posts: [command, JSON text,
        // bytes]. The text is built by hand, so the page's own JSON writer never recurses.
        const canal = window.webkit.messageHandlers.zelto;
        const hondo = "[".repeat(100000) + "]".repeat(100000);
        const respuestas = {};
        for (const [comando, args] of [
          ["zelto_diagnostico", '{"x":' + hondo + '}'],
          ["zelto_consultar", '{"sql":"SELECT 1","params":' + hondo + '}'],
          ["plugin:updater|check", '{"timeout":' + hondo + '}'],
          ["plugin:process|restart", hondo],
          ["nada", hondo],
        ]) {
          respuestas[comando] = await canal.postMessage([comando, args, false]);
        }
        respuestas.despues = await window.__ZELTO__.invocar("zelto_sistema", {});
        return respuestas;
      })().then(listo, (e) => listo({ error: String(e) }));`);
    assert.equal(r.error, undefined, r.error);
    const rechazo = [false, JSON.stringify("invalid args: the arguments are nested too deeply")];
    for (const comando of ["zelto_diagnostico", "zelto_consultar", "plugin:updater|check",
      "plugin:process|restart", "nada"]) {
      assert.deepEqual(r[comando], rechazo, comando);
    }
    assert.equal(r.despues.plataforma, "linux");
  } finally {
    await sesion.cerrar();
  }
});
