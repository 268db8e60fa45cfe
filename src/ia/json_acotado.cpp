// Bounded JSON reading.
#include "src/ia/json_acotado.h"

namespace zelto::ia {

namespace {

constexpr int kMaximaProfundidad = 512;

bool demasiado_profundo(std::string_view texto) {
  int profundidad = 0;
  bool en_texto = false, escapado = false;
  for (char c : texto) {
    if (en_texto) {
      if (escapado)
        escapado = false;
      else if (c == '\\')
        escapado = true;
      else if (c == '"')
        en_texto = false;
    } else if (c == '"') {
      en_texto = true;
    } else if (c == '[' || c == '{') {
      if (++profundidad > kMaximaProfundidad) return true;
    } else if (c == ']' || c == '}') {
      --profundidad;
    }
  }
  return false;
}

}  // namespace

Resultado<Json> leer_json(std::string_view texto) {
  if (demasiado_profundo(texto))
    return fallo("nesting deeper than " + std::to_string(kMaximaProfundidad) + " levels");
  try {
    return Json::parse(texto.begin(), texto.end());
  } catch (const Json::exception& e) {
    return fallo(e.what());
  }
}

}  // namespace zelto::ia
