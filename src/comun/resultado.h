// A value or one error text: how every native operation reports its outcome.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace zelto {

// The error side: always one plain text (a snake_case code or a Spanish sentence),
// which reaches the interface unchanged.
struct Fallo {
  std::string texto;
};

inline Fallo fallo(std::string texto) { return Fallo{std::move(texto)}; }

template <class T>
class [[nodiscard]] Resultado {
 public:
  Resultado(T valor) : dato_(std::in_place_index<0>, std::move(valor)) {}
  Resultado(Fallo f) : dato_(std::in_place_index<1>, std::move(f)) {}

  bool ok() const { return dato_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& valor() & { return std::get<0>(dato_); }
  const T& valor() const& { return std::get<0>(dato_); }
  T&& valor() && { return std::get<0>(std::move(dato_)); }
  T& operator*() & { return valor(); }
  const T& operator*() const& { return valor(); }
  T* operator->() { return &valor(); }
  const T* operator->() const { return &valor(); }

  const std::string& error() const { return std::get<1>(dato_).texto; }
  Fallo fallo() const { return std::get<1>(dato_); }

 private:
  std::variant<T, Fallo> dato_;
};

// An operation with no value of its own.
struct Nada {};
using Hecho = Resultado<Nada>;
inline Hecho hecho() { return Nada{}; }

}  // namespace zelto

// Takes the value out of a Resultado, or returns its failure from the enclosing
// function (whose return type is any Resultado).
#define ZELTO_TOMAR(nombre, expresion)                        \
  auto nombre##_resultado = (expresion);                      \
  if (!nombre##_resultado) return nombre##_resultado.fallo(); \
  auto nombre = std::move(nombre##_resultado).valor()
