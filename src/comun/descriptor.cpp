// Writing a whole text to a file descriptor.
#include "src/comun/descriptor.h"

#include <cerrno>

#include "src/comun/texto.h"

namespace zelto {

Hecho escribir_todo(int fd, std::string_view datos) {
  while (!datos.empty()) {
    const ssize_t n = ::write(fd, datos.data(), datos.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fallo(texto_error_sistema(errno));
    }
    // A write that takes nothing would be asked again for ever.
    if (n == 0) return fallo(texto_error_sistema(EIO));
    datos.remove_prefix(static_cast<std::size_t>(n));
  }
  return hecho();
}

}  // namespace zelto
