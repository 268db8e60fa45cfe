// A loopback HTTPS stand-in for the two outside services of the platform account: the
// hosted account service (password and refresh grants, the link and unlink procedures)
// and the feedback service. It keeps accounts, sessions and links in memory, answers
// the web view's cross-origin calls, and lets a test fix any path's answer (a status, a
// body, a stall, a cut). A tunnel (an HTTP CONNECT proxy) brings the web view, which
// asks for the real host names, to this server.
import { Buffer } from "node:buffer";
import { randomBytes } from "node:crypto";
import { readFileSync } from "node:fs";
import { createServer as crearHttp } from "node:http";
import { createServer as crearHttps } from "node:https";
import { connect } from "node:net";
import { setTimeout } from "node:timers";

export const RUTAS = {
  clave: "/auth/v1/token?grant_type=password",
  renovar: "/auth/v1/token?grant_type=refresh_token",
  vincular: "/rest/v1/rpc/sw_desktop_app_link_velmar",
  desvincular: "/rest/v1/rpc/sw_desktop_app_unlink_velmar",
  comentario: "/personal/feedback",
};

const CORS = {
  "Access-Control-Allow-Origin": "*",
  "Access-Control-Allow-Methods": "POST, OPTIONS",
  "Access-Control-Allow-Headers": "apikey, authorization, content-type",
  "Access-Control-Max-Age": "600",
};

// Letters only: the log masks long runs of digits, which would hide a leaked token from
// a test that looks for it.
const ficha = (prefijo) => `${prefijo}-${[...randomBytes(24)].map((b) => String.fromCharCode(97 + (b % 26))).join("")}`;

function leerCuerpo(pedido) {
  return new Promise((listo) => {
    const trozos = [];
    pedido.on("data", (t) => trozos.push(t));
    pedido.on("end", () => listo(Buffer.concat(trozos).toString("utf8")));
    pedido.on("error", () => listo(""));
  });
}

function leerJson(texto) {
  try {
    return JSON.parse(texto);
  } catch {
    return null;
  }
}

function escuchar(servidor) {
  return new Promise((listo, fallo) => {
    servidor.once("error", fallo);
    servidor.listen(0, "127.0.0.1", () => listo(servidor.address().port));
  });
}

