// Provider names, the home folder and program discovery.
#include "src/ia/programas.h"

#include <sys/stat.h>

#include <cstdlib>

#include "src/comun/texto.h"

namespace zelto::ia {

namespace fs = std::filesystem;

Hecho validar_proveedor(std::string_view programa) {
  if (programa == "claude" || programa == "codex") return hecho();
  return fallo(kProveedorNoDisponible);
}

fs::path carpeta_usuario() {
  const char* casa = std::getenv("HOME");
  return casa ? fs::path(casa) : fs::path(".");
}

std::string texto_usuario() { return utf8_reparado(carpeta_usuario().native()); }

std::vector<std::string> carpetas_de_busqueda(std::string_view casa) {
  std::vector<std::string> carpetas;
  // A home of "/home/u" puts four folders under it ahead of /usr/local/bin; a relative home adds
  // only /usr/local/bin.
  if (casa.starts_with('/')) {
    for (std::string_view fin : {"/.npm-global/bin", "/.local/bin", "/bin", "/.codex/bin"})
      carpetas.push_back(std::string(casa).append(fin));
  }
  carpetas.emplace_back("/usr/local/bin");
  return carpetas;
}

namespace {

// The absolute pieces of PATH, in order: an empty or relative piece would name
// programs by wherever the program happens to run.
std::vector<std::string> piezas_de_path() {
  std::vector<std::string> piezas;
  const char* valor = std::getenv("PATH");
  // A PATH that is not valid UTF-8 is ignored whole, which leaves only the fixed folders.
  if (!valor || !es_utf8(valor)) return piezas;
  std::string_view resto(valor);
  // "/usr/bin::bin:/opt/" yields "/usr/bin" and "/opt/"; the empty piece and "bin" are dropped,
  // and a PATH with no colon is taken as one piece.
  for (;;) {
    const std::size_t fin = resto.find(':');
    const std::string_view pieza = resto.substr(0, fin);
    if (pieza.starts_with('/')) piezas.emplace_back(pieza);
    if (fin == std::string_view::npos) break;
    resto.remove_prefix(fin + 1);
  }
  return piezas;
}

bool es_programa(const fs::path& ruta) {
  struct stat datos {};
  // stat follows links, unlike the installer's lstat check; any one of the owner, group or other
  // execute bits is enough.
  return ::stat(ruta.c_str(), &datos) == 0 && S_ISREG(datos.st_mode) && (datos.st_mode & 0111) != 0;
}

}  // namespace

std::optional<fs::path> buscar_programa(std::string_view programa) {
  std::vector<std::string> carpetas = piezas_de_path();
  for (auto& c : carpetas_de_busqueda(texto_usuario())) carpetas.push_back(std::move(c));
  std::vector<fs::path> candidatos;
  for (std::string carpeta : carpetas) {
    while (carpeta.size() > 1 && carpeta.back() == '/') carpeta.pop_back();
    fs::path candidato =
        carpeta == "/" ? fs::path("/") / programa : fs::path(carpeta + "/" + std::string(programa));
    // Only the first occurrence of a candidate is kept, so a folder listed both in PATH and among
    // the fixed folders is checked once, in PATH's position.
    bool repetido = false;
    for (const auto& c : candidatos) repetido = repetido || c == candidato;
    if (!repetido) candidatos.push_back(std::move(candidato));
  }
  // The first executable wins, so PATH takes precedence over the fixed folders.
  for (const auto& c : candidatos)
    if (es_programa(c)) return c;
  return std::nullopt;
}

}  // namespace zelto::ia
