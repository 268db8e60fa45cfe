// Expenses with the real program: one paid from a bank account with its PDF receipt
// and a photo attached through the native file dialog (answered by the file-chooser
// portal's stand-in) and shown in the viewer, the account's balance lower by its total;
// then a pending one, owed under "Cuentas por pagar" until it is paid.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import { abrirPortal } from "./portal.mjs";
import { boton, campo, opcion, pestana, fila, llano, verTexto, celdas, accionDeFila } from "./pagina.mjs";
import { Sesion, esperar } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");

// The dialog on top: one opened from another comes after it in the document.
const DIALOGO = "(//div[@role='dialog'])[last()]";

const dialogos = (sesion) => sesion.ejecutar("return document.querySelectorAll('[role=dialog]').length");
const hastaDialogos = (sesion, n) =>
  esperar(async () => (await dialogos(sesion)) === n, { que: `${n} diálogos abiertos` });

// A one-page PDF that writes one line of text, its cross-reference table worked out.
function pdfConTexto(texto) {
  const flujo = `BT /F1 24 Tf 30 100 Td (${texto}) Tj ET`;
  const objetos = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
    `<< /Length ${flujo.length} >>\nstream\n${flujo}\nendstream`,
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  ];
  let pdf = "%PDF-1.4\n";
  const inicios = objetos.map((o, i) => {
    const inicio = pdf.length;
    pdf += `${i + 1} 0 obj\n${o}\nendobj\n`;
    return inicio;
  });
  const xref = pdf.length;
  pdf += `xref\n0 ${objetos.length + 1}\n0000000000 65535 f \n`;
  for (const inicio of inicios) pdf += `${String(inicio).padStart(10, "0")} 00000 n \n`;
  pdf += `trailer\n<< /Size ${objetos.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return Buffer.from(pdf, "latin1");
}

// One red pixel.
const PNG = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

const saldoDelBanco = async (sesion, esperado) => {
  await sesion.pulsarXpath(boton("Bancos y movimientos"));
  await esperar(() => sesion.buscarXpath(pestana("Cuentas")), { que: "la pestaña Cuentas" });
  await sesion.pulsarXpath(pestana("Cuentas"));
  await esperar(async () => (await celdas(sesion, "Banco Nacional"))[4] === esperado, {
    que: `el saldo ${esperado}`,
  });
};

test("un gasto pagado con su PDF, que baja el saldo, y uno pendiente que se debe hasta pagarlo", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const lugar = mkdtempSync(join(tmpdir(), "zelto-recibo-"));
  const recibo = join(lugar, "recibo-luz.pdf");
  writeFileSync(recibo, pdfConTexto("Recibo 4821"));
  const foto = join(lugar, "foto-medidor.png");
  writeFileSync(foto, Buffer.from(PNG, "base64"));
  const portal = await abrirPortal();
  const entorno = join(lugar, "entorno");
  writeFileSync(entorno, portal.entorno);
  const sesion = await Sesion.conEntorno(entorno);
  try {
    await verTexto(sesion, "Panorama");
    await sesion.pulsarXpath(boton("Bancos y movimientos"));
    await esperar(() => sesion.buscarXpath(pestana("Cuentas")), { que: "la pestaña Cuentas" });
    await sesion.pulsarXpath(pestana("Cuentas"));
    await sesion.pulsarXpath(boton("Nueva cuenta"));
    await esperar(() => sesion.buscarXpath(DIALOGO), { que: "el diálogo de la cuenta" });
    await sesion.escribirXpath(campo("Nombre", DIALOGO), "Banco Nacional");
    await sesion.escribirXpath(campo("Saldo de hoy", DIALOGO), "150000", { limpiar: true });
    await sesion.pulsarXpath(boton("Guardar", DIALOGO));
    await hastaDialogos(sesion, 0);

    // Paid at once from the account, at the usual 13 %.
    await sesion.pulsarXpath(boton("Gastos y pagos"));
    await verTexto(sesion, "Todavía no registraste gastos");
    await sesion.pulsarXpath(boton("Nuevo gasto"));
    await esperar(() => sesion.buscarXpath(opcion("Pagado desde", "Banco Nacional", DIALOGO)), {
      que: "el formulario con la cuenta que paga",
    });
    await sesion.escribirXpath(campo("Descripción", DIALOGO), "Luz de marzo");
    await sesion.escribirXpath(campo("Monto", DIALOGO), "10000");
    await verTexto(sesion, "Total: ₡11 300,00");
    await sesion.pulsarXpath(boton("Registrar gasto", DIALOGO));
    await hastaDialogos(sesion, 0);
    const [, proveedor, ...pagado] = await celdas(sesion, "Luz de marzo");
    assert.equal(proveedor, "—");
    assert.deepEqual(pagado.slice(0, 5), ["Luz de marzo", "Otros gastos", "", "Pagado", "₡11 300,00"]);

    // The receipt: chosen in the native dialog, stored encrypted, shown in the viewer.
    await accionDeFila(sesion, "Foto o PDF", "Luz de marzo");
    await verTexto(sesion, "Sin adjuntos");
    portal.responder(recibo);
    await sesion.pulsarXpath(boton("Adjuntar foto o PDF", DIALOGO));
    await verTexto(sesion, "Listo: quedó adjunto.");
    await verTexto(sesion, "recibo-luz.pdf");
    assert.deepEqual([portal.dialogos[0].metodo, portal.dialogos[0].filtros], ["OpenFile", ["PDF o foto"]]);
    await sesion.pulsarXpath(boton("Ver", DIALOGO));
    await hastaDialogos(sesion, 2);
    const marco = await esperar(() => sesion.buscarXpath(`${DIALOGO}//iframe`), { que: "el marco del PDF" });
    assert.match(
      await sesion.ejecutar("return arguments[0].src", { "element-6066-11e4-a52e-4f735466cecf": marco }),
      /^blob:/,
    );
    // Into the frame, and into the web view's own PDF viewer inside it: the page's text
    // is drawn there.
    await sesion.pedir("POST", "/frame", { id: { "element-6066-11e4-a52e-4f735466cecf": marco } });
    const visor = await esperar(() => sesion.buscar("iframe"), { que: "el visor de PDF" });
    await sesion.pedir("POST", "/frame", { id: { "element-6066-11e4-a52e-4f735466cecf": visor } });
    await esperar(
      async () =>
        llano(await sesion.ejecutar("return document.body ? document.body.innerText : ''")).includes("Recibo 4821"),
      { que: "el texto del PDF en el visor" },
    );
    await sesion.pedir("POST", "/frame", { id: null });
    await sesion.pulsarXpath(`(${DIALOGO}//footer//button)[last()]`);
    await hastaDialogos(sesion, 1);
    // A photo shows as an image the web view has decoded.
    portal.responder(foto);
    await sesion.pulsarXpath(boton("Adjuntar foto o PDF", DIALOGO));
    await verTexto(sesion, "foto-medidor.png");
    await sesion.pulsarXpath(boton("Ver", `//div[contains(@class,'tarjeta')][.//strong[.='foto-medidor.png']]`));
    await hastaDialogos(sesion, 2);
    await esperar(
      () =>
        sesion.ejecutar(
          "const i = document.querySelector('[role=dialog] img'); return !!i && i.complete && i.naturalWidth > 0",
        ),
      { que: "la foto en el visor" },
    );
    await sesion.pulsarXpath(`(${DIALOGO}//footer//button)[last()]`);
    await hastaDialogos(sesion, 1);
    await sesion.pulsarXpath(`(${DIALOGO}//footer//button)[1]`);
    await hastaDialogos(sesion, 0);
    await esperar(
      async () =>
        (await sesion.ejecutar(
          `return !!document.evaluate(arguments[0], document, null, 9, null).singleNodeValue`,
          `${fila("Luz de marzo")}//*[name()='svg' and @aria-label='Foto o PDF']`,
        )) === true,
      { que: "el clip del gasto con adjunto" },
    );
    await saldoDelBanco(sesion, "₡138 700,00");

    // Pending: owed in "Cuentas por pagar" until it is paid.
    await sesion.pulsarXpath(boton("Gastos y pagos"));
    await sesion.pulsarXpath(boton("Nuevo gasto"));
    await esperar(() => sesion.buscarXpath(campo("Ya lo pagué", DIALOGO)), { que: "el formulario del gasto" });
    await sesion.escribirXpath(campo("Descripción", DIALOGO), "Alquiler de abril");
    await sesion.escribirXpath(campo("Monto", DIALOGO), "50000");
    await sesion.pulsarXpath(opcion("IVA", "0%", DIALOGO));
    await sesion.pulsarXpath(campo("Ya lo pagué", DIALOGO));
    await esperar(() => sesion.buscarXpath(campo("Vence", DIALOGO)), { que: "el vencimiento" });
    await sesion.pulsarXpath(boton("Registrar gasto", DIALOGO));
    await hastaDialogos(sesion, 0);
    assert.equal((await celdas(sesion, "Alquiler de abril"))[5], "Pendiente");

    await sesion.pulsarXpath(pestana("Cuentas por pagar"));
    const debido = await celdas(sesion, "Alquiler de abril");
    assert.deepEqual([debido[0], debido[3], debido[4]], ["Alquiler de abril", "0", "₡50 000,00"]);
    await sesion.pulsarXpath(pestana("Gastos"));
    await accionDeFila(sesion, "Pagar", "Alquiler de abril");
    await esperar(() => sesion.buscarXpath(campo("Referencia del pago", DIALOGO)), { que: "el diálogo de pago" });
    await sesion.escribirXpath(campo("Referencia del pago", DIALOGO), "TRF-0420");
    await sesion.pulsarXpath(boton("Registrar pago", DIALOGO));
    await hastaDialogos(sesion, 0);
    await esperar(async () => (await celdas(sesion, "Alquiler de abril"))[5] === "Pagado", { que: "el gasto pagado" });
    await sesion.pulsarXpath(pestana("Cuentas por pagar"));
    await verTexto(sesion, "No tenés deudas pendientes");
    await saldoDelBanco(sesion, "₡88 700,00");

    const libros = await sesion.ejecutarAsincrono(`
      const listo = arguments[arguments.length - 1];
      window.__ZELTO__.invocar("zelto_consultar", {
        sql: "SELECT (SELECT group_concat(estado || ':' || total_c, ' ') FROM zelto_gastos) AS gastos, " +
          "(SELECT count(*) FROM zelto_pagos WHERE anulado IS NULL) AS pagos, " +
          "(SELECT group_concat(nombre || ':' || tipo, ' ') FROM zelto_adjuntos) AS adjuntos",
        params: [],
      }).then(listo, (e) => listo({ error: String(e) }));`);
    assert.deepEqual(libros, [
      {
        gastos: "pagado:1130000 pagado:5000000",
        pagos: 2,
        adjuntos: "recibo-luz.pdf:application/pdf foto-medidor.png:image/png",
      },
    ]);
  } finally {
    await sesion.cerrar().catch(() => {});
    await portal.cerrar();
    rmSync(lugar, { recursive: true, force: true });
  }
});