// `certificado` and `llave` are PEM files; `clavePublica` is the key every call of the
// account service must carry; `hostsDelTunel` the host names the tunnel lets through.
export async function abrirServicioDePrueba({ certificado, llave, clavePublica, hostsDelTunel = [] }) {
  const cuentas = new Map();
  const sesiones = new Map(); // access token → { correo, vence }
  const renovaciones = new Map(); // refresh token → correo
  const vinculos = new Map(); // installation id → correo
  const comentarios = [];
  const pedidos = [];
  const fijadas = new Map();
  const conexiones = new Set();
  const servicio = { duracion: 3600 };
  const emitidos = [];

  function emitir(correo) {
    const acceso = ficha("acceso");
    const renovacion = ficha("renovacion");
    sesiones.set(acceso, { correo, vence: Date.now() + servicio.duracion * 1000 });
    renovaciones.set(renovacion, correo);
    emitidos.push(acceso, renovacion);
    return {
      estado: 200,
      cuerpo: { access_token: acceso, token_type: "bearer", expires_in: servicio.duracion, refresh_token: renovacion },
    };
  }

  // The account whose live access token the call carries, or null.
  function titular(p) {
    const token = /^Bearer (.+)$/.exec(p.cabeceras.authorization ?? "")?.[1];
    const sesion = token && sesiones.get(token);
    return sesion && sesion.vence > Date.now() ? sesion.correo : null;
  }

  function comoServicio(p) {
    const cuerpo = p.cuerpo ?? {};
    if (p.ruta !== RUTAS.comentario && clavePublica && p.cabeceras.apikey !== clavePublica) {
      return { estado: 401, cuerpo: { message: "Invalid API key" } };
    }
    switch (p.ruta) {
      case RUTAS.clave: {
        const cuenta = cuentas.get(cuerpo.email);
        if (!cuenta || cuenta.clave !== cuerpo.password) {
          return { estado: 400, cuerpo: { error: "invalid_grant", error_description: "Invalid login credentials" } };
        }
        return emitir(cuenta.correo);
      }
      case RUTAS.renovar: {
        const correo = renovaciones.get(cuerpo.refresh_token);
        if (!correo)
          return { estado: 400, cuerpo: { error: "invalid_grant", error_description: "Invalid Refresh Token" } };
        // Each refresh token serves once, as the real service rotates them.
        renovaciones.delete(cuerpo.refresh_token);
        return emitir(correo);
      }
      case RUTAS.vincular: {
        const correo = titular(p);
        if (!correo) return { estado: 401, cuerpo: { message: "JWT expired" } };
        const cuenta = cuentas.get(correo);
        if (cuenta.estado === "deshabilitada") return { estado: 200, cuerpo: { linked: false, reason: "disabled" } };
        if (cuenta.estado === "sin_cuenta") return { estado: 200, cuerpo: { linked: false } };
        vinculos.set(cuerpo.p_installation_id, correo);
        const respuesta = { linked: true, name: cuenta.nombre, email: cuenta.correo };
        if (cuenta.empresa) respuesta.institution = cuenta.empresa;
        return { estado: 200, cuerpo: respuesta };
      }
      case RUTAS.desvincular: {
        const correo = titular(p);
        if (!correo) return { estado: 401, cuerpo: { message: "JWT expired" } };
        if (vinculos.get(cuerpo.p_installation_id) === correo) vinculos.delete(cuerpo.p_installation_id);
        return { estado: 204 };
      }
      case RUTAS.comentario:
        comentarios.push(cuerpo);
        return { estado: 201, cuerpo: { ok: true } };
      default:
        return { estado: 404, cuerpo: { message: "not found" } };
    }
  }

  async function atender(pedido, respuesta) {
    if (pedido.method === "OPTIONS") {
      respuesta.writeHead(204, CORS).end();
      return;
    }
    const texto = await leerCuerpo(pedido);
    const cuerpo = leerJson(texto);
    const p = {
      metodo: pedido.method,
      host: pedido.headers.host,
      ruta: pedido.url,
      cabeceras: pedido.headers,
      cuerpo,
      texto,
    };
    pedidos.push(p);
    let r = fijadas.get(p.ruta);
    if (typeof r === "function") r = await r(p);
    if (r === "detener") return; // no answer until the client gives up or the server closes
    if (r === "cortar") {
      respuesta.writeHead(200, { ...CORS, "Content-Type": "application/json", "Content-Length": "200" });
      respuesta.write('{"linked": tr');
      setTimeout(() => respuesta.destroy(), 20);
      return;
    }
    r ??= comoServicio(p);
    const crudo = r.crudo ?? (r.cuerpo === undefined ? "" : JSON.stringify(r.cuerpo));
    respuesta.writeHead(r.estado, { ...CORS, "Content-Type": "application/json" }).end(crudo);
  }

  const https = crearHttps({ key: readFileSync(llave), cert: readFileSync(certificado) }, (q, r) => {
    atender(q, r).catch(() => r.destroy());
  });
  https.on("secureConnection", (s) => {
    conexiones.add(s);
    s.on("close", () => conexiones.delete(s));
  });
  const puerto = await escuchar(https);

  const tunel = crearHttp((_, r) => r.writeHead(405).end());
  const tuneles = [];
  tunel.on("connect", (pedido, cliente) => {
    const host = pedido.url.replace(/:\d+$/, "");
    tuneles.push(host);
    conexiones.add(cliente);
    cliente.on("close", () => conexiones.delete(cliente));
    cliente.on("error", () => cliente.destroy());
    if (!hostsDelTunel.includes(host)) {
      cliente.end("HTTP/1.1 403 Forbidden\r\n\r\n");
      return;
    }
    const destino = connect(puerto, "127.0.0.1", () => {
      cliente.write("HTTP/1.1 200 Connection Established\r\n\r\n");
      destino.pipe(cliente);
      cliente.pipe(destino);
    });
    conexiones.add(destino);
    destino.on("close", () => conexiones.delete(destino));
    destino.on("error", () => cliente.destroy());
  });
  const puertoTunel = await escuchar(tunel);

  return {
    origen: `https://127.0.0.1:${puerto}`,
    // The same server under another name, for a second service's origin.
    otroOrigen: `https://localhost:${puerto}`,
    tunel: `http://127.0.0.1:${puertoTunel}`,
    tuneles,
    pedidos,
    pedidosA: (ruta) => pedidos.filter((p) => p.ruta === ruta),
    cuentas,
    vinculos,
    comentarios,
    servicio,
    agregarCuenta({ correo, clave, nombre = "", empresa = null, estado = "activa" }) {
      cuentas.set(correo, { correo, clave, nombre, empresa, estado });
    },
    // Every later call of the path gets this answer: {estado, cuerpo} (or {estado, crudo}
    // for a body that is not JSON), "detener", "cortar", or a function of the call that
    // gives (or promises) one of these, or nothing for the service's own answer.
    fijar: (ruta, respuesta) => fijadas.set(ruta, respuesta),
    soltar: (ruta) => fijadas.delete(ruta),
    // Every access token handed out so far expires now.
    caducar() {
      for (const s of sesiones.values()) s.vence = 0;
    },
    // Every token handed out so far, to look for them where they must never be.
    tokens: () => [...emitidos],
    limpiar() {
      for (const m of [cuentas, sesiones, renovaciones, vinculos, fijadas]) m.clear();
      pedidos.length = 0;
      emitidos.length = 0;
      comentarios.length = 0;
      tuneles.length = 0;
      servicio.duracion = 3600;
    },
    async cerrar() {
      for (const c of conexiones) c.destroy();
      await Promise.all([new Promise((l) => https.close(() => l())), new Promise((l) => tunel.close(() => l()))]);
    },
  };
}
