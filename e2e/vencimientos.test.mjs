// A back-dated invoice with the real program on a computer whose locale is not Spanish
// (LANG=C.UTF-8): the client is chosen first, the date typed after it, and the due date
// follows the date by the client's credit days, not today; an amount read as thousands
// says so under the price; once issued, the receivables list shows it overdue by the
// right days and in the right ageing bracket.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import {
  accionDeFila,
  boton,
  campo,
  celdas,
  DIALOGO,
  llano,
  opcion,
  pestana,
  sinDialogo,
  verTexto,
} from "./pagina.mjs";
import { Sesion, esperar } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");

// Local calendar days, as the program counts them.
const dia = (desplazamiento) => {
  const d = new Date();
  d.setHours(12, 0, 0, 0);
  d.setDate(d.getDate() + desplazamiento);
  return d;
};
const iso = (d) =>
  `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
const escrita = (d) =>
  `${String(d.getDate()).padStart(2, "0")}/${String(d.getMonth() + 1).padStart(2, "0")}/${d.getFullYear()}`;

const documentosEnLibros = (sesion) =>
  sesion.ejecutarAsincrono(`
    const listo = arguments[arguments.length - 1];
    window.__ZELTO__.invocar("zelto_consultar", {
      sql: "SELECT numero, fecha, vence, total_c FROM zelto_documentos ORDER BY creado",
      params: [],
    }).then(listo, (e) => listo({ error: String(e) }));`);

// The figure tile of one ageing bracket.
const cifra = (sesion, rotulo) =>
  sesion.ejecutar(
    `const tiles = Array.from(document.querySelectorAll(".rotulo-cifra"));
     const t = tiles.find((x) => x.textContent.trim() === arguments[0]);
     return t ? t.parentElement.querySelector(".valor-cifra").textContent : null;`,
    rotulo,
  );

test("una factura con fecha atrás vence a los días del cliente y la antigüedad la muestra vencida", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const lugar = mkdtempSync(join(tmpdir(), "zelto-vencimientos-"));
  const entorno = join(lugar, "entorno");
  writeFileSync(entorno, "LANG=C.UTF-8\nLC_ALL=C.UTF-8\nLC_TIME=C.UTF-8\n");
  // Dated 40 days ago with 15 days of credit: due 25 days ago.
  const fecha = dia(-40);
  const vence = dia(-25);
  const sesion = await Sesion.conEntorno(entorno);
  try {
    await sesion.pedir("POST", "/window/rect", { width: 1240, height: 800 });
    await verTexto(sesion, "Panorama");

    await sesion.pulsarXpath(boton("Clientes"));
    await verTexto(sesion, "Todavía no tenés clientes");
    await sesion.pulsarXpath(boton("Nuevo cliente"));
    await esperar(() => sesion.buscarXpath(DIALOGO), {
      que: "el diálogo del cliente",
    });
    await sesion.escribirXpath(campo("Nombre", DIALOGO), "Quince Días S.A.");
    await sesion.escribirXpath(campo("Días para pagar", DIALOGO), "15", {
      limpiar: true,
    });
    await sesion.pulsarXpath(boton("Guardar", DIALOGO));
    await sinDialogo(sesion);

    await sesion.pulsarXpath(boton("Ventas y cobros"));
    await verTexto(sesion, "Todavía no hiciste facturas");
    await sesion.pulsarXpath(boton("Nueva factura"));
    await esperar(
      () => sesion.buscarXpath(opcion("Cliente", "Quince Días S.A.", DIALOGO)),
      {
        que: "el editor con el cliente",
      },
    );
    await sesion.pulsarXpath(opcion("Cliente", "Quince Días S.A.", DIALOGO));
    await sesion.escribirXpath(campo("Fecha", DIALOGO), escrita(fecha), {
      limpiar: true,
    });
    await esperar(
      async () =>
        (await sesion.ejecutar(
          "return document.evaluate(arguments[0], document, null, 9, null).singleNodeValue?.value",
          campo("Vence", DIALOGO),
        )) === escrita(vence),
      { que: `el vencimiento ${escrita(vence)}` },
    );

    await sesion.escribirXpath(campo("Descripción", DIALOGO), "Asesoría");
    // One mark with three digits after it reads as thousands, and the field says so as
    // the figures write it (grouped or not, as the web view's number tables decide).
    await sesion.escribirXpath(campo("Precio", DIALOGO), "1,500");
    await esperar(async () => /Se lee ₡1 ?500,00/.test(llano(await sesion.texto("body"))), {
      que: "el texto «Se lee ₡1500,00»",
    });
    await sesion.escribirXpath(campo("Precio", DIALOGO), "1.500,00", {
      limpiar: true,
    });
    // The web view's own number tables decide whether four digits are grouped.
    await esperar(
      async () => /Total: ₡1 ?695,00/.test(llano(await sesion.texto("body"))),
      {
        que: "el total de ₡1695,00",
      },
    );
    await sesion.pulsarXpath(boton("Guardar borrador", DIALOGO));
    await sinDialogo(sesion);
    await accionDeFila(sesion, "Emitir", "Quince Días S.A.");
    await esperar(
      async () => (await celdas(sesion, "Quince Días S.A."))[0] === "FAC-00001",
      {
        que: "el número de la factura",
      },
    );
    assert.deepEqual(await documentosEnLibros(sesion), [
      {
        numero: "FAC-00001",
        fecha: iso(fecha),
        vence: iso(vence),
        total_c: 169_500,
      },
    ]);

    await sesion.pulsarXpath(pestana("Cuentas por cobrar"));
    const fila = await celdas(sesion, "FAC-00001");
    assert.equal(fila[1], "Quince Días S.A.");
    assert.equal(fila[3], "25");
    assert.match(llano(await cifra(sesion, "1 a 30 días")), /^₡1 ?695,00$/);
    assert.equal(llano(await cifra(sesion, "Al día")), "₡0,00");
  } finally {
    await sesion.cerrar().catch(() => {});
    rmSync(lugar, { recursive: true, force: true });
  }
});
