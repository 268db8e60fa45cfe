// The mapping between JSON values and SQL values.
#include "base/valores.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "src/comun/texto.h"
#include "src/comun/utf8.h"

namespace zelto {

namespace {

// nlohmann::json keeps object keys in a std::map of std::string, whose ordering compares
// characters as unsigned bytes: exactly ascending byte order of the UTF-8 text.
using JsonOrdenado = nlohmann::json;

}  // namespace

std::string json_compacto_ordenado(const Json& valor) {
  JsonOrdenado ordenado = valor;
  return ordenado.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ValorSql valor_sql(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
      return std::monostate{};
    case Json::value_t::boolean:
      return std::int64_t{v.get<bool>() ? 1 : 0};
    case Json::value_t::number_integer:
      return v.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
      auto u = v.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(u);
      }
      return static_cast<double>(u);
    }
    case Json::value_t::number_float:
      return v.get<double>();
    case Json::value_t::string:
      return v.get<std::string>();
    case Json::value_t::array:
    case Json::value_t::object:
    case Json::value_t::binary:
      break;
  }
  return json_compacto_ordenado(v);
}

int enlazar(sqlite3_stmt* s, int i, const ValorSql& valor) {
  if (std::holds_alternative<std::monostate>(valor)) return sqlite3_bind_null(s, i);
  if (const auto* e = std::get_if<std::int64_t>(&valor)) return sqlite3_bind_int64(s, i, *e);
  if (const auto* d = std::get_if<double>(&valor)) return sqlite3_bind_double(s, i, *d);
  const auto& t = std::get<std::string>(valor);
  return sqlite3_bind_text64(s, i, t.data(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

namespace {

bool todo_ascii(std::string_view texto) {
  return std::all_of(texto.begin(), texto.end(),
                     [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

std::string_view texto_columna(sqlite3_stmt* s, int c) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
  auto n = static_cast<std::size_t>(sqlite3_column_bytes(s, c));
  return std::string_view(t ? t : "", t ? n : 0);
}

}  // namespace

Json valor_json(sqlite3_stmt* s, int c) {
  switch (sqlite3_column_type(s, c)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(s, c));
    case SQLITE_FLOAT: {
      double d = sqlite3_column_double(s, c);
      if (!std::isfinite(d)) return nullptr;
      return d;
    }
    case SQLITE_TEXT: {
      std::string_view texto = texto_columna(s, c);
      // Most text is ASCII, which needs no check beyond this scan.
      return todo_ascii(texto) ? std::string(texto) : utf8_reparado(texto);
    }
    default:  // NULL, and a BLOB, which never reaches the interface as bytes
      return nullptr;
  }
}

namespace {

// The bytes a JSON string holds as they are: printable ASCII other than the quote and the
// backslash. Bytes from 0x80 up start a multi-byte sequence and are checked apart.
constexpr std::array<bool, 256> kTalCual = [] {
  std::array<bool, 256> t{};
  for (int b = 0x20; b < 0x80; ++b) t[b] = b != '"' && b != '\\';
  return t;
}();

// Whether any of the eight bytes at `p` is not one of kTalCual's: below 0x20, the quote,
// the backslash, or from 0x80 up. A long text is mostly such runs, skipped a word at a time.
bool hay_especial(const char* p) {
  constexpr std::uint64_t kUnos = 0x0101010101010101ULL;
  constexpr std::uint64_t kAltos = 0x8080808080808080ULL;
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  const auto cero = [&](std::uint64_t v) { return (v - kUnos) & ~v & kAltos; };
  return (((x - kUnos * 0x20) & ~x) | cero(x ^ (kUnos * '"')) | cero(x ^ (kUnos * '\\')) | x) &
         kAltos;
}

}  // namespace

void escribir_texto_json(std::string& salida, std::string_view texto) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Room for the text and a few escapes at once: a long text (a journal's export) would
  // otherwise be copied over at every doubling of the reply, and meet fresh pages each time.
  salida.reserve(salida.size() + texto.size() + texto.size() / 8 + 2);
  salida.push_back('"');
  std::size_t i = 0;
  while (i < texto.size()) {
    // The run of bytes that go out as they are, valid multi-byte sequences included.
    std::size_t desde = i;
    while (i < texto.size()) {
      while (i + 8 <= texto.size() && !hay_especial(texto.data() + i)) i += 8;
      if (i == texto.size()) break;
      auto b = static_cast<unsigned char>(texto[i]);
      if (kTalCual[b]) {
        ++i;
      } else if (b >= 0x80) {
        std::size_t pos = i;
        bool valido = false;
        utf8::siguiente(texto, pos, &valido);
        if (!valido) break;
        i = pos;
      } else {
        break;
      }
    }
    salida.append(texto.substr(desde, i - desde));
    if (i == texto.size()) break;
    auto b = static_cast<unsigned char>(texto[i]);
    if (b >= 0x80) {
      // A maximal invalid subsequence, never an ASCII byte, becomes one U+FFFD.
      utf8::siguiente(texto, i);
      salida.append("\xEF\xBF\xBD");
      continue;
    }
    ++i;
    switch (b) {
      case '"':
        salida.append("\\\"");
        break;
      case '\\':
        salida.append("\\\\");
        break;
      case '\b':
        salida.append("\\b");
        break;
      case '\t':
        salida.append("\\t");
        break;
      case '\n':
        salida.append("\\n");
        break;
      case '\f':
        salida.append("\\f");
        break;
      case '\r':
        salida.append("\\r");
        break;
      default: {
        const char u[] = {'\\', 'u', '0', '0', kHex[b >> 4], kHex[b & 0xf]};
        salida.append(u, sizeof u);
      }
    }
  }
  salida.push_back('"');
}

void escribir_valor_json(std::string& salida, sqlite3_stmt* s, int c) {
  // One look-up of the column; the value's own accessors are cheaper than the column's.
  sqlite3_value* v = sqlite3_column_value(s, c);
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
      std::array<char, 24> cifras;
      auto fin = std::to_chars(cifras.data(), cifras.data() + cifras.size(),
                               static_cast<std::int64_t>(sqlite3_value_int64(v)))
                     .ptr;
      salida.append(cifras.data(), fin);
      return;
    }
    case SQLITE_FLOAT: {
      double d = sqlite3_value_double(v);
      if (!std::isfinite(d)) break;
      // The JSON library's own shortest form, so a real reads exactly as it always did.
      std::array<char, 64> cifras;
      char* fin = nlohmann::detail::to_chars(cifras.data(), cifras.data() + cifras.size(), d);
      salida.append(cifras.data(), fin);
      return;
    }
    case SQLITE_TEXT: {
      const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
      auto n = static_cast<std::size_t>(sqlite3_value_bytes(v));
      escribir_texto_json(salida, std::string_view(t ? t : "", t ? n : 0));
      return;
    }
    default:
      break;
  }
  salida.append("null");
}

}  // namespace zelto
