// Settings: every key keeps its default unless a stored value of the right kind
// replaces it, member by member for objects; the cache serves every later read.
import { describe, expect, test } from "vitest";

import { ajustesIniciales, guardarAjuste, leerAjustes, mezclarAjustes, olvidarAjustes } from "./ajustes";
import { describirConPasarela } from "./pasarelaDePrueba";
import { ponerPuenteDePrueba } from "./puenteDePrueba";
import { consultar } from "./sql";
import { tablasIniciales } from "./tablasIniciales";

const fila = (clave: string, valor: string) => ({ clave, valor });
const base = ajustesIniciales();

describe("mezclarAjustes", () => {
  test("sin filas salen los valores iniciales", () => {
    expect(mezclarAjustes([])).toEqual(base);
    expect(base.tablas).toEqual(tablasIniciales);
    expect(base.alertas).toEqual({
      saldoMinimo: true,
      atrasoDias: 30,
      presupuestoPct: 90,
      diasAntesImpuesto: 3,
      gastoRaroVeces: 3,
    });
  });

  test.each([
    ["plazoPago", "45", 45],
    ["plazoPago", "no es json", 30],
    ["plazoPago", '"45"', 30],
    ["plazoPago", "null", 30],
    ["perfil", '"empresa"', "empresa"],
    ["perfil", "null", null],
    ["perfil", '"otro"', null],
    ["ia", '"codex"', "codex"],
    ["contribuyente", '"juridica"', "juridica"],
    ["moneda", '"USD"', "USD"],
    ["monedas", '["USD","CRC"]', ["USD", "CRC"]],
    ["monedas", "[1,2]", ["CRC", "USD", "EUR"]],
    ["conyuge", "true", true],
    ["conyuge", "1", false],
    ["pieFactura", '"Gracias"', "Gracias"],
  ] as const)("%s guardado como %s → %j", (clave, valor, esperado) => {
    expect(mezclarAjustes([fila(clave, valor)])[clave]).toEqual(esperado);
  });

  test("un objeto guardado a medias conserva los demás valores iniciales", () => {
    const a = mezclarAjustes([fila("alertas", '{"atrasoDias":45}')]);
    expect(a.alertas).toEqual({ ...base.alertas, atrasoDias: 45 });
    for (const v of Object.values(a.alertas)) expect(v).not.toBeNaN();
  });

  test("un miembro de otro tipo no reemplaza el inicial", () => {
    const a = mezclarAjustes([
      fila("alertas", '{"atrasoDias":"mucho","presupuestoPct":80,"extra":1}'),
      fila("empresa", '{"nombre":"Tienda Sol","telefono":8888}'),
    ]);
    expect(a.alertas).toEqual({ ...base.alertas, presupuestoPct: 80 });
    expect(a.empresa).toEqual({ ...base.empresa, nombre: "Tienda Sol" });
  });

  test("un objeto guardado como null o como texto deja el inicial entero", () => {
    const a = mezclarAjustes([fila("empresa", "null"), fila("primerosPasos", '"sí"')]);
    expect(a.empresa).toEqual(base.empresa);
    expect(a.primerosPasos).toEqual({ cerrado: false });
  });

  test("las tablas de renta se toman por miembro y con tramos válidos", () => {
    const a = mezclarAjustes([
      fila(
        "tablas",
        JSON.stringify({ periodo: "2027", juridica: [{ hasta_c: null, tasa: 28 }], pyme: [{ tasa: "x" }] }),
      ),
    ]);
    expect(a.tablas).toEqual({ ...tablasIniciales, periodo: "2027", juridica: [{ hasta_c: null, tasa: 28 }] });
  });

  test("las claves que no son ajustes se ignoran y los valores iniciales no se comparten", () => {
    const a = mezclarAjustes([fila("desconocida", "1"), fila("__proto__", '{"moneda":"XXX"}')]);
    expect(a).toEqual(base);
    a.empresa.nombre = "cambiado";
    a.monedas.push("JPY");
    a.tablas.fisica[0]!.tasa = 99;
    expect(ajustesIniciales()).toEqual(base);
    expect(tablasIniciales.fisica[0]!.tasa).toBe(0);
  });
});

describe("leerAjustes", () => {
  test("lee la tabla una sola vez y después sirve la copia guardada", async () => {
    const p = ponerPuenteDePrueba({ zelto_consultar: [fila("plazoPago", "15")], zelto_ejecutar: [] });
    expect((await leerAjustes()).plazoPago).toBe(15);
    expect((await leerAjustes()).plazoPago).toBe(15);
    expect(p.llamadasA("zelto_consultar")).toHaveLength(1);
    await guardarAjuste("plazoPago", 60);
    expect((await leerAjustes()).plazoPago).toBe(60);
    expect(p.llamadasA("zelto_consultar")).toHaveLength(1);
  });

  test("si la consulta falla, leerAjustes falla y no guarda nada en la copia", async () => {
    let falla = true;
    ponerPuenteDePrueba({
      zelto_consultar: () => {
        if (falla) throw "base_no_abierta";
        return [];
      },
    });
    await expect(leerAjustes()).rejects.toBe("base_no_abierta");
    falla = false;
    expect(await leerAjustes()).toEqual(base);
  });
});

describirConPasarela("ajustes en la base real", () => {
  test("una base nueva da todos los valores iniciales", async () => {
    expect(await leerAjustes()).toEqual(base);
  });

  test("guardar y volver a leer cada ajuste, y reemplazar uno existente", async () => {
    await guardarAjuste("empresa", { ...base.empresa, nombre: "Café Ñandú «Sur»" });
    await guardarAjuste("alertas", { ...base.alertas, atrasoDias: 45 });
    await guardarAjuste("perfil", "individual");
    await guardarAjuste("perfil", "empresa");
    olvidarAjustes();
    const a = await leerAjustes();
    expect(a.empresa.nombre).toBe("Café Ñandú «Sur»");
    expect(a.alertas.atrasoDias).toBe(45);
    expect(a.perfil).toBe("empresa");
    const filas = await consultar<{ clave: string; valor: string; cambiado: string }>(
      "SELECT clave, valor, cambiado FROM zelto_ajustes WHERE clave = ?",
      ["perfil"],
    );
    expect(filas).toHaveLength(1);
    expect(filas[0]!.valor).toBe('"empresa"');
    expect(filas[0]!.cambiado).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  });

  test("un valor guardado que no es JSON deja el valor inicial", async () => {
    const { ejecutarLote } = await import("./sql");
    await ejecutarLote([
      { sql: "INSERT OR REPLACE INTO zelto_ajustes (clave, valor) VALUES (?, ?)", params: ["plazoPago", "{roto"] },
    ]);
    olvidarAjustes();
    expect((await leerAjustes()).plazoPago).toBe(30);
  });
});
