// The plain pieces of the page bridge: addresses and the page-side script.
#include "src/plataforma/puente.h"

namespace zelto::plataforma {

namespace {

// Compares only the first prefijo.size() bytes. substr clamps when texto is shorter, so "zel"
// against "zelto" compares "zel" with "zelto" and gives false, and an empty prefijo matches any
// text.
bool empieza(std::string_view texto, std::string_view prefijo) {
  return texto.substr(0, prefijo.size()) == prefijo;
}

// "zelto://app/" itself: the host must end right there, so "zelto://app.otro/" and
// "zelto://app:80/" are other origins.
bool bajo_origen_propio(std::string_view uri) {
  return empieza(uri, kOrigenPropio) && uri.size() > kOrigenPropio.size() &&
         uri[kOrigenPropio.size()] == '/';
}

}  // namespace

bool es_pagina_propia(std::string_view uri) { return bajo_origen_propio(uri); }

bool navegacion_permitida(std::string_view uri) {
  // Own pages come first; everything after this line is a narrower set of non-app addresses.
  if (bajo_origen_propio(uri)) return true;
  if (empieza(uri, "blob:")) return bajo_origen_propio(uri.substr(5));
  // These are exact comparisons, so any suffix such as "about:blank#x" is refused. Every other
  // scheme, including data:, javascript: and file:, falls through to false.
  return uri == "about:blank" || uri == "about:srcdoc";
}

std::optional<std::string> ruta_de_activo(std::string_view uri) {
  if (!bajo_origen_propio(uri)) return std::nullopt;
  std::string_view ruta = uri.substr(kOrigenPropio.size());
  // Cuts at whichever of '?' or '#' comes first. In "/a.js#f?x" the '#' is at 5, giving "/a.js".
  // With neither present, find_first_of returns npos and substr keeps the whole rest.
  ruta = ruta.substr(0, ruta.find_first_of("?#"));
  // The path is returned unchanged, so percent escapes and dot segments such as "/../etc/passwd"
  // stay as written.
  return std::string(ruta);
}

// Everything the script uses is taken when it is injected, so a page script that
// later replaces JSON or the message handlers cannot change what reaches the native
// side. A reply that is not the [ok, json] pair (the native side dropped the call)
// still settles the promise.
const char* const kGuionPuente = R"JS((() => {
  "use strict";
  const manejadores = window.webkit && window.webkit.messageHandlers;
  const canal = manejadores && manejadores.zelto;
  if (!canal || Object.prototype.hasOwnProperty.call(window, "__ZELTO__")) return;
  const postear = canal.postMessage.bind(canal);
  const leerJson = JSON.parse;
  const escribirJson = JSON.stringify;
  const esLista = Array.isArray;
  const traer = window.fetch.bind(window);
  const RUTA_LARGA = "zelto://app/__respuesta/";
  const Decodificador = TextDecoder;
  const decodificar = Function.prototype.call.bind(TextDecoder.prototype.decode);
  const bytesDe = Function.prototype.call.bind(Response.prototype.arrayBuffer);
  // A long reply comes in parts of a megabyte, one fetch each, so no part holds the page
  // (or the native side) long enough to keep another reply waiting; the text grows by
  // joining, which copies nothing until it is used.
  const traerLarga = async (token, partes) => {
    const decodificador = new Decodificador();
    let texto = "";
    for (let i = 0; i < partes; i++) {
      const r = await traer(RUTA_LARGA + encodeURIComponent(token) + "/" + i);
      if (r.status !== 200) throw new Error("la respuesta larga ya no está");
      texto += decodificar(decodificador, await bytesDe(r), { stream: i + 1 < partes });
    }
    return texto;
  };
  const oyentes = new Map();
  const comoTexto = (e) => (e && typeof e.message === "string" ? e.message : String(e));

  const aBase64 = (datos) => {
    const bytes = datos instanceof ArrayBuffer
      ? new Uint8Array(datos)
      : new Uint8Array(datos.buffer, datos.byteOffset, datos.byteLength);
    let binario = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binario += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binario);
  };

  const invocar = (comando, args) => new Promise((resolver, rechazar) => {
    let mensaje;
    try {
      if (args instanceof ArrayBuffer || ArrayBuffer.isView(args)) {
        mensaje = [String(comando), aBase64(args), true];
      } else {
        const texto = escribirJson(args === undefined ? {} : args);
        mensaje = [String(comando), texto === undefined ? "null" : texto, false];
      }
    } catch (e) {
      rechazar(comoTexto(e));
      return;
    }
    postear(mensaje).then((respuesta) => {
      if (!esLista(respuesta) || typeof respuesta[1] !== "string") {
        rechazar("el comando no respondió");
        return;
      }
      if (typeof respuesta[2] === "string" && typeof respuesta[3] === "number") {
        // A long reply waits at the app's own address.
        traerLarga(respuesta[2], respuesta[3])
          .then((texto) => {
            const valor = respuesta[1] === "texto" ? texto : leerJson(texto);
            if (respuesta[0] === true) resolver(valor); else rechazar(valor);
          })
          .catch((e) => rechazar(comoTexto(e)));
        return;
      }
      let valor;
      try {
        valor = leerJson(respuesta[1]);
      } catch (e) {
        rechazar(comoTexto(e));
        return;
      }
      if (respuesta[0] === true) resolver(valor); else rechazar(valor);
    }, (e) => rechazar(comoTexto(e)));
  });

  const alEvento = (nombre, fn) => {
    const clave = String(nombre);
    if (typeof fn !== "function") throw new TypeError("alEvento necesita una función");
    if (!oyentes.has(clave)) oyentes.set(clave, new Set());
    const grupo = oyentes.get(clave);
    const propio = (valor) => fn(valor);
    grupo.add(propio);
    return () => { grupo.delete(propio); };
  };

  const entregar = (nombre, texto) => {
    const grupo = oyentes.get(nombre);
    if (!grupo) return;
    let valor;
    try { valor = leerJson(texto); } catch (e) { return; }
    for (const fn of [...grupo]) {
      try { fn(valor); } catch (e) { setTimeout(() => { throw e; }, 0); }
    }
  };

  const fijo = (valor) => ({ value: valor, writable: false, configurable: false, enumerable: false });
  Object.defineProperty(window, "__ZELTO__", fijo(Object.freeze({ invocar, alEvento })));
  Object.defineProperty(window, "__ZELTO_EVENTO__", fijo(entregar));
})();
)JS";

}  // namespace zelto::plataforma
