// Benchmark of the page's memory: the real program on books of 20,000 journal lines
// (LINEAS=… for another size), started through WebKitWebDriver; it prints the private
// memory (Private_Clean + Private_Dirty of /proc/PID/smaps_rollup) of the web process
// at the first shell, once a profile is chosen, after one round of every section of the
// menu and after twenty more rounds, with the native and network processes beside it,
// WebKit's own floor (the engine's MiniBrowser on about:blank, measured the same way in
// the same session), and the time from start to the shell. It asserts nothing.
//   scripts/memoria.sh                 (inside a private desktop, with its own driver)
// MEMORIA_SECCIONES=1 reads the memory after each section of the first round;
// MEMORIA_DETALLE=1 also prints where the web process's private pages lie (anonymous
// memory, the engine's libraries, fonts, shared buffers) at each step; MEMORIA_GC=1
// (with JSC_useDollarVM=1 in the environment) reads each step again after a full
// garbage collection of the page's heap. Any WEBKIT_… or JSC_… variable given to the
// script reaches both the program and the MiniBrowser.
import { execFileSync, spawn } from "node:child_process";
import { existsSync, readdirSync, readFileSync, realpathSync, rmSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { Sesion, esperar, programaDeEntorno, procesosDe, servidorDeEntorno } from "./webdriver.mjs";

const web = join(dirname(fileURLToPath(import.meta.url)), "..", "web");
const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");
const MINIBROWSER = process.env.ZELTO_MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const LINEAS = process.env.LINEAS ?? "20000";
const VUELTAS = 20;
// What the page is given to settle before a reading: its timers, the renderer's last
// frame and the engine's own deferred freeing.
const REPOSO_MS = 3000;

// --- processes and their memory --------------------------------------------------------

function padreDe(pid) {
  try {
    const estado = readFileSync(`/proc/${pid}/stat`, "utf8");
    return Number(estado.slice(estado.lastIndexOf(")") + 2).split(" ")[1]);
  } catch {
    return -1;
  }
}

function nombreDe(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, "utf8").trim();
  } catch {
    return "";
  }
}

// Every process below `raiz` (the engine's children may sit under a sandbox launcher).
function descendientes(raiz) {
  const hijos = new Map();
  for (const e of readdirSync("/proc")) {
    if (!/^\d+$/.test(e)) continue;
    const padre = padreDe(Number(e));
    if (!hijos.has(padre)) hijos.set(padre, []);
    hijos.get(padre).push(Number(e));
  }
  const todos = [];
  const pendientes = [raiz];
  while (pendientes.length > 0) {
    for (const h of hijos.get(pendientes.pop()) ?? []) {
      todos.push(h);
      pendientes.push(h);
    }
  }
  return todos;
}

const hijoLlamado = (raiz, prefijo) => descendientes(raiz).find((p) => nombreDe(p).startsWith(prefijo));

// The copies of the program this run's driver started (another run may share the machine).
const DRIVER = Number(process.env.ZELTO_DRIVER_PID);
const delDriver = (programa) => {
  const propios = new Set(descendientes(DRIVER));
  return procesosDe(programa).filter((p) => propios.has(p));
};

function privada(pid) {
  const resumen = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
  let kib = 0;
  for (const m of resumen.matchAll(/^Private_(?:Clean|Dirty):\s+([0-9]+) kB$/gm)) kib += Number(m[1]);
  return kib / 1024;
}

// Only the written pages: the clean ones (libraries, fonts read from their files) may be
// dropped by the kernel and read again, so they come and go with the machine's load.
function sucia(pid) {
  const m = /^Private_Dirty:\s+([0-9]+) kB$/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, "utf8"));
  return m ? Number(m[1]) / 1024 : null;
}

