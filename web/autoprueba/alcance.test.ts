// The self-test steps write results and end the program: no screen may reach them.
// Only the start's self-test branch loads them, through the modules' registry.
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join, relative } from "node:path";
import { fileURLToPath } from "node:url";

import { expect, test } from "vitest";

const WEB = join(dirname(fileURLToPath(import.meta.url)), "..");

function fuentes(carpeta: string): string[] {
  return readdirSync(carpeta, { withFileTypes: true }).flatMap((e) => {
    const ruta = join(carpeta, e.name);
    if (e.isDirectory()) return ["node_modules", "dist", "autoprueba"].includes(e.name) ? [] : fuentes(ruta);
    return /\.(ts|tsx|mjs)$/.test(e.name) && !/\.test\./.test(e.name) ? [ruta] : [];
  });
}

test("solo el registro de módulos carga los pasos de la autoprueba", () => {
  const queLosCargan = fuentes(WEB)
    .filter((ruta) =>
      /from\s+["'][^"']*autoprueba\/|import\(\s*["'][^"']*autoprueba\//.test(readFileSync(ruta, "utf8")),
    )
    .map((ruta) => relative(WEB, ruta));
  expect(queLosCargan).toEqual(["registro.ts"]);
});
