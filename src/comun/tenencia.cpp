// The hold on a data folder: an exclusive flock on a file inside it.
#include "src/comun/tenencia.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "src/comun/texto.h"

namespace zelto {

namespace {

// flock, not fcntl: a record lock goes when the process closes any descriptor of the file,
// and the engine and others may open and close it at will; a flock belongs to this one
// open description, which is never closed. Close-on-exec, so no child keeps it, and a
// restart in place takes it again.
struct Tenida {
  std::filesystem::path carpeta;
  int fd;
};

std::mutex tenidas_mutex;
std::vector<Tenida> tenidas;  // guarded by tenidas_mutex; never shrinks

bool misma(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

Resultado<bool> tomar_carpeta(const std::filesystem::path& carpeta) {
  std::lock_guard<std::mutex> l(tenidas_mutex);
  for (const Tenida& t : tenidas)
    if (t.carpeta == carpeta || misma(t.carpeta, carpeta)) return true;
  std::error_code ec;
  std::filesystem::create_directories(carpeta, ec);
  if (ec) return fallo(texto_error_sistema(ec.value()));
  const std::filesystem::path ruta = carpeta / kArchivoTenencia;
  const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0600);
  if (fd < 0) return fallo(texto_error_sistema(errno));
  int r;
  do {
    r = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return false;
    return fallo(texto_error_sistema(error));
  }
  tenidas.push_back(Tenida{carpeta, fd});
  return true;
}

}  // namespace zelto
