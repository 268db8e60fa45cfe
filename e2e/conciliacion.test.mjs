// A bank statement with the real program: an account with an outgo recorded by hand,
// the bank's file (Latin-1, title lines above the header, debit and credit columns)
// picked in the native dialog, reviewed and stored; one line reconciled with the outgo
// and a movement created for the other; both lines then show as reconciled. Then one
// deposit that paid two invoices, reconciled with both collections at once and let go
// again, in Spanish and in English, with no toast over a button. Then a file far too
// wide for a statement, refused at once, and one as large as a statement may be, whose
// review is drawn and closed without a wait.
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { elegirEnDialogo } from "./dialogoNativo.mjs";
import {
  literal,
  boton,
  campo,
  opcion,
  pestana,
  DIALOGO,
  verTexto,
  verTostada,
  sinDialogo,
  agregarCuenta,
  elegirPestana,
  ponerVentana,
  ponerIdioma,
} from "./pagina.mjs";
import { Sesion, escribirRegistros, esperar, fechaLocal } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");
const capturas = join(dirname(fileURLToPath(import.meta.url)), "..", "build", "capturas-conciliacion");

// The card of the statement line whose texts include this one.
const tarjeta = (texto) => `//div[contains(concat(' ', @class, ' '), ' linea-banco ')][contains(., ${literal(texto)})]`;

// A local date some days before today, as the bank writes it (day first).
function diaDelBanco(diasAtras) {
  const d = new Date();
  d.setDate(d.getDate() - diasAtras);
  return [d.getDate(), d.getMonth() + 1, d.getFullYear()].map((n) => String(n).padStart(2, "0")).join("/");
}

