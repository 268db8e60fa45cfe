// Every code the ledger engine can throw has its error text: the check is the type
// below, which fails the build (tsc) when a code is added without a text in es, and
// the tables' own test carries it to the other five languages.
import { expect, test } from "vitest";

import type { CodigoConTexto } from "../tablasDeTexto/claves";
import { textoDeError } from "../capaDatos/errores";
import { ErrorContable, type CodigoContable } from "./errorContable";

type SinTexto = Exclude<CodigoContable, CodigoConTexto>;
const todosConTexto: [SinTexto] extends [never] ? true : SinTexto = true;

test("un código del motor muestra su propio texto, no el genérico", () => {
  expect(todosConTexto).toBe(true);
  expect(textoDeError(new ErrorContable("asiento_no_mayorizado"), "asiento")).toBe(
    "Ese asiento no está mayorizado: solo se revierte un asiento mayorizado.",
  );
});
