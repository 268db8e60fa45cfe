// Bounding and cleaning an agent's answer.
#include "src/ia/respuesta.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "src/comun/descriptor.h"
#include "src/comun/texto.h"
#include "src/comun/utf8.h"

namespace zelto::ia {

Resultado<Leida> leer_acotado(const std::filesystem::path& ruta, std::size_t tope) {
  // Never through a link, never from a pipe or a device the agent left in its place.
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return fallo(texto_error_sistema(errno));
  Descriptor archivo(fd);
  struct stat datos {};
  if (::fstat(archivo.fd(), &datos) != 0) return fallo(texto_error_sistema(errno));
  if (!S_ISREG(datos.st_mode)) return fallo(texto_error_sistema(EINVAL));
  Leida leida;
  const auto tamano = static_cast<std::uint64_t>(datos.st_size);
  leida.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(tamano, tope)));
  std::size_t hechos = 0;
  while (hechos < leida.bytes.size()) {
    const ssize_t n =
        ::read(archivo.fd(), leida.bytes.data() + hechos, leida.bytes.size() - hechos);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fallo(texto_error_sistema(errno));
    if (n == 0) break;  // it shrank meanwhile
    hechos += static_cast<std::size_t>(n);
  }
  leida.bytes.resize(hechos);
  // Grown since it was looked at: still only what fits.
  char uno;
  leida.cortada = tamano > tope || (hechos == tope && ::read(archivo.fd(), &uno, 1) > 0);
  return leida;
}

namespace {

constexpr char32_t kEsc = 0x1B;
constexpr char32_t kBel = 0x07;

bool es_control_c1(char32_t c) { return c >= 0x80 && c <= 0x9F; }

// The introducers of sequences that run up to a string terminator (OSC, DCS, SOS, PM,
// APC), in their 7-bit second byte and their 8-bit form.
bool abre_cadena(char32_t segundo) {
  return segundo == ']' || segundo == 'P' || segundo == 'X' || segundo == '^' || segundo == '_';
}
bool abre_cadena_c1(char32_t c) {
  return c == 0x9D || c == 0x90 || c == 0x98 || c == 0x9E || c == 0x9F;
}

void agregar(std::string& salida, std::string_view texto, std::size_t desde, std::size_t hasta) {
  salida.append(texto.substr(desde, hasta - desde));
}

}  // namespace

std::string limpiar_respuesta(std::string_view bytes) {
  const std::string texto = utf8_reparado(bytes);
  const std::string_view t = texto;
  std::string salida;
  salida.reserve(t.size());
  std::size_t pos = 0;
  auto mirar = [&](std::size_t en, std::size_t* despues = nullptr) -> char32_t {
    std::size_t p = en;
    const char32_t c = utf8::siguiente(t, p);
    if (despues) *despues = p;
    return c;
  };
  // Skips a control string up to ST (ESC \ or U+009C) or BEL, or to the end.
  auto saltar_cadena = [&] {
    while (pos < t.size()) {
      std::size_t p;
      const char32_t c = mirar(pos, &p);
      if (c == kBel || c == 0x9C) {
        pos = p;
        return;
      }
      if (c == kEsc && p < t.size() && t[p] == '\\') {
        pos = p + 1;
        return;
      }
      pos = p;
    }
  };
  // Skips a CSI's parameter and intermediate bytes and its final byte.
  auto saltar_csi = [&] {
    while (pos < t.size()) {
      const auto b = static_cast<unsigned char>(t[pos]);
      if (b >= 0x20 && b <= 0x3F) {
        ++pos;
        continue;
      }
      if (b >= 0x40 && b <= 0x7E) ++pos;
      return;  // a final byte, or something that is not part of it (left for the loop)
    }
  };
  while (pos < t.size()) {
    std::size_t p;
    const char32_t c = mirar(pos, &p);
    if (c == '\n' || c == '\t' || (c >= 0x20 && c != 0x7F && !es_control_c1(c))) {
      agregar(salida, t, pos, p);
      pos = p;
      continue;
    }
    pos = p;
    if (c == kEsc) {
      if (pos >= t.size()) break;
      const auto segundo = static_cast<unsigned char>(t[pos]);
      if (segundo == '[') {
        ++pos;
        saltar_csi();
      } else if (abre_cadena(segundo)) {
        ++pos;
        saltar_cadena();
      } else {
        // Two-character escapes, with any intermediate bytes (ESC ( B, ESC =, ESC 7).
        while (pos < t.size() && t[pos] >= 0x20 && t[pos] <= 0x2F) ++pos;
        if (pos < t.size() && t[pos] >= 0x30 && t[pos] <= 0x7E) ++pos;
      }
    } else if (c == 0x9B) {
      saltar_csi();
    } else if (abre_cadena_c1(c)) {
      saltar_cadena();
    }
    // Any other control character is simply left out.
  }
  return salida;
}

std::string_view sin_caracter_partido(std::string_view bytes) {
  std::size_t fin = bytes.size();
  std::size_t seguidos = 0;
  while (seguidos < 3 && fin > 0 && (static_cast<unsigned char>(bytes[fin - 1]) & 0xC0) == 0x80) {
    --fin;
    ++seguidos;
  }
  if (fin == 0) return bytes;
  const auto inicio = static_cast<unsigned char>(bytes[fin - 1]);
  if (inicio < 0xC0) return bytes;
  const std::size_t largo = inicio >= 0xF0 ? 4 : inicio >= 0xE0 ? 3 : 2;
  return seguidos + 1 < largo ? bytes.substr(0, fin - 1) : bytes;
}

std::string respuesta_para_el_chat(std::string_view bytes, bool cortada) {
  if (cortada) bytes = sin_caracter_partido(bytes);
  std::string limpia = limpiar_respuesta(bytes);
  std::string texto(utf8::recortado(limpia));
  if (cortada) {
    if (!texto.empty()) texto += "\n\n";
    texto += kRespuestaCortada;
  }
  return texto;
}

}  // namespace zelto::ia
