// Benchmark of each section's first show on the books of a busy decade: the real program
// on books of 40,000 invoices, 40,000 expenses and 120,000 posted entries (FACTURAS=…,
// GASTOS=…, ASIENTOS=… for others; e2e/librosDeSecciones.ts writes them through a first
// start), started again on them through WebKitWebDriver; a script in the page clicks each
// entry of the menu in turn and times from the click until the section is drawn (its
// head is new, nothing in it is loading, and the frame after has been painted), for
// VUELTAS rounds (5 unless told). It prints each section's first time and its median,
// and the native process's memory (VmRSS) on the books before the rounds and after
// them. It asserts nothing about the times. With ZELTO_CARPETA_ESCRITORIO=DIR the
// desktop's home, keyring and books stay in DIR, and a later run with the same sizes
// starts on the books written before instead of writing them again.
//   scripts/secciones.sh                 (inside a private desktop, with its own driver)
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, realpathSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { Sesion, esperar, programaDeEntorno, procesosDe, servidorDeEntorno } from "./webdriver.mjs";

const web = join(dirname(fileURLToPath(import.meta.url)), "..", "web");
const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");
const VUELTAS = Number(process.env.VUELTAS ?? 5);
// What the books kept in a lasting home were written as.
const resumenGuardado = join(process.env.XDG_DATA_HOME, "secciones-libros.json");
const pedidos = ["FACTURAS", "GASTOS", "ASIENTOS"].map((n) => process.env[n] ?? "").join(",");
const pausa = (ms) => new Promise((listo) => setTimeout(listo, ms));

const cargado = (sesion) =>
  sesion.ejecutar(
    "const c = document.querySelector('main.contenido');" +
      "return !!c && c.childElementCount > 0 && !c.querySelector('.cargando, [role=progressbar]');",
  );

// Resident memory of a process, in MiB.
function rss(pid) {
  const m = /^VmRSS:\s+([0-9]+) kB$/m.exec(readFileSync(`/proc/${pid}/status`, "utf8"));
  return m ? Number(m[1]) / 1024 : null;
}

const mib = (m) => (m === null ? "?" : `${m.toFixed(1)} MiB`);

function mediana(xs) {
  const o = [...xs].sort((a, b) => a - b);
  const m = Math.floor(o.length / 2);
  return o.length % 2 ? o[m] : (o[m - 1] + o[m]) / 2;
}

// One round of the menu, made by a script in the page itself, so the driver's own calls
// are not timed: the head of the section shown is marked, the entry clicked, and the
// section counts as drawn once its entry is the current one, a head without the mark is
// there, nothing in it is loading but the bar under a list that shows its first rows and
// reads the rest, and two frames have passed (the one that drew it has been painted); it
// counts as whole once that bar is gone too.
const LIMITE_MS = 30_000;
const VUELTA = `const [listo] = arguments;
  const LIMITE_MS = ${LIMITE_MS};
  const entradas = () => [...document.querySelectorAll("nav.menu .entrada-menu")];
  const tiempos = [];
  // The first entry (the panorama) is the one shown when the round starts: it comes last.
  const orden = entradas().map((_, i) => i).slice(1).concat([0]);
  const ir = (k) => {
    if (k >= orden.length) return listo(tiempos);
    const i = orden[k];
    const c = document.querySelector("main.contenido");
    for (const h of c.querySelectorAll("header")) h.dataset.antes = "";
    const entrada = entradas()[i];
    const nombre = entrada.textContent.trim();
    const t0 = performance.now();
    entrada.click();
    // Loading marks, but the bar under a list that already shows its first rows and is
    // still reading the rest.
    const cargando = (main, tambienFilas) =>
      [...main.querySelectorAll(".cargando, [role=progressbar]")].some(
        (e) => tambienFilas || !e.closest(".faltan-filas"),
      );
    let dibujada = null;
    const mirar = () => {
      const main = document.querySelector("main.contenido");
      const estado = {
        actual: entradas()[i].getAttribute("aria-current") === "page",
        cabeza: !!main && !!main.querySelector("header:not([data-antes])"),
        cargando: !main || cargando(main, dibujada !== null),
      };
      if (!(estado.actual && estado.cabeza && !estado.cargando)) {
        // A section that never gets there is noted with what it lacked, and the round goes on.
        if (performance.now() - t0 < LIMITE_MS) return requestAnimationFrame(mirar);
        tiempos.push({ nombre, ms: dibujada, entera: null, estado });
        return setTimeout(() => ir(k + 1), 50);
      }
      requestAnimationFrame(() => requestAnimationFrame(() => {
        const ms = performance.now() - t0;
        if (dibujada === null) {
          // Drawn with its first rows; now the moment every row is in.
          dibujada = ms;
          return requestAnimationFrame(mirar);
        }
        tiempos.push({ nombre, ms: dibujada, entera: ms });
        setTimeout(() => ir(k + 1), 50);
      }));
    };
    requestAnimationFrame(mirar);
  };
  ir(0);`;

