// Reading JSON that comes from outside (an agent's report, a download service's
// manifest) without letting its nesting decide how deep the reader goes.
#pragma once

#include <string>
#include <string_view>

#include "src/lib/json.h"
#include "src/lib/resultado.h"

namespace zelto::ia {

// One JSON document, nothing but JSON white space around it, nested at most 512
// levels; otherwise the reader's message.
Resultado<Json> leer_json(std::string_view texto);

}  // namespace zelto::ia
