// The progress of the latest agent installation: one process-wide record behind its
// own lock, written by the installation's thread and read by the interface's polls.
// The same record lets only one installation run at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "src/comun/candado.h"

namespace zelto::ia {

enum class Fase { descargando, preparando, listo, fallo };
std::string_view texto_fase(Fase fase);

struct AvanceInstalacion {
  std::string programa;
  std::filesystem::path archivo;  // what the download with progress writes; empty until then
  Fase fase = Fase::descargando;
  std::uint64_t total = 0;  // the size the service announced; 0 when it announced none
  std::string motivo;       // at "fallo": why, as the log line says it
};

struct RanuraAvance {
  Candado candado;
  std::optional<AvanceInstalacion> avance;  // empty until the first installation
};
RanuraAvance& avance_instalacion();
inline Candado::Guarda bloquear_avance() { return avance_instalacion().candado.tomar(); }

enum class Inicio { iniciada, ya_corre, otro_corre, candado };
// Under one hold of the lock: refused when the lock is unusable, nothing when an
// installation is at "descargando" or "preparando" (`ya_corre` when it is this
// provider's, `otro_corre` when it is the other's), otherwise a new record for
// `programa` at "descargando".
Inicio empezar_instalacion(std::string_view programa);

// Records the download's file and announced size.
void anotar_descarga(const std::filesystem::path& archivo, std::uint64_t total);
void marcar_preparando();
// The final phase: "listo", or "fallo" with its reason.
void terminar_instalacion(bool exito, std::string motivo = {});

struct FotoAvance {
  std::string programa;
  Fase fase;
  std::uint64_t hechos;  // while "descargando", the file's size now; otherwise `total`
  std::uint64_t total;
  std::string motivo;  // at "fallo"
};
// Nothing before the first installation and while the lock is unusable.
std::optional<FotoAvance> foto_avance();

// For tests of the unusable-lock behaviour.
void romper_avance_para_pruebas();

}  // namespace zelto::ia
