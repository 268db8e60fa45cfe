// A disk that refuses on demand, for tests of what the program answers when it does: while
// one lives, the steps of the one file writer that match one of its rules fail with that
// rule's error number, as the system would have answered them, and every step is noted.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "src/comun/escritura.h"

namespace zelto::prueba {

class DiscoQueFalla {
 public:
  DiscoQueFalla() {
    std::lock_guard<std::mutex> l(candado());
    activo() = this;
    poner_falla_de_disco(&DiscoQueFalla::responder);
  }
  ~DiscoQueFalla() {
    poner_falla_de_disco(nullptr);
    std::lock_guard<std::mutex> l(candado());
    activo() = nullptr;
  }
  DiscoQueFalla(const DiscoQueFalla&) = delete;
  DiscoQueFalla& operator=(const DiscoQueFalla&) = delete;

  // From now on `paso` fails with `numero` on every path that holds `donde` (every path when
  // it is empty): the next `veces` times, or always when `veces` is 0.
  void fallar(PasoDeDisco paso, int numero, std::string donde = "", int veces = 0) {
    std::lock_guard<std::mutex> l(candado());
    reglas_.push_back({paso, numero, std::move(donde), veces});
  }
  // The disk answers again as it always does.
  void sanar() {
    std::lock_guard<std::mutex> l(candado());
    reglas_.clear();
  }
  // Every step asked for so far, in order, with the path it touched; refused ones too.
  std::vector<std::pair<PasoDeDisco, std::filesystem::path>> pasos() const {
    std::lock_guard<std::mutex> l(candado());
    return pasos_;
  }
  // How many times `paso` was asked for on a path that holds `donde`.
  int veces(PasoDeDisco paso, const std::string& donde = "") const {
    int n = 0;
    for (const auto& [p, ruta] : pasos())
      if (p == paso && ruta.string().find(donde) != std::string::npos) ++n;
    return n;
  }

 private:
  struct Regla {
    PasoDeDisco paso;
    int numero;
    std::string donde;
    int veces;
  };
  static std::mutex& candado() {
    static std::mutex m;
    return m;
  }
  static DiscoQueFalla*& activo() {
    static DiscoQueFalla* d = nullptr;
    return d;
  }
  static int responder(PasoDeDisco paso, const std::filesystem::path& ruta) {
    std::lock_guard<std::mutex> l(candado());
    DiscoQueFalla* d = activo();
    if (!d) return 0;
    d->pasos_.emplace_back(paso, ruta);
    for (Regla& r : d->reglas_) {
      if (r.paso != paso || ruta.string().find(r.donde) == std::string::npos || r.veces < 0)
        continue;
      // A rule of a number of times is spent once used that often.
      if (r.veces > 0 && --r.veces == 0) r.veces = -1;
      return r.numero;
    }
    return 0;
  }
  std::vector<Regla> reglas_;
  std::vector<std::pair<PasoDeDisco, std::filesystem::path>> pasos_;
};

}  // namespace zelto::prueba