test("un estado de cuenta subido, revisado, guardado y conciliado", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const carpeta = mkdtempSync(join(tmpdir(), "zelto-estado-"));
  const archivo = join(carpeta, "estado-marzo.csv");
  writeFileSync(
    archivo,
    Buffer.from(
      [
        "BANCO NACIONAL DE COSTA RICA",
        "Estado de cuenta 200-01-000-123456-7",
        "Fecha;Descripción;Débitos;Créditos;Referencia",
        `${diaDelBanco(1)};PAGO ALQUILER LOCAL;12.500,00;;TRF-1001`,
        `${diaDelBanco(2)};COMISIÓN SINPE;150,00;;`,
        "",
      ].join("\r\n"),
      "latin1",
    ),
  );
  const sesion = await Sesion.abrir();
  try {
    await verTexto(sesion, "Panorama");
    await sesion.pulsarXpath(boton("Bancos y movimientos"));
    await esperar(() => sesion.buscarXpath(pestana("Cuentas")), { que: "la pestaña Cuentas" });
    // The section opens on the reconciliation, which first asks for an account.
    await verTexto(sesion, "Primero agregá tu cuenta de banco en la pestaña Cuentas.");

    await sesion.pulsarXpath(pestana("Cuentas"));
    await agregarCuenta(sesion, { Nombre: "Banco Nacional", "Saldo de hoy": "150000" });

    await sesion.pulsarXpath(pestana("Movimientos"));
    await sesion.pulsarXpath(boton("Nuevo movimiento"));
    await esperar(() => sesion.buscarXpath(campo("Monto", DIALOGO)), { que: "el diálogo del movimiento" });
    await sesion.pulsarXpath(opcion("Categoría", "Alquiler", DIALOGO));
    await sesion.escribirXpath(campo("Monto", DIALOGO), "12500");
    await sesion.escribirXpath(campo("Descripción", DIALOGO), "Alquiler de marzo");
    await sesion.pulsarXpath(boton("Guardar", DIALOGO));
    await sinDialogo(sesion);

    await sesion.pulsarXpath(pestana("Conciliación"));
    await verTexto(sesion, "Nada por conciliar");
    await sesion.pulsarXpath(boton("Subir estado de cuenta"));
    await elegirEnDialogo(archivo);
    await esperar(() => sesion.buscarXpath(DIALOGO), { que: "la revisión" });
    await verTexto(sesion, "Revisar estado-marzo.csv");
    const filas = await sesion.ejecutar(
      `return Array.from(document.querySelectorAll("[role=dialog] tbody tr"), (tr) =>
         Array.from(tr.cells, (c) => c.textContent.trim()).slice(0, 4));`,
    );
    assert.equal(filas.length, 2);
    assert.deepEqual(
      // The amounts as the figures write them, their no-break blank read as a plain one.
      filas.map(([fila, , descripcion, monto]) => [fila, descripcion, monto.replace(/\s/g, " ")]),
      [
        ["4", "PAGO ALQUILER LOCAL", "-12 500,00"],
        ["5", "COMISIÓN SINPE", "-150,00"],
      ],
    );
    await sesion.pulsarXpath(boton("Guardar las líneas", DIALOGO));
    await sinDialogo(sesion);
    await verTexto(sesion, "Listo: se guardaron 2 líneas.");

    // The outgo recorded by hand is the suggested match of its line.
    await sesion.pulsarXpath(boton("Buscar coincidencia", tarjeta("PAGO ALQUILER LOCAL")));
    await esperar(() => sesion.buscarXpath(`${tarjeta("PAGO ALQUILER LOCAL")}//*[normalize-space(.)='Sugerida']`), {
      que: "el candidato sugerido",
    });
    await verTexto(sesion, "Alquiler de marzo");
    await sesion.pulsarXpath(boton("Es este", tarjeta("PAGO ALQUILER LOCAL")));
    await verTexto(sesion, "Listo: quedó conciliada.");
    await esperar(
      async () => (await sesion.ejecutar("return document.querySelectorAll('.linea-banco').length")) === 1,
      { que: "que quede una línea pendiente" },
    );

    // The bank's fee is in no record yet: it becomes a movement of its category.
    await sesion.pulsarXpath(boton("Buscar coincidencia", tarjeta("COMISIÓN SINPE")));
    await verTexto(sesion, "No encontramos un movimiento, factura o gasto con este monto exacto.");
    await sesion.pulsarXpath(
      opcion("¿No está? Crealo con la categoría:", "Comisiones bancarias", tarjeta("COMISIÓN SINPE")),
    );
    await sesion.pulsarXpath(boton("Crear y conciliar", tarjeta("COMISIÓN SINPE")));
    await verTexto(sesion, "Nada por conciliar");

    await sesion.pulsarXpath(opcion("Estado", "Conciliada"));
    const conciliadas = await esperar(
      async () => {
        const textos = await sesion.ejecutar(
          "return Array.from(document.querySelectorAll('.linea-banco'), (t) => t.textContent.replace(/\\s+/g, ' '));",
        );
        return textos.length === 2 && textos;
      },
      { que: "las dos líneas conciliadas" },
    );
    for (const texto of conciliadas) assert.match(texto, /Conciliada.*Corregir/);
    assert.ok(conciliadas.some((t) => t.includes("−₡12 500,00") && t.includes("PAGO ALQUILER LOCAL · TRF-1001")));
    assert.ok(conciliadas.some((t) => t.includes("−₡150,00") && t.includes("COMISIÓN SINPE")));

    // What the screens showed is what the books hold: each line with its own movement,
    // that movement marked, the fee's movement new with its category.
    const libros = await sesion.ejecutarAsincrono(`
      const listo = arguments[arguments.length - 1];
      window.__ZELTO__.invocar("zelto_consultar", {
        sql: "SELECT l.descripcion, l.estado, m.descripcion AS movimiento, m.categoria_id, m.conciliado, m.monto_c " +
          "FROM zelto_lineas_banco l JOIN zelto_movimientos m ON m.id = l.movimiento_id ORDER BY l.monto_c",
        params: [],
      }).then(listo, (e) => listo({ error: String(e) }));`);
    assert.deepEqual(libros, [
      {
        descripcion: "PAGO ALQUILER LOCAL",
        estado: "conciliada",
        movimiento: "Alquiler de marzo",
        categoria_id: "cat-alquiler",
        conciliado: 1,
        monto_c: 1_250_000,
      },
      {
        descripcion: "COMISIÓN SINPE",
        estado: "conciliada",
        movimiento: "COMISIÓN SINPE",
        categoria_id: "cat-comisiones",
        conciliado: 1,
        monto_c: 15_000,
      },
    ]);
  } finally {
    await sesion.cerrar();
    rmSync(carpeta, { recursive: true, force: true });
  }
});

