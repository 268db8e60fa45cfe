// The plain pieces of the page bridge: the app's own address, the page-side script
// that carries commands to the native side, and the checks made on what the page sends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelto::plataforma {

// The app's pages live under this one origin; nothing else may send commands, and the
// web view never navigates elsewhere.
inline constexpr std::string_view kEsquemaPropio = "zelto";
inline constexpr std::string_view kOrigenPropio = "zelto://app";

// Where the page script fetches a reply too long for the message channel, a part at a
// time: "zelto://app/__respuesta/<token>/<part>".
inline constexpr std::string_view kRutaRespuestaLarga = "/__respuesta/";

// Name of the script message channel the page script posts to.
inline constexpr std::string_view kCanalPuente = "zelto";

// True when the web view's current address is one of the app's own pages
// ("zelto://app/..."), compared byte for byte.
bool es_pagina_propia(std::string_view uri);

// Whether the web view may navigate a frame to this address: the app's own pages, the
// object addresses those pages create ("blob:zelto://app/...") and empty documents.
bool navegacion_permitida(std::string_view uri);

// The asset path of a request to the app's scheme: "zelto://app/a/b.js?x#y" gives
// "/a/b.js" (query and fragment dropped, nothing decoded); another host gives nothing.
std::optional<std::string> ruta_de_activo(std::string_view uri);

// The page-side script, injected at document start in the top frame before any page
// script. It defines the frozen `window.__ZELTO__`:
//   invocar(comando, args) -> Promise: posts [comando, JSON text of args, false], or
//     [comando, base64 of the bytes, true] when args is an ArrayBuffer or typed array;
//     the native reply [true, json] fulfils with the parsed value, [false, json]
//     rejects with it (an error text, so the page sees the text itself); a long reply
//     comes as [ok, "texto" | "json", token, parts] and is fetched part by part from
//     kRutaRespuestaLarga: the text value itself, or its JSON text.
//   alEvento(nombre, fn) -> function that removes fn: fn(valor) runs for each native
//     event of that name.
// Native events reach the page through the non-writable `window.__ZELTO_EVENTO__`.
extern const char* const kGuionPuente;

// Reply texts of the bridge itself, for messages that never reach the command handler.
inline constexpr std::string_view kErrorOrigen = "origen_no_permitido";
inline constexpr std::string_view kErrorMensaje = "mensaje_mal_formado";

}  // namespace zelto::plataforma
