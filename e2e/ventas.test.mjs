// A sale with the real program: a client and a product, an invoice drafted and issued,
// collected in two halves into the bank account; then nobody owes anything and the
// account's balance rose by the invoice's total.
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";

import { literal, boton, pestana, DIALOGO, verTexto, sinDialogo, celdas, accionDeFila, agregarCuenta } from "./pagina.mjs";
import { Sesion, esperar } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");

// A field by its caption or, in a table of lines, by its label.
const campo = (rotulo, dentro = "") =>
  `(${dentro}//label[span[@class='rotulo' and normalize-space(.)=${literal(rotulo)}]]//*[self::input or self::select or self::textarea] | ${dentro}//*[(self::input or self::select) and @aria-label=${literal(rotulo)}])[1]`;
const opcion = (rotulo, texto, dentro = "") => `${campo(rotulo, dentro)}/option[normalize-space(.)=${literal(texto)}]`;

// The toasts of the last actions stand over the dialog's buttons until they go.
const sinTostadas = (sesion) =>
  esperar(async () => (await sesion.ejecutar("return document.querySelector('.tostada') === null")) === true, {
    que: "que se vayan los avisos",
  });

// One collection through the dialog: the amount (or the balance it starts with), the
// confirmation, the button.
async function cobrar(sesion, monto) {
  await accionDeFila(sesion, "Cobrar", "Café Ñandú");
  await esperar(() => sesion.buscarXpath(campo("Monto", DIALOGO)), { que: "el diálogo del cobro" });
  if (monto !== undefined) await sesion.escribirXpath(campo("Monto", DIALOGO), monto, { limpiar: true });
  await sesion.pulsarXpath(campo("Confirmo que este cobro realmente se recibió", DIALOGO));
  await sinTostadas(sesion);
  await sesion.pulsarXpath(boton("Registrar cobro recibido", `${DIALOGO}//footer`));
  await sinDialogo(sesion);
}

test("una factura emitida y cobrada en dos mitades deja a nadie debiendo y el banco con el total", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const sesion = await Sesion.abrir();
  try {
    await verTexto(sesion, "Panorama");

    await sesion.pulsarXpath(boton("Bancos y movimientos"));
    await esperar(() => sesion.buscarXpath(pestana("Cuentas")), { que: "la pestaña Cuentas" });
    await sesion.pulsarXpath(pestana("Cuentas"));
    await verTexto(sesion, "Agregá tu primera cuenta");
    await agregarCuenta(sesion, { Nombre: "Banco Nacional" });
    assert.equal((await celdas(sesion, "Banco Nacional"))[4], "₡0,00");

    await sesion.pulsarXpath(boton("Clientes"));
    await verTexto(sesion, "Todavía no tenés clientes");
    await sesion.pulsarXpath(boton("Nuevo cliente"));
    await esperar(() => sesion.buscarXpath(DIALOGO), { que: "el diálogo del cliente" });
    await sesion.escribirXpath(campo("Nombre", DIALOGO), "Café Ñandú");
    await sesion.pulsarXpath(boton("Guardar", DIALOGO));
    await sinDialogo(sesion);

    await sesion.pulsarXpath(boton("Catálogo"));
    await verTexto(sesion, "Tu catálogo está vacío");
    await sesion.pulsarXpath(boton("Nuevo producto o servicio"));
    await esperar(() => sesion.buscarXpath(DIALOGO), { que: "el diálogo del producto" });
    await sesion.escribirXpath(campo("Nombre", DIALOGO), "Mesa");
    await sesion.escribirXpath(campo("Precio", DIALOGO), "100000");
    await sesion.pulsarXpath(boton("Guardar", DIALOGO));
    await sinDialogo(sesion);

    await sesion.pulsarXpath(boton("Ventas y cobros"));
    await verTexto(sesion, "Todavía no hiciste facturas");
    await sesion.pulsarXpath(boton("Nueva factura"));
    await esperar(() => sesion.buscarXpath(opcion("Producto", "Mesa", DIALOGO)), { que: "el editor con el catálogo" });
    await sesion.pulsarXpath(opcion("Cliente", "Café Ñandú", DIALOGO));
    await sesion.pulsarXpath(opcion("Producto", "Mesa", DIALOGO));
    await sesion.escribirXpath(campo("Cant.", DIALOGO), "2", { limpiar: true });
    await verTexto(sesion, "Total: ₡226 000,00");
    await sinTostadas(sesion);
    await sesion.pulsarXpath(boton("Guardar borrador", DIALOGO));
    await sinDialogo(sesion);

    await accionDeFila(sesion, "Emitir", "Café Ñandú");
    await esperar(async () => (await celdas(sesion, "Café Ñandú"))[0] === "FAC-00001", { que: "el número de la factura" });

    await cobrar(sesion, "113000");
    await esperar(async () => (await celdas(sesion, "Café Ñandú"))[2] === "Parcial", { que: "la factura en parcial" });
    assert.equal((await celdas(sesion, "Café Ñandú"))[6], "₡113 000,00");
    // The dialog starts at the balance left.
    await cobrar(sesion);
    await esperar(async () => (await celdas(sesion, "Café Ñandú"))[2] === "Pagada", { que: "la factura pagada" });

    await sesion.pulsarXpath(pestana("Cuentas por cobrar"));
    await verTexto(sesion, "Nadie te debe");

    await sesion.pulsarXpath(boton("Bancos y movimientos"));
    await esperar(() => sesion.buscarXpath(pestana("Cuentas")), { que: "la pestaña Cuentas" });
    await sesion.pulsarXpath(pestana("Cuentas"));
    await esperar(async () => (await celdas(sesion, "Banco Nacional"))[4] === "₡226 000,00", {
      que: "el saldo del banco después de los cobros",
    });
  } finally {
    await sesion.cerrar();
  }
});