// Private memory by kind of mapping, in MiB.
function desglose(pid) {
  const partes = {};
  let clase = "";
  for (const linea of readFileSync(`/proc/${pid}/smaps`, "utf8").split("\n")) {
    const cabeza = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \d+\s*(.*)$/.exec(linea);
    if (cabeza) {
      const ruta = cabeza[1];
      if (ruta === "") clase = "anónima";
      else if (ruta === "[heap]") clase = "montículo (malloc)";
      else if (ruta.startsWith("[stack")) clase = "pilas";
      else if (/\.(ttf|otf|ttc|pfb|woff2?)$/i.test(ruta)) clase = "tipos de letra";
      else if (/\.so[.\d]*$/.test(ruta) && ruta.includes("webkit")) clase = "bibliotecas del motor";
      else if (/\.so[.\d]*$/.test(ruta) || ruta.includes(".so.")) clase = "otras bibliotecas";
      else if (ruta.startsWith("/memfd:") || ruta.startsWith("/dev/shm")) clase = "memoria compartida";
      else if (ruta.startsWith("[")) clase = "del núcleo";
      else clase = "otros archivos";
      continue;
    }
    const m = /^Private_(?:Clean|Dirty):\s+([0-9]+) kB$/.exec(linea);
    if (m) partes[clase] = (partes[clase] ?? 0) + Number(m[1]) / 1024;
  }
  return partes;
}

// How far `m` is above (or below) `p`.
const sobre = (m, p) => (p === null || p === undefined ? "?" : `${m >= p ? "+" : "−"}${mib(Math.abs(m - p))}`);
const mib = (m) => (m === null || m === undefined ? "?" : `${m.toFixed(1)} MiB`);
const pausa = (ms) => new Promise((listo) => setTimeout(listo, ms));

// A reading once the process has settled: two in a row, half a second apart, within
// 0.5 MiB (or the last one after 20 s).
async function asentada(pid) {
  await pausa(REPOSO_MS);
  let antes = privada(pid);
  const fin = Date.now() + 20_000;
  for (;;) {
    await pausa(500);
    const ahora = privada(pid);
    if (Math.abs(ahora - antes) < 0.5 || Date.now() > fin) return ahora;
    antes = ahora;
  }
}

// --- WebKit's floor --------------------------------------------------------------------

// `sinCapas`: in the mode the program draws in (no compositing), as the program does.
async function piso(sinCapas) {
  if (!existsSync(MINIBROWSER)) return null;
  const env = sinCapas ? { ...process.env, WEBKIT_DISABLE_COMPOSITING_MODE: "1" } : process.env;
  const hijo = spawn(MINIBROWSER, ["about:blank"], { stdio: "ignore", env });
  try {
    const web = await esperar(() => hijoLlamado(hijo.pid, "WebKitWebProces"), { que: "el proceso web del MiniBrowser" });
    const total = await asentada(web);
    return { total, sucia: sucia(web) };
  } finally {
    hijo.kill();
    await new Promise((listo) => (hijo.exitCode === null ? hijo.once("exit", listo) : listo()));
  }
}

// --- the program --------------------------------------------------------------------------

const cargado = (sesion) =>
  sesion.ejecutar(
    "const c = document.querySelector('main.contenido');" +
      "return !!c && c.childElementCount > 0 && !c.querySelector('.cargando, [role=progressbar]');",
  );

async function procesosDelPrograma(antes) {
  const programa = realpathSync(programaDeEntorno());
  const nativo = await esperar(() => delDriver(programa).find((p) => !antes.has(p)), { que: "el programa" });
  const webp = await esperar(() => hijoLlamado(nativo, "WebKitWebProces"), { que: "su proceso web" });
  return { nativo, web: webp, red: hijoLlamado(nativo, "WebKitNetworkPr") };
}

async function leer(sesion, procesos, paso, lecturas) {
  const lectura = {
    paso,
    web: await asentada(procesos.web),
    sucia: sucia(procesos.web),
    nativo: privada(procesos.nativo),
    red: procesos.red ? privada(procesos.red) : null,
  };
  if (process.env.MEMORIA_DETALLE) lectura.desglose = desglose(procesos.web);
  if (process.env.MEMORIA_GC) {
    const hecho = await sesion.ejecutar("if (typeof $vm === 'undefined') return false; $vm.gc(); return true;");
    if (hecho) lectura.trasGc = await asentada(procesos.web);
    else console.log("  (la página no tiene $vm: falta JSC_useDollarVM=1)");
  }
  lecturas.push(lectura);
  console.log(
    `  ${paso}: web ${mib(lectura.web)} (${mib(lectura.sucia)} escritas)` +
      (lectura.trasGc !== undefined ? ` (${mib(lectura.trasGc)} tras recolectar)` : "") +
      `, nativo ${mib(lectura.nativo)}, red ${mib(lectura.red)}`,
  );
  return lectura;
}

