// Hands work to the thread that runs the event loop.
#include "src/plataforma/hilo_principal.h"

#include <glib.h>

#include <memory>

namespace zelto::plataforma {

bool es_hilo_principal() { return g_main_context_is_owner(g_main_context_default()) != FALSE; }

void en_hilo_principal(std::function<void()> trabajo) {
  if (es_hilo_principal()) {
    trabajo();
    return;
  }
  // Not g_main_context_invoke: once the loop has ended it would run the work right
  // here, on a worker, against objects that belong to the main thread.
  auto* caja = new std::function<void()>(std::move(trabajo));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer datos) -> gboolean {
        (*static_cast<std::function<void()>*>(datos))();
        return G_SOURCE_REMOVE;
      },
      caja, [](gpointer datos) { delete static_cast<std::function<void()>*>(datos); });
}

}  // namespace zelto::plataforma
