// The long replies the page fetches in parts.
#include "src/plataforma/respuestas_largas.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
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

RespuestasLargas::RespuestasLargas(std::size_t bytes, std::size_t parte, Reloj reloj)
    : limite_(bytes), parte_(std::max<std::size_t>(parte, 1)), reloj_(std::move(reloj)) {}

void RespuestasLargas::olvidar(std::map<std::string, Guardada>::iterator it) {
  bytes_ -= it->second.cuerpo.size();
  std::erase(orden_, it->first);
  guardadas_.erase(it);
}

void RespuestasLargas::olvidar_inactivas_ya() {
  const auto antes_de = reloj_() - kInactiva;
  for (auto it = guardadas_.begin(); it != guardadas_.end();) {
    auto siguiente = std::next(it);
    if (it->second.ultima <= antes_de) olvidar(it);
    it = siguiente;
  }
}

void RespuestasLargas::olvidar_inactivas() {
  std::lock_guard<std::mutex> l(mutex_);
  olvidar_inactivas_ya();
}

std::uint64_t RespuestasLargas::pagina() {
  std::lock_guard<std::mutex> l(mutex_);
  return pagina_;
}

void RespuestasLargas::nueva_pagina() {
  std::lock_guard<std::mutex> l(mutex_);
  ++pagina_;
  guardadas_.clear();
  orden_.clear();
  bytes_ = 0;
}

std::optional<std::string> RespuestasLargas::guardar(std::string cuerpo, std::uint64_t pagina) {
  std::string token = ficha_al_azar();
  std::lock_guard<std::mutex> l(mutex_);
  // Nobody would fetch it: the page that asked was replaced while it was being worked out.
  if (pagina != pagina_) return std::nullopt;
  olvidar_inactivas_ya();
  std::size_t en_curso = cuerpo.size();
  for (const auto& [t, g] : guardadas_)
    if (g.empezada) en_curso += g.cuerpo.size();
  if (en_curso > limite_) return std::nullopt;
  for (auto it = orden_.begin(); bytes_ + cuerpo.size() > limite_ && it != orden_.end();) {
    auto vieja = guardadas_.find(*it);
    if (vieja->second.empezada) {
      ++it;
      continue;
    }
    bytes_ -= vieja->second.cuerpo.size();
    guardadas_.erase(vieja);
    it = orden_.erase(it);
  }
  bytes_ += cuerpo.size();
  guardadas_[token] = Guardada{std::move(cuerpo), false, reloj_()};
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
  olvidar_inactivas_ya();
  auto it = guardadas_.find(std::string(token_y_parte.substr(0, barra)));
  if (it == guardadas_.end()) return std::nullopt;
  const std::size_t partes = partes_de(it->second.cuerpo.size());
  if (n >= partes) return std::nullopt;
  it->second.empezada = true;
  it->second.ultima = reloj_();
  std::string trozo = it->second.cuerpo.substr(n * parte_, parte_);
  // The parts are fetched in order: after the last one nothing of it is kept.
  if (n + 1 == partes) olvidar(it);
  return trozo;
}

}  // namespace zelto::plataforma
