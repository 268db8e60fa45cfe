// The start sequence with the real program: the first start makes the books and shows
// the shell, the next start reopens the same books, and books whose key is gone from
// the keyring show the keyring's start-error screen without a new key being made.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";

import { Sesion, esperar } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");
const entrada = ["service", "com.trelix.velmarZelto", "user", "clave-base-v1"];

// Removing an entry that is not there is no failure here.
const borrarClave = () => {
  try {
    execFileSync("secret-tool", ["clear", ...entrada]);
  } catch {}
};

const claveGuardada = () => {
  try {
    return execFileSync("secret-tool", ["lookup", ...entrada], { encoding: "utf8" });
  } catch {
    return "";
  }
};

async function conLaApp(revisar) {
  const sesion = await Sesion.abrir();
  try {
    await revisar(sesion);
  } finally {
    await sesion.cerrar();
  }
}

const textoDeLaPagina = (sesion, buscado) =>
  esperar(async () => {
    const t = await sesion.texto("body");
    return t.includes(buscado) && t;
  }, { que: `el texto «${buscado}»` });

test("primer inicio, reapertura y llave perdida", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  borrarClave();

  await conLaApp(async (sesion) => {
    await textoDeLaPagina(sesion, "Panorama");
    assert.ok(existsSync(join(carpetaDatos, "zelto.db")));
  });
  const clave = claveGuardada();
  assert.match(clave, /^[0-9a-f]{64}$/);

  await conLaApp(async (sesion) => {
    await textoDeLaPagina(sesion, "Panorama");
  });
  assert.equal(claveGuardada(), clave);
  const bitacora = readFileSync(join(carpetaDatos, "bitacora.log"), "utf8");
  assert.match(bitacora, /\[base\] abierta, esquema \d+, clave Creada/);
  assert.match(bitacora, /\[base\] abierta, esquema \d+, clave Recuperada/);

  borrarClave();
  const libros = readFileSync(join(carpetaDatos, "zelto.db"));
  await conLaApp(async (sesion) => {
    await textoDeLaPagina(sesion, "No pudimos abrir tus datos de forma segura");
  });
  assert.equal(claveGuardada(), "", "no new key while books exist");
  assert.deepEqual(readFileSync(join(carpetaDatos, "zelto.db")), libros);
});
