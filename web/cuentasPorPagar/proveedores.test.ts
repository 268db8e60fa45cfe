// Suppliers through the real gateway: the repeated-name check for new and edited ones,
// the order of the checks, how fields are stored, and an edit that keeps an archived
// supplier archived.
import { expect, test } from "vitest";

import { consultarUno } from "../capaDatos/sql";
import { conteos, describirCompras } from "./comprasDePrueba";
import { archivarProveedor, guardarProveedor, listarProveedores, type Proveedor } from "./proveedores";

const fila = (id: string) => consultarUno<Proveedor>("SELECT * FROM zelto_proveedores WHERE id = ?1", [id]);

describirCompras("proveedores en la base real", () => {
  test("guarda los textos recortados, vacíos como nulos, y los días enteros y no negativos", async () => {
    const casos: [dado: number | null | undefined, guardado: number][] = [
      [-3, 0],
      [12.7, 12],
      [undefined, 0],
      [null, 0],
      [Number.NaN, 0],
      [30, 30],
    ];
    for (const [i, [dado, guardado]] of casos.entries()) {
      const id = await guardarProveedor({ nombre: `Días ${i}`, dias_credito: dado });
      expect((await fila(id))!.dias_credito).toBe(guardado);
    }
    const id = await guardarProveedor({
      nombre: "  Distribuidora Sol  ",
      tipo_identificacion: "juridica",
      identificacion: " 3-101-123456 ",
      correo: " ventas@sol.cr ",
      telefono: "  ",
      direccion: "",
      contacto: " Ana ",
      notas: "  ",
    });
    expect(await fila(id)).toMatchObject({
      nombre: "Distribuidora Sol",
      tipo_identificacion: "juridica",
      identificacion: "3-101-123456",
      correo: "ventas@sol.cr",
      telefono: null,
      direccion: null,
      contacto: "Ana",
      notas: null,
      archivado: 0,
    });
  });

  test("un nombre repetido sin importar mayúsculas se rechaza al crear y al editar, también si está archivado", async () => {
    const acme = await guardarProveedor({ nombre: "acme" });
    const archivado = await guardarProveedor({ nombre: "Viejo Proveedor", archivado: true });
    const otro = await guardarProveedor({ nombre: "Otro" });
    const antes = await conteos();
    const casos: { que: string; datos: Parameters<typeof guardarProveedor>[0] }[] = [
      { que: "nuevo con el nombre en mayúsculas", datos: { nombre: "ACME" } },
      { que: "nuevo con blancos alrededor", datos: { nombre: "  Acme " } },
      { que: "nuevo con id nulo", datos: { id: null, nombre: "Acme" } },
      { que: "nuevo con el nombre de uno archivado", datos: { nombre: "viejo proveedor" } },
      { que: "otro editado con el nombre de acme", datos: { id: otro, nombre: "ACME" } },
    ];
    for (const { que, datos } of casos) {
      await expect(guardarProveedor(datos), que).rejects.toMatchObject({ codigo: "proveedor_repetido" });
    }
    expect(await conteos()).toEqual(antes);
    expect((await fila(otro))!.nombre).toBe("Otro");

    // Itself is not a repeat: editing acme, even to other capitals, goes through.
    await guardarProveedor({ id: acme, nombre: "ACME", correo: "hola@acme.com" });
    expect(await fila(acme)).toMatchObject({ nombre: "ACME", correo: "hola@acme.com" });
    await guardarProveedor({ id: archivado, nombre: "Viejo Proveedor" });
  });

  test.each([
    ["nombre en blanco", { nombre: "   ", correo: "malo" }, "nombre_requerido"],
    ["correo sin punto después de la arroba", { nombre: "Sin Punto", correo: "ana@correo" }, "correo_invalido"],
    ["correo con un blanco en medio", { nombre: "Con Blanco", correo: "ana @correo.cr" }, "correo_invalido"],
  ])("%s: %s y nada escrito", async (_que, datos, codigo) => {
    const antes = await conteos();
    await expect(guardarProveedor(datos)).rejects.toMatchObject({ codigo });
    expect(await conteos()).toEqual(antes);
  });

  test("el nombre repetido se revisa antes que el correo", async () => {
    await guardarProveedor({ nombre: "Primero" });
    await expect(guardarProveedor({ nombre: "primero", correo: "malo" })).rejects.toMatchObject({
      codigo: "proveedor_repetido",
    });
  });

  test("editar desde el diálogo, que no muestra el archivo, deja archivado al archivado", async () => {
    const id = await guardarProveedor({ nombre: "Archivado Quieto", telefono: "2222-0000" });
    await archivarProveedor(id, true);
    await guardarProveedor({ id, nombre: "Archivado Quieto", telefono: "2222-1111" });
    expect(await fila(id)).toMatchObject({ archivado: 1, telefono: "2222-1111" });

    await guardarProveedor({ id, nombre: "Archivado Quieto", archivado: false });
    expect((await fila(id))!.archivado).toBe(0);
    await guardarProveedor({ id, nombre: "Archivado Quieto" });
    expect((await fila(id))!.archivado).toBe(0);
  });

  test("la lista esconde los archivados salvo que se pidan, ordenada sin importar mayúsculas", async () => {
    const z = await guardarProveedor({ nombre: "zeta lista" });
    const a = await guardarProveedor({ nombre: "Alfa lista" });
    const m = await guardarProveedor({ nombre: "Media lista" });
    await archivarProveedor(m, true);
    const nombres = (lista: Proveedor[]) => lista.filter((p) => p.nombre.endsWith("lista")).map((p) => p.id);
    expect(nombres(await listarProveedores())).toEqual([a, z]);
    expect(nombres(await listarProveedores(true))).toEqual([a, m, z]);
    await archivarProveedor(m, false);
    expect(nombres(await listarProveedores())).toEqual([a, m, z]);
  });
});
