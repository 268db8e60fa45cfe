// The program starts under the driver, shows its page with the bridge in place, writes
// its first log entry and ends when the session is closed.
import assert from "node:assert/strict";
import { readFileSync, realpathSync, rmSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";

import { Sesion, esperar, procesosDe, programaDeEntorno } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");

test("arranca, muestra la página, anota el arranque y termina al cerrar", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const programa = realpathSync(programaDeEntorno());
  const antes = new Set(procesosDe(programa));
  const sesion = await Sesion.abrir();
  const propios = () => procesosDe(programa).filter((id) => !antes.has(id));
  try {
    await esperar(async () => (await sesion.ejecutar("return document.readyState")) === "complete",
      { que: "la carga de la página" });
    assert.equal(await sesion.titulo(), "Velmar Zelto");
    assert.match(await sesion.direccion(), /^zelto:\/\/app\//);
    const texto = await esperar(async () => (await sesion.texto("body")).trim(), { que: "el texto de la página" });
    assert.ok(texto.length > 0);
    assert.deepEqual(
      await sesion.ejecutar("return Object.keys(window.__ZELTO__).sort()"), ["alEvento", "invocar"]);

    const primera = readFileSync(join(carpetaDatos, "bitacora.log"), "utf8").split("\n")[0];
    assert.match(primera, /^\d+ \[arranque\] versión 0\.1\.6$/);
    const segundos = Number(primera.split(" ")[0]);
    assert.ok(Math.abs(segundos - Date.now() / 1000) < 600, `hora del arranque: ${segundos}`);
    assert.equal(propios().length, 1, "one program, started by the driver");
  } finally {
    await sesion.cerrar();
  }
  await esperar(() => propios().length === 0, { que: "el fin del programa" });
});
