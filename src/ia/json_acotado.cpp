// Bounded JSON reading.
#include "src/ia/json_acotado.h"

namespace zelto::ia {

Resultado<Json> leer_documento(std::string_view texto) {
  JsonLeido leido = zelto::leer_json(texto);
  if (leido.demasiado_hondo)
    return fallo("nested deeper than " + std::to_string(kProfundidadMaxima) + " levels");
  if (!leido.valor.is_discarded()) return std::move(leido.valor);
  // Within the limit but not JSON: the full reader says where and why.
  try {
    [[maybe_unused]] const Json valor = Json::parse(texto.begin(), texto.end());
  } catch (const Json::exception& e) {
    return fallo(e.what());
  }
  return fallo("not JSON");
}

}  // namespace zelto::ia
