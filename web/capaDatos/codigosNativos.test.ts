// Every code the native side answers with a text of its own reaches the person as that
// text, not the generic one: each is provoked on the real gateway, in order, since the
// last case erases the books.
import { existsSync, mkdirSync } from "node:fs";
import { join } from "node:path";
import { expect, test } from "vitest";

import { invocar } from "./puente";
import { textoDeError } from "./errores";
import { describirConPasarela } from "./pasarelaDePrueba";
import { t } from "../tablasDeTexto/textos";
import type { CodigoConTexto } from "../tablasDeTexto/claves";

const CASOS: [string, string, Record<string, unknown>, CodigoConTexto][] = [
  ["una confirmación equivocada", "zelto_borrar_todo", { confirmacion: "borrar" }, "confirmacion"],
  ["un enlace fuera de la lista", "zelto_abrir_enlace", { url: "https://ejemplo.invalid/" }, "enlace_no_permitido"],
];

describirConPasarela("códigos nativos con texto propio", () => {
  test.each(CASOS)("%s: %s responde %s", async (_, comando, args, codigo) => {
    const falla = await invocar(comando, args).then(
      () => null,
      (f: unknown) => f,
    );
    expect(falla).toBe(codigo);
    expect(textoDeError(falla, "prueba")).toBe(t(`errores.${codigo}`));
  });

  test("con los libros borrados, una consulta responde base_no_abierta", async () => {
    await invocar("zelto_borrar_todo", { confirmacion: "BORRAR" });
    const falla = await invocar("zelto_consultar", { sql: "SELECT 1", params: [] }).catch((f: unknown) => f);
    expect(falla).toBe("base_no_abierta");
    expect(textoDeError(falla, "prueba")).toBe(t("errores.base_no_abierta"));
  });
});

// A data folder whose books' name cannot be removed (a folder holds it): the erase takes
// nothing away and says so, and the name is still there.
describirConPasarela(
  "códigos nativos de un borrado que no se pudo hacer",
  (pasarela) => {
    test("un nombre de los libros que no se deja quitar responde borrado_fallido", async () => {
      const libros = join(pasarela().carpeta, "zelto.db");
      mkdirSync(join(libros, "dentro"), { recursive: true });
      const falla = await invocar("zelto_borrar_todo", { confirmacion: "BORRAR" }).catch((f: unknown) => f);
      expect(falla).toBe("borrado_fallido");
      expect(textoDeError(falla, "prueba")).toBe(t("errores.borrado_fallido"));
      expect(existsSync(join(libros, "dentro"))).toBe(true);
    });
  },
  { abrir: false },
);

// The host's limits made short, so that a read is stopped or a reply refused at once.
const SIN_FIN = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) AS n FROM c";
const MUCHAS_FILAS = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000) SELECT x FROM c";
const LECTURAS: [string, CodigoConTexto, string][] = [
  ["una lectura sin fin", "lectura_demasiado_larga", SIN_FIN],
  ["una respuesta más grande que el límite", "respuesta_demasiado_grande", MUCHAS_FILAS],
];

describirConPasarela(
  "códigos nativos de las lecturas detenidas",
  () => {
    test.each(LECTURAS)("%s responde %s", async (_, codigo, sql) => {
      const falla = await invocar("zelto_consultar", { sql, params: [] }).catch((f: unknown) => f);
      expect(falla).toBe(codigo);
      expect(textoDeError(falla, "prueba")).toBe(t(`errores.${codigo}`));
      expect(await invocar("zelto_consultar", { sql: "SELECT 1 AS n", params: [] })).toEqual([{ n: 1 }]);
    });
  },
  { argumentos: ["--limite-lectura", "300", "--limite-respuesta", "65536"] },
);

// A batch that never ends, stopped at the host's short limit: its own text, nothing of it
// kept, and the next batch answered.
const INSERCION_SIN_FIN =
  "INSERT INTO zelto_ajustes (clave, valor) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT 'sin-fin-' || x, 'v' FROM c";

describirConPasarela(
  "códigos nativos de los lotes detenidos",
  () => {
    test("un lote sin fin responde lote_demasiado_largo y no deja nada", async () => {
      const falla = await invocar("zelto_ejecutar", { lote: [{ sql: INSERCION_SIN_FIN, params: [] }] }).catch(
        (f: unknown) => f,
      );
      expect(falla).toBe("lote_demasiado_largo");
      expect(textoDeError(falla, "prueba")).toBe(t("errores.lote_demasiado_largo"));
      const cuenta = "SELECT count(*) AS n FROM zelto_ajustes WHERE clave LIKE 'sin-fin-%'";
      expect(await invocar("zelto_consultar", { sql: cuenta, params: [] })).toEqual([{ n: 0 }]);
      const siguiente = { sql: "INSERT INTO zelto_ajustes (clave, valor) VALUES ('sin-fin-no', 'v')", params: [] };
      expect(await invocar("zelto_ejecutar", { lote: [siguiente] })).toEqual([expect.objectContaining({ filas: 1 })]);
    });
  },
  { argumentos: ["--limite-lote", "300"] },
);