async function escribirLibros() {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const sesion = await Sesion.abrir();
  try {
    await sesion.pedir("POST", "/timeouts", { script: 600_000 });
    await esperar(() => cargado(sesion), { que: "el primer marco", limite: 60_000 });
    await sesion.pulsarXpath("//button[.//strong[normalize-space(.)='Empresa con equipo']]");
    await esperar(() => sesion.ejecutar("return !!document.querySelector('.cifra')"), { que: "el panorama" });
    const salida = execFileSync(join(web, "node_modules", ".bin", "vite-node"), ["../e2e/librosDeSecciones.ts"], {
      cwd: web,
      env: { ...process.env, ZELTO_SESION: sesion.id, ZELTO_WEBDRIVER: servidorDeEntorno() },
      stdio: ["ignore", "pipe", "inherit"],
      encoding: "utf8",
      maxBuffer: 16 * 1024 * 1024,
    });
    return JSON.parse(salida.trim().split("\n").at(-1));
  } finally {
    await sesion.cerrar();
  }
}

// The books written before in a lasting home, when they were asked the same sizes.
function librosGuardados() {
  if (!process.env.ZELTO_CARPETA_ESCRITORIO || !existsSync(resumenGuardado)) return null;
  const guardado = JSON.parse(readFileSync(resumenGuardado, "utf8"));
  return guardado.pedidos === pedidos && existsSync(carpetaDatos) ? guardado.libros : null;
}

const programa = realpathSync(programaDeEntorno());
let libros = librosGuardados();
if (libros === null) {
  rmSync(resumenGuardado, { force: true });
  libros = await escribirLibros();
  if (process.env.ZELTO_CARPETA_ESCRITORIO) writeFileSync(resumenGuardado, JSON.stringify({ pedidos, libros }));
}
console.log(
  `Libros: ${libros.facturas.toLocaleString("en-US")} facturas, ${libros.gastos.toLocaleString("en-US")} gastos, ` +
    `${libros.asientos.toLocaleString("en-US")} asientos mayorizados (${libros.lineas.toLocaleString("en-US")} líneas), ` +
    `escritos en ${libros.segundos} s`,
);
await esperar(() => procesosDe(programa).length === 0, { que: "el fin de la escritura", limite: 60_000 });

const sesion = await Sesion.abrir();
try {
  await sesion.pedir("POST", "/timeouts", { script: 600_000 });
  await esperar(() => cargado(sesion), { que: "el panorama", limite: 120_000, pausa: 50 });
  const [nativo] = procesosDe(programa);
  await pausa(1000);
  const antes = rss(nativo);
  const vueltas = [];
  for (let v = 0; v < VUELTAS; v++) vueltas.push(await sesion.ejecutarAsincrono(VUELTA));
  await pausa(1000);
  const despues = rss(nativo);

  console.log("");
  console.log(
    `Del clic en cada entrada del menú a la sección dibujada, ${VUELTAS} vueltas (la primera tras abrir los libros):`,
  );
  console.log("");
  console.log("| sección | primera vez | mediana | la más larga | con todas sus filas (mediana) |");
  console.log("|---|---|---|---|---|");
  // In the menu's order, the panorama first.
  const enOrden = (v) => [v.at(-1), ...v.slice(0, -1)];
  vueltas.splice(0, vueltas.length, ...vueltas.map(enOrden));
  vueltas[0].forEach(({ nombre }, i) => {
    const ms = vueltas.map((v) => v[i].ms);
    const fallidas = vueltas.map((v) => v[i]).filter((t) => t.ms === null || t.entera === null);
    if (fallidas.length > 0) {
      console.log(`| ${nombre} | sin dibujar en ${LIMITE_MS / 1000} s: ${JSON.stringify(fallidas[0].estado)} | | |`);
      return;
    }
    const entera = mediana(vueltas.map((v) => v[i].entera));
    console.log(
      `| ${nombre} | ${ms[0].toFixed(0)} ms | ${mediana(ms).toFixed(0)} ms | ${Math.max(...ms).toFixed(0)} ms | ${entera.toFixed(0)} ms |`,
    );
  });
  console.log("");
  console.log(`Memoria del proceso nativo (VmRSS): ${mib(antes)} al abrir los libros, ${mib(despues)} tras las vueltas`);
} finally {
  await sesion.cerrar();
}
