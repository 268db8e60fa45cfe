// How the JSON reader names a value of an unexpected kind in its rejection texts.
#pragma once

#include <string>

#include "src/comun/json.h"

namespace zelto {

// "null", "boolean `true`", "integer `5`", "floating point `1.5`", "string \"x\"",
// "sequence", "map".
std::string tipo_inesperado(const Json& valor);

}  // namespace zelto
