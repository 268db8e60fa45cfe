// The updater and restart plug-ins behind the page's "plugin:…" commands.
#include "src/lib/complementos.h"

#include <algorithm>
#include <array>

namespace zelto {

namespace {

Respuesta comprobar(Contexto& c, const Argumentos& a) {
  long limite = 30000;
  // A missing or non-numeric timeout keeps the 30000 ms default; a negative one is clamped to 0,
  // so -5 gives 0 ms.
  if (auto v = a.valor("timeout"); v && (*v)->is_number()) limite = std::max(0L, (*v)->get<long>());
  return c.complementos->comprobar(std::chrono::milliseconds(limite));
}

Respuesta instalar(Contexto& c, const Argumentos& a) {
  ZELTO_TOMAR(version, a.texto("version"));
  ZELTO_TOMAR(canal, a.texto("canal"));
  // Each progress event goes to the page as JSON text under the channel name the caller gave.
  // canal is copied into the closure, while c is captured by reference.
  auto progreso = [&c, canal](Json evento) { c.complementos->emitir(canal, a_texto_json(evento)); };
  if (auto r = c.complementos->instalar(version, progreso); !r) return r.fallo();
  return Json(nullptr);
}

Respuesta reiniciar(Contexto& c, const Argumentos&) {
  c.complementos->reiniciar();
  return Json(nullptr);  // reached only when the restart could not be made
}

// Check and install run on the worker pool, off the window's thread; only restart runs inline.
constexpr std::array kComplementos{
    Comando{"plugin:updater|check", Ejecucion::tarea, &comprobar},
    Comando{"plugin:updater|download_and_install", Ejecucion::tarea, &instalar},
    Comando{"plugin:process|restart", Ejecucion::en_linea, &reiniciar},
};

}  // namespace

std::span<const Comando> tabla_de_complementos() { return kComplementos; }

}  // namespace zelto
