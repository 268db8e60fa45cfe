// The updater and restart plug-ins behind the page's "plugin:…" commands.
#include "src/lib/complementos.h"

#include <algorithm>

#include "config/configuracion.h"

namespace zelto {

namespace {

void responder(const ResolverTexto& r, Respuesta respuesta) {
  if (respuesta)
    r({true, a_texto_json(*respuesta)});
  else
    r({false, a_texto_json(Json(respuesta.error()))});
}

Respuesta comprobar(Complementos& c, const Argumentos& a) {
  long limite = 30000;
  if (auto v = a.valor("timeout"); v && (*v)->is_number()) limite = std::max(0L, (*v)->get<long>());
  ZELTO_TOMAR(r, c.actualizador.comprobar(std::chrono::milliseconds(limite)));
  return Json(std::move(r));
}

Respuesta instalar(Complementos& c, const Argumentos& a) {
  ZELTO_TOMAR(version, a.texto("version"));
  ZELTO_TOMAR(canal, a.texto("canal"));
  auto progreso = [&c, canal](plataforma::actualizacion::Evento e) {
    c.emitir(canal, a_texto_json(Json(plataforma::actualizacion::a_json(e))));
  };
  if (auto r = c.actualizador.descargar_e_instalar(version, progreso); !r) return r.fallo();
  return Json(nullptr);
}

}  // namespace

void invocar_complemento(Complementos& c, Tareas& tareas, std::string nombre,
                         std::string_view argumentos, ResolverTexto resolver) {
  const auto& permitidos = config::permisos();
  if (std::find(permitidos.begin(), permitidos.end(), nombre) == permitidos.end()) {
    responder(resolver, fallo(nombre + " not allowed"));
    return;
  }
  Json valores =
      Json::parse(argumentos.empty() ? std::string_view("{}") : argumentos, nullptr, false);
  if (valores.is_discarded()) {
    responder(resolver, fallo("invalid args: the arguments are not valid JSON"));
    return;
  }
  if (nombre == "plugin:process|restart") {
    c.reiniciar();
    responder(resolver, Json(nullptr));  // reached only when the restart could not be made
    return;
  }
  using Cuerpo = Respuesta (*)(Complementos&, const Argumentos&);
  Cuerpo cuerpo = nombre == "plugin:updater|check"                  ? &comprobar
                  : nombre == "plugin:updater|download_and_install" ? &instalar
                                                                    : nullptr;
  if (!cuerpo) {
    responder(resolver, fallo("Command " + nombre + " not found"));
    return;
  }
  tareas.lanzar([&c, nombre, valores = std::move(valores), cuerpo, resolver = std::move(resolver)] {
    Argumentos a(nombre, valores);
    responder(resolver, cuerpo(c, a));
  });
}

}  // namespace zelto
