// Reading outside JSON with a bound on its nesting.
#include "src/comun/json.h"

namespace zelto {

namespace {

// The deepest nesting of arrays and objects in the text, counted outside strings the way
// the reader tokenises them, stopping once past `profundidad`. On text that is not JSON
// it counts what the reader would have opened before it gave up.
bool pasa_de(std::string_view texto, int profundidad) {
  int nivel = 0;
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
      if (++nivel > profundidad) return true;
    } else if (c == ']' || c == '}') {
      --nivel;
    }
  }
  return false;
}

}  // namespace

JsonLeido leer_json(std::string_view texto, int profundidad) {
  if (!pasa_de(texto, profundidad))
    return JsonLeido{Json::parse(texto.begin(), texto.end(), nullptr, false), false};
  // Too deep: read it again keeping only what lies within the limit (the reader itself
  // keeps its nesting on the heap), so the caller can still answer by what it holds.
  auto acotar = [profundidad](int nivel, Json::parse_event_t evento, Json&) {
    const bool abre =
        evento == Json::parse_event_t::object_start || evento == Json::parse_event_t::array_start;
    return !(abre && nivel >= profundidad);
  };
  return JsonLeido{Json::parse(texto.begin(), texto.end(), acotar, false), true};
}

}  // namespace zelto
