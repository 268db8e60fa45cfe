// @vitest-environment node
// The built page under the program's content policy: external module scripts only,
// relative addresses for the program's own URI scheme, every file it names built (the
// native side serves each built file), and no code that needs eval.
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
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
  test("cada archivo que la página, sus guiones o su estilo nombran está en la construcción", () => {
    const referencias = new Set<string>();
    for (const [, ruta] of leer("index.html").matchAll(/(?:src|href)="\.\/([^"]+)"/g)) referencias.add(ruta!);
    for (const archivo of readdirSync(join(salida, "assets"))) {
      if (archivo.endsWith(".png")) continue;
      const texto = leer(join("assets", archivo));
      // Chunks name each other relative to their own folder; assets are named from the page.
      for (const [, nombre] of texto.matchAll(/["'`(]\.\/([\w.-]+\.(?:js|css|png|svg))["'`)]/g)) {
        referencias.add(`assets/${nombre}`);
      }
      for (const [, ruta] of texto.matchAll(/["'`(](assets\/[\w.-]+\.(?:js|css|png|svg))["'`)]/g))
        referencias.add(ruta!);
    }
    expect([...referencias].filter((r) => r.endsWith(".js")).length).toBeGreaterThan(0);
    for (const ruta of referencias) expect(existsSync(join(salida, ruta)), ruta).toBe(true);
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

  // What the page runs at start: its entry script and every chunk that one imports
  // statically (dynamic imports wait until something asks for them).
  const delArranque = () => {
    const entrada = /src="\.\/assets\/([^"]+\.js)"/.exec(leer("index.html"))![1]!;
    const vistos = new Set<string>();
    const pendientes = [entrada];
    while (pendientes.length > 0) {
      const archivo = pendientes.pop()!;
      if (vistos.has(archivo)) continue;
      vistos.add(archivo);
      const texto = leer(join("assets", archivo));
      for (const [, nombre] of texto.matchAll(
        /(?:^|[;\n}])\s*import\s*(?:[\w{}$,\s*]+from\s*)?["']\.\/([\w.-]+\.js)["']/g,
      ))
        pendientes.push(nombre!);
    }
    return [...vistos].map((archivo) => leer(join("assets", archivo))).join("\n");
  };

  test("al arrancar no trae la tabla de ningún idioma; cada una está en su propio archivo", () => {
    const arranque = delArranque();
    const textos = readdirSync(join(salida, "assets")).filter((a) => a.startsWith("textos-"));
    expect(textos.map((a) => a.replace(/-[\w-]{8}\.js$/, "")).sort()).toEqual([
      "textos-en",
      "textos-es",
      "textos-es-ES",
      "textos-fr",
      "textos-it",
      "textos-zh",
    ]);
    for (const [idioma, cancelar] of [
      ["es", "Cancelar"],
      ["fr", "Annuler"],
      ["it", "Annulla"],
      ["zh", "取消"],
    ] as const) {
      const propio = textos.find((a) => a.startsWith(`textos-${idioma}-`) && !a.startsWith("textos-es-ES"))!;
      expect(leer(join("assets", propio)), idioma).toContain(`"${cancelar}"`);
      expect(arranque, idioma).not.toContain(`"${cancelar}"`);
    }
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