// One visit to every entry of the menu, made by a script in the page itself (the
// driver's own calls would be measured too if it polled each section from outside);
// with `alLlegar`, the visit stops after each section for it.
const VISITA = `const [desde, hasta, listo] = arguments;
  const entradas = () => document.querySelectorAll("nav.menu .entrada-menu");
  const dibujada = (i) => {
    const c = document.querySelector("main.contenido");
    return entradas()[i].getAttribute("aria-current") === "page" && !!c && c.childElementCount > 0 &&
      !c.querySelector(".cargando, [role=progressbar]");
  };
  const ir = (i) => {
    if (i >= Math.min(hasta, entradas().length)) return listo(entradas().length);
    entradas()[i].click();
    const esperar = () => (dibujada(i) ? setTimeout(() => ir(i + 1), 0) : setTimeout(esperar, 10));
    esperar();
  };
  ir(desde);`;

async function vuelta(sesion, alLlegar) {
  if (!alLlegar) return sesion.ejecutarAsincrono(VISITA, 0, Infinity);
  const entradas = await sesion.ejecutar("return document.querySelectorAll('nav.menu .entrada-menu').length");
  for (let i = 0; i < entradas; i++) {
    await sesion.ejecutarAsincrono(VISITA, i, i + 1);
    await alLlegar(i);
  }
  return entradas;
}

