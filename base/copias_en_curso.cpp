// The list of backups in progress: the full paths of their files, each ended by a NUL (a
// path may hold any other byte), in one file of the data folder written whole.
#include "base/copias_en_curso.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "src/bitacora/bitacora.h"
#include "src/comun/codificacion.h"
#include "src/comun/descriptor.h"
#include "src/comun/escritura.h"
#include "src/comun/texto.h"

namespace zelto {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLista = "copias-en-curso";
constexpr const char* kCompaneros[] = {"", "-journal", "-wal", "-shm"};

Resultado<std::vector<fs::path>> leer_lista(const fs::path& lista) {
  std::vector<fs::path> r;
  const int fd = ::open(lista.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT) return r;
    return fallo(texto_error_sistema(errno));
  }
  Descriptor d(fd);
  std::string bytes;
  char bloque[4096];
  for (;;) {
    const ssize_t n = ::read(d.fd(), bloque, sizeof bloque);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fallo(texto_error_sistema(errno));
    if (n == 0) break;
    bytes.append(bloque, static_cast<std::size_t>(n));
  }
  // A last entry without its NUL was never written whole by this program; it is read as
  // any other, and kept only if it names a copy's file.
  std::size_t desde = 0;
  while (desde < bytes.size()) {
    std::size_t hasta = bytes.find('\0', desde);
    if (hasta == std::string::npos) hasta = bytes.size();
    if (hasta > desde) r.emplace_back(bytes.substr(desde, hasta - desde));
    desde = hasta + 1;
  }
  return r;
}

Hecho escribir_lista(const fs::path& lista, const std::vector<fs::path>& rutas) {
  if (rutas.empty()) return borrar_archivo(lista);
  std::string bytes;
  for (const fs::path& p : rutas) {
    bytes += p.native();
    bytes += '\0';
  }
  return escribir_entero(lista, bytes);
}

// A listed name this program could have written: a copy's file by its full path. Anything
// else on the list is dropped untouched, so the list never removes a file of someone else's.
bool es_de_una_copia(const fs::path& p) {
  return p.is_absolute() && p.native().find('\0') == std::string::npos &&
         objetivo_de_parcial(p.filename().native()).has_value();
}

// Whether `parcial` and its companions are gone for good; a folder that is not there now
// cannot say, so the entry is kept.
bool quitar_copia(const fs::path& parcial) {
  struct stat st {};
  const fs::path carpeta = parcial.parent_path();
  if (::stat(carpeta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  bool quitada = true;
  for (const char* sufijo : kCompaneros) {
    fs::path p = parcial;
    p += sufijo;
    // A folder of that name is no copy's: the engine writes files alone.
    if (::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    if (auto r = quitar_nombre(p); !r) {
      anotar_bitacora("copias", "no se pudo quitar lo que dejó una copia: " + r.error());
      quitada = false;
    }
  }
  if (!quitada) return false;
  if (auto r = sincronizar_carpeta(carpeta); !r) {
    anotar_bitacora("copias", "no se pudo quitar lo que dejó una copia: " + r.error());
    return false;
  }
  return true;
}

// What stays on the list after each listed copy's file was removed where it could be.
std::vector<fs::path> barrer(std::vector<fs::path> rutas) {
  std::vector<fs::path> quedan;
  for (fs::path& p : rutas) {
    if (es_de_una_copia(p) && !quitar_copia(p)) quedan.push_back(std::move(p));
  }
  return quedan;
}

}  // namespace

std::optional<std::string_view> objetivo_de_parcial(std::string_view nombre) {
  for (const char* sufijo : kCompaneros) {
    std::string_view n = nombre;
    if (!n.ends_with(sufijo)) continue;
    n.remove_suffix(std::string_view(sufijo).size());
    constexpr std::string_view final = ".parcial";
    if (!n.ends_with(final)) continue;
    n.remove_suffix(final.size());
    if (n.size() < 18 || n[n.size() - 17] != '.') continue;
    if (es_hex_minusculas(n.substr(n.size() - 16), 16)) return n.substr(0, n.size() - 17);
  }
  return std::nullopt;
}

void barrer_copias_en_curso(const fs::path& carpeta) {
  const fs::path lista = carpeta / kLista;
  auto rutas = leer_lista(lista);
  if (!rutas) {
    anotar_bitacora("copias", "no se pudo leer la lista de copias en curso: " + rutas.error());
    return;
  }
  if (rutas->empty()) return;
  const std::vector<fs::path> quedan = barrer(std::move(*rutas));
  if (auto r = escribir_lista(lista, quedan); !r) {
    anotar_bitacora("copias", "no se pudo escribir la lista de copias en curso: " + r.error());
  }
}

Hecho CopiaEnCurso::anotar(const fs::path& parcial) {
  const fs::path lista = carpeta_ / kLista;
  auto rutas = leer_lista(lista);
  if (!rutas) return rutas.fallo();
  std::error_code ec;
  fs::path completa = fs::absolute(parcial, ec);
  if (ec) return fallo(texto_error_sistema(ec.value()));
  std::vector<fs::path> quedan = barrer(std::move(*rutas));
  quedan.push_back(std::move(completa));
  return escribir_lista(lista, quedan);
}

CopiaEnCurso::~CopiaEnCurso() { barrer_copias_en_curso(carpeta_); }

}  // namespace zelto
