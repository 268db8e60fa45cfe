// Benchmark of the start: the real program started five times through WebKitWebDriver
// on books with the profile "empresa" chosen (fresh, or grown to LINEAS journal lines
// with the trial balance's seeded entries). Timed from the launch (the moment the driver
// spawns the program, written down by a small launcher in its place) in two ways:
// - as a person sees it: the display's frames grabbed from before the launch
//   (e2e/fotogramas.cpp), giving the first frame with the window on screen, the first
//   with the page drawn in it (no longer one colour) and the first whose menu is the
//   menu as it finally stands;
// - as the page sees it, by its own marks (armazon/marcas.ts): until the page's
//   navigation begins, until the page script runs, the text table read, the self-test
//   and update checks, the books opened, the system facts, the settings, and the shell's
//   menu painted (two animation frames after it was drawn).
// It prints medians; it asserts nothing.
//   scripts/arranque.sh                (LINEAS=1000000 for large books; writing them takes long)
import { execFileSync, spawn } from "node:child_process";
import { chmodSync, mkdtempSync, readFileSync, realpathSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

import { Sesion, esperar, procesosDe, programaDeEntorno, servidorDeEntorno } from "./webdriver.mjs";

const web = join(dirname(fileURLToPath(import.meta.url)), "..", "web");
const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");
const LINEAS = Number(process.env.LINEAS ?? 0);
const CORRIDAS = 5;
const PASOS = ["guion", "textos", "prueba", "actualizacion", "base", "sistema", "ajustes", "menu"];
const programa = realpathSync(programaDeEntorno());
const fotogramas = process.env.ZELTO_FOTOGRAMAS;
if (!fotogramas) throw new Error("falta ZELTO_FOTOGRAMAS: corré el banco con scripts/arranque.sh");
// What the screen is given, after the page's last mark, to show its last frame.
const REPOSO_MS = 1500;

// The launcher the driver starts in the program's place: it writes down the moment it
// was spawned (ns since the epoch) and becomes the program.
const carpetaPropia = mkdtempSync(join(tmpdir(), "arranque-"));
const lanzado = join(carpetaPropia, "lanzado");
const lanzador = join(carpetaPropia, "lanzar");
writeFileSync(lanzador, `#!/bin/sh\ndate +%s%N > '${lanzado}'\nexec '${programa}' "$@"\n`);
chmodSync(lanzador, 0o755);

const mediana = (xs) => {
  const o = [...xs].sort((a, b) => a - b);
  const m = Math.floor(o.length / 2);
  return o.length % 2 ? o[m] : (o[m - 1] + o[m]) / 2;
};

// Large books just written take the program a while to close (their log is folded in).
async function cerrar(sesion, limite = 20000) {
  const antes = new Set(procesosDe(programa));
  await sesion.cerrar();
  await esperar(() => procesosDe(programa).every((p) => !antes.has(p)), { que: "el fin del programa", limite });
}

// Where the window and its menu lie on the display, read once from the driver and the
// page: the window's rectangle, and the menu's inside it (without its last pixel row and
// column, which may be shared with what is beside it).
async function zonas(sesion) {
  const v = await sesion.pedir("GET", "/window/rect");
  const m = await sesion.ejecutar(`
    const r = document.querySelector("nav.menu").getBoundingClientRect();
    return { x: r.left, y: r.top, ancho: r.width, alto: r.height, escala: devicePixelRatio };`);
  const e = m.escala;
  return {
    ventana: [v.x, v.y, v.width, v.height],
    menu: [v.x + Math.ceil(m.x * e), v.y + Math.ceil(m.y * e), Math.floor(m.ancho * e) - 1, Math.floor(m.alto * e) - 1],
  };
}

async function preparar() {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const sesion = await Sesion.abrir();
  try {
    await sesion.esperarTexto("¿Cómo vas a usar Finanzas?");
    await sesion.pulsarXpath("//button[.//strong[normalize-space(.)='Empresa con equipo']]");
    await sesion.esperarTexto("Contabilidad");
    if (LINEAS > 0) {
      const t0 = Date.now();
      const salida = execFileSync(join(web, "node_modules", ".bin", "vite-node"), ["../e2e/libros.ts"], {
        cwd: web,
        env: { ...process.env, ZELTO_SESION: sesion.id, ZELTO_WEBDRIVER: servidorDeEntorno(), LINEAS: String(LINEAS) },
        stdio: ["ignore", "pipe", "inherit"],
        encoding: "utf8",
      });
      console.log(`Libros: ${salida.trim()}, escritos en ${((Date.now() - t0) / 1000).toFixed(0)} s`);
    }
    return await zonas(sesion);
  } finally {
    await cerrar(sesion, 300000);
  }
}

// The frame grabber, connected to the display once for the whole benchmark.
function abrirGrabador() {
  const hijo = spawn(fotogramas, [], { stdio: ["pipe", "pipe", "inherit"] });
  const lineas = createInterface({ input: hijo.stdout });
  let esperando = null;
  let cuadros = [];
  lineas.on("line", (l) => {
    if (l === "listo" || l === "fin") {
      esperando?.();
      return;
    }
    const [t, hv, uv, hm, um] = l.trim().split(" ");
    cuadros.push({ t: Number(t), ventana: { hash: hv, uniforme: uv === "1" }, menu: { hash: hm, uniforme: um === "1" } });
    if (cuadros.length === 1) esperando?.();
  });
  const hasta = () => new Promise((r) => (esperando = r));
  const listo = hasta();
  return {
    listo,
    // The display's frames while `accion` runs: [{ t, ventana: {hash, uniforme}, menu }].
    async grabando(zona, accion) {
      cuadros = [];
      const primero = hasta();
      hijo.stdin.write(`grabar ${[...zona.ventana, ...zona.menu].join(" ")}\n`);
      await primero;
      try {
        await accion();
      } finally {
        const fin = hasta();
        hijo.stdin.write("parar\n");
        await fin;
      }
      return cuadros;
    },
    cerrar: () => hijo.stdin.end(),
  };
}

// One start: ms from the launch to what the screen showed and to each of the page's marks.
async function arrancar(grabador, zona) {
  rmSync(lanzado, { force: true });
  let tiempos;
  const cuadros = await grabador.grabando(zona, async () => {
    const pedido = Date.now();
    const sesion = await Sesion.abrir({ programa: lanzador });
    try {
      const marcas = await esperar(
        () =>
          sesion.ejecutar(`
            const m = Object.fromEntries(performance.getEntriesByType("mark")
              .filter((e) => e.name.startsWith("zelto:")).map((e) => [e.name.slice(6), e.startTime]));
            return m.menu === undefined ? null : { origen: performance.timeOrigin, ...m };`),
        { que: "el menú pintado", pausa: 20 },
      );
      const lanzamiento = Number(readFileSync(lanzado, "utf8").trim()) / 1e6;
      tiempos = { lanzamiento, pedido: pedido - lanzamiento, pagina: marcas.origen - lanzamiento };
      for (const p of PASOS) if (marcas[p] !== undefined) tiempos[p] = marcas.origen + marcas[p] - lanzamiento;
      await new Promise((r) => setTimeout(r, REPOSO_MS));
    } finally {
      await cerrar(sesion);
    }
  });
  // The frames until the window closed: the last one showing the menu is how it stands.
  const antes = cuadros[0];
  const conMenu = cuadros.filter((c) => c.ventana.hash !== antes.ventana.hash && !c.menu.uniforme);
  const final = conMenu.at(-1);
  const desde = (c) => (c ? c.t - tiempos.lanzamiento : undefined);
  const ventana = cuadros.find((c) => c.t >= tiempos.lanzamiento && c.ventana.hash !== antes.ventana.hash);
  tiempos.ventanaVista = desde(ventana);
  tiempos.paginaVista = desde(cuadros.find((c) => c.t >= ventana.t && !c.ventana.uniforme));
  tiempos.menuVisto = desde(cuadros.find((c) => c.t >= ventana.t && c.menu.hash === final?.menu.hash));
  tiempos.cuadros = cuadros.length;
  return tiempos;
}

// Medians in the order they came (steps begun together may end in either order).
function imprimir(titulo, nombres, corridas) {
  console.log(titulo);
  const filas = Object.entries(nombres)
    .map(([clave, nombre]) => [nombre, corridas.map((c) => c[clave]).filter((x) => x !== undefined)])
    .filter(([, valores]) => valores.length > 0)
    .map(([nombre, valores]) => [nombre, mediana(valores)])
    .sort((a, b) => a[1] - b[1]);
  let previo = 0;
  for (const [nombre, t] of filas) {
    console.log(`  ${nombre.padEnd(62)} ${t.toFixed(0).padStart(6)} ms  (+${(t - previo).toFixed(0)})`);
    previo = t;
  }
}

const grabador = abrirGrabador();
try {
  await grabador.listo;
  const zona = await preparar();
  console.log(`En la pantalla: la ventana en ${zona.ventana.join(", ")}, su menú en ${zona.menu.join(", ")} (x, y, ancho, alto)`);
  const corridas = [];
  for (let i = 0; i < CORRIDAS; i++) corridas.push(await arrancar(grabador, zona));
  const libros = LINEAS > 0 ? `de ${LINEAS.toLocaleString("en-US")} líneas` : "nuevos";
  imprimir(
    `Arranque como se ve en la pantalla, libros ${libros}, mediana de ${CORRIDAS} arranques (ms desde el lanzamiento):`,
    {
      ventanaVista: "la ventana en la pantalla",
      paginaVista: "la página dibujada en ella",
      menuVisto: "el menú dibujado, como queda",
    },
    corridas,
  );
  console.log(`  cada arranque: ${corridas.map((c) => `${c.menuVisto?.toFixed(0)} ms`).join(", ")}`);
  imprimir(
    "Las marcas de la página en los mismos arranques (ms desde el lanzamiento):",
    {
      pedido: "el banco pide la sesión al driver",
      pagina: "la página empieza a cargar (programa, ventana y proceso web)",
      guion: "corre el guion de la página",
      textos: "leída la tabla de textos",
      prueba: "respondida la consulta de autoprueba",
      actualizacion: "respondida la búsqueda de actualización",
      base: "abiertos los libros",
      sistema: "leídos los datos del sistema",
      ajustes: "leídos los ajustes",
      menu: "el menú pintado (dos cuadros de animación después)",
    },
    corridas,
  );
  console.log(`  cada arranque: ${corridas.map((c) => `${c.menu.toFixed(0)} ms`).join(", ")}`);
} finally {
  grabador.cerrar();
  rmSync(carpetaPropia, { recursive: true, force: true });
}
