// Every code the native side answers with a text of its own reaches the person as that
// text, not the generic one: each is provoked on the real gateway, in order, since the
// last case erases the books.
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
