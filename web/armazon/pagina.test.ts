// @vitest-environment node
// The built page under the program's content policy: external module scripts only,
// relative addresses for the program's own URI scheme, six files, and no code that
// needs eval.
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { build } from "vite";
import { afterAll, beforeAll, describe, expect, test } from "vitest";

const web = resolve(dirname(fileURLToPath(import.meta.url)), "..");
let salida = "";

beforeAll(async () => {
  salida = mkdtempSync(join(tmpdir(), "zelto-dist-"));
  await build({ root: web, logLevel: "silent", build: { outDir: salida, emptyOutDir: true } });
}, 60_000);

afterAll(() => rmSync(salida, { recursive: true, force: true }));

const leer = (ruta: string) => readFileSync(join(salida, ruta), "utf8");

describe("la página construida", () => {
  test("tiene seis archivos: página, estilo, ícono, el guion principal y los dos que se cargan al necesitarlos", () => {
    const activos = readdirSync(join(salida, "assets")).sort();
    expect(readdirSync(salida).sort()).toEqual(["assets", "index.html"]);
    expect(activos).toHaveLength(5);
    expect(activos.filter((a) => a.endsWith(".js"))).toHaveLength(3);
    expect(activos.filter((a) => a.endsWith(".css"))).toHaveLength(1);
    expect(activos.filter((a) => a.endsWith(".png"))).toHaveLength(1);
  });

  test("solo carga guiones de módulo externos, con direcciones relativas", () => {
    const html = leer("index.html");
    const guiones = [...html.matchAll(/<script\b([^>]*)>([\s\S]*?)<\/script>/g)];
    expect(guiones).toHaveLength(1);
    for (const [, atributos, cuerpo] of guiones) {
      expect(atributos).toMatch(/type="module"/);
      expect(atributos).toMatch(/src="\.\/assets\/[^"]+\.js"/);
      expect(cuerpo!.trim()).toBe("");
    }
    expect(html).not.toMatch(/\son[a-z]+=/i);
    expect(html).not.toMatch(/(src|href)="\/(?!\/)/);
    expect(html).toMatch(/<html lang="es-CR">/);
    expect(html).toMatch(/<title>Velmar Zelto<\/title>/);
    expect(html).toMatch(/<div id="root"><\/div>/);
  });

  test("nada se trae de fuera y nada necesita eval", () => {
    for (const archivo of readdirSync(join(salida, "assets"))) {
      if (archivo.endsWith(".png")) continue;
      const texto = leer(join("assets", archivo));
      expect(texto, archivo).not.toMatch(/url\(\s*["']?https?:/);
      expect(texto, archivo).not.toMatch(/@import/);
      expect(texto, archivo).not.toMatch(/\bnew Function\(|[^\w.]eval\(/);
    }
  });
});
