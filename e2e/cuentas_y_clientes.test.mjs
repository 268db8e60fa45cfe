// The first records with the real program: a bank account with an opening amount and
// its balance in "Cuentas", an outgo that lowers it, then a client and a product, each
// through its dialog and seen in its list.
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";

import { boton, campo, opcion, DIALOGO, verTexto, sinDialogo, celdas, agregarCuenta } from "./pagina.mjs";
import { Sesion, esperar } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");

test("una cuenta con saldo inicial, un gasto que lo baja, un cliente y un producto", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const sesion = await Sesion.abrir();
  try {
    await verTexto(sesion, "Panorama");

    await sesion.pulsarXpath(boton("Bancos y movimientos"));
    await esperar(() => sesion.buscarXpath("//button[@role='tab' and normalize-space(.)='Cuentas']"), {
      que: "la pestaña Cuentas",
    });
    await sesion.pulsarXpath("//button[@role='tab' and normalize-space(.)='Cuentas']");
    await verTexto(sesion, "Agregá tu primera cuenta");
    await agregarCuenta(sesion, { Nombre: "Banco Nacional", "Saldo de hoy": "150000" });
    assert.deepEqual(await celdas(sesion, "Banco Nacional"), ["Banco Nacional", "", "Cuenta corriente", "0", "₡150 000,00", ""]);

    await sesion.pulsarXpath("//button[@role='tab' and normalize-space(.)='Movimientos']");
    await sesion.pulsarXpath(boton("Nuevo movimiento"));
    await esperar(() => sesion.buscarXpath(campo("Monto", DIALOGO)), { que: "el diálogo del movimiento" });
    await sesion.pulsarXpath(opcion("Categoría", "Alquiler", DIALOGO));
    await sesion.escribirXpath(campo("Monto", DIALOGO), "12500");
    await sesion.escribirXpath(campo("Descripción", DIALOGO), "Alquiler de marzo");
    await sesion.pulsarXpath(boton("Guardar", DIALOGO));
    await sinDialogo(sesion);
    const [, ...gasto] = await celdas(sesion, "Alquiler de marzo");
    assert.deepEqual(gasto, ["Alquiler de marzo", "Alquiler", "Banco Nacional", "", "−₡12 500,00", ""]);
    // The opening amount is listed too, already reconciled, and is not voided from here.
    const [, ...apertura] = await celdas(sesion, "Saldo inicial");
    assert.deepEqual(apertura, ["Saldo inicial", "", "Banco Nacional", "Sí", "+₡150 000,00", ""]);

    await sesion.pulsarXpath("//button[@role='tab' and normalize-space(.)='Cuentas']");
    await esperar(async () => (await celdas(sesion, "Banco Nacional"))[4] === "₡137 500,00", {
      que: "el saldo después del gasto",
    });

    await sesion.pulsarXpath(boton("Clientes"));
    await verTexto(sesion, "Todavía no tenés clientes");
    await sesion.pulsarXpath(boton("Nuevo cliente"));
    await esperar(() => sesion.buscarXpath(DIALOGO), { que: "el diálogo del cliente" });
    await sesion.escribirXpath(campo("Nombre", DIALOGO), "Café Ñandú");
    await sesion.escribirXpath(campo("Correo", DIALOGO), "ventas@nandu.cr");
    await sesion.pulsarXpath(boton("Guardar", DIALOGO));
    await sinDialogo(sesion);
    assert.deepEqual((await celdas(sesion, "Café Ñandú")).slice(0, 4), ["Café Ñandú", "ventas@nandu.cr", "", "—"]);

    await sesion.pulsarXpath(boton("Catálogo"));
    await verTexto(sesion, "Tu catálogo está vacío");
    await sesion.pulsarXpath(boton("Nuevo producto o servicio"));
    await esperar(() => sesion.buscarXpath(DIALOGO), { que: "el diálogo del producto" });
    await sesion.escribirXpath(campo("Nombre", DIALOGO), "Consultoría");
    await sesion.escribirXpath(campo("Precio", DIALOGO), "25.000,50");
    await sesion.pulsarXpath(boton("Guardar", DIALOGO));
    await sinDialogo(sesion);
    assert.deepEqual((await celdas(sesion, "Consultoría")).slice(0, 5), ["Consultoría", "Servicio", "", "IVA general 13 %", "₡25 000,50"]);

    // What the screens showed is what the books hold.
    const libros = await sesion.ejecutarAsincrono(`
      const listo = arguments[arguments.length - 1];
      window.__ZELTO__.invocar("zelto_consultar", {
        sql: "SELECT (SELECT count(*) FROM zelto_asientos WHERE estado = 'mayorizado') AS asientos, " +
          "(SELECT precio_c FROM zelto_productos) AS precio, (SELECT correo FROM zelto_clientes) AS correo",
        params: [],
      }).then(listo, (e) => listo({ error: String(e) }));`);
    assert.deepEqual(libros, [{ asientos: 2, precio: 2_500_050, correo: "ventas@nandu.cr" }]);
  } finally {
    await sesion.cerrar();
  }
});
