// The statement policy: a textual guard that every SQL text from the interface passes
// before the connection lock is taken. It is not a parser; the engine guard of the
// gateway (guardia.h) stops what a text walks around it with.
#pragma once

#include <string>
#include <string_view>

#include "src/comun/resultado.h"

namespace zelto {

// Accepted, or the refusal text: "sentencia vacía", "esa sentencia no se acepta: " and
// the refused first word, or "esa sentencia no se acepta".
Hecho revisar_sentencia(std::string_view sql);

// The copy of the text the policy looks at: comments replaced by one blank each, string
// literals (single quotes only) kept whole.
std::string normalizar_sentencia(std::string_view sql);

}  // namespace zelto
