// The JSON value of every command argument and reply (key order is kept as written),
// and the one reader of JSON text that comes from outside.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace zelto {

using Json = nlohmann::ordered_json;

// How deep outside JSON may nest: more than any command needs. Copying, comparing and
// writing out a value recurse once per level, so a deeper value must never be built.
inline constexpr int kProfundidadMaxima = 512;

struct JsonLeido {
  Json valor;            // discarded when the text is not JSON
  bool demasiado_hondo;  // something nested deeper than the limit, and was left out
};

// Reads JSON text without ever building an array or object nested deeper than
// `profundidad` levels: those are left out, and `demasiado_hondo` tells the caller to
// refuse the whole text (what lies within the limit is kept, e.g. a request's id).
JsonLeido leer_json(std::string_view texto, int profundidad = kProfundidadMaxima);

}  // namespace zelto
