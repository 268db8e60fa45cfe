// The log's two commands: the interface's own entries and the diagnostic report.
#include "src/bitacora/bitacora.h"
#include "src/lib/comandos.h"

namespace zelto {

Respuesta comando_bitacora_anotar(Contexto&, const Argumentos& a) {
  ZELTO_TOMAR(area, a.texto("area"));
  ZELTO_TOMAR(mensaje, a.texto("mensaje"));
  anotar_bitacora(area, mensaje);
  return Json(nullptr);
}

Respuesta comando_diagnostico(Contexto&, const Argumentos&) { return Json(informe_diagnostico()); }

}  // namespace zelto
