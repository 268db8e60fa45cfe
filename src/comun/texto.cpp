// UTF-8 checks and operating-system error texts.
#include "src/comun/texto.h"

#include <cstring>

namespace zelto {

namespace {
// The length of the well-formed UTF-8 sequence at the start of `s`, or 0 when it
// is ill-formed; then `malos` is the length of its maximal bad subpart (at least 1),
// the unit that one U+FFFD replaces.
std::size_t largo_secuencia(std::string_view s, std::size_t& malos) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) return 1;
  std::size_t largo = 0;
  unsigned char bajo = 0x80, alto = 0xBF;  // the allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    largo = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    largo = 3;
    if (b0 == 0xE0) bajo = 0xA0;  // overlong forms
    if (b0 == 0xED) alto = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    largo = 4;
    if (b0 == 0xF0) bajo = 0x90;  // overlong forms
    if (b0 == 0xF4) alto = 0x8F;  // beyond U+10FFFF
  } else {
    malos = 1;
    return 0;
  }
  for (std::size_t i = 1; i < largo; ++i) {
    const unsigned char min = i == 1 ? bajo : 0x80;
    const unsigned char max = i == 1 ? alto : 0xBF;
    if (i >= s.size() || static_cast<unsigned char>(s[i]) < min ||
        static_cast<unsigned char>(s[i]) > max) {
      malos = i;
      return 0;
    }
  }
  return largo;
}
}  // namespace

bool es_utf8(std::string_view texto) {
  while (!texto.empty()) {
    std::size_t malos = 0;
    const std::size_t largo = largo_secuencia(texto, malos);
    if (largo == 0) return false;
    texto.remove_prefix(largo);
  }
  return true;
}

std::string utf8_reparado(std::string_view texto) {
  std::string salida;
  salida.reserve(texto.size());
  while (!texto.empty()) {
    std::size_t malos = 0;
    const std::size_t largo = largo_secuencia(texto, malos);
    if (largo > 0) {
      salida.append(texto.substr(0, largo));
      texto.remove_prefix(largo);
    } else {
      salida.append("\xEF\xBF\xBD");
      texto.remove_prefix(malos);
    }
  }
  return salida;
}

std::string texto_error_sistema(int numero) {
  char memoria[256];
  // GNU strerror_r returns the text, possibly not in the buffer.
  const char* t = strerror_r(numero, memoria, sizeof memoria);
  return std::string(t) + " (os error " + std::to_string(numero) + ")";
}

}  // namespace zelto
