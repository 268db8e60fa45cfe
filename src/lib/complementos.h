// The framework's own plug-in commands the page may call by "plugin:NAME|COMMAND":
// the updater's check and install, and the process restart.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "src/lib/despacho.h"
#include "src/plataforma/actualizador/actualizador.h"

namespace zelto {

struct Complementos {
  plataforma::actualizacion::Actualizador& actualizador;
  // Sends an event to the page (name, JSON text); any thread.
  std::function<void(std::string, std::string)> emitir;
  // Releases the books, then starts the program again from `programa`.
  std::function<void()> reiniciar;
};

inline bool es_complemento(std::string_view nombre) { return nombre.starts_with("plugin:"); }

// Runs one plug-in command; commands outside the main window's permissions are refused.
// Network work runs on the worker pool, never on the window's thread.
void invocar_complemento(Complementos& complementos, Tareas& tareas, std::string nombre,
                         std::string_view argumentos, ResolverTexto resolver);

}  // namespace zelto
