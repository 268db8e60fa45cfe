// The panorama with the real program: "empresa" chosen on a new database, an invoice
// and an expense of today, then an account with a minimum and an outgo that takes it
// under it through the funds screens; the panorama's figures, circuits and chart follow,
// and the low-balance alert appears.
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";

import { boton, campo, opcion, pestana, DIALOGO, verTexto, sinDialogo, agregarCuenta } from "./pagina.mjs";
import { Sesion, esperar, escribirRegistros } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");


// What the panorama shows: each figure's text, the circuits' phase and states, the
// alerts and the heights of the chart's bars.
const panorama = (sesion) =>
  sesion.ejecutar(`
    const texto = (e) => (e ? e.textContent.replace(/\\s+/g, " ").trim() : null);
    const cifras = {};
    for (const c of document.querySelectorAll(".cifra")) {
      cifras[texto(c.querySelector(".rotulo-cifra"))] = texto(c.querySelector(".valor-cifra"));
    }
    const etapas = {};
    for (const e of document.querySelectorAll(".etapa")) {
      etapas[texto(e.querySelector("strong"))] = texto(e.querySelector(".etiqueta"));
    }
    const cabeza = [...document.querySelectorAll("h2")].find((h) => h.textContent.includes("paso a paso"));
    const grafico = document.querySelector("svg.grafico-barras");
    return {
      cifras,
      etapas,
      fase: texto(cabeza && cabeza.parentElement.querySelector(".apagado")),
      alertas: [...document.querySelectorAll(".lista-alertas li")].map(texto),
      barras: grafico ? [...grafico.querySelectorAll("rect")].map((r) => Number(r.dataset.altura)) : null,
    };`);

test("elegir «empresa», una factura y un gasto, una cuenta bajo su mínimo: cifras, etapas, gráfico y alerta", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const sesion = await Sesion.abrir();
  try {
    await verTexto(sesion, "¿Cómo vas a usar Finanzas?");
    await sesion.pulsarXpath("//button[.//strong[normalize-space(.)='Empresa con equipo']]");
    await verTexto(sesion, "1 de 6 hechos");
    await verTexto(sesion, "Contabilidad");
    const antes = await esperar(async () => {
      const p = await panorama(sesion);
      return p.fase === "Punto de partida" && p;
    }, { que: "las etapas en su punto de partida" });
    assert.equal(antes.cifras["Dinero en tus cuentas"], "₡0,00");
    assert.equal(antes.etapas["Estados financieros"], "Pendiente");
    assert.equal(antes.barras, null);
    assert.deepEqual(antes.alertas, []);

    // An invoice of 100,000.00 + 13 % and an expense of 40,000.00 + 13 % of today, made
    // by the sales and purchases builders over the program's own bridge.
    escribirRegistros(sesion);

    await sesion.pulsarXpath(boton("Bancos y movimientos"));
    await esperar(() => sesion.buscarXpath(pestana("Cuentas")), { que: "la pestaña Cuentas" });
    await sesion.pulsarXpath(pestana("Cuentas"));
    await agregarCuenta(sesion, {
      Nombre: "Banco Nacional",
      "Saldo de hoy": "150000",
      "Avisarme si baja de": "100000",
    });

    await sesion.pulsarXpath(pestana("Movimientos"));
    await sesion.pulsarXpath(boton("Nuevo movimiento"));
    await esperar(() => sesion.buscarXpath(campo("Monto", DIALOGO)), { que: "el diálogo del movimiento" });
    await sesion.pulsarXpath(opcion("Tipo", "Gasto", DIALOGO));
    await sesion.pulsarXpath(opcion("Categoría", "Publicidad y mercadeo", DIALOGO));
    await sesion.escribirXpath(campo("Monto", DIALOGO), "70000");
    await sesion.escribirXpath(campo("Descripción", DIALOGO), "Anuncios del mes");
    await sesion.pulsarXpath(boton("Guardar", DIALOGO));
    await sinDialogo(sesion);
    await verTexto(sesion, "Anuncios del mes");

    await sesion.pulsarXpath(boton("Panorama"));
    const despues = await esperar(async () => {
      const p = await panorama(sesion);
      return p.alertas.length > 0 && p.barras !== null && p.etapas["Estados financieros"] === "En marcha" && p;
    }, { que: "el panorama con los movimientos" });
    assert.deepEqual(despues.cifras, {
      "Te deben": "₡113 000,00",
      Debés: "₡45 200,00",
      "Dinero en tus cuentas": "₡80 000,00",
      "Resultado del mes": "−₡10 000,00",
    });
    await verTexto(sesion, "Ingresos ₡100 000,00 · gastos ₡110 000,00");
    assert.deepEqual(despues.etapas, {
      "Cuentas por cobrar": "En marcha",
      "Cuentas por pagar": "En marcha",
      "Conciliación bancaria": "Pendiente",
      "Estados financieros": "En marcha",
      "Obligaciones tributarias": "Pendiente",
    });
    assert.equal(despues.fase, "En marcha: 3 de 5");
    assert.deepEqual(despues.alertas, ["Banco Nacional está por debajo de su mínimo: ₡80 000,00."]);
    // Six months, a pair of bars each; this month's income is 100,000 of the 110,000 spent.
    assert.equal(despues.barras.length, 12);
    assert.deepEqual(despues.barras.slice(-2), [90.91, 100]);
    assert.ok(despues.barras.slice(0, -2).every((b) => b === 0));
    await verTexto(sesion, "5 de 6 hechos");
  } finally {
    await sesion.cerrar();
  }
});
