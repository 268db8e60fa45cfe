// For tests: leaves a lock as a thread that died holding it would.
#pragma once

#include <stdexcept>
#include <thread>

#include "src/comun/candado.h"

namespace zelto::ia {

inline void romper_candado(Candado& candado) {
  std::thread([&candado] {
    try {
      auto guarda = candado.tomar();
      throw std::runtime_error("hilo caído con el candado tomado");
    } catch (const std::runtime_error&) {
    }
  }).join();
}

}  // namespace zelto::ia
