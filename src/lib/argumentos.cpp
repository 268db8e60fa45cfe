// Argument decoding by key and kind.
#include "src/lib/argumentos.h"

#include "src/comun/tipo_json.h"

namespace zelto {

namespace {
// This empty object is built once and lives for the whole program, so valores_ (a reference) still
// has something valid to point at when the page sent a non-object.
const Json& objeto_vacio() {
  static const Json vacio = Json::object();
  return vacio;
}
}  // namespace

// valores_ only refers to the caller's object, so that Json must outlive this Argumentos.
Argumentos::Argumentos(std::string_view comando, const Json& valores, bool bytes,
                       std::chrono::steady_clock::time_point llegada)
    : comando_(comando),
      valores_(valores.is_object() ? valores : objeto_vacio()),
      bytes_(bytes),
      llegada_(llegada) {}

// For example, key "contenido" on zelto_exportar with reason "x" gives "invalid args `contenido`
// for command `zelto_exportar`: x".
Fallo Argumentos::rechazo(std::string_view clave, std::string_view razon) const {
  std::string t = "invalid args `";
  t.append(clave).append("` for command `").append(comando_).append("`: ").append(razon);
  return fallo(std::move(t));
}

Fallo Argumentos::tipo_invalido(std::string_view clave, const Json& encontrado,
                                std::string_view esperado) const {
  std::string razon = "invalid type: " + tipo_inesperado(encontrado) + ", expected ";
  razon.append(esperado);
  return rechazo(clave, razon);
}

Resultado<const Json*> Argumentos::valor(std::string_view clave) const {
  // A bytes payload has no keys, so every key is rejected here, before any lookup.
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
  // The pointer is valid only while the caller's Json is.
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
  // The array is returned as a copy, so changing it does not change the arguments.
  return *v;
}

}  // namespace zelto
