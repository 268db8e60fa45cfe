// The throw-away folder each agent run works in: private to this user, named after the
// process and a counter, and removed with everything in it when its owner lets it go.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>

#include "src/comun/resultado.h"

namespace zelto::ia {

inline constexpr char kSinCarpetaTemporal[] = "no se pudo preparar la carpeta temporal: ";

// Numbers the run folders of this process, on any thread; a failed creation still
// uses its number.
extern std::atomic<std::uint64_t> contador_carpetas;

class CarpetaTemporal {
 public:
  // The folder is known to the register of runs until it is removed.
  explicit CarpetaTemporal(std::filesystem::path ruta);
  ~CarpetaTemporal();  // removes the folder and its content; a failure is silent
  CarpetaTemporal(CarpetaTemporal&& otra) noexcept : ruta_(std::move(otra.ruta_)) {
    otra.ruta_.clear();
  }
  CarpetaTemporal& operator=(CarpetaTemporal&&) = delete;
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

  const std::filesystem::path& ruta() const { return ruta_; }

 private:
  std::filesystem::path ruta_;
};

// Where run folders go: $XDG_RUNTIME_DIR when it is set, else $TMPDIR, else /tmp (a
// value that is empty or not an absolute path counts as unset).
std::filesystem::path base_temporal();

// "velmar-zelto-ia-<pid>-<n>" under base_temporal(), created with mode 0700. A folder
// of that name is used only when it is a real folder (no link) owned by this user;
// anything else there fails with kSinCarpetaTemporal and the system's text.
Resultado<CarpetaTemporal> crear_carpeta_temporal();

}  // namespace zelto::ia
