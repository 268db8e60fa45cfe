// Matching a command name, running it inline or as a task, and settling the call.
#include "src/lib/despacho.h"

#include <memory>

namespace zelto {

namespace {
const Comando* buscar(std::span<const Comando> tabla, std::string_view nombre) {
  for (const Comando& c : tabla)
    if (c.nombre == nombre) return &c;
  return nullptr;
}
}  // namespace

bool despachar_comando(Contexto& contexto, std::string_view nombre, Json argumentos, bool bytes,
                       Resolver resolver) {
  return despachar_comando(tabla_de_comandos(), contexto, nombre, std::move(argumentos), bytes,
                           std::move(resolver));
}

bool despachar_comando(std::span<const Comando> tabla, Contexto& contexto, std::string_view nombre,
                       Json argumentos, bool bytes, Resolver resolver) {
  const Comando* comando = buscar(tabla, nombre);
  if (!comando) return false;
  if (comando->ejecucion == Ejecucion::en_linea) {
    Argumentos a(comando->nombre, argumentos, bytes);
    resolver(comando->cuerpo(contexto, a));
    return true;
  }
  auto datos = std::make_shared<Json>(std::move(argumentos));
  contexto.tareas.lanzar([&contexto, comando, datos, bytes, resolver = std::move(resolver)] {
    Argumentos a(comando->nombre, *datos, bytes);
    resolver(comando->cuerpo(contexto, a));
  });
  return true;
}

void invocar(Contexto& contexto, std::string_view nombre, Json argumentos, bool bytes,
             Resolver resolver) {
  Resolver copia = resolver;
  if (!despachar_comando(contexto, nombre, std::move(argumentos), bytes, std::move(resolver))) {
    std::string texto = "Command ";
    texto.append(nombre).append(" not found");
    copia(fallo(std::move(texto)));
  }
}

}  // namespace zelto

namespace zelto {

namespace {
// Writing a value back out recurses once per nesting level, so arguments nested
// deeper than any command needs are refused before they are parsed.
constexpr int kMaximaProfundidad = 512;

bool demasiado_profundo(std::string_view texto) {
  int profundidad = 0;
  bool en_texto = false, escapado = false;
  for (char c : texto) {
    if (en_texto) {
      if (escapado)
        escapado = false;
      else if (c == '\\')
        escapado = true;
      else if (c == '"')
        en_texto = false;
    } else if (c == '"') {
      en_texto = true;
    } else if (c == '[' || c == '{') {
      if (++profundidad > kMaximaProfundidad) return true;
    } else if (c == ']' || c == '}') {
      --profundidad;
    }
  }
  return false;
}
}  // namespace

std::string a_texto_json(const Json& valor) {
  return valor.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void invocar_texto(Contexto& contexto, std::string_view nombre, std::string_view argumentos,
                   bool bytes, ResolverTexto resolver) {
  auto responder = [resolver](Respuesta r) {
    if (r)
      resolver({true, a_texto_json(*r)});
    else
      resolver({false, a_texto_json(Json(r.error()))});
  };
  Json valores = Json::object();
  if (!bytes) {
    if (argumentos.size() > kMaximoArgumentos) {
      responder(fallo("invalid args: the arguments are larger than " +
                      std::to_string(kMaximoArgumentos) + " bytes"));
      return;
    }
    if (demasiado_profundo(argumentos)) {
      responder(fallo("invalid args: the arguments are nested too deeply"));
      return;
    }
    if (!argumentos.empty()) {
      valores = Json::parse(argumentos, nullptr, /*allow_exceptions=*/false);
      if (valores.is_discarded()) {
        responder(fallo("invalid args: the arguments are not valid JSON"));
        return;
      }
    }
  }
  invocar(contexto, nombre, std::move(valores), bytes, responder);
}

}  // namespace zelto
