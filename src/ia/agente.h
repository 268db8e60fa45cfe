// One agent run from start to end: the program started directly with its arguments,
// its input fed, both output streams captured, and the outcome as one record.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/comun/procesos.h"

namespace zelto::ia {

// Exactly one of `codigo_salida`, `error_proceso`, `agotado` and `cancelado` holds.
struct SalidaAgente {
  std::string salida;           // standard output as UTF-8, each ill-formed sequence as U+FFFD
  std::string errores;          // standard error, the same way
  bool salida_cortada = false;  // standard output brought more than was kept
  std::optional<std::string> error_proceso;   // it could not start, or be watched
  std::optional<std::int32_t> codigo_salida;  // it ended by itself
  bool agotado = false;                       // the limit passed and its tree was ended
  bool cancelado = false;                     // the flag was raised and its tree was ended
};

using BanderaCancelar = std::shared_ptr<std::atomic<bool>>;

// What starts an agent: the program itself, by the path discovery gave, with the
// arguments unchanged. A batch-file route through a command interpreter does not
// exist here, so nothing needs screening and nothing is refused.
OrdenProceso preparar_lanzador(const std::filesystem::path& programa,
                               std::vector<std::string> argumentos);

// Runs the program in `carpeta` with exactly `entorno`, `entrada` on its standard input
// (absent: the null device), until it ends, `cancelar` is raised or `limite_ms` passes;
// each captured stream keeps its chunks while it holds fewer than 4 MiB.
SalidaAgente ejecutar_agente(Procesos& procesos, const std::filesystem::path& programa,
                             const std::vector<std::string>& argumentos,
                             const std::filesystem::path& carpeta, const Entorno& entorno,
                             std::optional<std::string> entrada, std::uint64_t limite_ms,
                             BanderaCancelar cancelar = nullptr);

}  // namespace zelto::ia
