// The framework's own plug-in commands the page may call by "plugin:NAME|COMMAND": the
// updater's check and install, and the process restart. They run through the same
// dispatcher as every other command; the program hands them the real updater and
// restart, and only the window's program offers them.
#pragma once

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "src/comun/json.h"
#include "src/comun/resultado.h"
#include "src/lib/despacho.h"

namespace zelto {

struct Complementos {
  // Looks for an update within the limit: null, or the update as the page reads it.
  std::function<Resultado<Json>(std::chrono::milliseconds limite)> comprobar;
  // Downloads, verifies and installs `version` (the one the latest check found), handing
  // each progress event, as the page reads it, to `progreso` before it returns.
  std::function<Hecho(std::string_view version, std::function<void(Json)> progreso)> instalar;
  // Sends an event to the page (name, JSON text); any thread.
  std::function<void(std::string nombre, std::string json)> emitir;
  // Releases the books, then starts the program again; returns only when it could not.
  std::function<void()> reiniciar;
};

inline bool es_complemento(std::string_view nombre) { return nombre.starts_with("plugin:"); }

// The plug-in commands. The main window may call exactly these (its permissions name them
// and nothing else); network work runs on the worker pool, never on the window's thread.
std::span<const Comando> tabla_de_complementos();

}  // namespace zelto