// Books of LINEAS lines, written through a first start of the program; the profile is
// left unchosen, so the measured start shows the shell's first question.
async function prepararLibros() {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const sesion = await Sesion.abrir();
  try {
    await esperar(() => cargado(sesion), { que: "el primer marco" });
    const t0 = Date.now();
    const salida = execFileSync(join(web, "node_modules", ".bin", "vite-node"), ["../e2e/libros.ts"], {
      cwd: web,
      env: { ...process.env, ZELTO_SESION: sesion.id, ZELTO_WEBDRIVER: servidorDeEntorno(), LINEAS },
      stdio: ["ignore", "pipe", "inherit"],
      encoding: "utf8",
    });
    console.log(`Libros: ${salida.trim()}, escritos en ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  } finally {
    await sesion.cerrar();
  }
  const programa = realpathSync(programaDeEntorno());
  await esperar(() => delDriver(programa).length === 0, { que: "el fin de la preparación" });
}

async function medirPrograma() {
  const programa = realpathSync(programaDeEntorno());
  const antes = new Set(delDriver(programa));
  const lecturas = [];
  const t0 = performance.now();
  const sesion = await Sesion.abrir();
  try {
    // A round of twenty visits takes longer than the driver's usual script limit.
    await sesion.pedir("POST", "/timeouts", { script: 600_000 });
    await esperar(async () => (await cargado(sesion)) && (await sesion.ejecutar("return !!document.querySelector('.marco')")), {
      que: "el marco",
      pausa: 10,
    });
    const arranque = performance.now() - t0;
    console.log(`  del arranque al marco: ${(arranque / 1000).toFixed(2)} s`);
    const procesos = await procesosDelPrograma(antes);
    await leer(sesion, procesos, "primer marco", lecturas);

    await sesion.pulsarXpath("//button[.//strong[normalize-space(.)='Empresa con equipo']]");
    await esperar(async () => (await sesion.ejecutar("return !!document.querySelector('.cifra')")) && (await cargado(sesion)), {
      que: "el panorama de la empresa",
    });
    await leer(sesion, procesos, "perfil «empresa»", lecturas);

    // Section by section, when asked: what each one adds the first time it is opened.
    const porSeccion = [];
    let previa = lecturas[lecturas.length - 1].sucia;
    const secciones = await vuelta(
      sesion,
      process.env.MEMORIA_SECCIONES &&
        (async (i) => {
          const nombre = await sesion.ejecutar(
            "return document.querySelectorAll('nav.menu .entrada-menu')[arguments[0]].textContent.trim()",
            i,
          );
          const web = await asentada(procesos.web);
          const ahora = sucia(procesos.web);
          porSeccion.push({ nombre, web, sucia: ahora, suma: ahora - previa });
          previa = ahora;
        }),
    );
    for (const s of porSeccion)
      console.log(`    ${s.nombre}: ${mib(s.web)}, ${mib(s.sucia)} escritas (${sobre(s.sucia, s.sucia - s.suma)})`);
    await leer(sesion, procesos, `una vuelta (${secciones} secciones)`, lecturas);
    for (let v = 0; v < VUELTAS; v++) await vuelta(sesion);

    await leer(sesion, procesos, `${VUELTAS} vueltas más`, lecturas);
    return { arranque, lecturas };
  } finally {
    await sesion.cerrar();
  }
}

const variables = Object.keys(process.env).filter((k) => /^(WEBKIT_|JSC_)/.test(k));
console.log(`Memoria privada de la página, libros de ${Number(LINEAS).toLocaleString("en-US")} líneas` +
  (variables.length ? ` (con ${variables.map((k) => `${k}=${process.env[k]}`).join(" ")})` : ""));
const pisoSinCapas = await piso(true);
const pisoConCapasLeido = await piso(false);
const pisoAntes = pisoSinCapas?.total ?? null;
const pisoConCapas = pisoConCapasLeido?.total ?? null;
console.log(
  `Piso de WebKit (MiniBrowser en about:blank): ${mib(pisoAntes)} (${mib(pisoSinCapas?.sucia)} escritas) sin capas, ` +
    `como dibuja el programa; ${mib(pisoConCapas)} (${mib(pisoConCapasLeido?.sucia)} escritas) en su modo de siempre, con capas`,
);
await prepararLibros();
console.log("Velmar Zelto:");
const { arranque, lecturas } = await medirPrograma();
const pisoDespues = (await piso(true))?.total ?? null;
const pisoMedido = pisoAntes;

console.log("");
const pisoSucio = pisoSinCapas?.sucia ?? null;
console.log(
  `| paso | proceso web | sobre el piso sin capas (${mib(pisoMedido)}) | sobre el piso con capas (${mib(pisoConCapas)}) | ` +
    `escritas | sobre las escritas del piso sin capas (${mib(pisoSucio)}) | nativo | red |`,
);
console.log("|---|---|---|---|---|---|---|---|");
for (const l of lecturas) {
  console.log(
    `| ${l.paso} | ${mib(l.web)}${l.trasGc !== undefined ? ` (${mib(l.trasGc)} tras recolectar)` : ""} | ` +
      `${sobre(l.web, pisoMedido)} | ${sobre(l.web, pisoConCapas)} | ${mib(l.sucia)} | ${sobre(l.sucia, pisoSucio)} | ` +
      `${mib(l.nativo)} | ${mib(l.red)} |`,
  );
}
const [, , unaVuelta, muchas] = lecturas;
console.log("");
console.log(
  `Crecimiento en ${VUELTAS} vueltas más: ${mib(muchas.web - unaVuelta.web)} (${mib(muchas.sucia - unaVuelta.sucia)} escritas)`,
);
console.log(`Piso de WebKit sin capas: ${mib(pisoAntes)} antes, ${mib(pisoDespues)} después`);
console.log(`Del arranque al marco: ${(arranque / 1000).toFixed(2)} s`);
if (process.env.MEMORIA_DETALLE) {
  const clases = [...new Set(lecturas.flatMap((l) => Object.keys(l.desglose)))].sort();
  console.log("");
  console.log(`| proceso web | ${lecturas.map((l) => l.paso).join(" | ")} |`);
  console.log(`|---|${lecturas.map(() => "---").join("|")}|`);
  for (const c of clases) console.log(`| ${c} | ${lecturas.map((l) => mib(l.desglose[c] ?? 0)).join(" | ")} |`);
}
