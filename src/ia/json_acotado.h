// Reading JSON that comes from outside (an agent's report, a download service's
// manifest) without letting its nesting decide how deep the reader goes.
#pragma once

#include <string>
#include <string_view>

#include "src/comun/json.h"
#include "src/comun/resultado.h"

namespace zelto::ia {

// One JSON document, nothing but JSON white space around it, nested no deeper than
// the shared reader allows; otherwise the reader's message.
Resultado<Json> leer_documento(std::string_view texto);

}  // namespace zelto::ia
