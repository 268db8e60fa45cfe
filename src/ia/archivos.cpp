// Whole-file reads and writes.
#include "src/ia/archivos.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "src/comun/descriptor.h"
#include "src/comun/texto.h"

namespace zelto::ia {

Hecho escribir_archivo(const std::filesystem::path& ruta, std::string_view bytes) {
  // O_TRUNC empties an existing file, and mode 0600 applies only when the file is created.
  // O_NOFOLLOW makes a link in the last component fail rather than be written through.
  const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return fallo(texto_error_sistema(errno));
  Descriptor archivo(fd);
  if (auto escrito = escribir_todo(archivo.fd(), bytes); !escrito) return escrito;
  // The result of close is checked too, so a failure reported only when the file is closed still
  // fails the write.
  if (archivo.cerrar() != 0) return fallo(texto_error_sistema(errno));
  return hecho();
}

Resultado<std::string> leer_archivo(const std::filesystem::path& ruta) {
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fallo(texto_error_sistema(errno));
  std::string contenido;
  char bloque[65536];
  for (;;) {
    const ssize_t n = ::read(fd, bloque, sizeof bloque);
    // A read broken by a signal is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // errno is saved before close, which could change it.
      const int e = errno;
      ::close(fd);
      return fallo(texto_error_sistema(e));
    }
    // A read of zero means end of file, so an empty file yields an empty string.
    if (n == 0) break;
    contenido.append(bloque, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return contenido;
}

}  // namespace zelto::ia
