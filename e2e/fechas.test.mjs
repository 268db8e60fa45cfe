// Dates with the real program on a computer whose locale is not Spanish (LANG=C.UTF-8):
// the expense's date is typed day first, as the interface's language writes it, and the
// list shows the day typed; a day that does not exist is said under the field and
// nothing reaches the books.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import {
  boton,
  campo,
  celdas,
  DIALOGO,
  sinDialogo,
  verTexto,
} from "./pagina.mjs";
import { Sesion, esperar } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");

const gastosEnLibros = (sesion) =>
  sesion.ejecutarAsincrono(`
    const listo = arguments[arguments.length - 1];
    window.__ZELTO__.invocar("zelto_consultar", {
      sql: "SELECT descripcion, fecha FROM zelto_gastos ORDER BY creado",
      params: [],
    }).then(listo, (e) => listo({ error: String(e) }));`);

test("en una computadora en inglés la fecha se escribe día primero y un día que no existe no se guarda", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const lugar = mkdtempSync(join(tmpdir(), "zelto-fechas-"));
  const entorno = join(lugar, "entorno");
  writeFileSync(entorno, "LANG=C.UTF-8\nLC_ALL=C.UTF-8\nLC_TIME=C.UTF-8\n");
  const sesion = await Sesion.conEntorno(entorno);
  try {
    await sesion.pedir("POST", "/window/rect", { width: 1240, height: 800 });
    await verTexto(sesion, "Panorama");
    await sesion.pulsarXpath(boton("Gastos y pagos"));
    await verTexto(sesion, "Todavía no registraste gastos");

    await sesion.pulsarXpath(boton("Nuevo gasto"));
    await esperar(() => sesion.buscarXpath(campo("Ya lo pagué", DIALOGO)), {
      que: "el formulario del gasto",
    });
    // A plain text field, not the web view's own date control.
    assert.equal(
      await sesion.ejecutar(
        "return document.querySelectorAll('input[type=date], input[type=month]').length",
      ),
      0,
    );
    await sesion.escribirXpath(campo("Descripción", DIALOGO), "Papel de marzo");
    await sesion.escribirXpath(campo("Monto", DIALOGO), "10000");
    await sesion.pulsarXpath(campo("Ya lo pagué", DIALOGO));
    await sesion.escribirXpath(campo("Fecha", DIALOGO), "31/03/2026", {
      limpiar: true,
    });
    await verTexto(sesion, "31 mar 2026");
    await sesion.pulsarXpath(boton("Registrar gasto", DIALOGO));
    await sinDialogo(sesion);
    const [fecha, , descripcion] = await celdas(sesion, "Papel de marzo");
    assert.deepEqual([fecha, descripcion], ["31 mar 2026", "Papel de marzo"]);

    // 31 February: said under the field, the button waits, and nothing is written.
    await sesion.pulsarXpath(boton("Nuevo gasto"));
    await esperar(() => sesion.buscarXpath(campo("Ya lo pagué", DIALOGO)), {
      que: "el formulario del gasto",
    });
    await sesion.escribirXpath(
      campo("Descripción", DIALOGO),
      "Papel de febrero",
    );
    await sesion.escribirXpath(campo("Monto", DIALOGO), "5000");
    await sesion.pulsarXpath(campo("Ya lo pagué", DIALOGO));
    await sesion.escribirXpath(campo("Fecha", DIALOGO), "31/02/2026", {
      limpiar: true,
    });
    await verTexto(sesion, "Esa fecha no existe. Escribila como día/mes/año.");
    const registrar = await sesion.buscarXpath(
      boton("Registrar gasto", DIALOGO),
    );
    assert.equal(
      await sesion.pedir("GET", `/element/${registrar}/enabled`),
      false,
    );
    await sesion.pulsarXpath(boton("Cancelar", DIALOGO)).catch(() => {});
    assert.deepEqual(await gastosEnLibros(sesion), [
      { descripcion: "Papel de marzo", fecha: "2026-03-31" },
    ]);
  } finally {
    await sesion.cerrar().catch(() => {});
    rmSync(lugar, { recursive: true, force: true });
  }
});
