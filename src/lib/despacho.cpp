// Matching a command name, running it inline or as a task, and settling the call.
#include "src/lib/despacho.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <new>

#include "base/valores.h"
#include "config/configuracion.h"
#include "src/bitacora/bitacora.h"
#include "src/lib/complementos.h"

namespace zelto {

// Moves the value out on success and otherwise keeps the failure, so exactly one of valor_ and
// error_ ends up set.
Respuesta::Respuesta(Resultado<Json> r) {
  if (r)
    valor_ = std::move(r).valor();
  else
    error_ = r.fallo();
}

Respuesta Respuesta::en_texto(std::string json) {
  Respuesta r;
  // Only texto_ is set; valor_ stays empty until operator* parses the text.
  r.texto_ = std::move(json);
  return r;
}

Respuesta Respuesta::de_texto(std::shared_ptr<const void> dueno, std::string_view texto) {
  Respuesta r;
  // tal_cual_ is only a view, so dueno keeps the bytes behind it alive for as long as this reply
  // lives.
  r.dueno_ = std::move(dueno);
  r.tal_cual_ = texto;
  return r;
}

const Json& Respuesta::operator*() const {
  // The value is built on first use and cached in the mutable valor_. Bytes given tal cual become
  // a JSON string as they stand, while texto_ is parsed as JSON text.
  if (!valor_) valor_ = tal_cual_ ? Json(std::string(*tal_cual_)) : Json::parse(*texto_);
  return *valor_;
}

namespace {

// A linear scan comparing whole names byte for byte; the first match wins.
const Comando* buscar(std::span<const Comando> tabla, std::string_view nombre) {
  for (const Comando& c : tabla)
    if (c.nombre == nombre) return &c;
  return nullptr;
}

bool permitido(std::string_view nombre) {
  // The configured permission list; a name must equal one entry exactly.
  const auto& permisos = config::permisos();
  return std::find(permisos.begin(), permisos.end(), nombre) != permisos.end();
}

// A body that throws (memory ran out, a library gave up) answers an error like any other
// failure: thrown out of a worker thread it would end the whole program, the window and
// every other call with it. What was thrown goes to the log; the page gets a code.
Respuesta cuerpo_a_salvo(const Comando& comando, Contexto& contexto, const Argumentos& a) {
  // Logging is wrapped so that a failure while building or writing the log line cannot replace the
  // error answer.
  const auto anotar = [&](std::string_view que) {
    // With memory short even the line may not be built; the answer matters more.
    try {
      anotar_bitacora("comando", std::string(comando.nombre) + ": " + std::string(que));
    } catch (...) {
    }
  };
  try {
    return comando.cuerpo(contexto, a);
  } catch (const std::bad_alloc&) {
    anotar("sin memoria");
    return fallo("memoria_insuficiente");
  } catch (const std::exception& e) {
    anotar(e.what());
  } catch (...) {
    anotar("excepción desconocida");
  }
  return fallo("falla_interna");
}

void correr(const Comando& comando, Contexto& contexto, Json argumentos, bool bytes,
            Resolver resolver) {
  // Runs on the calling thread before anything is queued, so a call dispatched after this one
  // returns already sees its effect.
  if (comando.al_llegar) comando.al_llegar(contexto);
  if (comando.ejecucion == Ejecucion::en_linea) {
    // Inline commands decode and run here, so the resolver has already been called by the time
    // despachar_comando returns.
    Argumentos a(comando.nombre, argumentos, bytes);
    resolver(cuerpo_a_salvo(comando, contexto, a));
    return;
  }
  // The arguments move into one shared allocation that the queued closure captures, so every copy
  // of the closure shares them.
  auto datos = std::make_shared<Json>(std::move(argumentos));
  // Agent commands go to the process-wide agent pool, reads go to the context's read pool, and
  // every other task goes to the context's worker pool.
  Tareas& cola = comando.ejecucion == Ejecucion::agente    ? tareas_de_agentes()
                 : comando.ejecucion == Ejecucion::lectura ? contexto.lecturas
                                                           : contexto.tareas;
  // The arrival time is taken before queueing, so a command's time limit also counts its wait in
  // the queue.
  const auto llegada = std::chrono::steady_clock::now();
  // contexto and comando are captured by reference, so both must outlive every queued task.
  cola.lanzar([&contexto, &comando, datos, bytes, llegada, resolver = std::move(resolver)] {
    Argumentos a(comando.nombre, *datos, bytes, llegada);
    resolver(cuerpo_a_salvo(comando, contexto, a));
  });
}

}  // namespace

bool despachar_comando(Contexto& contexto, std::string_view nombre, Json argumentos, bool bytes,
                       Resolver resolver) {
  const Comando* comando = buscar(tabla_de_comandos(), nombre);
  // The build's own table is searched first. Plug-in names are looked up only when the context
  // carries plug-ins and the configuration permits that exact name.
  if (!comando && contexto.complementos && permitido(nombre))
    comando = buscar(tabla_de_complementos(), nombre);
  if (!comando) return false;
  correr(*comando, contexto, std::move(argumentos), bytes, std::move(resolver));
  return true;
}

bool despachar_comando(std::span<const Comando> tabla, Contexto& contexto, std::string_view nombre,
                       Json argumentos, bool bytes, Resolver resolver) {
  const Comando* comando = buscar(tabla, nombre);
  if (!comando) return false;
  correr(*comando, contexto, std::move(argumentos), bytes, std::move(resolver));
  return true;
}

void invocar(Contexto& contexto, std::string_view nombre, Json argumentos, bool bytes,
             Resolver resolver) {
  // The resolver is moved into dispatch, so a copy is kept for the rejection. despachar_comando
  // returns false only before running anything, so the call is still settled once.
  Resolver copia = resolver;
  if (!despachar_comando(contexto, nombre, std::move(argumentos), bytes, std::move(resolver))) {
    std::string texto(nombre);
    // With plug-ins present, a "plugin:" name gets "<name> not allowed", e.g. "plugin:shell|open
    // not allowed"; every other miss gets "Command <name> not found".
    if (contexto.complementos && es_complemento(nombre))
      texto.append(" not allowed");
    else
      texto = "Command " + texto + " not found";
    copia(fallo(std::move(texto)));
  }
}

std::string a_texto_json(const Json& valor) {
  // Compact output (indent -1), with invalid UTF-8 replaced by U+FFFD rather than throwing.
  return valor.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Respuesta::texto() const& {
  // Bytes given tal cual are written out as a JSON string literal, quoted and escaped.
  if (tal_cual_) {
    std::string json;
    escribir_texto_json(json, *tal_cual_);
    return json;
  }
  return texto_ ? *texto_ : a_texto_json(**this);
}

std::string Respuesta::texto() && {
  // Bytes given tal cual belong to dueno and cannot be moved out, so they are copied as in the
  // const overload; only texto_ is moved.
  if (tal_cual_) return std::as_const(*this).texto();
  return texto_ ? std::move(*texto_) : a_texto_json(**this);
}

void invocar_texto(Contexto& contexto, std::string_view nombre, std::string_view argumentos,
                   bool bytes, ResolverTexto resolver) {
  auto responder = [resolver](Respuesta r) {
    // A failure is sent as its error text encoded as a JSON string, so "Command nada not found"
    // arrives wrapped in quotes.
    if (r)
      resolver({true, std::move(r).texto()});
    else
      resolver({false, a_texto_json(Json(r.error()))});
  };
  Json valores = Json::object();
  // A bytes payload or empty argument text leaves an empty object, so the command itself reports
  // its first missing key.
  if (!bytes && !argumentos.empty()) {
    // The size is checked before parsing, so an oversized text is never read; the limit prints as
    // 67108864.
    if (argumentos.size() > kMaximoArgumentos) {
      responder(fallo("invalid args: the arguments are larger than " +
                      std::to_string(kMaximoArgumentos) + " bytes"));
      return;
    }
    JsonLeido leido = leer_json(argumentos);
    // Depth is checked before validity, so a text that is both nested too deeply and malformed
    // reports the nesting.
    if (leido.demasiado_hondo) {
      responder(fallo("invalid args: the arguments are nested too deeply"));
      return;
    }
    if (leido.valor.is_discarded()) {
      responder(fallo("invalid args: the arguments are not valid JSON"));
      return;
    }
    valores = std::move(leido.valor);
  }
  invocar(contexto, nombre, std::move(valores), bytes, responder);
}

}  // namespace zelto