const EN_GRUPO = {
  es: {
    bancos: "Bancos y movimientos",
    conciliacion: "Conciliación",
    buscar: "Buscar coincidencia",
    juntos: "Cobros juntos",
    sonEstos: "Son estos",
    conciliada: "Listo: quedó conciliada.",
    estado: "Estado",
    conciliadas: "Conciliada",
    pendientes: "Pendiente",
    corregir: "Corregir",
    guardado: "Listo, quedó guardado.",
  },
  en: {
    bancos: "Banks and transactions",
    conciliacion: "Reconciliation",
    buscar: "Find a match",
    juntos: "Collections together",
    sonEstos: "These are the ones",
    conciliada: "Done: it is reconciled.",
    estado: "Status",
    conciliadas: "Reconciled",
    pendientes: "Pending",
    corregir: "Correct",
    guardado: "Done, it has been saved.",
  },
};

// The deposit's line, its movements, and every movement the books hold marked.
const CONCILIACION_DEL_DEPOSITO = `
  const listo = arguments[arguments.length - 1];
  const leer = (sql) => window.__ZELTO__.invocar("zelto_consultar", { sql, params: [] });
  Promise.all([
    leer("SELECT estado, movimiento_id FROM zelto_lineas_banco WHERE referencia = 'TR-88'"),
    leer("SELECT g.movimiento_id FROM zelto_lineas_banco_movimientos g JOIN zelto_lineas_banco l ON l.id = g.linea_id WHERE l.referencia = 'TR-88'"),
    leer("SELECT id, monto_c, conciliado FROM zelto_movimientos WHERE origen = 'cobro' ORDER BY monto_c"),
  ]).then(([[linea], grupo, cobros]) => listo({ linea, grupo: grupo.map((g) => g.movimiento_id), cobros }), (e) => listo({ error: String(e) }));`;

