// Telling a file's encoding from its bytes and decoding it to UTF-8.
#include "src/comun/decodificacion.h"

#include "src/comun/utf8.h"

namespace zelto {

namespace {

constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";
constexpr std::string_view kMarcaLe = "\xFF\xFE";
constexpr std::string_view kMarcaBe = "\xFE\xFF";

unsigned char byte(std::string_view t, std::size_t i) { return static_cast<unsigned char>(t[i]); }

void poner(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string desde_latin1(std::string_view b) {
  std::string s;
  s.reserve(b.size() * 2);
  for (std::size_t i = 0; i < b.size(); ++i) poner(s, byte(b, i));
  return s;
}

// Each byte that begins no valid sequence stands for itself, one byte at a time, so
// the valid sequences after it are kept whole.
std::string desde_utf8_con_sueltos(std::string_view b) {
  std::string s;
  s.reserve(b.size() + b.size() / 8);
  for (std::size_t pos = 0; pos < b.size();) {
    std::size_t inicio = pos;
    bool valido = false;
    utf8::siguiente(b, pos, &valido);
    if (valido) {
      s.append(b.substr(inicio, pos - inicio));
    } else {
      poner(s, byte(b, inicio));
      pos = inicio + 1;
    }
  }
  return s;
}

std::string desde_utf16(std::string_view b, bool grande) {
  auto unidad = [&](std::size_t i) -> char32_t {
    return grande ? (char32_t{byte(b, i)} << 8) | byte(b, i + 1)
                  : (char32_t{byte(b, i + 1)} << 8) | byte(b, i);
  };
  std::string s;
  s.reserve(b.size() + b.size() / 2);
  std::size_t i = 0;
  while (i + 1 < b.size()) {
    char32_t u = unidad(i);
    i += 2;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < b.size()) {
      char32_t v = unidad(i);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        i += 2;
        poner(s, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
        continue;
      }
    }
    poner(s, u >= 0xD800 && u <= 0xDFFF ? utf8::kReemplazo : u);
  }
  if (i < b.size()) poner(s, utf8::kReemplazo);
  return s;
}

}  // namespace

std::string decodificar_texto(std::string_view bytes) {
  if (bytes.starts_with(kMarcaUtf8)) return desde_utf8_con_sueltos(bytes.substr(3));
  if (bytes.starts_with(kMarcaLe)) return desde_utf16(bytes.substr(2), false);
  if (bytes.starts_with(kMarcaBe)) return desde_utf16(bytes.substr(2), true);
  std::size_t secuencias = 0, sueltos = 0;
  for (std::size_t pos = 0; pos < bytes.size();) {
    if (byte(bytes, pos) < 0x80) {
      ++pos;
      continue;
    }
    std::size_t inicio = pos;
    bool valido = false;
    utf8::siguiente(bytes, pos, &valido);
    ++secuencias;
    if (!valido) {
      ++sueltos;
      pos = inicio + 1;
    }
  }
  if (sueltos == 0) return std::string(bytes);
  // A line typed in another program's encoding leaves a few stray bytes in a UTF-8
  // file; a Latin-1 file with accents has nearly all of its non-ASCII bytes stray.
  if (sueltos * 100 < secuencias) return desde_utf8_con_sueltos(bytes);
  return desde_latin1(bytes);
}

}  // namespace zelto
