// What a person types, read one way, in the real program at the default window
// (1240 × 800), in Spanish and in English: an invoice line's quantity with a thousands
// mark ("2.500", "2,500") says how it reads it and multiplies as the thousands it is; a
// bank file with a blank line and a credit cell with a stray letter is reviewed with each
// line named by its number in the file, its days in the app's date format, and the
// garbled line left out; a manual entry's line with an amount and no account counts in
// the totals and says to choose the account, and neither button saves it. Each picture
// is saved under build/pantallas-tecleo/ for a person to look at.
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { elegirEnDialogo } from "./dialogoNativo.mjs";
import {
  agregarCuenta,
  boton,
  DIALOGO,
  elegirPestana,
  llano,
  literal,
  ponerIdioma,
  ponerVentana,
  sinDialogo,
  verTexto,
} from "./pagina.mjs";
import { Sesion, esperar } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");
const raiz = join(dirname(fileURLToPath(import.meta.url)), "..");
const capturas = join(raiz, "build", "pantallas-tecleo");

const TEXTOS = {
  es: {
    ventas: "Ventas y cobros",
    facturas: "Facturas",
    nueva: "Nueva factura",
    cantidad: ["Cant.", "2.500", "Se lee 2 500"],
    precio: ["Precio", "1.250,00"],
    total: "Total: ₡3 531 250,00",
    cancelar: "Cancelar",
    descartar: "Descartar",
    bancos: "Bancos y movimientos",
    conciliacion: "Conciliación",
    subir: "Subir estado de cuenta",
    ilegibles: ["1 fila no se pudo leer", "fila 4: monto vacío o no válido"],
    dias: ["02 nov 2026", "05 nov 2026"],
    montos: ["-15 000,50", "345 631,31"],
    contabilidad: "Contabilidad",
    nuevoAsiento: "Nuevo asiento",
    cuenta: "Cuenta",
    debe: "Debe",
    haber: "Haber",
    monto: "10.000,00",
    pie: ["₡10 000,00", "₡10 000,00"],
    sinCuenta: "Elegí la cuenta.",
    borrador: "Guardar borrador",
    mayorizar: "Mayorizar",
  },
  en: {
    ventas: "Sales and collections",
    facturas: "Invoices",
    nueva: "New invoice",
    cantidad: ["Qty.", "2,500", "Read as 2 500"],
    precio: ["Price", "1,250.00"],
    total: "Total: CRC 3,531,250.00",
    cancelar: "Cancel",
    descartar: "Discard",
    bancos: "Banks and transactions",
    conciliacion: "Reconciliation",
    subir: "Upload statement",
    ilegibles: ["1 row could not be read", "row 4: empty or invalid amount"],
    dias: ["Nov 02, 2026", "Nov 05, 2026"],
    montos: ["-15,000.50", "345,631.31"],
    contabilidad: "Accounting",
    nuevoAsiento: "New entry",
    cuenta: "Account",
    debe: "Debit",
    haber: "Credit",
    monto: "10,000.00",
    pie: ["CRC 10,000.00", "CRC 10,000.00"],
    sinCuenta: "Choose the account.",
    borrador: "Save draft",
    mayorizar: "Post",
  },
};

// A field by its caption or, in a table of lines, by its label.
const campoDeLinea = (rotulo, dentro = "") =>
  `(${dentro}//label[span[@class='rotulo' and normalize-space(.)=${literal(rotulo)}]]//*[self::input or self::select or self::textarea] | ${dentro}//*[(self::input or self::select) and @aria-label=${literal(rotulo)}])[1]`;
// The dialog's table row `n` (from 1).
const renglon = (n) => `(${DIALOGO}//tbody/tr)[${n}]`;

// The help and error lines under the field found by `xpath`, as the person reads them.
const bajoElCampo = (sesion, xpath) =>
  sesion.ejecutar(
    `const el = document.evaluate(arguments[0], document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null)
       .singleNodeValue;
     const c = el && el.closest(".campo");
     if (!c) return null;
     const texto = (s) => c.querySelector(s)?.textContent.replace(/\\s+/g, " ").trim() ?? null;
     return { ayuda: texto(".ayuda"), error: texto(".error-campo") };`,
    xpath,
  );

const deshabilitado = (sesion, xpath) =>
  sesion.ejecutar(
    `return document.evaluate(arguments[0], document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null)
       .singleNodeValue?.disabled ?? null;`,
    xpath,
  );

// "Cancelar", and "Descartar" when the dialog asks whether to drop what was typed.
async function cerrarDialogo(sesion, x) {
  await sesion.pulsarXpath(boton(x.cancelar, `${DIALOGO}//footer`));
  await esperar(
    async () =>
      (await sesion.ejecutar(
        `const b = document.evaluate(arguments[0], document, null, 9, null).singleNodeValue;
         if (b) b.click();
         return document.querySelector('[role=dialog]') === null;`,
        boton(x.descartar),
      )) === true,
    { que: "que se cierre el diálogo" },
  );
}

// A statement as a person keeps it: a blank line after the header and two more before
// the last line, and a credit cell with a stray letter on line 4.
function estadoDeCuenta(carpeta) {
  const archivo = join(carpeta, "noviembre.csv");
  writeFileSync(
    archivo,
    Buffer.from(
      [
        "Fecha;Detalle;Débito;Crédito",
        "",
        "02/11/2026;Pago de luz;15.000,50;",
        "03/11/2026;Depósito;;1.234,5x",
        "",
        "",
        "05/11/2026;Depósito SINPE;;345.631,31",
        "",
      ].join("\r\n"),
      "latin1",
    ),
  );
  return archivo;
}

