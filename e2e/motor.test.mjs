// The program's own encrypted engine answers the page's queries while the page, in the
// same process, uses WebKit's storage (local storage, IndexedDB) on the system SQLite.
import assert from "node:assert/strict";
import { openSync, readFileSync, readSync, closeSync, rmSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { test } from "node:test";

import { Sesion, esperar } from "./webdriver.mjs";

const raiz = join(dirname(fileURLToPath(import.meta.url)), "..");
const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");

// The SQLite version of the amalgamation the engine is built from.
function versionDelMotor() {
  const cabecera = join(raiz, "base/motor/node_modules/@journeyapps/sqlcipher/deps/sqlcipher-amalgamation/sqlite3.h");
  return readFileSync(cabecera, "utf8").match(/#define SQLITE_VERSION\s+"([^"]+)"/)[1];
}

test("el motor cifrado responde mientras la página usa sus propios almacenes", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const sesion = await Sesion.abrir();
  try {
    await esperar(async () => (await sesion.ejecutar("return document.readyState")) === "complete",
      { que: "la carga de la página" });
    const base = join(carpetaDatos, "zelto.db");

    const almacenes = await sesion.ejecutarAsincrono(`
      const listo = arguments[arguments.length - 1];
      (async () => {
        localStorage.setItem("zelto_prueba_e2e", "sí");
        const db = await new Promise((bien, mal) => {
          const pedido = indexedDB.open("zelto_prueba_e2e", 1);
          pedido.onupgradeneeded = () => pedido.result.createObjectStore("cosas");
          pedido.onsuccess = () => bien(pedido.result);
          pedido.onerror = () => mal(pedido.error);
        });
        await new Promise((bien, mal) => {
          const tx = db.transaction("cosas", "readwrite");
          tx.objectStore("cosas").put(42, "n");
          tx.oncomplete = bien;
          tx.onerror = () => mal(tx.error);
        });
        // The interface opens the books at its own start; wait for that.
        let filas;
        for (let intento = 0; filas === undefined; intento++) {
          try {
            filas = await window.__ZELTO__.invocar("zelto_consultar",
              { sql: "SELECT sqlite_version() AS v", params: [] });
          } catch (e) {
            if (e !== "base_no_abierta" || intento > 100) throw e;
            await new Promise((bien) => setTimeout(bien, 100));
          }
        }
        return { local: localStorage.getItem("zelto_prueba_e2e"), filas };
      })().then(listo, (e) => listo({ error: String(e) }));`);
    assert.equal(almacenes.error, undefined, almacenes.error);
    assert.equal(almacenes.local, "sí");
    // The page's SQL ran on the program's engine, not on the system SQLite WebKit uses.
    assert.deepEqual(almacenes.filas, [{ v: versionDelMotor() }]);

    // And the books on disk are encrypted: no plain SQLite header.
    const cabecera = Buffer.alloc(16);
    const archivo = openSync(base, "r");
    readSync(archivo, cabecera, 0, 16, 0);
    closeSync(archivo);
    assert.notEqual(cabecera.toString("latin1"), "SQLite format 3\0");
  } finally {
    await sesion.cerrar();
  }
});
