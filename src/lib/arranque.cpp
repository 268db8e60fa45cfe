// The data folder and the start-up hook.
#include "src/lib/arranque.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "src/bitacora/bitacora.h"
#include "src/comun/texto.h"
#include "src/lib/prueba.h"

namespace zelto {

Resultado<std::filesystem::path> carpeta_de_datos(std::string_view identificador) {
  // Self-test mode ignores both environment variables.
  if (auto prueba = carpeta_prueba()) return *prueba / "datos";
  std::filesystem::path raiz;
  // A relative XDG_DATA_HOME is ignored in favour of HOME, as the test's "relativa" case shows.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    raiz = xdg;
  } else if (const char* casa = std::getenv("HOME"); casa && casa[0] == '/') {
    raiz = std::filesystem::path(casa) / ".local" / "share";
  } else {
    return fallo("unknown path");
  }
  return raiz / identificador;
}

std::filesystem::path carpeta_web(const std::filesystem::path& datos) {
  std::filesystem::path d = datos;
  // For "datos/" the file name is empty, so the trailing separator is dropped first, and both
  // forms give "datos-web" in the same parent.
  if (!d.has_filename()) d = d.parent_path();
  return d.parent_path() / (d.filename().string() + "-web");
}

Hecho preparar_app(Estado& estado, std::string_view identificador, std::string_view version,
                   const std::function<void()>& mostrar_y_enfocar) {
  bool en_prueba = carpeta_prueba().has_value();
  ZELTO_TOMAR(carpeta, carpeta_de_datos(identificador));
  std::error_code error;
  std::filesystem::create_directories(carpeta, error);
  if (error) return fallo(texto_error_sistema(error.value()));
  // create_directories reports success when the name exists as something else.
  if (!std::filesystem::is_directory(carpeta, error)) return fallo(texto_error_sistema(ENOTDIR));

  // The log folder is set before the first entry is written. Estado gets the folder before the
  // window is shown, so the show hook already sees it.
  poner_carpeta_bitacora(carpeta);
  anotar_bitacora("arranque", std::string("versión ").append(version));
  estado.poner_carpeta(carpeta);
  if (!en_prueba && mostrar_y_enfocar) mostrar_y_enfocar();
  return hecho();
}

}  // namespace zelto
