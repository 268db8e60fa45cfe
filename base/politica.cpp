// The statement policy.
#include "base/politica.h"

#include <array>

#include "src/comun/utf8.h"

namespace zelto {

namespace {

constexpr std::array<std::string_view, 10> kPrimerasRechazadas = {
    "ATTACH", "DETACH",   "PRAGMA",    "VACUUM",  "BEGIN",
    "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE", "END",
};

constexpr std::array<std::string_view, 3> kProhibidas = {
    "LOAD_EXTENSION",
    "SQLCIPHER_EXPORT",
    "ATTACH ",
};

std::string mayusculas_ascii(std::string_view t) {
  std::string r(t);
  for (char& c : r) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return r;
}

// The first maximal run of characters that are not Unicode white space; empty if none.
std::string_view primera_palabra(std::string_view t) {
  std::size_t pos = 0, inicio = t.size();
  while (pos < t.size()) {
    std::size_t antes = pos;
    if (!utf8::es_espacio(utf8::siguiente(t, pos))) {
      inicio = antes;
      break;
    }
  }
  std::size_t fin = inicio;
  pos = inicio;
  while (pos < t.size()) {
    if (utf8::es_espacio(utf8::siguiente(t, pos))) break;
    fin = pos;
  }
  return t.substr(inicio, fin - inicio);
}

}  // namespace

std::string normalizar_sentencia(std::string_view t) {
  // Every character that matters here is ASCII, and ASCII bytes never occur inside a
  // multi-byte UTF-8 sequence, so walking bytes is walking characters.
  std::string r;
  r.reserve(t.size());
  bool en_literal = false;
  std::size_t i = 0;
  while (i < t.size()) {
    char c = t[i];
    if (en_literal) {
      r += c;
      if (c == '\'') en_literal = false;
      ++i;
    } else if (c == '\'') {
      r += c;
      en_literal = true;
      ++i;
    } else if (c == '-' && i + 1 < t.size() && t[i + 1] == '-') {
      std::size_t fin = t.find('\n', i + 2);
      i = fin == std::string_view::npos ? t.size() : fin + 1;
      r += ' ';
    } else if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
      // The opening asterisk is not the start of a closing pair.
      std::size_t fin = t.find("*/", i + 2);
      i = fin == std::string_view::npos ? t.size() : fin + 2;
      r += ' ';
    } else {
      r += c;
      ++i;
    }
  }
  return r;
}

Hecho revisar_sentencia(std::string_view sql) {
  std::string normal = normalizar_sentencia(sql);
  std::string_view palabra = primera_palabra(normal);
  if (palabra.empty()) return fallo("sentencia vacía");
  std::string primera = mayusculas_ascii(palabra);
  for (std::string_view r : kPrimerasRechazadas) {
    if (primera == r) return fallo("esa sentencia no se acepta: " + primera);
  }
  std::string todo = mayusculas_ascii(normal);
  for (std::string_view p : kProhibidas) {
    if (todo.find(p) != std::string::npos) return fallo("esa sentencia no se acepta");
  }
  return hecho();
}

}  // namespace zelto
