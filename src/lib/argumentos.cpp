// Argument decoding by key and kind.
#include "src/lib/argumentos.h"

namespace zelto {

std::string describir_valor(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_integer: return "integer `" + std::to_string(v.get<std::int64_t>()) + "`";
    case Json::value_t::number_unsigned: return "integer `" + std::to_string(v.get<std::uint64_t>()) + "`";
    case Json::value_t::number_float: return "floating point `" + v.dump() + "`";
    case Json::value_t::string: return "string " + v.dump(-1, ' ', false, Json::error_handler_t::replace);
    case Json::value_t::array: return "sequence";
    case Json::value_t::object: return "map";
    default: return "value";
  }
}

namespace {
const Json& objeto_vacio() {
  static const Json vacio = Json::object();
  return vacio;
}
}  // namespace

Argumentos::Argumentos(std::string_view comando, const Json& valores, bool bytes)
    : comando_(comando), valores_(valores.is_object() ? valores : objeto_vacio()), bytes_(bytes) {}

Fallo Argumentos::rechazo(std::string_view clave, std::string_view razon) const {
  std::string t = "invalid args `";
  t.append(clave).append("` for command `").append(comando_).append("`: ").append(razon);
  return fallo(std::move(t));
}

Fallo Argumentos::tipo_invalido(std::string_view clave, const Json& encontrado,
                                std::string_view esperado) const {
  std::string razon = "invalid type: " + describir_valor(encontrado) + ", expected ";
  razon.append(esperado);
  return rechazo(clave, razon);
}

Resultado<const Json*> Argumentos::valor(std::string_view clave) const {
  if (bytes_) {
    std::string razon = "command " + comando_ + " expected a value for key ";
    razon.append(clave).append(" but the IPC call used a bytes payload");
    return rechazo(clave, razon);
  }
  auto it = valores_.find(clave);
  if (it == valores_.end()) {
    std::string razon = "command " + comando_ + " missing required key ";
    razon.append(clave);
    return rechazo(clave, razon);
  }
  return &*it;
}

Resultado<std::string> Argumentos::texto(std::string_view clave) const {
  ZELTO_TOMAR(v, valor(clave));
  if (!v->is_string()) return tipo_invalido(clave, *v, "a string");
  return v->get<std::string>();
}

Resultado<bool> Argumentos::booleano(std::string_view clave) const {
  ZELTO_TOMAR(v, valor(clave));
  if (!v->is_boolean()) return tipo_invalido(clave, *v, "a boolean");
  return v->get<bool>();
}

Resultado<Json> Argumentos::lista(std::string_view clave) const {
  ZELTO_TOMAR(v, valor(clave));
  if (!v->is_array()) return tipo_invalido(clave, *v, "a sequence");
  return *v;
}

}  // namespace zelto
