// The running program's file, read from /proc/self/exe.
#include "src/comun/programa.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "src/comun/texto.h"

namespace zelto {

Resultado<std::filesystem::path> programa_en_curso() {
  std::error_code error;
  // The kernel's link /proc/self/exe names the running image; when it cannot be read, the error
  // number becomes the failure text.
  std::string ruta = std::filesystem::read_symlink("/proc/self/exe", error).native();
  if (error) return fallo(texto_error_sistema(error.value()));
  constexpr std::string_view borrado = " (deleted)";
  // The size check keeps a name that is nothing but the suffix from being cut down to an empty
  // path.
  if (ruta.size() > borrado.size() && ruta.ends_with(borrado))
    ruta.resize(ruta.size() - borrado.size());
  // After the program file has been removed, the stripped path names nothing and the failure is
  // ENOENT's text.
  if (::access(ruta.c_str(), X_OK) != 0) return fallo(texto_error_sistema(errno));
  return std::filesystem::path(ruta);
}

}  // namespace zelto