test("un depósito que pagó dos facturas se concilia con sus dos cobros a la vez y se corrige, sin tostadas encima de un botón", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  rmSync(capturas, { recursive: true, force: true });
  mkdirSync(capturas, { recursive: true });
  const carpeta = mkdtempSync(join(tmpdir(), "zelto-estado-"));
  const archivo = join(carpeta, "estado-bcr.csv");
  // The deposit of the two invoices, today, and ten outgoes no record matches: their
  // cards fill the column down to the window's foot.
  const otras = Array.from(
    { length: 10 },
    (_, i) => `${diaDelBanco(i + 1)};PAGO SERVICIO ${i + 1};${1_000 + i * 137},45;;SRV-${i + 1}`,
  );
  writeFileSync(
    archivo,
    [
      "Fecha;Descripción;Débitos;Créditos;Referencia",
      `${diaDelBanco(0)};TRANSFERENCIA FERRETERIA EL TORNILLO FELIZ;;345.631,31;TR-88`,
      ...otras,
      "",
    ].join("\n"),
  );
  const ayer = new Date();
  ayer.setDate(ayer.getDate() - 1);
  const sesion = await Sesion.abrir();
  try {
    await esperar(async () => (await sesion.ejecutar("return !!document.querySelector('.marco')")) === true, {
      que: "el marco",
    });
    escribirRegistros(sesion, { fecha: fechaLocal(ayer), lote: "conciliacion" });
    await ponerVentana(sesion, 1240, 800);
    await sesion.pulsarXpath(boton(EN_GRUPO.es.bancos));
    await elegirPestana(sesion, EN_GRUPO.es.conciliacion);
    await sesion.pulsarXpath(boton("Subir estado de cuenta"));
    await elegirEnDialogo(archivo);
    await esperar(() => sesion.buscarXpath(DIALOGO), { que: "la revisión" });
    await sesion.pulsarXpath(boton("Guardar las líneas", DIALOGO));
    await sinDialogo(sesion);
    await verTostada(sesion, "Listo: se guardaron 11 líneas.");

    const antes = await sesion.ejecutarAsincrono(CONCILIACION_DEL_DEPOSITO);
    assert.deepEqual(antes.linea, { estado: "pendiente", movimiento_id: null });
    assert.deepEqual(antes.grupo, []);
    assert.deepEqual(
      antes.cobros.map((c) => [c.monto_c, c.conciliado]),
      [
        [14_563_131, 0],
        [20_000_000, 0],
      ],
    );
    const deposito = tarjeta("TRANSFERENCIA FERRETERIA EL TORNILLO FELIZ");
    for (const idioma of ["es", "en"]) {
      const x = EN_GRUPO[idioma];
      await ponerIdioma(sesion, idioma);
      await esperar(() => sesion.buscarXpath(boton(x.buscar, deposito)), { que: "la tarjeta del depósito" });
      await sesion.pulsarXpath(boton(x.buscar, deposito));
      await esperar(() => sesion.buscarXpath(`${deposito}//*[normalize-space(.)=${literal(x.juntos)}]`), {
        que: "los cobros juntos",
      });
      writeFileSync(join(capturas, `${idioma}-candidatos.png`), await sesion.captura());
      await sesion.pulsarXpath(boton(x.sonEstos, deposito));
      await verTostada(sesion, x.conciliada);
      writeFileSync(join(capturas, `${idioma}-conciliada.png`), await sesion.captura());

      // One line, both collections' movements marked: the first named by the line, the
      // other by its group.
      const hecho = await sesion.ejecutarAsincrono(CONCILIACION_DEL_DEPOSITO);
      assert.equal(hecho.linea.estado, "conciliada");
      assert.deepEqual([hecho.linea.movimiento_id, ...hecho.grupo].sort(), hecho.cobros.map((c) => c.id).sort());
      assert.deepEqual(
        hecho.cobros.map((c) => c.conciliado),
        [1, 1],
      );

      await sesion.pulsarXpath(opcion(x.estado, x.conciliadas));
      await esperar(() => sesion.buscarXpath(boton(x.corregir, deposito)), { que: "el depósito conciliado" });
      await sesion.pulsarXpath(boton(x.corregir, deposito));
      await verTostada(sesion, x.guardado);
      writeFileSync(join(capturas, `${idioma}-corregida.png`), await sesion.captura());

      const deshecho = await sesion.ejecutarAsincrono(CONCILIACION_DEL_DEPOSITO);
      assert.deepEqual(deshecho, antes);
      await sesion.pulsarXpath(opcion(x.estado, x.pendientes));
    }
  } finally {
    await ponerIdioma(sesion, "es").catch(() => {});
    await sesion.cerrar();
    rmSync(carpeta, { recursive: true, force: true });
  }
});

// Answers once the page has painted what it was drawing and has run everything queued.
const DESPUES_DE_PINTAR =
  "const listo = arguments[arguments.length - 1]; requestAnimationFrame(() => setTimeout(() => listo(true), 0));";

