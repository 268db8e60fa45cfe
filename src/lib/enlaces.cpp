// The link allow-list.
#include "src/lib/enlaces.h"

#include <string>

#include "config/configuracion.h"
#include "src/comun/texto.h"

namespace zelto {

namespace {

// A C0 or C1 control character or DEL at byte i of well-formed UTF-8.
bool es_control(std::string_view s, std::size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x20 || c == 0x7F) return true;
  return c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) <= 0x9F;
}

bool correo_permitido(std::string_view url) {
  if (url.size() > kMaximoCorreo) return false;
  for (std::size_t i = 7; i < url.size(); ++i)
    if (es_control(url, i)) return false;
  return true;
}

bool https_permitido(std::string_view url) {
  std::string_view resto = url.substr(8);
  std::string_view host = resto.substr(0, resto.find_first_of("/?#"));
  // User information and ports are never allowed; look-alikes, other letter case,
  // percent-encoding or a backslash simply fail the exact comparison.
  if (host.find_first_of("@:") != std::string_view::npos) return false;
  bool conocido = false;
  for (const std::string& h : config::hosts_permitidos()) conocido = conocido || h == host;
  if (!conocido) return false;
  // The link goes to the system's opener as one argument; blanks and control
  // characters have no place in a real address and some openers split on them.
  for (std::size_t i = 0; i < url.size(); ++i)
    if (url[i] == ' ' || es_control(url, i)) return false;
  return true;
}

}  // namespace

bool enlace_permitido(std::string_view url) {
  if (url.size() < 7 || !es_utf8(url)) return false;
  if (url.starts_with("mailto:")) return correo_permitido(url);
  if (url.starts_with("https://")) return https_permitido(url);
  return false;
}

}  // namespace zelto
