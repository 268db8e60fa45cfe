// The mapping between JSON values and SQL values.
#include "base/valores.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "src/comun/texto.h"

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
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
      auto n = static_cast<std::size_t>(sqlite3_column_bytes(s, c));
      std::string_view texto(t ? t : "", t ? n : 0);
      // Most text is ASCII, which needs no check beyond this scan.
      bool ascii = std::all_of(texto.begin(), texto.end(),
                               [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
      return ascii ? std::string(texto) : utf8_reparado(texto);
    }
    default:  // NULL, and a BLOB, which never reaches the interface as bytes
      return nullptr;
  }
}

}  // namespace zelto
