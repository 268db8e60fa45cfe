// Backup, restore and erase with the real program, the person at its native dialogs
// played by the file-chooser portal's stand-in: a backup saved under a name typed
// without its extension, something recorded after it, the backup restored and the
// books as they were; then everything erased and a fresh start.
import assert from "node:assert/strict";
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import { abrirPortal } from "./portal.mjs";
import { Sesion, esperar } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");
const CLAVE = "clave de la copia";
// The cards of the settings page in view, by their place.
const tarjeta = (n) => `.pagina-ajustes > .tarjeta:nth-child(${n})`;

async function irAAjustes(sesion, pagina) {
  await sesion.esperarTexto("Panorama");
  await sesion.pulsarBoton("Ajustes");
  await sesion.pulsarBoton(pagina);
}

async function nombreDeEmpresa(sesion, nombre) {
  await irAAjustes(sesion, "Empresa y facturación");
  await sesion.escribirEnCampo("Nombre o razón social", nombre);
  await sesion.pulsarBoton("Guardar", tarjeta(1));
  await sesion.esperarTexto("Listo, quedó guardado.");
}

// After a restore or an erase the page starts again: the shell shows afresh.
const recargada = (sesion) =>
  esperar(async () => (await sesion.ejecutar("return window.__recargada === undefined")) === true, {
    que: "la recarga de la página",
  });

test("copia por el diálogo del sistema, restaurarla devuelve los libros, y borrar todo empieza de cero", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const trabajo = mkdtempSync(join(tmpdir(), "zelto-copia-e2e-"));
  const portal = await abrirPortal();
  const entorno = join(trabajo, "entorno");
  writeFileSync(entorno, portal.entorno);
  const sesion = await Sesion.conEntorno(entorno);
  try {
    await nombreDeEmpresa(sesion, "Antes de la copia");

    // The backup, through the save dialog, typed without its extension: the file gets it.
    const tecleado = join(trabajo, "mis-libros");
    const archivo = `${tecleado}.velmarzelto`;
    await sesion.pulsarBoton("Copia de mis datos");
    await sesion.escribirEnCampo("Contraseña de la copia", CLAVE, tarjeta(1));
    await sesion.escribirEnCampo("Repetila", CLAVE, tarjeta(1));
    portal.responder(tecleado);
    await sesion.pulsarBoton("Guardar copia");
    await sesion.esperarTexto("Listo: la copia quedó guardada.");
    assert.ok(statSync(archivo).size > 0);
    assert.equal(existsSync(tecleado), false);
    assert.match(portal.dialogos[0].nombre, /^velmar-zelto-\d{4}-\d{2}-\d{2}\.velmarzelto$/);
    assert.deepEqual([portal.dialogos[0].metodo, portal.dialogos[0].filtros], ["SaveFile", ["Velmar Zelto"]]);
    assert.equal(await sesion.valorDeCampo("Repetila"), "");

    // Something recorded after the backup.
    await sesion.pulsarBoton("Empresa y facturación");
    await nombreDeEmpresa(sesion, "Después de la copia");

    // A wrong password changes nothing.
    await sesion.pulsarBoton("Copia de mis datos");
    await sesion.ejecutar("window.__recargada = false");
    const restaurar = async (clave) => {
      await sesion.escribirEnCampo("Contraseña de la copia", clave, tarjeta(2));
      portal.responder(archivo);
      await sesion.pulsarBoton("Restaurar copia", tarjeta(2));
      await sesion.pulsarBoton("Restaurar copia", "[role=dialog]");
    };
    await restaurar("otra clave");
    await sesion.esperarTexto("La contraseña no es la de esa copia");
    assert.deepEqual([portal.dialogos[1].metodo, portal.dialogos[1].filtros], [
      "OpenFile",
      ["Velmar Zelto", "Todos los archivos"],
    ]);

    // The right one brings back the books as they were, and the page starts again.
    // The success text is up only until the reload, which a slow machine's polling can
    // miss; the page itself notes it the moment it appears, where the reload keeps it.
    const exito = "Listo: tus datos se restauraron. La app se va a recargar.";
    await sesion.ejecutar(
      `const buscado = arguments[0];
       new MutationObserver(() => {
         if (document.body.textContent.includes(buscado)) sessionStorage.setItem("visto", buscado);
       }).observe(document.body, { subtree: true, childList: true, characterData: true });`,
      exito,
    );
    await restaurar(CLAVE);
    await recargada(sesion);
    assert.equal(await sesion.ejecutar("return sessionStorage.getItem('visto')"), exito);
    await irAAjustes(sesion, "Empresa y facturación");
    assert.equal(await sesion.valorDeCampo("Nombre o razón social"), "Antes de la copia");

    // Erasing everything: new, empty books.
    await sesion.pulsarBoton("Copia de mis datos");
    await sesion.ejecutar("window.__recargada = false");
    await sesion.escribirEnCampo("Para confirmar, escribí BORRAR", " BORRAR ");
    await sesion.pulsarBoton("Borrar todo", tarjeta(3));
    await sesion.pulsarBoton("Borrar todo", "[role=dialog]");
    await recargada(sesion);
    await irAAjustes(sesion, "Empresa y facturación");
    assert.equal(await sesion.valorDeCampo("Nombre o razón social"), "");
    assert.ok(existsSync(join(carpetaDatos, "zelto.db")));
    assert.match(readFileSync(join(carpetaDatos, "bitacora.log"), "utf8"), /\[datos\] la persona borró sus datos/);
  } finally {
    await sesion.cerrar().catch(() => {});
    await portal.cerrar();
    rmSync(trabajo, { recursive: true, force: true });
  }
});
