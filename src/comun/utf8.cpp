// UTF-8 reading and white space.
#include "src/comun/utf8.h"

namespace zelto::utf8 {

namespace {

unsigned char byte(std::string_view t, std::size_t i) { return static_cast<unsigned char>(t[i]); }

bool continuacion(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

}  // namespace

char32_t siguiente(std::string_view t, std::size_t& pos, bool* valido) {
  if (valido) *valido = false;
  unsigned char b0 = byte(t, pos);
  if (b0 < 0x80) {
    ++pos;
    if (valido) *valido = true;
    return b0;
  }
  // Length of the sequence and the allowed range of its second byte (which rules out
  // overlong forms, surrogates and values above U+10FFFF).
  std::size_t largo;
  unsigned char min2 = 0x80, max2 = 0xBF;
  char32_t valor;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    largo = 2;
    valor = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    largo = 3;
    valor = b0 & 0x0F;
    if (b0 == 0xE0) min2 = 0xA0;
    if (b0 == 0xED) max2 = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    largo = 4;
    valor = b0 & 0x07;
    if (b0 == 0xF0) min2 = 0x90;
    if (b0 == 0xF4) max2 = 0x8F;
  } else {
    ++pos;
    return kReemplazo;
  }
  std::size_t i = pos + 1;
  for (std::size_t k = 1; k < largo; ++k, ++i) {
    if (i >= t.size()) {
      pos = i;
      return kReemplazo;
    }
    unsigned char b = byte(t, i);
    bool bien = k == 1 ? (b >= min2 && b <= max2) : continuacion(b);
    if (!bien) {
      // The maximal subpart ends before the byte that does not fit.
      pos = i;
      return kReemplazo;
    }
    valor = (valor << 6) | (b & 0x3F);
  }
  pos = i;
  if (valido) *valido = true;
  return valor;
}

bool es_espacio(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::size_t puntos(std::string_view t) {
  std::size_t n = 0, pos = 0;
  while (pos < t.size()) {
    siguiente(t, pos);
    ++n;
  }
  return n;
}

std::string_view recortado(std::string_view t) {
  std::size_t inicio = 0;
  while (inicio < t.size()) {
    std::size_t pos = inicio;
    if (!es_espacio(siguiente(t, pos))) break;
    inicio = pos;
  }
  // From the front again to find the last non-blank: UTF-8 cannot be read backwards
  // safely when it may hold invalid bytes.
  std::size_t fin = inicio, pos = inicio;
  while (pos < t.size()) {
    char32_t c = siguiente(t, pos);
    if (!es_espacio(c)) fin = pos;
  }
  return t.substr(inicio, fin - inicio);
}

bool en_blanco(std::string_view t) {
  for (std::size_t pos = 0; pos < t.size();)
    if (!es_espacio(siguiente(t, pos))) return false;
  return true;
}

}  // namespace zelto::utf8
