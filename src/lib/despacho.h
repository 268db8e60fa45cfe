// The command dispatcher: the only way from the page to the native side. It knows
// the commands by exact name, decodes their arguments and settles each call once.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "src/comun/json.h"
#include "src/comun/resultado.h"
#include "src/comun/servicios.h"
#include "src/lib/argumentos.h"
#include "src/lib/estado.h"
#include "src/lib/tareas.h"

namespace zelto {

struct Complementos;

// What the native side hands to every command: the managed state, the platform's
// services and the package facts, plus the pool on which task commands run.
struct Contexto {
  Estado& estado;
  plataforma::Servicios servicios;
  Tareas& tareas;
  std::string version;  // the package version, e.g. "0.1.6"
  // The window's plug-ins ("plugin:…"); a host without them answers those names as
  // unknown.
  Complementos* complementos = nullptr;
};

using Respuesta = Resultado<Json>;
// Settles the page's call; called exactly once, from any thread.
using Resolver = std::function<void(Respuesta)>;

enum class Ejecucion {
  en_linea,  // completes inside the dispatcher's call, on the delivering thread
  tarea,     // runs on the worker pool and settles the call when it ends
};

struct Comando {
  std::string_view nombre;
  Ejecucion ejecucion;
  // Decodes its own arguments in its fixed key order, then does the work.
  Respuesta (*cuerpo)(Contexto& contexto, const Argumentos& argumentos);
};

// Every command this build offers.
std::span<const Comando> tabla_de_comandos();

// Runs the named command, or answers false at once when the name matches none
// (compared whole, byte for byte), without looking at the arguments. With plug-ins in
// the context, the plug-in commands the window is allowed are matched as well.
bool despachar_comando(Contexto& contexto, std::string_view nombre, Json argumentos, bool bytes,
                       Resolver resolver);
// The same over another table (tests use their own commands).
bool despachar_comando(std::span<const Comando> tabla, Contexto& contexto, std::string_view nombre,
                       Json argumentos, bool bytes, Resolver resolver);

// The host's side of a call: dispatches, and rejects an unknown name with
// "Command <name> not found" ("<name> not allowed" for a plug-in command outside the
// window's permissions).
void invocar(Contexto& contexto, std::string_view nombre, Json argumentos, bool bytes,
             Resolver resolver);

}  // namespace zelto

namespace zelto {

// The largest argument text a call may carry; larger ones are refused unread.
inline constexpr std::size_t kMaximoArgumentos = 64u * 1024u * 1024u;

// A reply as the bridge sends it back: the value (or the error text) as JSON text.
struct RespuestaTexto {
  bool ok;
  std::string json;
};
using ResolverTexto = std::function<void(RespuestaTexto)>;

// JSON text of a value; bytes that are not UTF-8 become U+FFFD instead of failing.
std::string a_texto_json(const Json& valor);

// A call as the bridge carries it: name and argument text; malformed, oversized or too
// deeply nested argument text is answered with an error, never dispatched.
void invocar_texto(Contexto& contexto, std::string_view nombre, std::string_view argumentos,
                   bool bytes, ResolverTexto resolver);

}  // namespace zelto
