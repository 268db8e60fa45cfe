// Decoding a command's arguments by key, with the exact rejection texts the page
// relies on ("invalid args `k` for command `c`: …").
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "src/comun/json.h"
#include "src/comun/resultado.h"

namespace zelto {

class Argumentos {
 public:
  // `valores` is the object the page sent; anything else counts as having no keys.
  // `bytes` marks a call whose arguments came as raw bytes instead of an object.
  // `llegada` is when the call reached the dispatcher, before any wait in a queue.
  Argumentos(std::string_view comando, const Json& valores, bool bytes = false,
             std::chrono::steady_clock::time_point llegada = std::chrono::steady_clock::now());

  Resultado<std::string> texto(std::string_view clave) const;
  Resultado<bool> booleano(std::string_view clave) const;
  Resultado<Json> lista(std::string_view clave) const;  // an array of any values
  // The raw value of a present key (for kinds decoded elsewhere).
  Resultado<const Json*> valor(std::string_view clave) const;

  // Wraps a decoding reason into the full rejection text for `clave`.
  Fallo rechazo(std::string_view clave, std::string_view razon) const;
  Fallo tipo_invalido(std::string_view clave, const Json& encontrado,
                      std::string_view esperado) const;

  std::string_view comando() const { return comando_; }
  std::chrono::steady_clock::time_point llegada() const { return llegada_; }

 private:
  std::string comando_;
  const Json& valores_;
  bool bytes_;
  std::chrono::steady_clock::time_point llegada_;
};

}  // namespace zelto
