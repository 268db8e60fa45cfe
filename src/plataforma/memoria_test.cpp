// A large block freed goes back to the system even after an earlier, larger one has been
// freed: the memory of the long replies does not stay with the thread that built them.
#include "src/plataforma/memoria.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace zelto::plataforma {
namespace {

// This process's anonymous resident memory, in bytes, from its page tables (the counters
// of /proc/self/status lag behind a thread's own faults).
long long anonimo_residente() {
  std::ifstream resumen("/proc/self/smaps_rollup");
  std::string linea;
  while (std::getline(resumen, linea)) {
    if (linea.rfind("Anonymous:", 0) == 0) return std::stoll(linea.substr(10)) * 1024;
  }
  return -1;
}

constexpr std::size_t kMiB = 1024 * 1024;

// Writes through a block so its pages are resident; the compiler may not drop the block.
void tocar(void* bloque, std::size_t largo) {
  std::memset(bloque, 1, largo);
  asm volatile("" : : "r"(bloque) : "memory");
}

// On a thread of its own, as a read builds its reply: a 24 MiB block freed, then a 16 MiB
// one with a small block after it, written through and freed. What stays resident of
// the second one, in bytes.
long long queda_del_segundo() {
  long long queda = 0;
  std::thread hilo([&] {
    void* primero = std::malloc(24 * kMiB);
    tocar(primero, 24 * kMiB);
    std::free(primero);
    auto* segundo = static_cast<char*>(std::malloc(16 * kMiB));
    void* detras = std::malloc(64);
    tocar(segundo, 16 * kMiB);
    tocar(detras, 64);
    const long long con_el = anonimo_residente();
    std::free(segundo);
    queda = 16 * kMiB - (con_el - anonimo_residente());
    std::free(detras);
  });
  hilo.join();
  return queda;
}

TEST(Memoria, UnBloqueGrandeLiberadoVuelveAlSistemaAunTrasOtroMayor) {
  devolver_bloques_grandes();
  EXPECT_LT(queda_del_segundo(), static_cast<long long>(2 * kMiB));
}

}  // namespace
}  // namespace zelto::plataforma
