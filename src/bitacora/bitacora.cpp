// The log writer with its rotation, the process-wide log folder and the diagnostic report.
#include "src/bitacora/bitacora.h"
#include "src/comun/descriptor.h"
#include "src/comun/texto.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>
#include <vector>

namespace zelto {

namespace {

constexpr std::uintmax_t kUmbralRotacion = 262'144;
constexpr std::size_t kLineasInforme = 300;

// Held by every writer for its whole work, so the lines of one process never
// interleave and a crossing of the threshold rotates once. A plain mutex released
// by its guard stays usable when a writer throws.
std::mutex& candado_bitacora() {
  static std::mutex candado;
  return candado;
}

struct CarpetaBitacora {
  std::mutex candado;
  std::optional<std::filesystem::path> carpeta;
};

CarpetaBitacora& carpeta_bitacora() {
  static CarpetaBitacora c;
  return c;
}

std::filesystem::path ruta_en(const std::filesystem::path& carpeta) {
  return carpeta / "bitacora.log";
}

std::filesystem::path ruta_anterior_en(const std::filesystem::path& carpeta) {
  return carpeta / "bitacora.log.1";
}

// Whole seconds since 1970; a clock set earlier gives 0.
std::int64_t segundos_ahora() {
  const auto desde = std::chrono::system_clock::now().time_since_epoch();
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(desde).count();
  return s < 0 ? 0 : static_cast<std::int64_t>(s);
}

void rotar_si_hace_falta(const std::filesystem::path& carpeta) {
  std::error_code ec;
  const auto tam = std::filesystem::file_size(ruta_en(carpeta), ec);
  if (ec || tam <= kUmbralRotacion) return;
  // rename replaces an older copy in one step; on failure the entry goes to the
  // unrotated file.
  std::filesystem::rename(ruta_en(carpeta), ruta_anterior_en(carpeta), ec);
}

// The whole file, or the empty text when it is missing, unreadable or not UTF-8.
std::string leer_texto(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return {};
  std::string texto{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  if (f.bad()) return {};
  if (!es_utf8(texto)) return {};
  return texto;
}

std::vector<std::string_view> partir_lineas(std::string_view texto) {
  std::vector<std::string_view> lineas;
  while (!texto.empty()) {
    const auto fin = texto.find('\n');
    std::string_view linea = texto.substr(0, fin);
    if (fin == std::string_view::npos) {
      lineas.push_back(linea);
      break;
    }
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    lineas.push_back(linea);
    texto.remove_prefix(fin + 1);
  }
  return lineas;
}

std::optional<std::filesystem::path> carpeta_fijada() {
  try {
    auto& c = carpeta_bitacora();
    std::lock_guard guarda(c.candado);
    return c.carpeta;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

void poner_carpeta_bitacora(const std::filesystem::path& carpeta) {
  try {
    auto& c = carpeta_bitacora();
    std::lock_guard guarda(c.candado);
    if (!c.carpeta) c.carpeta = carpeta;
  } catch (...) {
    // Left unset: the log stays silent, which is its state before start-up.
  }
}

std::optional<std::filesystem::path> ruta_bitacora() {
  const auto carpeta = carpeta_fijada();
  if (!carpeta) return std::nullopt;
  return ruta_en(*carpeta);
}

namespace detail {

void anotar_en(const std::filesystem::path& carpeta, std::string_view area,
               std::string_view mensaje) {
  try {
    // Masked before the lock: a long message holds up no other writer while it is read.
    const std::string area_oculta = ocultar_datos(area);
    std::string mensaje_oculto = ocultar_datos(mensaje);
    for (char& c : mensaje_oculto) {
      if (c == '\n') c = ' ';
    }
    std::lock_guard guarda(candado_bitacora());
    rotar_si_hace_falta(carpeta);
    const std::int64_t segundos = segundos_ahora();
    // 0600: the log holds what the user did, even masked.
    Descriptor fd(
        ::open(ruta_en(carpeta).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
    if (fd.fd() < 0) return;
    std::string linea = std::to_string(segundos);
    linea.append(" [").append(area_oculta).append("] ").append(mensaje_oculto).append("\n");
    (void)escribir_todo(fd.fd(), linea);  // the log never reports its own failures
  } catch (...) {
    // The caller's work goes on without its entry.
  }
}

std::string informe_de(const std::filesystem::path& carpeta) {
  try {
    const std::string texto = leer_texto(ruta_anterior_en(carpeta)) + leer_texto(ruta_en(carpeta));
    const auto lineas = partir_lineas(texto);
    const std::size_t desde = lineas.size() > kLineasInforme ? lineas.size() - kLineasInforme : 0;
    std::string informe;
    for (std::size_t i = desde; i < lineas.size(); ++i) {
      if (i > desde) informe.push_back('\n');
      informe.append(ocultar_datos(lineas[i]));
    }
    return informe;
  } catch (...) {
    return {};
  }
}

}  // namespace detail

void anotar_bitacora(std::string_view area, std::string_view mensaje) {
  const auto carpeta = carpeta_fijada();
  if (!carpeta) return;
  detail::anotar_en(*carpeta, area, mensaje);
}

std::string informe_diagnostico() {
  const auto carpeta = carpeta_fijada();
  if (!carpeta) return {};
  return detail::informe_de(*carpeta);
}

}  // namespace zelto
