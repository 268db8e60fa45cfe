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

// Windows-1252's characters for 0x80-0x9F; the five bytes it leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) keep their Latin-1 code points. Above 0x9F it is Latin-1.
constexpr char32_t kDe1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t de_1252(unsigned char b) { return b >= 0x80 && b <= 0x9F ? kDe1252[b - 0x80] : b; }

// Sequence by sequence: each valid UTF-8 sequence as itself and every other byte as its
// Windows-1252 character, so a statement saved by a spreadsheet program, a bank's
// Latin-1 export and a UTF-8 file with one line pasted from elsewhere all read as
// written, whatever the mix.
std::string desde_utf8_o_1252(std::string_view b) {
  std::string s;
  s.reserve(b.size() + b.size() / 8);
  for (std::size_t pos = 0; pos < b.size();) {
    if (byte(b, pos) < 0x80) {
      s += b[pos++];
      continue;
    }
    std::size_t inicio = pos;
    bool valido = false;
    utf8::siguiente(b, pos, &valido);
    if (valido) {
      s.append(b.substr(inicio, pos - inicio));
    } else {
      poner(s, de_1252(byte(b, inicio)));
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
  if (bytes.starts_with(kMarcaUtf8)) return desde_utf8_o_1252(bytes.substr(3));
  if (bytes.starts_with(kMarcaLe)) return desde_utf16(bytes.substr(2), false);
  if (bytes.starts_with(kMarcaBe)) return desde_utf16(bytes.substr(2), true);
  return desde_utf8_o_1252(bytes);
}

}  // namespace zelto