test("lo que se teclea se lee de una sola manera: cantidad con miles, archivo del banco con una celda rota y asiento sin cuenta, en español y en inglés", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  rmSync(capturas, { recursive: true, force: true });
  mkdirSync(capturas, { recursive: true });
  const carpeta = mkdtempSync(join(tmpdir(), "zelto-tecleo-"));
  const archivo = estadoDeCuenta(carpeta);
  const sesion = await Sesion.abrir();
  try {
    await verTexto(sesion, "Panorama");
    await sesion.pulsarXpath(boton("Bancos y movimientos"));
    await elegirPestana(sesion, "Cuentas");
    await agregarCuenta(sesion, { Nombre: "Banco Nacional" });

    await ponerVentana(sesion, 1240, 800);
    for (const idioma of ["es", "en"]) {
      await ponerIdioma(sesion, idioma);
      const x = TEXTOS[idioma];
      const foto = async (pantalla) =>
        writeFileSync(join(capturas, `1240x800-${idioma}-${pantalla}.png`), await sesion.captura());

      // The quantity with a thousands mark is the thousands the note says it read, and
      // the total is the line's price times them, with its tax.
      await sesion.pulsarXpath(boton(x.ventas));
      await elegirPestana(sesion, x.facturas);
      await sesion.pulsarXpath(boton(x.nueva));
      const [rotuloCantidad, cantidad, lectura] = x.cantidad;
      const campoCantidad = campoDeLinea(rotuloCantidad, DIALOGO);
      await esperar(() => sesion.buscarXpath(campoCantidad), { que: "el editor de la factura" });
      await sesion.escribirXpath(campoCantidad, cantidad, { limpiar: true });
      const [rotuloPrecio, precio] = x.precio;
      await sesion.escribirXpath(campoDeLinea(rotuloPrecio, DIALOGO), precio, { limpiar: true });
      await verTexto(sesion, x.total);
      const bajo = await bajoElCampo(sesion, campoCantidad);
      assert.equal(bajo?.ayuda, lectura, `la nota de la cantidad ${cantidad}`);
      assert.equal(bajo?.error, null);
      await foto("cantidad");
      await cerrarDialogo(sesion, x);

      // The statement: the garbled line is named by its number in the file and left out;
      // the others carry their own numbers and the app's days.
      await sesion.pulsarXpath(boton(x.bancos));
      await elegirPestana(sesion, x.conciliacion);
      await sesion.pulsarXpath(boton(x.subir));
      await elegirEnDialogo(archivo);
      await esperar(() => sesion.buscarXpath(DIALOGO), { que: "la revisión" });
      for (const texto of x.ilegibles) await verTexto(sesion, texto);
      const filas = await esperar(
        async () => {
          const f = await sesion.ejecutar(
            `return Array.from(document.querySelectorAll("[role=dialog] tbody tr"), (tr) =>
               Array.from(tr.cells, (c) => c.textContent.replace(/\\s+/g, " ").trim()).slice(0, 4));`,
          );
          return f.length === 2 && f;
        },
        { que: "las dos líneas leídas" },
      );
      assert.deepEqual(filas, [
        ["3", x.dias[0], "Pago de luz", x.montos[0]],
        ["7", x.dias[1], "Depósito SINPE", x.montos[1]],
      ]);
      await foto("revision");
      await cerrarDialogo(sesion, x);

      // A manual entry's line with an amount and no account.
      await sesion.pulsarXpath(boton(x.contabilidad));
      await sesion.pulsarXpath(boton(x.nuevoAsiento));
      const cuentaUno = campoDeLinea(x.cuenta, renglon(1));
      await esperar(
        async () =>
          (await sesion.ejecutar(
            `return document.evaluate(arguments[0], document, null, 9, null).singleNodeValue?.options.length ?? 0;`,
            cuentaUno,
          )) > 10,
        { que: "las cuentas del asiento" },
      );
      await sesion.pulsarXpath(`${cuentaUno}/option[starts-with(normalize-space(.), '5.2.03 ')]`);
      await sesion.escribirXpath(campoDeLinea(x.debe, renglon(1)), x.monto);
      const cuentaDos = campoDeLinea(x.cuenta, renglon(2));
      await sesion.escribirXpath(campoDeLinea(x.haber, renglon(2)), x.monto);
      await esperar(async () => (await bajoElCampo(sesion, cuentaDos))?.error === x.sinCuenta, {
        que: `«${x.sinCuenta}» bajo la cuenta`,
      });
      assert.equal((await bajoElCampo(sesion, cuentaUno))?.error, null);
      const pie = llano(await sesion.textoXpath(`${DIALOGO}//tfoot`));
      for (const total of x.pie) assert.ok(pie.includes(total), `${pie} sin ${total}`);
      assert.equal(await deshabilitado(sesion, boton(x.borrador, `${DIALOGO}//footer`)), true);
      assert.equal(await deshabilitado(sesion, boton(x.mayorizar, `${DIALOGO}//footer`)), true);
      await foto("asiento");
      await cerrarDialogo(sesion, x);
      await sinDialogo(sesion);
    }
  } catch (falla) {
    writeFileSync(join(capturas, "fallo.png"), await sesion.captura());
    throw falla;
  } finally {
    await ponerIdioma(sesion, "es").catch(() => {});
    await sesion.cerrar();
    rmSync(carpeta, { recursive: true, force: true });
  }
});
