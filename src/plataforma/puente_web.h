// The page bridge over WebKitGTK: the page's messages to the command handler, their
// replies, and native events to the page.
#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>
#include <string_view>

#include "src/plataforma/ventana.h"

namespace zelto::plataforma {

struct PuenteWeb {
  ManejadorComando manejador;
  // The view whose page may send commands; null once the window is gone.
  WebKitWebView* vista = nullptr;
};

// Injects the page script into the top frame of every page `contenido` serves and answers
// each message posted to its channel through `puente`, which must outlive `contenido`.
// Main thread.
void instalar_puente(WebKitUserContentManager* contenido, PuenteWeb& puente);

// Part N of the long reply kept under a token, from the end of its address
// ("<token>/<N>"); the last part lets go of the reply. Nothing when there is none. Any
// thread.
std::optional<std::string> parte_de_respuesta_larga(std::string_view token_y_parte);

// A new document was committed in the view (a start or a reload): the long replies of the
// page before it are forgotten, fetched in part or not. Main thread.
void pagina_cargada();

// Hands a native event to the page's `alEvento` listeners; `json` is the value's JSON
// text. Main thread.
void entregar_evento(WebKitWebView* vista, const std::string& nombre, const std::string& json);

}  // namespace zelto::plataforma
