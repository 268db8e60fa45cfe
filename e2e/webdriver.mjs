// A small WebDriver client over plain HTTP, enough for WebKitWebDriver to start the
// program, read and drive its page, and close it.
import { execFileSync } from "node:child_process";
import { readdirSync, readlinkSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const ELEMENTO = "element-6066-11e4-a52e-4f735466cecf";
// What a moment later may be otherwise, and how long to give it.
const PASAJEROS = ["no such element", "element click intercepted", "element not interactable", "stale element reference"];
const ESPERA_PASAJERA = 10000;

export class ErrorWebDriver extends Error {
  constructor(metodo, ruta, estado, valor) {
    super(`${metodo} ${ruta}: ${estado} ${valor?.error ?? ""} ${valor?.message ?? JSON.stringify(valor)}`);
    this.codigo = valor?.error;
  }
}

async function pedir(servidor, metodo, ruta, cuerpo) {
  const respuesta = await fetch(servidor + ruta, {
    method: metodo,
    headers: cuerpo === undefined ? {} : { "content-type": "application/json" },
    body: cuerpo === undefined ? undefined : JSON.stringify(cuerpo),
  });
  const texto = await respuesta.text();
  const valor = texto ? JSON.parse(texto).value : null;
  if (!respuesta.ok) throw new ErrorWebDriver(metodo, ruta, respuesta.status, valor);
  return valor;
}

export const servidorDeEntorno = () => {
  const servidor = process.env.ZELTO_WEBDRIVER;
  if (!servidor) throw new Error("falta ZELTO_WEBDRIVER: corré las pruebas con e2e/correr.sh");
  return servidor;
};

export const programaDeEntorno = () => {
  const programa = process.env.ZELTO_PROGRAMA;
  if (!programa) throw new Error("falta ZELTO_PROGRAMA: corré las pruebas con e2e/correr.sh");
  return programa;
};

// Waits until `condicion` gives something truthy, then returns it.
export async function esperar(condicion, { limite = 20000, pausa = 100, que = "la condición" } = {}) {
  const fin = Date.now() + limite;
  let ultimoError;
  for (;;) {
    try {
      const valor = await condicion();
      if (valor) return valor;
    } catch (e) {
      ultimoError = e;
    }
    if (Date.now() > fin) {
      throw new Error(`se agotó la espera de ${que}` + (ultimoError ? `: ${ultimoError.message}` : ""));
    }
    await new Promise((listo) => setTimeout(listo, pausa));
  }
}

// The running copies of a program file, by process id (read from /proc).
export function procesosDe(programa) {
  const ids = [];
  for (const entrada of readdirSync("/proc")) {
    if (!/^\d+$/.test(entrada)) continue;
    try {
      if (readlinkSync(`/proc/${entrada}/exe`) === programa) ids.push(Number(entrada));
    } catch {
      // gone, or not ours to look at
    }
  }
  return ids;
}

export class Sesion {
  constructor(servidor, id) {
    this.servidor = servidor;
    this.id = id;
  }

  // Starts the program through the driver. The driver adds "--automation" only for its
  // own MiniBrowser, so it is given here: with it the program lets the driver in.
  static async abrir({ servidor = servidorDeEntorno(), programa = programaDeEntorno(), argumentos = [] } = {}) {
    const valor = await pedir(servidor, "POST", "/session", {
      capabilities: {
        alwaysMatch: { "webkitgtk:browserOptions": { binary: programa, args: ["--automation", ...argumentos] } },
      },
    });
    return new Sesion(servidor, valor.sessionId);
  }

  // The program started with the extra variables of `entorno` (a file of NAME=value
  // lines) through e2e/con_entorno.sh: the driver gives every program its own environment.
  static conEntorno(entorno) {
    return Sesion.abrir({
      programa: join(dirname(fileURLToPath(import.meta.url)), "con_entorno.sh"),
      argumentos: [`--zelto-programa=${programaDeEntorno()}`, `--zelto-entorno=${entorno}`],
    });
  }

  pedir(metodo, ruta, cuerpo) {
    return pedir(this.servidor, metodo, `/session/${this.id}${ruta}`, cuerpo);
  }

  titulo() {
    return this.pedir("GET", "/title");
  }

  direccion() {
    return this.pedir("GET", "/url");
  }

  // Runs `guion` (a function body) in the page and returns its value.
  ejecutar(guion, ...args) {
    return this.pedir("POST", "/execute/sync", { script: guion, args });
  }

  // Like ejecutar, but the body ends by calling its last argument with the value.
  ejecutarAsincrono(guion, ...args) {
    return this.pedir("POST", "/execute/async", { script: guion, args });
  }

  async buscar(css) {
    const valor = await this.pedir("POST", "/element", { using: "css selector", value: css });
    return valor[ELEMENTO];
  }

  // An element by XPath, for what only its text names (a button, a field's caption).
  async buscarXpath(xpath) {
    const valor = await this.pedir("POST", "/element", { using: "xpath", value: xpath });
    return valor[ELEMENTO];
  }

  async texto(css) {
    return this.pedir("GET", `/element/${await this.buscar(css)}/text`);
  }

  async textoXpath(xpath) {
    return this.pedir("GET", `/element/${await this.buscarXpath(xpath)}/text`);
  }

  async pulsar(css) {
    await this.pulsarHallado(() => this.buscar(css));
  }

  async pulsarXpath(xpath) {
    await this.pulsarHallado(() => this.buscarXpath(xpath));
  }

  // A click lands as a person's would: a list still being read again has not drawn its
  // buttons yet, and while a dialog is still sliding in or a frame is still being laid
  // over it the target is covered for a moment, so the click is tried again (the element
  // found afresh) until it reaches it or the wait runs out.
  async pulsarHallado(hallar) {
    await this.conPaciencia(async () => {
      await this.pedir("POST", `/element/${await hallar()}/click`, {});
    });
  }

  // Runs `accion` again while it fails for something passing, up to a while.
  async conPaciencia(accion) {
    const fin = Date.now() + ESPERA_PASAJERA;
    for (;;) {
      try {
        return await accion();
      } catch (e) {
        if (!PASAJEROS.includes(e.codigo) || Date.now() > fin) throw e;
        await new Promise((listo) => setTimeout(listo, 100));
      }
    }
  }

  async escribir(css, texto) {
    await this.conPaciencia(async () => {
      await this.pedir("POST", `/element/${await this.buscar(css)}/value`, { text: texto });
    });
  }

  // Empties the field, then types into it as a person would (once the field is there).
  async escribirXpath(xpath, texto, { limpiar = false } = {}) {
    const elemento = await this.conPaciencia(() => this.buscarXpath(xpath));
    if (limpiar) await this.pedir("POST", `/element/${elemento}/clear`, {});
    await this.pedir("POST", `/element/${elemento}/value`, { text: texto });
  }

  // The element that `guion` (a function body run in the page) returns; it fails while
  // the script finds none, so it can be waited for with `esperar`.
  async elementoDe(guion, ...args) {
    const valor = await this.ejecutar(guion, ...args);
    const id = valor?.[ELEMENTO];
    if (!id) throw new Error(`no está en la página: ${args.join(" ")}`);
    return id;
  }

  // The enabled button whose text (or accessible label) is exactly `texto`, inside the
  // first element that `ambito` (a CSS selector) names; the last such one, so a dialog's
  // button wins over the one that opened it.
  boton(texto, ambito = "body") {
    return this.elementoDe(
      "const [texto, ambito] = arguments;" +
        "const donde = document.querySelector(ambito);" +
        "const todos = [...(donde?.querySelectorAll('button') ?? [])].filter((b) =>" +
        "  !b.disabled && (b.textContent.trim() === texto || b.getAttribute('aria-label') === texto));" +
        "return todos[todos.length - 1] ?? null;",
      texto,
      ambito,
    );
  }

  // The control of the form field whose caption is exactly `rotulo`, inside `ambito`.
  campo(rotulo, ambito = "body") {
    return this.elementoDe(
      "const [rotulo, ambito] = arguments;" +
        "const donde = document.querySelector(ambito);" +
        "const todos = [...(donde?.querySelectorAll('label') ?? [])].filter((l) =>" +
        "  l.querySelector('.rotulo')?.textContent.trim() === rotulo);" +
        "return todos.at(-1)?.querySelector('input, select, textarea') ?? null;",
      rotulo,
      ambito,
    );
  }

  // Clicks the button once it is there and enabled.
  async pulsarBoton(texto, ambito) {
    const id = await esperar(() => this.boton(texto, ambito), { que: `el botón «${texto}»` });
    await this.pedir("POST", `/element/${id}/click`, {});
  }

  // Types into a field as a person does, after emptying it.
  async escribirEnCampo(rotulo, texto, ambito) {
    const id = await esperar(() => this.campo(rotulo, ambito), { que: `el campo «${rotulo}»` });
    await this.pedir("POST", `/element/${id}/clear`, {});
    if (texto !== "") await this.pedir("POST", `/element/${id}/value`, { text: texto });
  }

  valorDeCampo(rotulo, ambito) {
    return esperar(
      async () => {
        const id = await this.campo(rotulo, ambito);
        return { valor: await this.pedir("GET", `/element/${id}/property/value`) };
      },
      { que: `el campo «${rotulo}»` },
    ).then((r) => r.valor);
  }

  // Waits until the page shows `buscado` and returns the page's text.
  esperarTexto(buscado, opciones = {}) {
    return esperar(async () => {
      const t = await this.texto("body");
      return t.includes(buscado) && t;
    }, { que: `el texto «${buscado}»`, ...opciones });
  }

  // The page's PNG screenshot. Drawn without compositing, the web view answers a snapshot
  // at its next paint: on a page that has settled none would come and the request would
  // wait for ever, so a pixel that comes and goes a moment later gives it one.
  async captura() {
    await this.ejecutar(`setTimeout(() => {
      const d = document.createElement("div");
      d.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px";
      document.body.appendChild(d);
      setTimeout(() => d.remove(), 100);
    }, 50)`);
    return Buffer.from(await this.pedir("GET", "/screenshot"), "base64");
  }

  // Ends the session; the driver closes the program.
  async cerrar() {
    await pedir(this.servidor, "DELETE", `/session/${this.id}`);
  }
}

// A calendar date as the books write it, in the machine's own day.
export function fechaLocal(d) {
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
}

// The journeys' records (e2e/registros.ts) written into the books of `sesion` through its
// page, dated `fecha` (today unless said), the set named by `lote` where one is.
export function escribirRegistros(sesion, { fecha = fechaLocal(new Date()), lote } = {}) {
  const web = join(dirname(fileURLToPath(import.meta.url)), "..", "web");
  execFileSync(join(web, "node_modules", ".bin", "vite-node"), ["../e2e/registros.ts"], {
    cwd: web,
    env: {
      ...process.env,
      ZELTO_SESION: sesion.id,
      ZELTO_WEBDRIVER: sesion.servidor,
      ZELTO_FECHA: fecha,
      ...(lote ? { ZELTO_LOTE: lote } : {}),
    },
    stdio: ["ignore", "pipe", "inherit"],
  });
}
