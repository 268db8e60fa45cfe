// Self-test mode with the real program: everything stays in the test folder, the
// window stays hidden, the result file is written and the program ends itself,
// removing the test run's key when asked.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { Sesion, esperar, procesosDe, programaDeEntorno } from "./webdriver.mjs";

const envoltura = join(dirname(fileURLToPath(import.meta.url)), "con_entorno.sh");
const carpetaPropia = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");

test("una autoprueba trabaja en su carpeta, no muestra la ventana y termina sola", async () => {
  const prueba = mkdtempSync(join(tmpdir(), "zelto-autoprueba-"));
  writeFileSync(join(prueba, ".velmar-zelto-prueba"), "");
  const entorno = join(prueba, "entorno");
  writeFileSync(entorno, `VELMAR_ZELTO_PRUEBA=${prueba}\nVELMAR_ZELTO_PRUEBA_PASO=re abrir!\n`);
  const usuario = "clave-prueba-" + createHash("sha256").update(prueba).digest("hex").slice(0, 12);
  const bitacoraPropia = join(carpetaPropia, "bitacora.log");
  const antes = existsSync(bitacoraPropia) ? statSync(bitacoraPropia).size : -1;
  const programa = programaDeEntorno();
  try {
    const sesion = await Sesion.abrir({
      programa: envoltura,
      argumentos: [`--zelto-programa=${programa}`, `--zelto-entorno=${entorno}`],
    });
    const invocar = (cmd, args = {}) =>
      sesion.ejecutarAsincrono(
        "const [cmd, args, listo] = arguments;" +
          "window.__ZELTO__.invocar(cmd, args).then((ok) => listo({ ok }), (error) => listo({ error }));",
        cmd, args);

    await esperar(async () => (await sesion.ejecutar("return document.readyState")) === "complete",
      { que: "la carga de la página" });
    assert.deepEqual(await invocar("zelto_prueba"), { ok: { activa: true, paso: "reabrir" } });
    assert.equal(await sesion.ejecutar("return document.visibilityState"), "hidden");

    // A running self-test does its step and nothing else; the step opens the books,
    // which, with their key, belong to the test.
    assert.equal((await invocar("zelto_abrir_base")).ok.ok, true);
    assert.ok(existsSync(join(prueba, "datos", "zelto.db")));
    assert.match(readFileSync(join(prueba, "datos", "bitacora.log"), "utf8"), /^\d+ \[arranque\] versión 0\.1\.6\n/);
    await esperar(() => execFileSync("secret-tool", ["lookup", "service", "com.trelix.velmarZelto", "user", usuario],
      { encoding: "utf8" }), { que: "la llave de la prueba" });

    assert.deepEqual(await invocar("zelto_prueba_resultado", { json: "x".repeat(524289), terminar: true, limpiarLlavero: true }),
      { error: "resultado demasiado grande" });
    const resultado = JSON.stringify({ paso: "reabrir", bien: true });
    // The program ends inside this call, so its reply may never come.
    await invocar("zelto_prueba_resultado", { json: resultado, terminar: true, limpiarLlavero: true }).catch(() => {});
    await esperar(() => procesosDe(programa).length === 0, { que: "el fin del programa" });
    await sesion.cerrar().catch(() => {});

    assert.equal(readFileSync(join(prueba, "resultado-reabrir.json"), "utf8"), resultado);
    let clave = "";
    try {
      clave = execFileSync("secret-tool", ["lookup", "service", "com.trelix.velmarZelto", "user", usuario],
        { encoding: "utf8" });
    } catch {}
    assert.equal(clave, "", "the test run's key is removed");
    const despues = existsSync(bitacoraPropia) ? statSync(bitacoraPropia).size : -1;
    assert.equal(despues, antes, "the person's own data folder is not touched");
  } finally {
    rmSync(prueba, { recursive: true, force: true });
  }
});
