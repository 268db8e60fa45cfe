// Making and removing run folders.
#include "src/ia/carpeta_temporal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "src/comun/texto.h"
#include "src/ia/corridas.h"

namespace zelto::ia {

namespace fs = std::filesystem;

std::atomic<std::uint64_t> contador_carpetas{0};

CarpetaTemporal::CarpetaTemporal(fs::path ruta) : ruta_(std::move(ruta)) {
  if (!ruta_.empty()) anotar_carpeta(ruta_);
}

CarpetaTemporal::~CarpetaTemporal() {
  if (ruta_.empty()) return;
  std::error_code ignorado;
  fs::remove_all(ruta_, ignorado);
  borrar_carpeta_anotada(ruta_);
}

fs::path base_temporal() {
  for (const char* nombre : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* valor = std::getenv(nombre);
    if (valor && valor[0] == '/') return valor;
  }
  return "/tmp";
}

namespace {

Fallo sin_carpeta(int error) { return fallo(kSinCarpetaTemporal + texto_error_sistema(error)); }

}  // namespace

Resultado<CarpetaTemporal> crear_carpeta_temporal() {
  const auto pid = static_cast<std::uint32_t>(::getpid());
  const std::uint64_t numero = contador_carpetas.fetch_add(1);
  const fs::path base = base_temporal();
  const fs::path ruta =
      base / ("velmar-zelto-ia-" + std::to_string(pid) + "-" + std::to_string(numero));
  std::error_code error;
  fs::create_directories(base, error);
  if (error) return sin_carpeta(error.value());
  if (::mkdir(ruta.c_str(), 0700) == 0) return CarpetaTemporal(ruta);
  if (errno != EEXIST) return sin_carpeta(errno);
  // Someone was here first (a crashed run of a process with our number, or another
  // user planting a link): only a folder of our own, not followed through a link, is
  // ever used, and it is made private again.
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return sin_carpeta(errno);
  struct stat datos {};
  const bool nuestra =
      ::fstat(fd, &datos) == 0 && S_ISDIR(datos.st_mode) && datos.st_uid == ::geteuid();
  const bool privada = nuestra && ::fchmod(fd, 0700) == 0;
  ::close(fd);
  if (!nuestra) return sin_carpeta(EEXIST);
  if (!privada) return sin_carpeta(EPERM);
  return CarpetaTemporal(ruta);
}

}  // namespace zelto::ia
