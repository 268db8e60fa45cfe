// The command dispatcher: the only way from the page to the native side. It knows
// the commands by exact name, decodes their arguments and settles each call once.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "src/comun/json.h"
#include "src/comun/resultado.h"
#include "src/comun/servicios.h"
#include "src/ia/ajustes.h"
#include "src/lib/argumentos.h"
#include "src/lib/estado.h"
#include "src/lib/tareas.h"

namespace zelto {

struct Complementos;

// The assistant's settings as the build fixed them.
ia::Ajustes ajustes_ia_incorporados();

// What the native side hands to every command: the managed state, the platform's
// services and the package facts, plus the pools on which task commands and the page's
// reads run.

struct Contexto {
  Estado& estado;
  plataforma::Servicios servicios;
  Tareas& tareas;
  // The page's reads, apart from the batches, backups and restores of `tareas`: reads
  // that run on for their whole limit hold these threads, never one a save needs.
  Tareas& lecturas;
  std::string version;  // the package version, e.g. "0.1.6"
  // The window's plug-ins ("plugin:…"); a host without them answers those names as
  // unknown.
  Complementos* complementos = nullptr;
  ia::Ajustes ia = ajustes_ia_incorporados();
};

// What a command answers: a value or one error text, like any Resultado<Json>; a value
// may also come as JSON text the command wrote itself (a read query writes its rows
// straight from the statement, without building them as a value first).
class Respuesta {
 public:
  Respuesta(Json valor) : valor_(std::move(valor)) {}
  Respuesta(Fallo f) : error_(std::move(f)) {}
  Respuesta(Resultado<Json> r);
  // A value given as its compact JSON text, which is sent on exactly as written.
  static Respuesta en_texto(std::string json);
  // A text value given as its bytes (valid UTF-8), which `dueno` holds until the reply is
  // done with: the test host sends a long one as it is, and the JSON text a bridge needs
  // is made only when asked for.
  static Respuesta de_texto(std::shared_ptr<const void> dueno, std::string_view texto);
  // The text of a value given so.
  std::optional<std::string_view> texto_tal_cual() const { return tal_cual_; }

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_->texto; }
  Fallo fallo() const { return *error_; }

  // The value; one given as text is read back the first time it is asked for.
  const Json& operator*() const;
  const Json* operator->() const { return &**this; }
  Json& operator*() { return const_cast<Json&>(*std::as_const(*this)); }
  Json* operator->() { return &**this; }

  // The value as the bridge sends it: compact JSON text. Taken from a reply that is done
  // with, a text given as such moves out rather than being copied (a long read's is
  // megabytes).
  std::string texto() const&;
  std::string texto() &&;

 private:
  Respuesta() = default;
  mutable std::optional<Json> valor_;
  std::optional<std::string> texto_;
  std::shared_ptr<const void> dueno_;
  std::optional<std::string_view> tal_cual_;
  std::optional<Fallo> error_;
};

// Settles the page's call; called exactly once, from any thread.
using Resolver = std::function<void(Respuesta)>;

enum class Ejecucion {
  en_linea,  // completes inside the dispatcher's call, on the delivering thread
  tarea,     // runs on the worker pool and settles the call when it ends
  lectura,   // a read of the books, on the reads' own pool: never ahead of a save in a queue
  agente,    // runs on the assistant's own executor, never in the worker pool's queue
};

struct Comando {
  std::string_view nombre;
  Ejecucion ejecucion;
  // Decodes its own arguments in its fixed key order, then does the work.
  Respuesta (*cuerpo)(Contexto& contexto, const Argumentos& argumentos);
  // Run on the delivering thread as the call arrives, before the body is queued: what
  // the calls that come after it must find already done. Never waits.
  void (*al_llegar)(Contexto& contexto) = nullptr;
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
