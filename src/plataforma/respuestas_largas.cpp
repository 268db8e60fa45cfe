// The long replies the page fetches in parts.
#include "src/plataforma/respuestas_largas.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "src/comun/codificacion.h"

namespace zelto::plataforma {

namespace {

// 16 bytes of the kernel's cryptographic random source as 32 hexadecimal digits: the
// address is all that stands between another page of the view and a reply, so it must not
// be guessed from earlier ones (GLib's generator is no such source).
std::string ficha_al_azar() {
  unsigned char azar[16];
  std::size_t hechos = 0;
  while (hechos < sizeof azar) {
    const ssize_t n = ::getrandom(azar + hechos, sizeof azar - hechos, 0);
    if (n < 0 && errno == EINTR) continue;
    // The source never fails once the kernel has seeded it; a reply must never go out
    // at a guessable address.
    if (n < 0) std::abort();
    hechos += static_cast<std::size_t>(n);
  }
  return a_hex(std::string_view(reinterpret_cast<const char*>(azar), sizeof azar));
}

}  // namespace

RespuestasLargas::RespuestasLargas(std::size_t bytes, std::size_t parte)
    : limite_(bytes), parte_(std::max<std::size_t>(parte, 1)) {}

std::optional<std::string> RespuestasLargas::guardar(std::string cuerpo) {
  std::string token = ficha_al_azar();
  std::lock_guard<std::mutex> l(mutex_);
  std::size_t en_curso = 0;
  for (const auto& [t, g] : guardadas_)
    if (g.empezada) en_curso += g.cuerpo.size();
  if (en_curso > limite_) return std::nullopt;
  bytes_ += cuerpo.size();
  for (auto it = orden_.begin(); bytes_ > limite_ && it != orden_.end();) {
    auto vieja = guardadas_.find(*it);
    if (vieja->second.empezada) {
      ++it;
      continue;
    }
    bytes_ -= vieja->second.cuerpo.size();
    guardadas_.erase(vieja);
    it = orden_.erase(it);
  }
  guardadas_[token] = Guardada{std::move(cuerpo)};
  orden_.push_back(token);
  return token;
}

std::optional<std::string> RespuestasLargas::parte(std::string_view token_y_parte) {
  const auto barra = token_y_parte.rfind('/');
  if (barra == std::string_view::npos) return std::nullopt;
  const std::string_view numero = token_y_parte.substr(barra + 1);
  std::size_t n = 0;
  if (numero.empty() || numero.size() > 9) return std::nullopt;
  for (char c : numero) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  std::lock_guard<std::mutex> l(mutex_);
  auto it = guardadas_.find(std::string(token_y_parte.substr(0, barra)));
  if (it == guardadas_.end()) return std::nullopt;
  const std::size_t partes = partes_de(it->second.cuerpo.size());
  if (n >= partes) return std::nullopt;
  it->second.empezada = true;
  std::string trozo = it->second.cuerpo.substr(n * parte_, parte_);
  // The parts are fetched in order: after the last one nothing of it is kept.
  if (n + 1 == partes) {
    bytes_ -= it->second.cuerpo.size();
    std::erase(orden_, it->first);
    guardadas_.erase(it);
  }
  return trozo;
}

}  // namespace zelto::plataforma