test("un archivo fuera de medida se rechaza al momento; uno en el límite se revisa sin esperas", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const carpeta = mkdtempSync(join(tmpdir(), "zelto-estado-"));
  const ancho = join(carpeta, "ancho.csv");
  const columnas = Array.from({ length: 4_998 }, (_, i) => `Columna ${i + 3}`);
  writeFileSync(ancho, `Fecha;Monto;${columnas.join(";")}\n${diaDelBanco(1)};1,00\n`);
  // As large as a statement may be: 200 columns whose names fill the text up to its limit
  // of 2,097,152 characters beside 500 lines with descriptions of 300 characters.
  const limite = join(carpeta, "limite.csv");
  const lineas = Array.from({ length: 500 }, (_, i) => `${diaDelBanco(1)};-${i + 1},00;${"d".repeat(296)}${1000 + i}`);
  const cuerpo = lineas.join("\n").length + 2;
  const largoNombre = Math.floor((2_097_152 - cuerpo - 20) / 197) - 1;
  const nombres = Array.from({ length: 197 }, (_, i) => `${i}`.padEnd(largoNombre, "n"));
  const encabezado = ["Fecha", "Monto", "Detalle", ...nombres].join(";");
  writeFileSync(limite, `${encabezado}\n${lineas.join("\n")}\n`);
  assert.ok(`${encabezado}\n${lineas.join("\n")}\n`.length <= 2_097_152);

  const sesion = await Sesion.abrir();
  try {
    await verTexto(sesion, "Panorama");
    await sesion.pulsarXpath(boton("Bancos y movimientos"));
    await esperar(() => sesion.buscarXpath(pestana("Cuentas")), { que: "la pestaña Cuentas" });
    await sesion.pulsarXpath(pestana("Cuentas"));
    await agregarCuenta(sesion, { Nombre: "Banco Nacional" });
    await sesion.pulsarXpath(pestana("Conciliación"));
    await verTexto(sesion, "Nada por conciliar");

    await sesion.pulsarXpath(boton("Subir estado de cuenta"));
    await elegirEnDialogo(ancho);
    let inicio = Date.now();
    await verTexto(sesion, "Ese archivo tiene demasiadas columnas para ser un estado de cuenta.");
    const rechazo = Date.now() - inicio;
    assert.equal(await sesion.ejecutar("return document.querySelector('[role=dialog]') === null"), true);

    await sesion.pulsarXpath(boton("Subir estado de cuenta"));
    await elegirEnDialogo(limite);
    inicio = Date.now();
    // The review's list holds the 500 lines and draws those near the view.
    await esperar(
      () =>
        sesion.ejecutar(`const t = document.querySelector("[role=dialog] table");
          return !!t && t.getAttribute("aria-rowcount") === "501" && t.querySelectorAll("tbody tr:not([data-relleno])").length > 0;`),
      { que: "la revisión con sus 500 líneas" },
    );
    // Drawn once the page has painted it and is free to answer again.
    await sesion.ejecutarAsincrono(DESPUES_DE_PINTAR);
    const dibujo = Date.now() - inicio;
    const opciones = await sesion.ejecutar(
      "return Array.from(document.querySelectorAll('[role=dialog] select'), (s) => s.options.length)",
    );
    assert.deepEqual(opciones, [201, 201, 201, 201, 201, 201]);
    // Scrolled to its end, the review shows the statement's last line.
    await esperar(
      () =>
        sesion.ejecutar(`const t = document.querySelector("[role=dialog] table");
          let p = t.parentElement;
          while (p && !(p.scrollHeight > p.clientHeight + 1 && /auto|scroll/.test(getComputedStyle(p).overflowY))) p = p.parentElement;
          if (p) p.scrollTop = p.scrollHeight;
          return [...t.querySelectorAll("tbody td")].some((td) => td.textContent.endsWith("d1499"));`),
      { que: "la última línea de la revisión" },
    );
    inicio = Date.now();
    await sesion.ejecutarAsincrono(`
      Array.from(document.querySelectorAll("[role=dialog] button")).find((b) => b.textContent.trim() === "Cancelar").click();
      ${DESPUES_DE_PINTAR}`);
    const cierre = Date.now() - inicio;
    assert.equal(await sesion.ejecutar("return document.querySelector('[role=dialog]') === null"), true);

    // Stored, the 500 lines are cards of which those near the view are drawn; scrolled to
    // the end, the column shows its last card, with no stand-in below it.
    await sesion.pulsarXpath(boton("Subir estado de cuenta"));
    await elegirEnDialogo(limite);
    await sesion.pulsarXpath(boton("Guardar las líneas", DIALOGO));
    await verTexto(sesion, "Listo: se guardaron 500 líneas.");
    const arriba = await esperar(
      async () => {
        const n = await sesion.ejecutar("return document.querySelectorAll('.linea-banco').length");
        return n > 0 && n < 500 ? n : null;
      },
      { que: "las tarjetas cerca de la vista" },
    );
    await esperar(
      () =>
        sesion.ejecutar(`const c = document.querySelector(".contenido");
          c.scrollTop = c.scrollHeight;
          const col = document.querySelector(".lineas-banco");
          return !col.lastElementChild.hasAttribute("data-relleno") && document.querySelectorAll(".linea-banco").length < 500;`),
      { que: "la última tarjeta" },
    );
    console.log(`${arriba} de 500 tarjetas dibujadas arriba`);
    console.log(`rechazo ${rechazo} ms, revisión dibujada ${dibujo} ms, cerrada ${cierre} ms`);
    // Generous for a slow machine: each comes well within a second.
    for (const ms of [rechazo, dibujo, cierre]) assert.ok(ms < 5_000, `${ms} ms`);
  } finally {
    await sesion.cerrar();
    rmSync(carpeta, { recursive: true, force: true });
  }
});
