// The self-test as an outside harness runs it: the real program started directly on a
// new test folder, one step per start, each step ending the program by itself with its
// result file; the window never shown, the books and their key kept to the test, and
// the person's own data folders untouched.
import assert from "node:assert/strict";
import { execFile, execFileSync, spawn } from "node:child_process";
import { createHash } from "node:crypto";
import {
  existsSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { ponerAgentes } from "../web/autoprueba/agentesDePrueba.mjs";
import { programaDeEntorno } from "./webdriver.mjs";

const web = join(dirname(fileURLToPath(import.meta.url)), "..", "web");
const { version } = JSON.parse(readFileSync(join(web, "package.json"), "utf8"));
const servicio = "com.trelix.velmarZelto";
const carpetasPropias = [
  join(process.env.XDG_DATA_HOME, servicio),
  join(process.env.XDG_DATA_HOME, `${servicio}-web`),
];

// Every file below the person's own folders with its size and time, or their absence.
function huellaPropia() {
  const huella = [];
  const recorrer = (carpeta) => {
    for (const e of readdirSync(carpeta, { withFileTypes: true })) {
      const ruta = join(carpeta, e.name);
      if (e.isDirectory()) recorrer(ruta);
      else {
        const s = statSync(ruta);
        huella.push(`${ruta} ${s.size} ${s.mtimeMs}`);
      }
    }
  };
  for (const c of carpetasPropias) {
    if (existsSync(c)) recorrer(c);
    else huella.push(`${c} ausente`);
  }
  return huella;
}

const hayVentanaVisible = (pid) =>
  new Promise((listo) => {
    execFile(
      "xdotool",
      ["search", "--onlyvisible", "--pid", String(pid)],
      (error, salida) => listo(!error && salida.trim() !== ""),
    );
  });

// Starts the program on the test folder with the step and waits until it ends itself,
// looking for a shown window all along.
async function correrPaso(prueba, paso, entorno = {}) {
  const hijo = spawn(programaDeEntorno(), [], {
    env: {
      ...process.env,
      VELMAR_ZELTO_PRUEBA: prueba,
      VELMAR_ZELTO_PRUEBA_PASO: paso,
      ...entorno,
    },
    stdio: ["ignore", "ignore", "pipe"],
  });
  let errores = "";
  hijo.stderr
    .setEncoding("utf8")
    .on("data", (t) => (errores = (errores + t).slice(-4000)));
  const fin = new Promise((listo) =>
    hijo.on("exit", (codigo, senal) => listo({ codigo, senal })),
  );
  let visible = false;
  let terminado = false;
  const reloj = setTimeout(() => hijo.kill("SIGKILL"), 60_000);
  const vigilar = (async () => {
    while (!terminado) {
      visible ||= await hayVentanaVisible(hijo.pid);
      await new Promise((listo) => setTimeout(listo, 100));
    }
  })();
  const salida = await fin;
  terminado = true;
  clearTimeout(reloj);
  await vigilar;
  assert.deepEqual(
    salida,
    { codigo: 0, senal: null },
    `el paso ${paso} no terminó solo: ${errores}`,
  );
  assert.equal(visible, false, `el paso ${paso} mostró la ventana`);
}

// The result file of a step: laid out with one blank, the writer's version and time last.
function resultado(prueba, paso) {
  const texto = readFileSync(join(prueba, `resultado-${paso}.json`), "utf8");
  const registro = JSON.parse(texto);
  assert.equal(texto, JSON.stringify(registro, null, 1));
  const { version: escrita, cuando, ...resto } = registro;
  assert.equal(escrita, version);
  assert.match(cuando, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  assert.deepEqual(Object.keys(registro).slice(-2), ["version", "cuando"]);
  return resto;
}

const llaveDe = (usuario) => {
  try {
    return execFileSync(
      "secret-tool",
      ["lookup", "service", servicio, "user", usuario],
      { encoding: "utf8" },
    );
  } catch {
    return "";
  }
};

const CIFRAS = {
  ingresos_c: 18_000_000,
  gastos_c: 2_000_000,
  resultado_c: 16_000_000,
  activos_c: 23_340_000,
  balance_cuadra: true,
  caja_cierre_c: 23_080_000,
  por_cobrar: 0,
  saldo_banco_c: 23_080_000,
  clientes: 1,
  documentos: 1,
  cobros: 2,
  gastos: 1,
  asientos: 6,
};

test("las autopruebas de primer uso, reapertura, asistente, actualización y limpieza", async () => {
  const prueba = mkdtempSync(join(tmpdir(), "zelto-autoprueba-"));
  writeFileSync(join(prueba, ".velmar-zelto-prueba"), "");
  const usuario =
    "clave-prueba-" +
    createHash("sha256").update(prueba).digest("hex").slice(0, 12);
  const antes = huellaPropia();
  try {
    await correrPaso(prueba, "primer-uso");
    const primer = resultado(prueba, "primer-uso");
    assert.deepEqual(primer, {
      ok: true,
      base: { ...primer.base, ok: true, nueva: true, error: null },
      factura: { numero: "FAC-00001", estado: "pagada", total_c: 20_340_000 },
      iva: { debito_c: 2_340_000, credito_c: 260_000, a_pagar_c: 2_080_000 },
      cifras: CIFRAS,
    });
    // The books, their log and their key belong to the test.
    assert.ok(existsSync(join(prueba, "datos", "zelto.db")));
    assert.match(
      readFileSync(join(prueba, "datos", "bitacora.log"), "utf8"),
      /^\d+ \[arranque\] versión \S+\n/,
    );
    assert.notEqual(llaveDe(usuario), "");

    // The step name reaches the program filtered, as a harness may spell it.
    await correrPaso(prueba, "re abrir!");
    const reabierto = resultado(prueba, "reabrir");
    const esperado = {
      ok: true,
      base: { ...primer.base, nueva: false },
      factura: { numero: "FAC-00001", estado: "pagada" },
      cifras: CIFRAS,
    };
    assert.deepEqual(reabierto, esperado);

    const agentes = ponerAgentes(join(prueba, "agentes"), {
      claude: "disponible",
      codex: "sin_sesion",
    });
    await correrPaso(prueba, "ia", { PATH: `${agentes}:${process.env.PATH}` });
    assert.deepEqual(resultado(prueba, "ia"), {
      ok: true,
      claude: "disponible",
      chatgpt: "sin_sesion",
      pregunto_a: "claude",
      respuesta: { estado: "disponible", largo: 5 },
    });

    // The update site is out of reach (a proxy on a closed loopback port), so the check
    // answers at once that there is no channel and the books are checked again.
    const cerrado = "http://127.0.0.1:9";
    await correrPaso(prueba, "actualizar", {
      https_proxy: cerrado,
      HTTPS_PROXY: cerrado,
    });
    assert.deepEqual(resultado(prueba, "actualizar"), {
      ...esperado,
      canal: "sin_canal",
    });

    await correrPaso(prueba, "limpiar");
    assert.deepEqual(resultado(prueba, "limpiar"), { ok: true });
    assert.equal(llaveDe(usuario), "", "the test run's key is removed");
    assert.ok(
      existsSync(join(prueba, "datos", "zelto.db")),
      "cleaning removes only the key",
    );

    assert.deepEqual(
      huellaPropia(),
      antes,
      "the person's own data folders are not touched",
    );
  } finally {
    rmSync(prueba, { recursive: true, force: true });
  }
});
