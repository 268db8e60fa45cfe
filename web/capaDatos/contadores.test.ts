// Document numbers taken inside the batch that uses them, against the real gateway:
// a failed batch takes no number, the width pads but never cuts, and the journal
// counter is out of reach of the settings.
import { describe, expect, test } from "vitest";

import { guardarContador, leerContadores, tomarNumero } from "./contadores";
import { textoDeError } from "./errores";
import { describirConPasarela } from "./pasarelaDePrueba";
import { consultar, consultarUno, ejecutarLote, type Sentencia } from "./sql";

describe("tomarNumero", () => {
  test("da la expresión del contador y la sentencia que lo avanza", () => {
    const { valor, avanzar } = tomarNumero("factura");
    expect(valor).toBe(
      "(SELECT prefijo || printf('%0*d', ancho, siguiente) FROM zelto_contadores WHERE clave = 'factura')",
    );
    expect(avanzar).toEqual({
      sql: "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = ?",
      params: ["factura"],
    });
  });

  test("no acepta otra clave, porque la clave va dentro del texto SQL", () => {
    expect(() => tomarNumero("factura') OR 1=1 --" as never)).toThrow();
    expect(() => tomarNumero("asiento" as never)).toThrow();
  });
});

async function siguiente(clave: string): Promise<number> {
  const f = await consultarUno<{ siguiente: number }>("SELECT siguiente FROM zelto_contadores WHERE clave = ?", [
    clave,
  ]);
  return f!.siguiente;
}

// Writes the number into a settings row, the way a document insert would take it.
function usarNumero(clave: "factura" | "nota_credito" | "cotizacion", fila: string): Sentencia[] {
  const n = tomarNumero(clave);
  return [{ sql: `INSERT INTO zelto_ajustes (clave, valor) VALUES (?, ${n.valor})`, params: [fila] }, n.avanzar];
}

async function numeroEn(fila: string): Promise<string | null> {
  const f = await consultarUno<{ valor: string }>("SELECT valor FROM zelto_ajustes WHERE clave = ?", [fila]);
  return f?.valor ?? null;
}

describirConPasarela("contadores en la base real", () => {
  test("los contadores de documentos empiezan sembrados y sin el de asientos", async () => {
    expect(await leerContadores()).toEqual([
      { clave: "cotizacion", prefijo: "COT-", siguiente: 1, ancho: 5 },
      { clave: "factura", prefijo: "FAC-", siguiente: 1, ancho: 5 },
      { clave: "nota_credito", prefijo: "NC-", siguiente: 1, ancho: 5 },
    ]);
  });

  test("dos acciones seguidas toman números seguidos", async () => {
    await ejecutarLote(usarNumero("cotizacion", "n1"));
    await ejecutarLote(usarNumero("cotizacion", "n2"));
    expect(await numeroEn("n1")).toBe("COT-00001");
    expect(await numeroEn("n2")).toBe("COT-00002");
    expect(await siguiente("cotizacion")).toBe(3);
  });

  test("un lote que falla no toma número", async () => {
    const antes = await siguiente("nota_credito");
    const lote = [
      ...usarNumero("nota_credito", "n3"),
      { sql: "INSERT INTO zelto_ajustes (clave, valor) VALUES ('n4', NULL)" },
    ];
    const falla = await ejecutarLote(lote).catch((f: unknown) => f);
    expect(String(falla)).toMatch(/^sentencia 3: /);
    expect(await siguiente("nota_credito")).toBe(antes);
    expect(await numeroEn("n3")).toBeNull();
    await ejecutarLote(usarNumero("nota_credito", "n5"));
    expect(await numeroEn("n5")).toBe(`NC-${String(antes).padStart(5, "0")}`);
  });

  test("guardarContador quita los blancos del prefijo, rechaza uno largo sin cortarlo y nunca baja el próximo número", async () => {
    await expect(guardarContador("factura", "  FACTURA-ELECTRONICA ", 0)).rejects.toMatchObject({
      codigo: "texto_fuera_de_largo",
    });
    await guardarContador("factura", "  FACTURA-ELE ", 0);
    expect((await leerContadores()).find((c) => c.clave === "factura")).toEqual({
      clave: "factura",
      prefijo: "FACTURA-ELE",
      siguiente: 1,
      ancho: 5,
    });
    await guardarContador("factura", "FAC-", 123456.9);
    await guardarContador("factura", "FAC-", 7);
    expect(await siguiente("factura")).toBe(123456);
    await ejecutarLote(usarNumero("factura", "n6"));
    expect(await numeroEn("n6")).toBe("FAC-123456");
  });

  test("el contador de asientos no se toca desde los ajustes", async () => {
    const antes = await consultar("SELECT * FROM zelto_contadores WHERE clave = 'asiento'");
    await guardarContador("asiento", "X-", 500);
    expect(await consultar("SELECT * FROM zelto_contadores WHERE clave = 'asiento'")).toEqual(antes);
  });

  test("la palabra de un disparador dentro del error del lote muestra su texto y no deja nada", async () => {
    const lote: Sentencia[] = [
      {
        sql: "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) VALUES ('a1', 990001, '2025-03-04', 'prueba', 'borrador', 'manual', 'CRC')",
      },
      {
        sql: "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c) VALUES ('l1', 'a1', 'cc-1.1.01', 500)",
      },
      { sql: "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'a1'" },
    ];
    const falla = await ejecutarLote(lote).catch((f: unknown) => f);
    expect(falla).toBe("sentencia 3: asiento_descuadrado");
    expect(textoDeError(falla, "asiento")).toBe("El asiento no cuadra: el debe y el haber tienen que ser iguales.");
    expect(await consultar("SELECT id FROM zelto_asientos WHERE id = 'a1'")).toEqual([]);
  });

  test("la política rechaza sentencias de control antes de tocar la base", async () => {
    const falla = await ejecutarLote([{ sql: "BEGIN" }]).catch((f: unknown) => f);
    expect(falla).toBe("esa sentencia no se acepta: BEGIN");
    expect(textoDeError(falla, "accion")).toMatch(/^Algo no salió como esperábamos/);
  });
});
