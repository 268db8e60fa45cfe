// The outcome of an agent run as one of the assistant's status words: the run's own
// flags first, then the agents' failure messages, recognised in English or Spanish by
// four fixed patterns searched in the lower-cased output.
#pragma once

#include <string>
#include <string_view>

#include "src/ia/agente.h"

namespace zelto::ia {

// Each character by its full Unicode lower-case mapping (SESIÓN → sesión, İ → i̇), not
// only A to Z, whatever the program's locale.
std::string minusculas(std::string_view texto);

// Whether `patron` (UTF-8, matched by code points) matches anywhere in `texto`; a
// pattern that does not compile matches nothing.
bool coincide_patron(std::string_view texto, std::string_view patron);

// "sin_respuesta", "cancelado", "inservible", "disponible", "vencido", "sin_plan",
// "ocupado" or "sin_sesion"; never "ausente". `respuesta` is the answer the caller took
// from the run, possibly empty.
std::string_view clasificar_fallo(const SalidaAgente& corrida, std::string_view respuesta);

}  // namespace zelto::ia
