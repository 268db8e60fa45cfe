// The role map: read once from the seeded chart, shared by lookups made while the read
// is under way, and a plain error for a role no account carries.
import { beforeEach, expect, test } from "vitest";

import { ponerPuente } from "../capaDatos/puente";
import { consultarUno } from "../capaDatos/sql";
import { describirLibros } from "./librosDePrueba";
import { cuentaDeRol, mapaDeRoles, olvidarRoles, type Rol } from "./roles";

describirLibros("roles del catálogo sembrado", (pasarela) => {
  let lecturas = 0;
  beforeEach(() => {
    olvidarRoles();
    lecturas = 0;
    ponerPuente({
      invocar: (comando, args) => {
        if (comando === "zelto_consultar") lecturas++;
        return pasarela().invocar(comando, args);
      },
      alEvento: () => () => {},
    });
  });

  test.each<[Rol, string]>([
    ["capital", "3.1"],
    ["efectivo", "1.1.01"],
    ["bancos", "1.1.02"],
    ["cxc", "1.1.03"],
    ["iva_credito", "1.1.07"],
    ["cxp", "2.1.01"],
    ["iva_debito", "2.1.03"],
    ["anticipos", "2.1.07"],
    ["tarjetas", "2.1.08"],
    ["ventas_bienes", "4.1.01"],
    ["ventas_servicios", "4.1.02"],
    ["devoluciones", "4.1.03"],
  ])("%s es la cuenta %s", async (rol, codigo) => {
    const id = await cuentaDeRol(rol);
    expect(await consultarUno("SELECT codigo FROM zelto_cuentas_contables WHERE id = ?1", [id])).toEqual({ codigo });
  });

  test("el catálogo se lee una vez, también con varias búsquedas a la vez", async () => {
    await Promise.all([cuentaDeRol("cxc"), cuentaDeRol("cxp"), cuentaDeRol("capital")]);
    await cuentaDeRol("iva_debito");
    expect(lecturas).toBe(1);
    expect(mapaDeRoles.size).toBe(17);
  });

  test("un papel que ninguna cuenta tiene falla con un error simple", async () => {
    await expect(cuentaDeRol("inventario" as Rol)).rejects.toThrow(new Error("no hay cuenta con el papel inventario"));
    await expect(cuentaDeRol("inventario" as Rol)).rejects.not.toHaveProperty("codigo");
  });

  test("una lectura fallida no se guarda: la siguiente búsqueda vuelve a leer", async () => {
    ponerPuente({ invocar: () => Promise.reject("base_no_abierta"), alEvento: () => () => {} });
    await expect(cuentaDeRol("cxc")).rejects.toBe("base_no_abierta");
    ponerPuente(pasarela().puente);
    expect(await cuentaDeRol("cxc")).toBe("cc-1.1.03");
  });
});
