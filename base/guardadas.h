// The interface's statements kept prepared between calls, by their exact text: preparing
// one again costs far more than running it (every trigger a write fires is compiled into
// the statement), and the interface sends the same few texts over and over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/sentencia.h"

namespace zelto {

class SentenciasGuardadas {
 public:
  explicit SentenciasGuardadas(std::size_t maximo = kMaximo) : maximo_(maximo) {}

  // The kept statement for exactly this text, reset and unbound, or one prepared now as
  // preparar_una prepares it (and answers its failures). Past its maximum of texts (kMaximo
  // unless told) the one used longest ago is finalized.
  Resultado<sqlite3_stmt*> tomar(sqlite3* db, std::string_view sql);
  // Forgets (finalizes) the statement of this text, if kept.
  void olvidar(std::string_view sql);
  // Finalizes them all.
  void vaciar() { guardadas_.clear(); }
  std::size_t cuantas() const { return guardadas_.size(); }

  static constexpr std::size_t kMaximo = 128;

 private:
  struct Guardada {
    Sentencia sentencia;
    std::uint64_t uso;
  };
  std::size_t maximo_;
  std::unordered_map<std::string, Guardada> guardadas_;
  std::uint64_t reloj_ = 0;
};

// A kept statement borrowed for one call: reset and unbound when the call ends, so it
// holds no read transaction and no parameter values between calls.
class Prestada {
 public:
  explicit Prestada(sqlite3_stmt* s) : s_(s) {}
  ~Prestada() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  Prestada(const Prestada&) = delete;
  Prestada& operator=(const Prestada&) = delete;
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

}  // namespace zelto
