// The two self-test commands: whether a test runs and its step, and the step's result.
#include "base/clave.h"
#include "src/comun/escritura.h"
#include "src/lib/comandos.h"
#include "src/lib/prueba.h"

namespace zelto {

namespace {
constexpr std::size_t kMaximoResultado = 512u * 1024u;
}  // namespace

Respuesta comando_prueba(Contexto&, const Argumentos&) {
  Json r = Json::object();
  r["activa"] = carpeta_prueba().has_value();
  r["paso"] = paso_prueba();
  return r;
}

Respuesta comando_prueba_resultado(Contexto& contexto, const Argumentos& a) {
  ZELTO_TOMAR(json, a.texto("json"));
  ZELTO_TOMAR(terminar, a.booleano("terminar"));
  ZELTO_TOMAR(limpiar_llavero, a.booleano("limpiarLlavero"));
  auto carpeta = carpeta_prueba();
  if (!carpeta) return fallo("sin_prueba");
  if (json.size() > kMaximoResultado) return fallo("resultado demasiado grande");
  // The result lies in the test folder itself, not in its "datos"; its text is
  // written as it came, unparsed.
  auto escrito = escribir_entero(*carpeta / ("resultado-" + paso_prueba() + ".json"), json);
  if (!escrito) return escrito.fallo();
  if (terminar) {
    if (limpiar_llavero) {
      // Only ever the test run's own user, never the real key's.
      if (auto usuario = usuario_prueba()) {
        if (auto entrada = entrada_clave(*usuario))
          (void)contexto.servicios.llavero.borrar(entrada->servicio, entrada->usuario);
      }
    }
    contexto.servicios.proceso.terminar(0);
  }
  return Json(nullptr);
}

}  // namespace zelto
