// Benchmark of the start: the real program started five times through WebKitWebDriver
// on books with the profile "empresa" chosen (fresh, or grown to LINEAS journal lines
// with the trial balance's seeded entries), timed from the launch until the menu is
// painted, and split by the page's own marks (armazon/marcas.ts): until the page's
// navigation begins (the process and its window and web process up), until the page
// script runs, the text table read, the self-test and update checks, the books opened,
// the system facts, the settings, and the shell drawn with its menu on screen. It prints
// medians; it asserts nothing.
//   scripts/arranque.sh                (LINEAS=1000000 for large books; writing them takes long)
import { execFileSync } from "node:child_process";
import { realpathSync, rmSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { Sesion, esperar, procesosDe, programaDeEntorno, servidorDeEntorno } from "./webdriver.mjs";

const web = join(dirname(fileURLToPath(import.meta.url)), "..", "web");
const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");
const LINEAS = Number(process.env.LINEAS ?? 0);
const CORRIDAS = 5;
const PASOS = ["guion", "textos", "prueba", "actualizacion", "base", "sistema", "ajustes", "menu"];
const programa = realpathSync(programaDeEntorno());

const mediana = (xs) => {
  const o = [...xs].sort((a, b) => a - b);
  const m = Math.floor(o.length / 2);
  return o.length % 2 ? o[m] : (o[m - 1] + o[m]) / 2;
};

async function cerrar(sesion) {
  const antes = new Set(procesosDe(programa));
  await sesion.cerrar();
  await esperar(() => procesosDe(programa).every((p) => !antes.has(p)), { que: "el fin del programa" });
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
  } finally {
    await cerrar(sesion);
  }
}

// One start: ms from the launch to each mark.
async function arrancar() {
  const t0 = Date.now();
  const sesion = await Sesion.abrir();
  try {
    const marcas = await esperar(
      async () => {
        const r = await sesion.ejecutar(`
          const m = Object.fromEntries(performance.getEntriesByType("mark")
            .filter((e) => e.name.startsWith("zelto:")).map((e) => [e.name.slice(6), e.startTime]));
          return m.menu === undefined ? null : { origen: performance.timeOrigin, ...m };`);
        return r;
      },
      { que: "el menú pintado", pausa: 20 },
    );
    const desde = marcas.origen - t0;
    const tiempos = { pagina: desde };
    for (const p of PASOS) if (marcas[p] !== undefined) tiempos[p] = desde + marcas[p];
    return tiempos;
  } finally {
    await cerrar(sesion);
  }
}

await preparar();
const corridas = [];
for (let i = 0; i < CORRIDAS; i++) corridas.push(await arrancar());
const NOMBRES = {
  pagina: "la página empieza a cargar (programa, ventana y proceso web)",
  guion: "corre el guion de la página",
  textos: "leída la tabla de textos",
  prueba: "respondida la consulta de autoprueba",
  actualizacion: "respondida la búsqueda de actualización",
  base: "abiertos los libros",
  sistema: "leídos los datos del sistema",
  ajustes: "leídos los ajustes",
  menu: "el menú pintado",
};
console.log(
  `Arranque hasta el menú pintado, libros ${LINEAS > 0 ? `de ${LINEAS.toLocaleString("en-US")} líneas` : "nuevos"}, ` +
    `mediana de ${CORRIDAS} arranques (ms desde el lanzamiento):`,
);
let previo = 0;
for (const [clave, nombre] of Object.entries(NOMBRES)) {
  const t = mediana(corridas.map((c) => c[clave]).filter((x) => x !== undefined));
  console.log(`  ${nombre.padEnd(62)} ${t.toFixed(0).padStart(6)} ms  (+${(t - previo).toFixed(0)})`);
  previo = t;
}
console.log(`  cada arranque: ${corridas.map((c) => `${c.menu.toFixed(0)} ms`).join(", ")}`);
