// Names of JSON values in rejection texts.
#include "src/comun/tipo_json.h"

namespace zelto {

std::string tipo_inesperado(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
    // A discarded value is named like null.
    case Json::value_t::discarded:
      return "null";
    case Json::value_t::boolean:
      return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      // All three number kinds share this branch: is_number_float picks the label, and dump writes
      // the number itself, for example "floating point `1.5`".
      return std::string(v.is_number_float() ? "floating point `" : "integer `") + v.dump() + "`";
    case Json::value_t::string:
      // dump writes the text quoted and escaped, with ASCII kept off; the replace handler turns
      // invalid UTF-8 into U+FFFD rather than throwing.
      return "string " + v.dump(-1, ' ', false, Json::error_handler_t::replace);
    case Json::value_t::array:
      return "sequence";
    case Json::value_t::object:
      return "map";
    case Json::value_t::binary:
      break;
  }
  // Binary values, and any kind the switch does not list, are named "byte array".
  return "byte array";
}

}  // namespace zelto
