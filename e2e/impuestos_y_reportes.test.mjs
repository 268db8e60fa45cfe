// Taxes and reports with the real program: after an invoice of 100,000.00 + 13 % and an
// expense of 40,000.00 + 13 % with credit, dated in the previous month, the VAT tab of
// that month shows 13,000.00 − 5,200.00 = 7,800.00 to pay under a heading that names the
// month; a month typed that does not exist, an emptied field or a whole date clears those
// figures and says why under the field, and the month typed again brings them back; the
// income statement shows a profit of 60,000.00, and its export is written through the
// native save dialog (which the journey answers as a person would, dialogoNativo.mjs)
// with its byte-order mark.
import assert from "node:assert/strict";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import { elegirEnDialogo } from "./dialogoNativo.mjs";
import { literal, boton, llano, pestana, verTexto } from "./pagina.mjs";
import { Sesion, esperar, escribirRegistros, fechaLocal } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");

const campo = (rotulo) =>
  `//label[span[@class='rotulo' and normalize-space(.)=${literal(rotulo)}]]//*[self::input or self::select]`;

// The texts of the cells of every row of the table that holds a cell with this text.
const tablaDe = (sesion, celda) =>
  esperar(
    () =>
      sesion.ejecutar(
        `const td = document.evaluate(arguments[0], document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null)
           .singleNodeValue;
         const tabla = td && td.closest("table");
         return tabla && Array.from(tabla.querySelectorAll("tbody tr, tfoot tr"),
           (tr) => Array.from(tr.cells, (c) => c.textContent.replace(/\\s+/g, " ").trim()));`,
        `//*[self::td or self::th][normalize-space(.)=${literal(celda)}]`,
      ),
    { que: `la tabla de «${celda}»` },
  );

// A date given whole to a date field, year first, which the field reads in any language.
const ponerFecha = (sesion, rotulo, fecha) =>
  sesion.ejecutar(
    `const campo = document.evaluate(arguments[0], document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null)
       .singleNodeValue;
     campo.value = arguments[1];
     campo.dispatchEvent(new Event("input", { bubbles: true }));`,
    campo(rotulo),
    fecha,
  );


test("el IVA del mes y el estado de resultados de una factura y un gasto, y su exportación por el diálogo nativo", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const hoy = new Date();
  const mesPasado = new Date(hoy.getFullYear(), hoy.getMonth() - 1, 1);
  const inicio = fechaLocal(mesPasado);
  const fecha = fechaLocal(new Date(mesPasado.getFullYear(), mesPasado.getMonth(), 10));
  const carpeta = mkdtempSync(join(tmpdir(), "zelto-exportar-"));
  const sesion = await Sesion.abrir();
  try {
    await verTexto(sesion, "Panorama");

    escribirRegistros(sesion, { fecha: fecha });

    await sesion.pulsarXpath(boton("Impuestos"));
    await esperar(() => sesion.buscarXpath(pestana("IVA del mes")), { que: "la pestaña del IVA" });
    await verTexto(sesion, "IVA a pagar");
    assert.deepEqual(await tablaDe(sesion, "IVA a pagar"), [
      ["IVA de tus facturas (débito fiscal)", "₡13 000,00"],
      ["IVA de tus notas de crédito", "− ₡0,00"],
      ["IVA de tus gastos (crédito fiscal)", "− ₡5 200,00"],
      ["Saldo a favor del mes anterior", "− ₡0,00"],
      ["IVA a pagar", "₡7 800,00"],
    ]);
    await verTexto(sesion, "Ventas gravadas: ₡100 000,00 · ventas exentas: ₡0,00");
    const nombreDelMes = new Intl.DateTimeFormat("es-CR", { month: "long", year: "numeric" }).format(mesPasado);
    const titulo = () => sesion.textoXpath("//section[contains(@class,'tarjeta')]/h2");
    assert.equal(llano(await titulo()), `IVA del mes · ${nombreDelMes}`);

    // What the month field refuses, typed as a person types: the figures go, the field
    // says why, the heading names no month.
    const anio = mesPasado.getFullYear();
    const mes = String(mesPasado.getMonth() + 1).padStart(2, "0");
    const errorDelMes = () =>
      sesion.ejecutar(
        `const c = document.evaluate(arguments[0], document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null)
           .singleNodeValue;
         return c?.closest(".campo")?.querySelector(".error-campo")?.textContent ?? null;`,
        campo("Mes"),
      );
    for (const [escrito, dicho] of [
      [`13/${anio}`, "Ese mes no existe. Escribilo como mes/año."],
      [`31/${mes}/${anio}`, `Aquí va solo el mes, sin el día: escribí ${mes}/${anio}.`],
      ["", "Escribí el mes."],
    ]) {
      if (escrito === "") await sesion.escribirEnCampo("Mes", "");
      else await sesion.escribirXpath(campo("Mes"), escrito, { limpiar: true });
      await esperar(async () => (await errorDelMes()) === dicho, { que: `«${dicho}» bajo el mes` });
      const texto = llano(await sesion.texto("body"));
      assert.ok(!texto.includes("IVA a pagar") && !texto.includes("₡7 800,00"), `las cifras quedaron con «${escrito}»`);
      assert.ok(texto.includes("Las cifras vuelven cuando corrijás lo que está marcado arriba."));
      assert.equal(llano(await titulo()), "IVA del mes");
    }
    await sesion.escribirXpath(campo("Mes"), `${mes}/${anio}`, { limpiar: true });
    await verTexto(sesion, "IVA a pagar");
    assert.deepEqual((await tablaDe(sesion, "IVA a pagar")).at(-1), ["IVA a pagar", "₡7 800,00"]);
    assert.equal(await errorDelMes(), null);
    assert.equal(llano(await titulo()), `IVA del mes · ${nombreDelMes}`);

    await sesion.pulsarXpath(boton("Reportes"));
    await esperar(() => sesion.buscarXpath(campo("Desde")), { que: "los filtros de los reportes" });
    await ponerFecha(sesion, "Desde", inicio);
    await ponerFecha(sesion, "Hasta", fechaLocal(hoy));
    await verTexto(sesion, "Ganancia: ₡60 000,00");
    const ingresos = await tablaDe(sesion, "Total de Ingresos");
    assert.equal(ingresos.length, 2);
    assert.match(ingresos[0][0], /^4\.[0-9.]+ · .+/);
    assert.deepEqual(ingresos.at(-1), ["Total de Ingresos", "₡100 000,00"]);
    assert.deepEqual(await tablaDe(sesion, "Total de Gastos"), [
      ["5.2.03 · Alquileres", "₡40 000,00"],
      ["Total de Gastos", "₡40 000,00"],
    ]);

    const ruta = join(carpeta, "resultados.csv");
    await sesion.pulsarXpath(boton("Exportar CSV"));
    await elegirEnDialogo(ruta);
    await verTexto(sesion, "Listo: el archivo quedó guardado.");
    await esperar(() => existsSync(ruta), { que: "el archivo exportado" });
    const bytes = readFileSync(ruta);
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    const filas = bytes.subarray(3).toString("utf8").split("\n");
    assert.equal(filas[0], "Cuenta,Monto");
    assert.match(filas[1], /^4\.[0-9.]+ .+,100000\.00$/);
    assert.deepEqual(filas.slice(2), [
      "Total de ingresos,100000.00",
      "5.2.03 Alquileres,40000.00",
      "Total de gastos,40000.00",
      "Resultado,60000.00",
    ]);
  } finally {
    await sesion.cerrar();
    rmSync(carpeta, { recursive: true, force: true });
  }
});
